#pragma once
// Files of the build folder that the benchmarks start from.

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace qorbench {

// A file the build folder holds (benchmarks run in it or in bench/ below
// it): its absolute path, or empty when it is in neither.
inline QString ArquivoDaBuild(const QString &nome)
{
    for (const QString &c : {nome, QStringLiteral("../") + nome})
        if (QFile::exists(c))
            return QFileInfo(c).absoluteFilePath();
    return QString();
}

// A writable copy of the installation template at `destino` (which must not
// exist); false when the template is not found or cannot be copied.
inline bool CopiaModelo(const QString &destino)
{
    const QString modelo = ArquivoDaBuild(QStringLiteral("QorInstalacao"));
    if (modelo.isEmpty() || !QFile::copy(modelo, destino))
        return false;
    QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::WriteOwner);
    return true;
}

} // namespace qorbench
