/*
 * Provides a database connection that takes a connection string, picks an engine provider from its
 * Provider parameter, and registers a uniquely named Qt database for itself. Every statement is
 * first checked with requireOpen. The provider then translates it, its named markers become
 * positional values, and runEngine runs it, with any needed files attached around the run.
 * Transaction state and the savepoint list are reset on open, close, begin, commit and rollback.
 * Transaction rolls back on destruction unless committed. selectBatch sends read-only statements
 * in pipelined lots and falls back to one statement per savepoint. compact copies an SQLite file
 * with VACUUM INTO.
 */
#include "platform/Connection.h"

#include "platform/Provider.h"
#include "platform/Savepoint.h"
#include "platform/SqlText.h"
#include "platform/PostgresProvider.h"
#include "platform/SqliteProvider.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <sqlite3.h>

namespace qor::db {

namespace {

// Gives each Connection its own registry name. The counter starts at 0 and fetchAndAdd returns the
// old value, so names run qor_db_1, qor_db_2 and so on, even across threads.
QString nextQtName()
{
    static QAtomicInt counter;
    return QStringLiteral("qor_db_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace

bool isServerProviderName(const QString &providerName)
{
    // Only the first eight characters of the trimmed name are compared, against two fixed
    // prefixes. Names that begin with one of them are server names whatever follows.
    const QString head = providerName.trimmed().left(8);
    if (head == u"SQLOLEDB" || head == u"MSOLEDBS")
        return true;
    return isPostgresProviderName(providerName);
}

bool isPostgresProviderName(const QString &providerName)
{
    const QString p = providerName.trimmed();
    return p.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0
           || p.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<Provider> Provider::forName(const QString &providerName)
{
    // PostgreSQL is the server engine; the rest of the server family has
    // none; everything else is the embedded file engine.
    if (isPostgresProviderName(providerName))
        return std::make_unique<PostgresProvider>();
    // Server names other than PostgreSQL have no provider, and open turns that into an error. Any
    // other name, including an empty one, gets the SQLite provider.
    if (isServerProviderName(providerName))
        return nullptr;
    return std::make_unique<SqliteProvider>();
}

// ---------------------------------------------------------------- Connection

Connection::Connection(QObject *parent) : QObject(parent), m_qtName(nextQtName()) {}

Connection::Connection(const QString &connectionString, QObject *parent)
    : QObject(parent), m_cs(connectionString), m_qtName(nextQtName())
{
}

Connection::~Connection()
{
    // Closing can emit signals and run provider code, and a destructor must not throw. The
    // registry entry is removed afterwards, so the name is not left behind.
    try {
        close();
    } catch (...) {
    }
    if (QSqlDatabase::contains(m_qtName))
        QSqlDatabase::removeDatabase(m_qtName);
}

QString Connection::connectionString() const
{
    return m_cs.toString();
}

void Connection::setConnectionString(const QString &cs)
{
    // Parameters are frozen while open, because the provider and the Qt database were chosen from
    // them at open time.
    if (isOpen())
        throw DbError(QStringLiteral("a conexão precisa estar fechada para mudar seus parâmetros."));
    m_cs = ConnectionString(cs);
}

QString Connection::parameter(const QString &key) const
{
    return m_cs.value(key);
}

void Connection::setParameter(const QString &key, const QString &value)
{
    if (isOpen())
        throw DbError(QStringLiteral("a conexão precisa estar fechada para mudar seus parâmetros."));
    m_cs.setValue(key, value);
}

QString Connection::provider() const
{
    return m_cs.value(QStringLiteral("Provider"));
}

bool Connection::isSqlServerProvider() const
{
    return isServerProviderName(provider());
}



void Connection::open(OpenMode mode)
{
    // The provider is chosen again on every open, so a changed Provider parameter takes effect at
    // the next open.
    if (isOpen())
        return;
    m_provider = Provider::forName(provider());
    if (!m_provider)
        throw DbError(QStringLiteral("o provedor \"%1\" não está disponível nesta versão do programa.").arg(provider()));
    // An entry left registered by an earlier open is reused, with its driver, rather than added
    // again.
    QSqlDatabase db = QSqlDatabase::contains(m_qtName) ? QSqlDatabase::database(m_qtName, false)
                                                       : QSqlDatabase::addDatabase(m_provider->driverName(), m_qtName);
    m_provider->open(db, m_cs, mode == OpenMode::CreateIfMissing);
    try {
        m_provider->setBusyTimeout(db, m_busyTimeout);
        // A statement time-out set before (or before a reopening) holds.
        if (const int limite = statementTimeout(*this); limite > 0 && isPostgres(*this))
            static_cast<PostgresProvider &>(*m_provider).setStatementTimeout(db, limite);
    } catch (...) {
        // A failure after the engine opened releases the provider and closes the database before
        // rethrowing, so isOpen stays false.
        m_provider->release(db);
        db.close();
        throw;
    }
    // A fresh session has no transaction and no savepoints.
    m_inTransaction = false;
    endTransaction();
    emit opened();
}

void Connection::close()
{
    if (!isOpen())
        return;
    // Listeners hear aboutToClose while the database is still open. An open transaction is rolled
    // back before the close.
    emit aboutToClose();
    QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
    if (m_provider)
        m_provider->release(db);
    if (m_inTransaction) {
        db.rollback();
        m_inTransaction = false;
    }
    endTransaction();
    db.close();
    emit closed();
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_qtName) && QSqlDatabase::database(m_qtName, false).isOpen();
}

QString Connection::databasePath() const
{
    if (m_provider)
        return m_provider->databasePath(m_cs);
    // Before the first open there is no provider, so the path is just the trimmed Data Source
    // value.
    return m_cs.value(QStringLiteral("Data Source")).trimmed();
}

void Connection::setBusyTimeout(int ms)
{
    // The value is stored, so each later open applies it, and it is applied at once when already
    // open.
    m_busyTimeout = ms;
    if (isOpen()) {
        QSqlDatabase db = qtDatabase();
        m_provider->setBusyTimeout(db, ms);
    }
}

QSqlDatabase Connection::qtDatabase() const
{
    return QSqlDatabase::database(m_qtName, false);
}

Provider &Connection::providerImpl() const
{
    requireOpen();
    return *m_provider;
}

void Connection::requireOpen(const QString &sql) const
{
    // The statement is carried in the error, so the message shows what could not run.
    if (!isOpen() || !m_provider)
        throw DbError(QStringLiteral("a conexão com o banco de dados não está aberta."), sql);
}

namespace {

Connection::ParamLookup lookupFor(const ParamList &params, const Provider &provider)
{
    // The lambda keeps references to params and provider, so it must not be used after either is
    // gone. Names are matched without case, the first match wins, and an unknown name gives a null
    // value.
    return [&params, &provider](const QString &name) -> QVariant {
        for (const Param &p : params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return provider.bindValue(p.value, p.type);
        return QVariant();
    };
}

} // namespace

namespace {

// A plain SELECT changes nothing; anything else may. Statements reach here
// already written for the engine, where a Jet SELECT ... INTO has become a
// CREATE TABLE.
bool readsOnly(const QString &sql)
{
    // Leading spaces and opening parentheses are skipped. For example, "  (SELECT 1)" reads only,
    // while a statement starting with WITH counts as a write.
    QStringView v(sql);
    qsizetype i = 0;
    while (i < v.size() && (v[i].isSpace() || v[i] == QLatin1Char('(')))
        ++i;
    return v.mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

} // namespace

int Connection::runEngine(const QString &sql, const QVariantList &values, Result *out, int flags,
                          const QString &callerSql)
{
    QSqlDatabase db = qtDatabase();
    Result local;
    Result &r = out ? *out : local;
    // Every statement that is not a plain SELECT adds one to m_writes.
    if (!readsOnly(sql))
        ++m_writes;
    // The direct path is tried only when m_direct is set, and the general path runs when the
    // direct one declines.
    if (!(m_direct && m_provider->executeDirect(db, sql, values, flags, r, callerSql)))
        m_provider->executeGeneral(db, sql, values, flags, r, callerSql);
    return r.affected;
}

int Connection::run(const QString &jetSql, const ParamLookup &lookup, Result *out, int flags)
{
    requireOpen(jetSql);
    return runOpen(jetSql, lookup, out, flags);
}

// Rule statements arrive with their values already written in: only
// statements with markers need them turned into positions.
QString Connection::nativeOf(const QString &translated, QStringList *names)
{
    // Without a colon, names stays untouched, so the statement gets no values.
    return translated.contains(QLatin1Char(':')) ? detail::positionalize(translated, names) : translated;
}

int Connection::runOpen(const QString &jetSql, const ParamLookup &lookup, Result *out, int flags)
{
    const Provider::Prepared p = m_provider->translate(jetSql);
    QStringList names;
    const QString sql = nativeOf(p.sql, &names);
    QVariantList values;
    values.reserve(names.size());
    // Values follow the order in which the markers appear. Without a lookup, every marker is bound
    // to null.
    for (const QString &name : names)
        values.append(lookup ? lookup(name) : QVariant());
    if (p.attachments.isEmpty())
        return runEngine(sql, values, out, flags, jetSql);

    QSqlDatabase db = qtDatabase();
    QStringList attached;
    auto detachAll = [&] {
        for (const QString &alias : attached)
            m_provider->detach(db, alias);
    };
    int affected = 0;
    try {
        // Only files that actually got attached are detached, both after a failure partway through
        // and after success.
        for (const auto &a : p.attachments) {
            m_provider->attach(db, a.first, a.second);
            attached.append(a.first);
        }
        affected = runEngine(sql, values, out, flags, jetSql);
    } catch (...) {
        detachAll();
        throw;
    }
    detachAll();
    return affected;
}

void Connection::endTransaction()
{
    m_savepoints.clear();
}

Rows Connection::rowsOf(Result &r)
{
    Rows rows;
    rows.columns.reserve(r.columns.size());
    for (const ResultColumn &c : r.columns)
        rows.columns.append(c.name);
    // The rows are moved out of r, so r is not used for rows afterwards.
    rows.rows = std::move(r.rows);
    return rows;
}

int Connection::execute(const QString &jetSql, const ParamList &params)
{
    requireOpen(jetSql);
    return runOpen(jetSql, lookupFor(params, *m_provider));
}

QVariant Connection::scalar(const QString &jetSql, const ParamList &params)
{
    requireOpen(jetSql);
    Result r;
    runOpen(jetSql, lookupFor(params, *m_provider), &r, FirstRowOnly);
    // No rows, or a first row with no columns, gives an invalid QVariant.
    if (r.rows.isEmpty() || r.rows.first().isEmpty())
        return QVariant();
    return r.rows.first().first();
}

Rows Connection::select(const QString &jetSql, const ParamList &params)
{
    requireOpen(jetSql);
    Result r;
    runOpen(jetSql, lookupFor(params, *m_provider), &r, KeepRows);
    return rowsOf(r);
}

std::vector<BatchRows> Connection::selectBatch(const QStringList &jetSqls)
{
    requireOpen();
    const int n = int(jetSqls.size());
    std::vector<BatchRows> out(static_cast<size_t>(n));
    // One at a time, each as its own step.
    const auto umPorUm = [&](int de) {
        // Each statement runs in its own savepoint, which is released only on success. A DbError
        // is stored in that statement's slot, and the next statement still runs.
        for (int i = de; i < n; ++i) {
            Savepoint passo(*this);
            try {
                out[size_t(i)].rows = select(jetSqls.at(i));
                passo.release();
            } catch (const DbError &e) {
                out[size_t(i)].error = e;
            }
        }
    };
    // Together only what needs no values bound, no other file attached and
    // reads only; anything else goes one by one.
    QStringList nativas;
    nativas.reserve(n);
    for (const QString &jet : jetSqls) {
        Provider::Prepared p;
        try {
            p = m_provider->translate(jet);
        } catch (const DbError &) {
            // One statement that fails to translate sends the whole batch, from the first
            // statement on, down the one-by-one path. So does one statement that needs values,
            // attachments or a write.
            umPorUm(0);
            return out;
        }
        QStringList nomes;
        const QString sql = nativeOf(p.sql, &nomes);
        if (!nomes.isEmpty() || !p.attachments.isEmpty() || !readsOnly(sql)) {
            umPorUm(0);
            return out;
        }
        nativas.append(sql);
    }
    QSqlDatabase db = qtDatabase();
    // A bounded lot: every statement is sent before any answer is read, and
    // the server stops reading while its answers wait.
    constexpr qsizetype kLote = 48 * 1024;
    int i = 0;
    while (i < n) {
        int fim = i;
        qsizetype bytes = 0;
        // A lot takes statements while their total length in characters stays within kLote, and
        // its first statement is always taken, however long. Example: lengths 30000, 20000 and
        // 10000 give the lots [0] and [1, 2].
        while (fim < n && (fim == i || bytes + nativas.at(fim).size() <= kLote))
            bytes += nativas.at(fim++).size();
        std::vector<Result> res;
        Savepoint passo(*this);
        try {
            // A false result means the provider cannot pipeline. The step is released, and this
            // lot and the rest run one by one.
            if (!m_provider->executePipelined(db, nativas.mid(i, fim - i), KeepRows, res, jetSqls.mid(i, fim - i))) {
                passo.release();
                umPorUm(i);
                return out;
            }
            passo.release();
        } catch (const DbError &e) {
            // Every statement answered and the lot still failed: the
            // connection is gone, and the job with it.
            if (i + int(res.size()) >= fim)
                throw;
            // What ran before the failure stands; the failure is undone with
            // the step, and the rest goes out again.
            out[size_t(i) + res.size()].error = e;
            // res holds the answers before the failure. With lot i..i+5 and 2 answers, the error
            // goes to i+2, rows are kept for i and i+1, and the next lot starts at i+3.
            fim = i + int(res.size()) + 1;
        }
        for (size_t k = 0; k < res.size(); ++k)
            out[size_t(i) + k].rows = rowsOf(res[k]);
        i = fim;
    }
    return out;
}

int Connection::executeNative(const QString &sql, const QVariantList &values)
{
    requireOpen(sql);
    // Native statements skip translation and attachment. The text itself serves as the caller
    // statement in errors.
    return runEngine(sql, values, nullptr, 0, sql);
}

Rows Connection::selectNative(const QString &sql, const QVariantList &values)
{
    requireOpen(sql);
    Result r;
    runEngine(sql, values, &r, KeepRows, sql);
    return rowsOf(r);
}

QVariant Connection::lastInsertId()
{
    requireOpen();
    QSqlDatabase db = qtDatabase();
    return m_provider->lastInsertId(db);
}

void Connection::beginTrans(TransactionMode mode)
{
    requireOpen();
    // Transactions do not nest on one connection.
    if (m_inTransaction)
        throw DbError(QStringLiteral("já existe uma transação em andamento nesta conexão."));
    QSqlDatabase db = qtDatabase();
    m_provider->beginTransaction(db, mode);
    m_inTransaction = true;
    endTransaction();
}

void Connection::commitTrans()
{
    requireOpen();
    if (!m_inTransaction)
        throw DbError(QStringLiteral("não há transação em andamento para confirmar."));
    QSqlDatabase db = qtDatabase();
    // A failed commit leaves the transaction open, so the caller can still
    // roll it back.
    if (!db.commit())
        throw DbError(m_provider->errorText(db.lastError()), QStringLiteral("COMMIT"));
    m_inTransaction = false;
    endTransaction();
}

void Connection::rollbackTrans()
{
    requireOpen();
    if (!m_inTransaction)
        throw DbError(QStringLiteral("não há transação em andamento para desfazer."));
    QSqlDatabase db = qtDatabase();
    // The connection counts as out of the transaction before the engine is asked, so a failed
    // rollback still leaves no transaction open here.
    m_inTransaction = false;
    endTransaction();
    if (!db.rollback())
        throw DbError(m_provider->errorText(db.lastError()), QStringLiteral("ROLLBACK"));
}

QStringList Connection::tables()
{
    requireOpen();
    QSqlDatabase db = qtDatabase();
    return m_provider->tables(db);
}

QList<ColumnInfo> Connection::columns(const QString &table)
{
    requireOpen();
    QSqlDatabase db = qtDatabase();
    return m_provider->columns(db, table);
}

QStringList Connection::primaryKey(const QString &table)
{
    requireOpen();
    QSqlDatabase db = qtDatabase();
    return m_provider->primaryKey(db, table);
}

bool Connection::isUsedByOthers()
{
    requireOpen();
    QSqlDatabase db = qtDatabase();
    return m_provider->isUsedByOthers(db, m_cs);
}

// --------------------------------------------------------------- Transaction

Transaction::Transaction(Connection &c, TransactionMode mode) : m_c(c)
{
    // The transaction begins in the constructor, so a failure to begin throws before the object
    // exists.
    m_c.beginTrans(mode);
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        // The rollback happens only while the connection is still open and in a transaction, so a
        // transaction already ended elsewhere is left alone.
        if (m_c.isOpen() && m_c.inTransaction())
            m_c.rollbackTrans();
    } catch (...) {
        // A destructor must not throw; the engine drops the transaction with
        // the connection anyway.
    }
}

void Transaction::commit()
{
    m_c.commitTrans();
    // The flag is set only after a successful commit. After a failed commit the destructor still
    // rolls back.
    m_done = true;
}

// ---------------------------------------------------------------- utilities

QStringList parseParamNames(const QString &jetSql)
{
    return detail::jetParamNames(jetSql);
}

bool compact(const QString &source, const QString &target)
{
    try {
        // The copy is refused when either name is empty, the target already exists, the source is
        // not a regular file, or both names resolve to the same path.
        if (source.isEmpty() || target.isEmpty())
            return false;
        if (QFileInfo::exists(target) || !QFileInfo(source).isFile())
            return false;
        if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
            return false;
        sqlite3 *h = nullptr;
        const QByteArray src = source.toUtf8();
        if (sqlite3_open_v2(src.constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // The handle is closed even when opening fails, because SQLite may allocate one
            // anyway.
            sqlite3_close(h);
            return false;
        }
        // The copy waits up to 5000 ms for locks held by other users of the file.
        sqlite3_busy_timeout(h, 5000);
        bool ok = false;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, "VACUUM INTO ?", -1, &st, nullptr) == SQLITE_OK) {
            const QByteArray dst = target.toUtf8();
            // SQLITE_TRANSIENT makes SQLite keep its own copy of the path text.
            sqlite3_bind_text(st, 1, dst.constData(), int(dst.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(st) == SQLITE_DONE;
        }
        // Finalizing a null statement is harmless, so this runs whether or not prepare succeeded.
        sqlite3_finalize(st);
        sqlite3_close(h);
        if (!ok && QFileInfo::exists(target))
            QFile::remove(target); // never leave a half-written copy behind
        return ok;
    } catch (...) {
        return false;
    }
}

} // namespace qor::db
