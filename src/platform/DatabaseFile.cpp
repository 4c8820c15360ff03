/*
 * Checks a database file from outside any Connection, and carries out the file steps of jobs that
 * replace it. inspectFile and integrityProblem each open a short-lived SQLite handle, ask one
 * question and close it on every path. Each FileOps step syncs its result to the disk before
 * returning: copies as files, renames and links through their folder. tempNameFor and
 * removeTempFiles share one naming scheme, so cleanup finds exactly the names handed out, journals
 * included.
 */
#include "platform/DatabaseFile.h"

#include "platform/Connection.h"
#include "platform/SqliteProvider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace qor::db {

namespace {

// The suffixes SQLite adds to a database's name for its rollback journal, its write-ahead log and
// its shared-memory index.
const char *const kJournals[] = {"-journal", "-wal", "-shm"};
const QString kTempMark = QStringLiteral(".~");
const QString kTempEnd = QStringLiteral(".tmp");

std::filesystem::path fsPath(const QString &f)
{
    return std::filesystem::path(f.toStdU16String());
}

QString engineMessage(sqlite3 *h, int rc)
{
    const QString t = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    return SqliteProvider::portugueseMessage(t);
}

bool isDamageCode(int rc)
{
    // Extended result codes carry the primary code in the low byte, so SQLITE_IOERR_READ still
    // counts as SQLITE_IOERR.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT || rc == SQLITE_CANTOPEN
        || rc == SQLITE_IOERR || rc == SQLITE_EMPTY;
}

bool isLockCode(int rc)
{
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// Writes what the system still holds of a file, or of a folder's entries, to
// the disk, so that a rename that follows never names a file whose contents
// are not there yet.
void syncPath(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray p = QFile::encodeName(path);
    // Opening a folder read-only and syncing it is how POSIX persists its entries; on other
    // systems nothing is done.
    const int fd = ::open(p.constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

void syncFile(const QString &file)
{
    syncPath(file);
}

void syncFolderOf(const QString &file)
{
    syncPath(QFileInfo(file).absolutePath());
}

} // namespace

FileState inspectFile(const QString &file, QString *detail)
{
    const QFileInfo fi(file);
    if (!fi.exists())
        return FileState::Missing;
    if (!fi.isFile()) {
        if (detail)
            *detail = QStringLiteral("o caminho não é um arquivo.");
        return FileState::Damaged;
    }
    sqlite3 *h = nullptr;
    const QByteArray path = file.toUtf8();
    // No SQLITE_OPEN_CREATE: the file is already known to exist, and no empty database may be made
    // in its place.
    int rc = sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    // Every exit goes through fim, which fills `detail` only for Locked and Damaged and closes the
    // handle; sqlite3_close accepts a null handle.
    auto fim = [&](FileState s, int code) {
        if (detail && s != FileState::Free)
            *detail = engineMessage(h, code);
        sqlite3_close(h);
        return s;
    };
    if (rc != SQLITE_OK)
        return fim(isLockCode(rc) ? FileState::Locked : FileState::Damaged, rc);
    // With no wait, a lock held elsewhere fails at once as SQLITE_BUSY instead of stalling the
    // check.
    sqlite3_busy_timeout(h, 0);
    // Reading the catalogue is what tells a database from anything else; a
    // hot journal is rolled back here, which needs the file for a moment.
    rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fim(isLockCode(rc) ? FileState::Locked : FileState::Damaged, rc);
    // Taking an exclusive lock and releasing it at once shows that nobody else holds the file. A
    // failure that is neither a lock nor a damage code is still reported as Locked.
    rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        return fim(FileState::Free, rc);
    }
    return fim(isLockCode(rc) ? FileState::Locked : (isDamageCode(rc) ? FileState::Damaged : FileState::Locked), rc);
}

QString integrityProblem(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return QStringLiteral("o arquivo não foi encontrado.");
    sqlite3 *h = nullptr;
    const QByteArray path = file.toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const QString m = engineMessage(h, rc);
        sqlite3_close(h);
        return m;
    }
    sqlite3_busy_timeout(h, 5000);
    sqlite3_stmt *st = nullptr;
    // The argument caps the report at 20 problem rows; a whole file yields one row, "ok", which is
    // dropped.
    rc = sqlite3_prepare_v2(h, "PRAGMA integrity_check(20)", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        const QString m = engineMessage(h, rc);
        sqlite3_close(h);
        return m;
    }
    QStringList problemas;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        const QString linha = t ? QString::fromUtf8(t) : QString();
        if (linha != QLatin1String("ok"))
            problemas << linha;
    }
    if (rc != SQLITE_DONE)
        problemas << engineMessage(h, rc);
    sqlite3_finalize(st);
    sqlite3_close(h);
    if (problemas.isEmpty())
        return QString();
    return QStringLiteral("o arquivo do banco de dados está danificado (%1).").arg(problemas.join(QStringLiteral("; ")));
}

bool FileOps::copy(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        return false;
    // A partial copy left by a failed QFile::copy is removed, so a retry does not meet an existing
    // target.
    if (!QFile::copy(from, to)) {
        QFile::remove(to);
        return false;
    }
    // A read-only source (a backup on a disc, the template) gives a copy the
    // jobs must still be able to write.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    syncFile(to);
    return true;
}

bool FileOps::replace(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    if (ec)
        return false;
    syncFolderOf(to);
    return true;
}

bool FileOps::keepAs(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        return false;
    std::error_code ec;
    std::filesystem::create_hard_link(fsPath(from), fsPath(to), ec);
    if (!ec) {
        syncFolderOf(to);
        return true;
    }
    // Where the link fails, copy checks `to` again and syncs the copy itself.
    return FileOps::copy(from, to);
}

bool FileOps::remove(const QString &file)
{
    return !QFileInfo::exists(file) || QFile::remove(file);
}

bool FileOps::compact(const QString &from, const QString &to)
{
    if (!db::compact(from, to))
        return false;
    syncFile(to);
    return true;
}

FileOps &realFileOps()
{
    static FileOps ops;
    return ops;
}

QString tempNameFor(const QString &target)
{
    const QFileInfo fi(target);
    const QDir dir = fi.absoluteDir();
    for (;;) {
        const QString nome = fi.fileName() + kTempMark
            + QString::number(QRandomGenerator::global()->generate(), 36) + kTempEnd;
        const QString caminho = dir.filePath(nome);
        bool livre = !QFileInfo::exists(caminho);
        for (const char *j : kJournals)
            livre = livre && !QFileInfo::exists(caminho + QString::fromLatin1(j));
        if (livre)
            return caminho;
    }
}

void removeTempFiles(const QString &target)
{
    const QFileInfo fi(target);
    const QDir dir = fi.absoluteDir();
    const QString prefixo = fi.fileName() + kTempMark;
    // Hidden and System files are listed too. The target's own journals, such as data.db-journal,
    // lack the prefix and are kept.
    for (const QString &nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!nome.startsWith(prefixo, Qt::CaseInsensitive))
            continue;
        // Only names ending in ".tmp", or ".tmp" plus a journal suffix, are deleted, so other
        // files that merely share the prefix stay.
        bool nosso = nome.endsWith(kTempEnd, Qt::CaseInsensitive);
        for (const char *j : kJournals)
            nosso = nosso || nome.endsWith(kTempEnd + QString::fromLatin1(j), Qt::CaseInsensitive);
        if (nosso)
            QFile::remove(dir.filePath(nome));
    }
}

bool hasJournal(const QString &file)
{
    for (const char *j : kJournals)
        if (QFileInfo::exists(file + QString::fromLatin1(j)))
            return true;
    return false;
}

} // namespace qor::db
