#pragma once
// The seam between the connection and one database engine. The connection
// picks a provider by the connection string's "Provider" key; every engine
// detail (opening, binding forms, schema, locks, compaction) lives behind it.
// Only the embedded file engine exists today; a server engine plugs in here.

#include "platform/DbTypes.h"

#include <QSqlDatabase>
#include <QStringList>
#include <memory>

class QSqlError;
class QSqlQuery;

namespace qor::db {

class ConnectionString;

// What a result column is, as far as the engine can tell.
struct ResultColumn {
    QString name;          // the column's name in the result
    QString declaredType;  // declared type of the source column, empty for expressions
    QString table;         // source table, empty for expressions
    QString origin;        // source column name, empty for expressions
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
