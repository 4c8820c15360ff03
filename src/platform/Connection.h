#pragma once
// A database connection built from a "key=value;..." connection string.
// Keys: Provider ("QSQLITE"; anything else not of the server family is the
// embedded engine), Data Source (file path, or database name on a server),
// Host, Port, User ID, Password.
//
// Every statement is Jet SQL: it passes through the translator before it
// reaches the engine. ":Name" parameters are matched without regard to case
// and one value fills every occurrence; values are always bound, never pasted.

#include "platform/ConnectionString.h"
#include "platform/DbTypes.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>

class QSqlQuery;

namespace qor::db {

class Provider;

class Connection : public QObject {
    Q_OBJECT
public:
    enum class OpenMode {
        Existing,        // a missing database is an error
        CreateIfMissing  // a missing file is created empty
    };

    explicit Connection(QObject *parent = nullptr);
    explicit Connection(const QString &connectionString, QObject *parent = nullptr);
    ~Connection() override;

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString connectionString() const;
    // Only while closed (DbError otherwise).
    void setConnectionString(const QString &cs);
    // One key of the connection string (empty when absent) / rewrite one key
    // (empty value removes it). Writing is allowed only while closed.
    QString parameter(const QString &key) const;
    void setParameter(const QString &key, const QString &value);

    QString provider() const;
    bool isSqlServerProvider() const;

    void open(OpenMode mode = OpenMode::Existing);
    void close();
    bool isOpen() const;
    // The database the connection points at ("Data Source").
    QString databasePath() const;

    // Milliseconds a statement waits for a lock held by someone else
    // (default 5000).
    void setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyTimeout; }

    // Runs a statement; rows affected.
    int execute(const QString &jetSql, const ParamList &params = {});
    // First column of the first row, Null when there is no row.
    QVariant scalar(const QString &jetSql, const ParamList &params = {});

    // Transactions. Only one level: beginTrans inside a transaction is an error.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_inTransaction; }

    // Schema: user tables (no engine-internal ones), columns, key columns.
    QStringList tables();
    QList<ColumnInfo> columns(const QString &table);
    QStringList primaryKey(const QString &table);

    // True when another connection or process holds the database, for jobs
    // that need it alone: a second engine connection tries an exclusive lock
    // without waiting. Ask before beginTrans(): this connection's own open
    // transaction counts as a holder. An idle reader holds no lock and is not
    // seen.
    bool isUsedByOthers();

    QSqlDatabase qtDatabase() const;
    Provider &providerImpl() const;

    // Low-level run used by datasets: translates, attaches, binds the values
    // that `lookup` gives for each ":name" (Null for unknown ones), executes,
    // calls `consume` with the executed query, then detaches. Returns the
    // rows affected.
    using ParamLookup = std::function<QVariant(const QString &name)>;
    int run(const QString &jetSql, const ParamLookup &lookup,
            const std::function<void(QSqlQuery &)> &consume = {});

signals:
    void opened();
    void aboutToClose();
    void closed();

private:
    void requireOpen(const QString &sql = QString()) const;

    ConnectionString m_cs;
    std::unique_ptr<Provider> m_provider;
    QString m_qtName;
    int m_busyTimeout = 5000;
    bool m_inTransaction = false;
};

// RAII transaction: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection &c);
    ~Transaction();
    void commit();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Connection &m_c;
    bool m_done = false;
};

// Writes a compacted copy of the database file `source` into `target`.
// False when the target exists or anything fails; never throws; the source is
// never changed.
bool compact(const QString &source, const QString &target);

// The ":name" markers of a Jet statement, outside string literals, date
// literals and bracketed names, in order of appearance (repeats included).
QStringList parseParamNames(const QString &jetSql);

} // namespace qor::db
