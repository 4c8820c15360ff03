#pragma once
// A database connection built from a "key=value;..." connection string.
// Keys: Provider ("QSQLITE"; anything else not of the server family is the
// embedded engine), Data Source (file path, or database name on a server),
// Host, Port, User ID, Password.
//
// Every statement is Jet SQL: it passes through the translator before it
// reaches the engine. ":Name" parameters are matched without regard to case
// and one value fills every occurrence; values are always bound, never pasted.
//
// This is the one way to the database: statements (execute, scalar, select),
// datasets (Query) and transactions (Transaction) all run through it. On the
// embedded engine statements go straight to the engine's handle.

#include "platform/ConnectionString.h"
#include "platform/DbTypes.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qor::db {

class Provider;
struct Result;

// The rows of one statement of a series read together, or the error it met.
struct BatchRows {
    Rows rows;
    std::optional<DbError> error;
};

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

    // Runs a statement; rows affected (0 for a statement with a result).
    int execute(const QString &jetSql, const ParamList &params = {});
    // First column of the first row, Null when there is no row.
    QVariant scalar(const QString &jetSql, const ParamList &params = {});
    // Every row of the statement, read once front to back (no dataset).
    Rows select(const QString &jetSql, const ParamList &params = {});
    // Statements that only read (SELECTs, their values written in), each as
    // select() would run it, for a job that reads many in a row: on a server
    // they go out together instead of waiting on the network one by one. One
    // that fails is undone alone, as a Savepoint step, and gets its error;
    // the others still run.
    std::vector<BatchRows> selectBatch(const QStringList &jetSqls);

    // Statements of the engine's own dialect, not translated, for jobs that
    // work on the engine's schema itself (table definitions, its catalogue,
    // other files attached under a name). Values bind to "?" in order.
    int executeNative(const QString &sql, const QVariantList &values = {});
    Rows selectNative(const QString &sql, const QVariantList &values = {});

    // Statements go straight to the embedded engine's handle (the default);
    // off, they take the driver's general path, as a server engine's do.
    // Both give the same rows and the same errors.
    void setDirectAccess(bool on) { m_direct = on; }
    bool directAccess() const { return m_direct; }

    // Transactions. Only one level: beginTrans inside a transaction is an error.
    // Prefer Transaction, which rolls back on every way out.
    void beginTrans(TransactionMode mode = TransactionMode::Deferred);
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

    // Id of the row the last INSERT on this connection created.
    QVariant lastInsertId();

    // The driver's connection, for the layer itself and test fixtures.
    QSqlDatabase qtDatabase() const;
    Provider &providerImpl() const;

    // Low-level run used by datasets: translates, attaches, binds the values
    // that `lookup` gives for each ":name" (Null for unknown ones), executes
    // and keeps in `out` what `flags` (RunFlag) ask for, then detaches.
    // Returns the rows affected.
    using ParamLookup = std::function<QVariant(const QString &name)>;
    int run(const QString &jetSql, const ParamLookup &lookup, Result *out = nullptr, int flags = 0);

signals:
    void opened();
    void aboutToClose();
    void closed();

private:
    void requireOpen(const QString &sql = QString()) const;
    int runOpen(const QString &jetSql, const ParamLookup &lookup, Result *out = nullptr, int flags = 0);
    static QString nativeOf(const QString &translated, QStringList *names);
    int runEngine(const QString &sql, const QVariantList &values, Result *out, int flags, const QString &callerSql);
    Rows rowsOf(Result &r);
    void endTransaction();

    friend class Savepoint;
    // The savepoints of the open transaction, innermost last, each with the
    // count of writes when it was set or last rolled back to, and whether a
    // step still holds it or it was left standing (see Savepoint).
    struct SavepointMark {
        quint64 id;
        quint64 writes;
        bool held;
    };
    QList<SavepointMark> m_savepoints;
    quint64 m_nextSavepoint = 0;
    // Statements run that may have changed something (all but plain SELECTs).
    quint64 m_writes = 0;

    ConnectionString m_cs;
    std::unique_ptr<Provider> m_provider;
    QString m_qtName;
    int m_busyTimeout = 5000;
    bool m_inTransaction = false;
    bool m_direct = true;
};

// RAII transaction: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection &c, TransactionMode mode = TransactionMode::Deferred);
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
