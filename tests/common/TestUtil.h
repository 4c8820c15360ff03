#pragma once
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}


namespace qortest {

// Path of a file kept under tests/<area>/data of the running test executable.
// Inline, so QOR_TEST_DATA is the one of the test executable that includes it.
inline QString dataPath(const QString &relative)
{
#ifdef QOR_TEST_DATA
    return QDir(QStringLiteral(QOR_TEST_DATA)).filePath(relative);
#else
    return relative;
#endif
}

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
