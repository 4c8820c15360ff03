#pragma once
// The server engine: a PostgreSQL database shared by a company's users,
// speaking Jet SQL through the translator's PostgreSQL writer.
//
// Connection string keys: Host (name, address or socket folder), Port,
// Data Source (the database), User ID. The password is never read from the
// connection string (which the settings keep in clear): the client library
// takes it from PGPASSWORD or the user's .pgpass.
//
// Values are stored as the file keeps them (dates as ISO text, Booleans
// -1/0, text compared without regard to case), so both engines give the
// same rows; the Jet functions live in the schema qor_jet of the database.

#include "platform/Provider.h"

#include <QHash>
#include <QPair>

struct pg_conn;
struct pg_result;

namespace qor::db {

class PostgresProvider : public Provider {
public:
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    bool isServer() const override { return true; }
    void open(QSqlDatabase &db, const ConnectionString &cs, bool createIfMissing) override;
    QString databasePath(const ConnectionString &cs) const override;
    Prepared translate(const QString &jetSql) const override;
    void attach(QSqlDatabase &db, const QString &alias, const QString &file) override;
    void detach(QSqlDatabase &db, const QString &alias) override;
    QString errorText(const QSqlError &e) const override;
    QVariant bindValue(const QVariant &value, FieldType t) const override;
    QList<ResultColumn> describe(QSqlQuery &q) const override;
    // Straight on the client library: one round trip per statement, where
    // the driver prepares, runs and drops a statement in three.
    bool executeDirect(QSqlDatabase &db, const QString &sql, const QVariantList &values, int flags, Result &out,
                       const QString &callerSql) const override;
    // The client library's pipeline: the statements go out together.
    bool executePipelined(QSqlDatabase &db, const QStringList &sqls, int flags, std::vector<Result> &out,
                          const QStringList &callerSqls) const override;
    void beginTransaction(QSqlDatabase &db, TransactionMode mode) override;
    QStringList tables(QSqlDatabase &db) override;
    QList<ColumnInfo> columns(QSqlDatabase &db, const QString &table) override;
    QStringList primaryKey(QSqlDatabase &db, const QString &table) override;
    void setBusyTimeout(QSqlDatabase &db, int ms) override;
    // Milliseconds a statement may run before the server cancels it (0: no limit).
    void setStatementTimeout(QSqlDatabase &db, int ms);
    bool isUsedByOthers(QSqlDatabase &db, const ConnectionString &cs) override;
    QVariant lastInsertId(QSqlDatabase &db) override;
    void release(QSqlDatabase &db) override;

    // The server's message in Portuguese by its SQLSTATE where the failure
    // is a common one (duplicate key, missing table, refused login, lost
    // connection, time-out...); other messages pass unchanged.
    static QString portugueseMessage(const QString &sqlState, const QString &engineText);

    // The Qt connection options of a connection string (host, port, user,
    // database; never a password).
    struct Target {
        QString host;
        int port = -1;
        QString database;
        QString user;
    };
    static Target targetOf(const ConnectionString &cs);

    // Creates the database the connection string names (through the
    // server's maintenance database); DbError when it cannot.
    static void createDatabase(const ConnectionString &cs);

    // Installs (or brings up to date) the schema qor_jet: the citext
    // extension, the domains of the Jet types and the Jet functions.
    static void installJetSchema(QSqlDatabase &db);

    // The type a Jet column type is stored as ("DATE" → "qor_jet.jet_date",
    // "VARCHAR(50)" → "citext", "DOUBLE" → "double precision"...).
    static QString storageType(const QString &declaredType);
    // The Jet type a stored column type stands for, the other way round.
    static QString declaredTypeOf(const QString &storedType);

    // The key of the advisory lock every program connection holds shared
    // while it is open; a job that needs the database alone asks for it
    // exclusively.
    static constexpr int kLockClass = 0x514F52; // "QOR"
    static constexpr int kLockUse = 1;
    static constexpr int kLockWrite = 2;

private:
    struct ColumnSource {
        QString table, column, declared;
    };
    ColumnSource sourceOf(pg_conn *c, unsigned int tableOid, int column) const;
    // Columns and, as `flags` ask, rows of an answer.
    void readResult(pg_conn *c, pg_result *r, int flags, Result &out) const;
    mutable QHash<QPair<unsigned int, int>, ColumnSource> m_sources;
};

class Connection;

// True for the PostgreSQL provider ("QPSQL", "PostgreSQL").
bool isPostgresProviderName(const QString &providerName);
// True when the connection names the PostgreSQL server. It stores values as
// the file does, so Booleans bind as -1/0 there too.
bool isPostgres(const Connection &c);

// Milliseconds a statement of the connection may run before the server
// cancels it (0, the default: no limit); kept across reopenings. The file
// engine has no such limit.
void setStatementTimeout(Connection &c, int ms);
int statementTimeout(const Connection &c);

// Says plainly what compaction is on the server and does it: VACUUM ANALYZE
// gives the space of deleted rows back to the tables and refreshes the
// planner's statistics; the database's files stay the server's business.
// Returns the text shown to the user.
QString compactServer(Connection &c);

} // namespace qor::db
