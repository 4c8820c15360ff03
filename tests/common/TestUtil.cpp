#include "common/TestUtil.h"
#include <QDir>

namespace qortest {

QString dataPath(const QString &relative)
{
#ifdef QOR_TEST_DATA
    return QDir(QStringLiteral(QOR_TEST_DATA)).filePath(relative);
#else
    return relative;
#endif
}

ScratchDir::ScratchDir() : m_dir(QDir::tempPath() + QStringLiteral("/qortest-XXXXXX")) {}

QString ScratchDir::file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

} // namespace qortest
