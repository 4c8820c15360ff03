#pragma once
// The database file as a file: whether it can be taken for a job that
// replaces it, whether it is whole, and the file operations such a job goes
// through. Jobs receive the operations as an object, so that a test can stop
// the process at any one of them.

#include <QString>

namespace qor::db {

// What a job that needs the file alone finds.
enum class FileState {
    Free,     // opens, and nobody else holds it
    Locked,   // another connection or process holds it
    Damaged,  // it exists but is no readable database
    Missing   // there is no such file
};

// Opens the file for a moment, reads its catalogue and tries an exclusive
// lock without waiting; a hot journal left by a crash is rolled back on the
// way. `detail` receives the engine's reason for Locked and Damaged.
FileState inspectFile(const QString &file, QString *detail = nullptr);

// The engine's own check of every page and index: empty when the file is
// whole, else what is wrong (or why it could not be read).
QString integrityProblem(const QString &file);

// The file operations of the jobs that write, move or replace database files.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Copies `from` to `to`, which must not exist; the copy is on the disk
    // before this returns.
    virtual bool copy(const QString &from, const QString &to);
    // Gives `from` the name `to` in one step, replacing a file of that name:
    // at every moment `to` names the old file or the new one, never nothing.
    virtual bool replace(const QString &from, const QString &to);
    // A second name `to` (not existing) for the file `from`: a hard link, or
    // a copy where the file system has none.
    virtual bool keepAs(const QString &from, const QString &to);
    virtual bool remove(const QString &file);
    // A compacted copy of the database `from` written to `to` (not existing).
    virtual bool compact(const QString &from, const QString &to);
};

// The operations on the real file system.
FileOps &realFileOps();

// A name beside `target` for a file that replaces it or keeps it: never the
// name of an existing file, never the same twice, and recognised by
// removeTempFiles (the engine's journals of it included).
QString tempNameFor(const QString &target);

// Deletes what interrupted jobs left beside `target`: its temporary files
// and their journals.
void removeTempFiles(const QString &target);

// True when one of the engine's journals of the file is on the disk.
bool hasJournal(const QString &file);

} // namespace qor::db
