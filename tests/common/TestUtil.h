#pragma once
#include <QString>
#include <QTemporaryDir>

namespace qortest {

// Path of a file kept under tests/<area>/data of the running test executable.
QString dataPath(const QString &relative);

// A folder removed when the test ends; tests write only here.
class ScratchDir {
public:
    ScratchDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
private:
    QTemporaryDir m_dir;
};

} // namespace qortest
