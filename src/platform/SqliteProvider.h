#pragma once
// The embedded file engine: a SQLite file that speaks Jet SQL through the
// translator.

#include "platform/Provider.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace qor::db {

// The page cache of every connection the program opens. A month's
// validation and copy read the same pages many times over; the default of
// 2 MB sends most of those reads back to the file system. The cache only
// grows as pages are read.
inline constexpr const char *kPragmaCacheSqlite = "PRAGMA cache_size = -65536";

class SqliteProvider : public Provider {
public:
    ~SqliteProvider() override;
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    bool isServer() const override { return false; }
    void open(QSqlDatabase &db, const ConnectionString &cs, bool createIfMissing) override;
    QString databasePath(const ConnectionString &cs) const override;
    Prepared translate(const QString &jetSql) const override;
    void attach(QSqlDatabase &db, const QString &alias, const QString &file) override;
    void detach(QSqlDatabase &db, const QString &alias) override;
    QString errorText(const QSqlError &e) const override;
    QVariant bindValue(const QVariant &value, FieldType t) const override;

    // The engine's English message in Portuguese where it is a common one
    // (duplicate key, missing table or column, locked or damaged file...);
    // other messages pass unchanged.
    static QString portugueseMessage(const QString &engineText);
    QList<ResultColumn> describe(QSqlQuery &q) const override;
    // Straight on the engine's handle: no second copy of the rows and none of
    // the driver's rewriting per statement, which outweigh the work of the
    // small statements a validation sends by the thousand.
    bool executeDirect(QSqlDatabase &db, const QString &sql, const QVariantList &values, int flags, Result &out,
                       const QString &callerSql) const override;
    void release(QSqlDatabase &db) override;
    void beginTransaction(QSqlDatabase &db, TransactionMode mode) override;
    QStringList tables(QSqlDatabase &db) override;
    QList<ColumnInfo> columns(QSqlDatabase &db, const QString &table) override;
    QStringList primaryKey(QSqlDatabase &db, const QString &table) override;
    void setBusyTimeout(QSqlDatabase &db, int ms) override;
    bool isUsedByOthers(QSqlDatabase &db, const ConnectionString &cs) override;
    QVariant lastInsertId(QSqlDatabase &db) override;

    // True when another connection or process holds the file: a second
    // connection tries an exclusive lock without waiting.
    static bool isFileUsedByOthers(const QString &file);

    // Statements kept prepared at most (the least used go first).
    static constexpr int kStatementsKept = 4096;

private:
    // Statements prepared once and run again by their text: a validation runs
    // the same few thousand statements on every run, and preparing them costs
    // as much as running many of them.
    struct Kept {
        sqlite3_stmt *st = nullptr;
        quint64 used = 0;
        bool busy = false;
    };
    sqlite3_stmt *takeStatement(sqlite3 *h, const QString &sql, const QString &callerSql) const;
    void giveBack(const QString &sql, sqlite3_stmt *st) const;
    void dropStatements() const;
    mutable QHash<QString, Kept> m_kept;
    mutable sqlite3 *m_keptOn = nullptr;
    mutable quint64 m_uses = 0;
};

} // namespace qor::db
