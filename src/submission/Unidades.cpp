/*
 * Lists the root paths of mounted, ready and writable volumes that count as removable, converted
 * to the platform's native separators.
 */
#include "submission/Unidades.h"

#include <QDir>
#include <QStorageInfo>

namespace qor::envio {

QStringList UnidadesRemoviveis()
{
    QStringList r;
    const QString sistema = QStorageInfo::root().rootPath();
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || v.isReadOnly())
            continue;
        const QString raiz = v.rootPath();
#ifdef Q_OS_WIN
        // On Windows a root is kept only when it is a bare drive such as "E:/" (three characters)
        // that is not the system drive's root.
        if (raiz.compare(sistema, Qt::CaseInsensitive) == 0 || raiz.size() > 3)
            continue;
#else
        Q_UNUSED(sistema);
        if (!raiz.startsWith(QStringLiteral("/media/")) && !raiz.startsWith(QStringLiteral("/run/media/"))
            && !raiz.startsWith(QStringLiteral("/Volumes/")))
            continue;
#endif
        r << QDir::toNativeSeparators(raiz);
    }
    return r;
}

} // namespace qor::envio
