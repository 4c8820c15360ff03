/*
 * Wraps a uniquely named QTemporaryDir under the system temp folder; the folder is removed with
 * the object.
 */
#include "common/TestUtil.h"

namespace qortest {

ScratchDir::ScratchDir() : m_dir(QDir::tempPath() + QStringLiteral("/qortest-XXXXXX")) {}

QString ScratchDir::file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

} // namespace qortest
