#include "platform/SqliteProvider.h"

#include "platform/ConnectionString.h"
#include "platform/jet/JetSql.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace qor::db {

namespace {

QString errorText(const QSqlError &e)
{
    const QString t = e.databaseText().trimmed();
    // Prefers the engine's own text and falls back to the driver's text only when the engine gave
    // none.
    return SqliteProvider::portugueseMessage(t.isEmpty() ? e.text().trimmed() : t);
}

sqlite3 *handleOf(QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    // A handle is unwrapped only when the variant's type name is "sqlite3*". Any other driver
    // yields null, and executeDirect then returns false.
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.constData());
    return nullptr;
}

QString quoteIdent(const QString &name)
{
    QString n = name;
    // Doubles embedded quotes, so a"b becomes "a""b".
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

void runPlain(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(errorText(q.lastError()), sql);
}

// Values are bound as the driver binds them: the layer has already turned
// dates and Booleans into their stored forms.
int bindDirect(sqlite3_stmt *st, int i, const QVariant &v)
{
    // Both an invalid and a null variant bind SQL NULL.
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Bool and the small integer types fit in 32 bits; a Bool binds as 0 or 1.
        return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // UInt goes with the 64-bit group because its values can exceed the range of int.
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, because b is destroyed on return.
        return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString t = v.toString();
        // sqlite3_bind_text16 takes a byte length, so the count of characters is doubled. Strings
        // and every type not listed above bind as text through toString.
        return sqlite3_bind_text16(st, i, t.utf16(), int(t.size()) * int(sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

QVariant columnDirect(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        // Every integer comes back as qlonglong, whatever type it was bound with.
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB: {
        const int n = sqlite3_column_bytes(st, i);
        // Copies the bytes, because the engine's buffer lasts only until the next step or reset.
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), n));
    }
    default: {
        // Stored text is UTF-8: decoding it here spares the engine a
        // conversion buffer per value.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        return QVariant(QString::fromUtf8(p, n));
    }
    }
}

QString utf8(const char *p)
{
    // A null pointer, such as the declared type of a computed column, becomes a null QString.
    return p ? QString::fromUtf8(p) : QString();
}

} // namespace

SqliteProvider::~SqliteProvider()
{
    // Finalizes every kept statement before the provider goes away.
    dropStatements();
}

void SqliteProvider::dropStatements() const
{
    for (const Kept &k : std::as_const(m_kept))
        sqlite3_finalize(k.st);
    m_kept.clear();
    // Clearing the owner handle makes the next takeStatement start a fresh cache for whatever
    // handle it gets.
    m_keptOn = nullptr;
}

void SqliteProvider::release(QSqlDatabase &)
{
    // The whole cache is dropped, whichever connection is passed.
    dropStatements();
}

// A prepared statement for the text, kept or new; null for a text of nothing
// but blanks or comments. A statement already running (a function of a
// statement running another) gets a fresh one.
sqlite3_stmt *SqliteProvider::takeStatement(sqlite3 *h, const QString &sql, const QString &callerSql) const
{
    // Kept statements belong to one handle. Meeting another handle finalizes them all first, so a
    // statement never runs on a connection it was not prepared on.
    if (m_keptOn != h) {
        dropStatements();
        m_keptOn = h;
    }
    auto it = m_kept.find(sql);
    // A busy kept statement is in use by an outer call. The text is then prepared again, and
    // because the text is already a key the new statement is not kept, so giveBack finalizes it.
    if (it != m_kept.end() && !it->busy) {
        it->busy = true;
        // used is a stamp from the ever-growing m_uses counter: a higher value means the statement
        // was taken more recently.
        it->used = ++m_uses;
        return it->st;
    }
    auto fail = [&](const QString &msg) {
        throw DbError(errorText(QSqlError(QString(), msg, QSqlError::StatementError)), callerSql);
    };
    sqlite3_stmt *raw = nullptr;
    const void *tail = nullptr;
    // The byte length is the character count times two. A text of only blanks or comments leaves
    // raw null with rcPrep OK.
    const int rcPrep = sqlite3_prepare16_v3(h, sql.utf16(), int(sql.size()) * int(sizeof(QChar)),
                                            SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    // Finalizes the statement if fail throws below.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> st(raw, sqlite3_finalize);
    if (rcPrep != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(h)));
    // One statement at a time, as the driver has it.
    if (tail) {
        // tail points into sql's UTF-16 buffer, so the pointer difference is a QChar index.
        // "SELECT 1; SELECT 2" leaves " SELECT 2" and fails, while "SELECT 1;  " passes.
        const qsizetype used = static_cast<const char16_t *>(tail) - reinterpret_cast<const char16_t *>(sql.utf16());
        if (!QStringView(sql).mid(used).trimmed().isEmpty())
            fail(QStringLiteral("Unable to execute multiple statements at a time"));
    }
    // A null statement is never kept; a statement prepared for a busy text is never kept either.
    if (st && it == m_kept.end()) {
        if (m_kept.size() >= kStatementsKept) {
            // The least used quarter goes.
            QList<quint64> usos;
            usos.reserve(m_kept.size());
            for (const Kept &k : std::as_const(m_kept))
                usos.append(k.used);
            std::nth_element(usos.begin(), usos.begin() + usos.size() / 4, usos.end());
            // nth_element puts the quarter-position value in place. With 4096 kept statements, the
            // cutoff is the 1025th smallest stamp. Stamps are unique, so the 1025 oldest
            // statements go, except any that are busy.
            const quint64 corte = usos.at(usos.size() / 4);
            for (auto k = m_kept.begin(); k != m_kept.end();) {
                if (!k->busy && k->used <= corte) {
                    sqlite3_finalize(k->st);
                    k = m_kept.erase(k);
                } else {
                    ++k;
                }
            }
        }
        // The cache now owns the statement. release() only stops the unique_ptr from finalizing
        // it, and the caller borrows the same pointer.
        m_kept.insert(sql, Kept{st.get(), ++m_uses, true});
    }
    // A statement that is not kept passes to the caller, and giveBack finalizes it.
    return st.release();
}

// Back to the kept ones, reset and unbound; one that is not kept is finalized.
void SqliteProvider::giveBack(const QString &sql, sqlite3_stmt *st) const
{
    // A null statement comes from a text with no statement in it.
    if (!st)
        return;
    auto it = m_kept.find(sql);
    // The pointer is compared too, so a fresh duplicate prepared for a busy text is not mistaken
    // for the kept statement.
    if (it != m_kept.end() && it->st == st) {
        sqlite3_reset(st);
        // The reset and the cleared bindings leave no pending rows or old values for the next
        // caller.
        sqlite3_clear_bindings(st);
        it->busy = false;
        return;
    }
    sqlite3_finalize(st);
}

bool SqliteProvider::executeDirect(QSqlDatabase &db, const QString &sql, const QVariantList &values, int flags,
                                   Result &out, const QString &callerSql) const
{
    sqlite3 *h = handleOf(db);
    // Returns false when the connection's handle is not a sqlite3 handle.
    if (!h)
        return false;
    auto failEngine = [&] {
        throw DbError(errorText(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(h)), QSqlError::StatementError)),
                      callerSql);
    };
    sqlite3_stmt *const raw = takeStatement(h, sql, callerSql);
    if (!raw) { // nothing but blanks or comments
        out.affected = 0;
        return true;
    }
    struct Devolve {
        const SqliteProvider *p;
        const QString &sql;
        sqlite3_stmt *st;
        ~Devolve() { p->giveBack(sql, st); }
    } devolve{this, sql, raw};
    sqlite3_stmt *const st = raw;
    // SQLite parameters count from 1, so values[0] binds to the first "?".
    for (int i = 0; i < values.size(); ++i)
        if (bindDirect(st, i + 1, values.at(i)) != SQLITE_OK)
            failEngine();
    // The first step comes before the columns are read: a kept statement
    // whose tables changed since it was prepared is prepared again by it,
    // and only then names the columns the tables have now.
    int rc = sqlite3_step(st);
    // A statement that returns no rows, such as INSERT, UPDATE or DELETE, has a column count of 0.
    const int n = sqlite3_column_count(st);
    out.columns.reserve(n);
    for (int i = 0; i < n; ++i) {
        ResultColumn c;
        c.name = utf8(sqlite3_column_name(st, i));
        // Describe adds the declared type and the source table and column, which are null for
        // computed columns.
        if (flags & Describe) {
            c.declaredType = utf8(sqlite3_column_decltype(st, i));
            c.table = utf8(sqlite3_column_table_name(st, i));
            c.origin = utf8(sqlite3_column_origin_name(st, i));
        }
        out.columns.append(std::move(c));
    }
    // Without KeepRows or FirstRowOnly, rows are stepped through unread, so the statement still
    // runs to the end.
    const bool keep = flags & (KeepRows | FirstRowOnly);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        if (!keep)
            continue;
        QList<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = columnDirect(st, i);
        out.rows.append(std::move(row));
        if (flags & FirstRowOnly) {
            // Stopping early counts as done. The rows left over are discarded when giveBack resets
            // the statement.
            rc = SQLITE_DONE;
            break;
        }
    }
    // Any other result, such as SQLITE_CONSTRAINT or SQLITE_BUSY, throws with the handle's
    // message.
    if (rc != SQLITE_DONE)
        failEngine();
    // sqlite3_changes counts the rows of the latest INSERT, UPDATE or DELETE on the handle;
    // statements that return columns report 0.
    out.affected = n == 0 ? sqlite3_changes(h) : 0;
    return true;
}

void SqliteProvider::beginTransaction(QSqlDatabase &db, TransactionMode mode)
{
    if (mode == TransactionMode::Deferred) {
        Provider::beginTransaction(db, mode);
        return;
    }
    // BEGIN IMMEDIATE takes the write lock at once, so a file locked by others fails here rather
    // than at the first write.
    runPlain(db, QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteProvider::open(QSqlDatabase &db, const ConnectionString &cs, bool createIfMissing)
{
    const QString path = databasePath(cs);
    if (path.isEmpty())
        throw DbError(QStringLiteral("nenhum arquivo de banco de dados foi informado (Data Source)."));
    const QFileInfo fi(path);
    // A missing file is created only when createIfMissing is set.
    if (!fi.exists() && !createIfMissing)
        throw DbError(QStringLiteral("o arquivo do banco de dados não foi encontrado: %1").arg(path));
    if (fi.exists() && !fi.isFile())
        throw DbError(QStringLiteral("o caminho do banco de dados não é um arquivo: %1").arg(path));

    db.setDatabaseName(path);
    if (!db.open())
        throw DbError(QStringLiteral("não foi possível abrir o arquivo %1: %2").arg(path, errorText(db.lastError())));
    try {
        // A file that is no database fails here, not at the first statement.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            throw DbError(QStringLiteral("o arquivo %1 não é um banco de dados válido: %2")
                              .arg(path, errorText(probe.lastError())));
        probe.finish();
        // Jet files carry no enforced relations; the program deletes and
        // re-inserts rows in its own order.
        runPlain(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
        runPlain(db, QStringLiteral("PRAGMA case_sensitive_like = OFF"));
        runPlain(db, QString::fromLatin1(kPragmaCacheSqlite));
        sqlite3 *h = handleOf(db);
        // The functions need the raw handle. A missing handle or a failed registration closes the
        // connection through the catch below.
        if (!h || !jet::registerSqliteFunctions(h))
            throw DbError(QStringLiteral("não foi possível registrar as funções SQL no banco %1.").arg(path));
    } catch (...) {
        // A failure at any step closes the connection, so the caller never gets an open connection
        // with half its settings.
        db.close();
        throw;
    }
}

QString SqliteProvider::databasePath(const ConnectionString &cs) const
{
    // An empty value means no file was given, and open rejects it.
    return cs.value(QStringLiteral("Data Source")).trimmed();
}

Provider::Prepared SqliteProvider::translate(const QString &jetSql) const
{
    Prepared p;
    try {
        // The attachments are the IN "file" sources that the translation found, handed on as alias
        // and file pairs.
        const jet::Translation t = jet::translate(jetSql, jet::Dialect::Sqlite);
        p.sql = t.sql;
        for (const auto &a : t.attachments)
            p.attachments.append({a.alias, a.file});
    } catch (const jet::JetSqlError &e) {
        // Translator errors become DbError carrying the Jet text.
        throw DbError(e.message(), jetSql);
    }
    return p;
}

void SqliteProvider::attach(QSqlDatabase &db, const QString &alias, const QString &file)
{
    // The file comes from outside: it is bound, never pasted.
    if (!QFileInfo::exists(file))
        throw DbError(QStringLiteral("o arquivo do banco de dados não foi encontrado: %1").arg(file));
    QSqlQuery q(db);
    // The alias is quoted as an identifier, because names cannot be bound as parameters.
    const QString sql = QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdent(alias));
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()), sql);
    q.addBindValue(file);
    if (!q.exec())
        throw DbError(errorText(q.lastError()), sql);
}

void SqliteProvider::detach(QSqlDatabase &db, const QString &alias)
{
    QSqlQuery q(db);
    // The result is ignored, so detaching an alias that was not attached raises nothing.
    q.exec(QStringLiteral("DETACH DATABASE %1").arg(quoteIdent(alias)));
}

QString SqliteProvider::errorText(const QSqlError &e) const
{
    return qor::db::errorText(e);
}

QString SqliteProvider::portugueseMessage(const QString &engineText)
{
    // Messages naming a subject ("no such table: X"): the subject is kept.
    struct WithSubject {
        const char *prefix;
        const char *text;
    };
    static const WithSubject withSubject[] = {
        {"UNIQUE constraint failed: ", "já existe um registro com a mesma chave (%1)."},
        {"NOT NULL constraint failed: ", "o campo %1 precisa ser preenchido."},
        {"no such table: ", "a tabela %1 não existe."},
        {"no such column: ", "a coluna %1 não existe."},
        {"no such function: ", "a função %1 não existe."},
    };
    struct Plain {
        const char *prefix;
        const char *text;
    };
    static const Plain plain[] = {
        {"database is locked", "o banco de dados está em uso por outro processo; tente novamente."},
        {"database table is locked", "a tabela está em uso; tente novamente."},
        {"attempt to write a readonly database", "o banco de dados só pode ser lido; não é possível gravar."},
        {"database or disk is full", "o disco está cheio; não foi possível gravar."},
        {"database disk image is malformed", "o arquivo do banco de dados está danificado."},
        {"file is not a database", "o arquivo não é um banco de dados válido."},
        {"unable to open database file", "não foi possível abrir o arquivo do banco de dados."},
        {"disk I/O error", "erro de leitura ou gravação no disco."},
    };
    const QString text = engineText.trimmed();
    // The first matching prefix wins. "no such table: Foo" gives the table message with Foo as its
    // subject.
    for (const WithSubject &k : withSubject) {
        const QString prefix = QString::fromUtf8(k.prefix);
        if (text.startsWith(prefix))
            return QString::fromUtf8(k.text).arg(text.mid(prefix.size()).trimmed());
    }
    // These match by prefix alone, so any detail after the prefix is dropped.
    for (const Plain &k : plain)
        if (text.startsWith(QString::fromUtf8(k.prefix)))
            return QString::fromUtf8(k.text);
    // An unmatched message is returned as given, untrimmed.
    return engineText;
}

QVariant SqliteProvider::bindValue(const QVariant &value, FieldType t) const
{
    return storageValue(value, t);
}

QList<ResultColumn> SqliteProvider::describe(QSqlQuery &q) const
{
    QList<ResultColumn> out;
    const QSqlResult *r = q.result();
    sqlite3_stmt *stmt = nullptr;
    if (r) {
        const QVariant h = r->handle();
        // The statement is read only when the handle's type name is "sqlite3_stmt*". Otherwise the
        // record's field names are used, with the other three fields empty.
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            stmt = *static_cast<sqlite3_stmt *const *>(h.constData());
    }
    if (!stmt) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            out.append({rec.fieldName(i), QString(), QString(), QString()});
        return out;
    }
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        ResultColumn c;
        auto str = [](const char *p) { return p ? QString::fromUtf8(p) : QString(); };
        c.name = str(sqlite3_column_name(stmt, i));
        c.declaredType = str(sqlite3_column_decltype(stmt, i));
        c.table = str(sqlite3_column_table_name(stmt, i));
        c.origin = str(sqlite3_column_origin_name(stmt, i));
        out.append(c);
    }
    return out;
}

QStringList SqliteProvider::tables(QSqlDatabase &db)
{
    // Leaves out the engine's internal sqlite_ tables; the underscore is escaped because it is a
    // LIKE wildcard. Names are sorted without regard to case.
    const QString sql = QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name COLLATE NOCASE");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw DbError(errorText(q.lastError()), sql);
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

QList<ColumnInfo> SqliteProvider::columns(QSqlDatabase &db, const QString &table)
{
    // "notnull" is quoted because the bare word is a keyword. The table name is bound rather than
    // pasted.
    const QString sql = QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()), sql);
    q.addBindValue(table);
    if (!q.exec())
        throw DbError(errorText(q.lastError()), sql);
    QList<ColumnInfo> out;
    QList<int> pkOrder;
    while (q.next()) {
        ColumnInfo c;
        c.name = q.value(0).toString();
        c.typeName = q.value(1).toString();
        // The size is filled in through the pointer.
        c.type = fieldTypeFromDeclared(c.typeName, &c.size);
        c.notNull = q.value(2).toInt() != 0;
        // pk holds the column's 1-based position in the key, or 0 when the column is not in it.
        c.primaryKey = q.value(3).toInt() > 0;
        pkOrder.append(q.value(3).toInt());
        out.append(c);
    }
    // A lone INTEGER PRIMARY KEY is the row id: the engine numbers new rows.
    // It is a counter column only when declared AUTOINCREMENT (or COUNTER).
    const int pkCount = int(std::count_if(pkOrder.begin(), pkOrder.end(), [](int p) { return p > 0; }));
    // Only a one-column key can be the row id. PRIMARY KEY (a, b) gives a count of 2 and no
    // autoNumber column.
    if (pkCount == 1) {
        for (int i = 0; i < out.size(); ++i) {
            // The declared type must be exactly INTEGER, ignoring case, so a column declared INT
            // is passed over.
            if (pkOrder[i] != 1 || out[i].typeName.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) != 0)
                continue;
            out[i].autoNumber = true;
            QSqlQuery t(db);
            t.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
            t.addBindValue(table);
            // Searches the whole CREATE TABLE text for AUTOINCREMENT, ignoring case.
            if (t.exec() && t.next() && t.value(0).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
                out[i].type = FieldType::AutoInc;
        }
    }
    // Types already mapped to AutoInc from their declared name also get autoNumber.
    for (ColumnInfo &c : out)
        if (c.type == FieldType::AutoInc)
            c.autoNumber = true;
    return out;
}

QStringList SqliteProvider::primaryKey(QSqlDatabase &db, const QString &table)
{
    // Ordering by key position returns the columns of a composite key in their declared order.
    const QString sql = QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()), sql);
    q.addBindValue(table);
    if (!q.exec())
        throw DbError(errorText(q.lastError()), sql);
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

void SqliteProvider::setBusyTimeout(QSqlDatabase &db, int ms)
{
    // Does nothing when the handle is not a sqlite3 handle.
    if (sqlite3 *h = handleOf(db))
        sqlite3_busy_timeout(h, ms);
}

bool SqliteProvider::isUsedByOthers(QSqlDatabase &, const ConnectionString &cs)
{
    return isFileUsedByOthers(databasePath(cs));
}

bool SqliteProvider::isFileUsedByOthers(const QString &file)
{
    sqlite3 *h = nullptr;
    const QByteArray path = file.toUtf8();
    // READWRITE without CREATE, so a missing file fails to open instead of being created.
    int rc = sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("falha ao abrir");
        // sqlite3_close accepts a null handle.
        sqlite3_close(h);
        throw DbError(QStringLiteral("não foi possível verificar o uso do arquivo %1: %2").arg(file, msg));
    }
    // A zero timeout makes the lock attempt report BUSY at once instead of waiting.
    sqlite3_busy_timeout(h, 0);
    // EXCLUSIVE fails while any other connection holds any lock on the file, connections of this
    // same process included.
    rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    bool used = false;
    if (rc == SQLITE_OK) {
        // The lock was only a test and is released at once.
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    } else if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        used = true;
    } else {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close(h);
        throw DbError(QStringLiteral("não foi possível verificar o uso do arquivo %1: %2").arg(file, msg));
    }
    sqlite3_close(h);
    return used;
}

QVariant SqliteProvider::lastInsertId(QSqlDatabase &db)
{
    QSqlQuery q(db);
    // last_insert_rowid is per connection. An empty variant comes back when the query fails.
    if (q.exec(QStringLiteral("SELECT last_insert_rowid()")) && q.next())
        return q.value(0);
    return QVariant();
}

} // namespace qor::db
