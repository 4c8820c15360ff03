#pragma once
// The seam between the connection and one database engine. The connection
// picks a provider by the connection string's "Provider" key; every engine
// detail (opening, binding forms, schema, locks, compaction) lives behind it.
// Only the embedded file engine exists today; a server engine plugs in here.

#include "platform/DbTypes.h"

#include <QSqlDatabase>
#include <QStringList>
#include <memory>
#include <vector>

class QSqlError;
class QSqlQuery;

namespace qor::db {

class ConnectionString;

// What one statement gave back.
struct Result {
    QList<ResultColumn> columns;     // names; with Describe also types and sources
    QList<QList<QVariant>> rows;     // with KeepRows; Null as an invalid QVariant
    int affected = 0;                // rows changed by a statement without a result
};

// What a run keeps of a statement's result.
enum RunFlag {
    KeepRows = 0x1,     // every row (else the statement is only run)
    FirstRowOnly = 0x2, // stop after the first row
    Describe = 0x4      // the columns' declared types and sources too
};

class Provider {
public:
    virtual ~Provider() = default;

    // Qt driver name ("QSQLITE").
    virtual QString driverName() const = 0;
    // True for the server family (the parameter and literal rules of a
    // server engine apply).
    virtual bool isServer() const = 0;

    // Sets up the QSqlDatabase from the connection string and opens it.
    // createIfMissing false: a missing database is an error (DbError).
    virtual void open(QSqlDatabase &db, const ConnectionString &cs, bool createIfMissing) = 0;
    // The database the connection string points at (file path or name).
    virtual QString databasePath(const ConnectionString &cs) const = 0;

    // Statement text in the engine's dialect, with the files it needs attached.
    struct Prepared {
        QString sql;
        QList<QPair<QString, QString>> attachments; // alias, file
    };
    virtual Prepared translate(const QString &jetSql) const = 0;
    virtual void attach(QSqlDatabase &db, const QString &alias, const QString &file) = 0;
    virtual void detach(QSqlDatabase &db, const QString &alias) = 0;

    // The engine's error text, in Portuguese where the failure is a common one.
    virtual QString errorText(const QSqlError &e) const = 0;

    // The value as it must be bound for a parameter of type t.
    virtual QVariant bindValue(const QVariant &value, FieldType t) const = 0;
    // Describes the columns of an executed query (before its rows are read).
    virtual QList<ResultColumn> describe(QSqlQuery &q) const = 0;

    // Runs one statement of the engine's dialect, its values bound by
    // position, through the Qt driver. `callerSql` is the statement as the
    // caller wrote it, for the error.
    void executeGeneral(QSqlDatabase &db, const QString &sql, const QVariantList &values, int flags,
                        Result &out, const QString &callerSql) const;
    // The same straight on the engine's own handle, where the engine offers
    // such a path: it must give exactly what the general one gives. False
    // when there is none.
    virtual bool executeDirect(QSqlDatabase &db, const QString &sql, const QVariantList &values, int flags,
                               Result &out, const QString &callerSql) const;
    // Statements without values run in order, all sent before the first
    // answer is read, where the engine's client can do that (a server: one
    // wait on the network for the lot instead of one per statement). `out`
    // gets the result of each statement that ran; the first that fails
    // throws its error and those after it do not run. False, with nothing
    // run, when there is no such path.
    virtual bool executePipelined(QSqlDatabase &db, const QStringList &sqls, int flags, std::vector<Result> &out,
                                  const QStringList &callerSqls) const;

    // Lets go of what the provider keeps on the open database (prepared
    // statements) before the connection closes it.
    virtual void release(QSqlDatabase &db);

    // Starts a transaction in the given mode.
    virtual void beginTransaction(QSqlDatabase &db, TransactionMode mode);

    // Schema.
    virtual QStringList tables(QSqlDatabase &db) = 0;
    virtual QList<ColumnInfo> columns(QSqlDatabase &db, const QString &table) = 0;
    // Key columns in key order.
    virtual QStringList primaryKey(QSqlDatabase &db, const QString &table) = 0;

    // Milliseconds to wait for a lock held by someone else.
    virtual void setBusyTimeout(QSqlDatabase &db, int ms) = 0;
    // True when another connection or process holds the database.
    virtual bool isUsedByOthers(QSqlDatabase &db, const ConnectionString &cs) = 0;
    // Id of the row the last INSERT created.
    virtual QVariant lastInsertId(QSqlDatabase &db) = 0;

    // The provider for a connection string's "Provider" value.
    static std::unique_ptr<Provider> forName(const QString &providerName);
};

// True when the provider name classes as the server side: "SQLOLEDB" or
// "MSOLEDBS" as its first eight characters, or the PostgreSQL driver.
bool isServerProviderName(const QString &providerName);

} // namespace qor::db
