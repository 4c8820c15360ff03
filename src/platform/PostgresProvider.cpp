/*
 * Connects the program to a PostgreSQL server through Qt's QPSQL driver, but does most of the work
 * on the libpq handle underneath: opening (creating the database and installing the qor_jet schema
 * when needed), translating Jet SQL, running statements one at a time or pipelined, reading the
 * catalogue, and turning server errors into Portuguese messages. open must run first. It applies
 * the session settings, clears the cache of column sources and takes the shared advisory lock that
 * isUsedByOthers later tests. executeDirect and executePipelined both finish in readResult, which
 * reads each cell through valueOf and each column's origin through sourceOf, whose cache holds one
 * catalogue query per table. Errors from every path pass through portugueseMessage, which matches
 * the SQLSTATE first and the message text after that.
 */
#include "platform/PostgresProvider.h"

#include "platform/ConnectionString.h"
#include "platform/Connection.h"
#include "platform/jet/JetPg.h"
#include "platform/jet/JetSql.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <libpq-fe.h>

#include <memory>
#include <optional>

namespace qor::db {

namespace {

// Type ids of the server's built-in types (pg_type.oid, fixed across versions).
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

// The driver names its handles by the library's typedef or by the struct
// behind it, depending on how the metatype was built.
bool isType(const QVariant &v, const char *a, const char *b)
{
    // The handle's own type name is compared with both spellings, so a handle from any other
    // driver gives false.
    return qstrcmp(v.typeName(), a) == 0 || qstrcmp(v.typeName(), b) == 0;
}

// Null when the driver gives no libpq connection. executeDirect then answers false, requireConn
// throws, and the timeout setters do nothing.
PGconn *connOf(QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && isType(v, "PGconn*", "pg_conn*"))
        return *static_cast<PGconn *const *>(v.constData());
    return nullptr;
}

// "ERROR:  text\nDETAIL: ...\n(23505)" → the first line's text and the state.
void splitEngineText(const QString &raw, QString *state, QString *text)
{
    QString t = raw.trimmed();
    // The SQLSTATE is five digits or capitals in parentheses at the very end. For "ERROR:
    // x\n(23505)" this captures 23505 and leaves "ERROR:  x".
    static const QRegularExpression stateRe(QStringLiteral("\\(([0-9A-Z]{5})\\)$"));
    const auto m = stateRe.match(t);
    if (m.hasMatch()) {
        *state = m.captured(1);
        t = t.left(m.capturedStart()).trimmed();
    }
    // Removing the leading severity word then leaves "x".
    static const QRegularExpression prefixRe(QStringLiteral("^(ERROR|FATAL|ERRO|PANIC):\\s+"));
    t.remove(prefixRe);
    *text = t;
}

// Doubles any embedded quote and wraps the name, so my"db becomes "my""db". Case and special
// characters survive CREATE DATABASE.
QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Takes the state from libpq's diagnostic field instead of parsing it from text, and strips only
// the ERROR/FATAL prefix from the message.
QString textOfResult(PGresult *r)
{
    const char *msg = PQresultErrorMessage(r);
    const char *st = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return PostgresProvider::portugueseMessage(st ? QString::fromLatin1(st) : QString(),
                                               QString::fromUtf8(msg ? msg : "").trimmed().remove(
                                                   QRegularExpression(QStringLiteral("^(ERROR|FATAL):\\s+"))));
}

// Clears the result on every exit, thrown errors included. PQclear ignores a null result.
struct ResultGuard {
    PGresult *r;
    ~ResultGuard() { PQclear(r); }
};

// Runs a statement without values straight on the connection; DbError on failure.
void runPlain(PGconn *c, const QString &sql)
{
    ResultGuard g{PQexec(c, sql.toUtf8().constData())};
    const ExecStatusType s = PQresultStatus(g.r);
    // Both a command result and a row result count as success. A null result (out of memory or
    // lost connection) takes its message from the connection instead.
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw DbError(g.r ? textOfResult(g.r) : PostgresProvider::portugueseMessage(QString(), QString::fromUtf8(PQerrorMessage(c))), sql);
}

QVariant valueOf(PGresult *r, int row, int col)
{
    // Every result here comes in text format, so each cell is parsed from its text form.
    if (PQgetisnull(r, row, col))
        return QVariant();
    const char *v = PQgetvalue(r, row, col);
    switch (PQftype(r, col)) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        // Every integer type and oid becomes a qlonglong, whatever its width on the server.
        return QVariant(qlonglong(QByteArray(v).toLongLong()));
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return QVariant(QByteArray(v).toDouble());
    case kBool:
        // In text format the server writes Booleans as 't' or 'f'.
        return QVariant(v[0] == 't');
    case kBytea: {
        size_t n = 0;
        // bytea arrives in its escaped text form. It is unescaped into a new buffer, copied into
        // the QByteArray and freed with PQfreemem.
        unsigned char *b = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &n);
        QByteArray out(reinterpret_cast<const char *>(b), qsizetype(n));
        PQfreemem(b);
        return QVariant(out);
    }
    default:
        // Every other type, dates and the qor_jet domains included, stays as its UTF-8 text, with
        // the length taken from libpq.
        return QVariant(QString::fromUtf8(v, PQgetlength(r, row, col)));
    }
}

} // namespace

// ---------------------------------------------------------------- opening

PostgresProvider::Target PostgresProvider::targetOf(const ConnectionString &cs)
{
    // Returns the first non-empty value, after trimming, among a list of synonym keys.
    // "Server=db1" with no Host gives host db1.
    auto first = [&](std::initializer_list<const char *> keys) {
        for (const char *k : keys) {
            const QString v = cs.value(QString::fromLatin1(k)).trimmed();
            if (!v.isEmpty())
                return v;
        }
        return QString();
    };
    Target t;
    t.host = first({"Host", "Server"});
    bool ok = false;
    const int port = first({"Port"}).toInt(&ok);
    // -1 when Port is absent or not a number, as in "Port=abc". configure then leaves the driver's
    // default port in place.
    t.port = ok ? port : -1;
    t.database = first({"Data Source", "Database", "Initial Catalog"});
    t.user = first({"User ID", "User", "UID"});
    return t;
}

namespace {

void configure(QSqlDatabase &db, const PostgresProvider::Target &t, const QString &database)
{
    db.setHostName(t.host);
    if (t.port > 0)
        db.setPort(t.port);
    db.setDatabaseName(database);
    db.setUserName(t.user);
    // The password never comes from the connection string: the client
    // library reads PGPASSWORD or .pgpass.
    db.setPassword(QString());
    // libpq reads connect_timeout in seconds, so an unreachable server fails after ten seconds
    // rather than waiting indefinitely.
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=qorzorpa"));
}

QString placeOf(const PostgresProvider::Target &t)
{
    // Used only in messages. An empty host, port 5433 and database x read as "localhost:5433/x".
    QString where = t.host.isEmpty() ? QStringLiteral("localhost") : t.host;
    if (t.port > 0)
        where += QStringLiteral(":%1").arg(t.port);
    return QStringLiteral("%1/%2").arg(where, t.database);
}

bool isMissingDatabase(const QSqlError &e)
{
    // Checks both the server's text and the driver's text, since either may be the one that
    // carries the phrase.
    static const QRegularExpression re(QStringLiteral("database \".*\" does not exist"));
    return re.match(e.databaseText()).hasMatch() || re.match(e.text()).hasMatch();
}

} // namespace

void PostgresProvider::createDatabase(const ConnectionString &cs)
{
    const Target t = targetOf(cs);
    if (t.database.isEmpty())
        throw DbError(QStringLiteral("nenhum banco de dados do servidor foi informado (Data Source)."));
    // Each call gets its own Qt connection name, built from the address of a local, so it does not
    // clash with the program's named connections.
    const QString name = QStringLiteral("qor_pg_admin_%1").arg(quintptr(&t));
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        // Connects to the server's maintenance database "postgres", because the target database
        // does not exist yet.
        configure(admin, t, QStringLiteral("postgres"));
        if (!admin.open()) {
            const QString msg = PostgresProvider().errorText(admin.lastError());
            // The handle is dropped before removeDatabase so Qt finds no copy of the connection
            // still in use.
            admin = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(QStringLiteral("não foi possível conectar ao servidor %1 para criar o banco: %2")
                              .arg(placeOf(t), msg));
        }
        // The failure is collected rather than thrown so the admin connection is always closed and
        // removed before the error leaves.
        QString failure;
        try {
            // UTF-8 and the C collation: text sorts as in the file, letter by
            // letter, whatever the server's own language.
            runPlain(connOf(admin), QStringLiteral("SET client_min_messages = warning"));
            // template0 is the template that accepts an encoding and collation different from the
            // server's defaults.
            runPlain(connOf(admin), QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' "
                                                   "TEMPLATE template0")
                                        .arg(quoteIdent(t.database)));
        } catch (const DbError &e) {
            failure = e.driverText();
        }
        admin.close();
        admin = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        if (!failure.isEmpty())
            throw DbError(QStringLiteral("não foi possível criar o banco %1: %2").arg(t.database, failure));
    }
}

void PostgresProvider::open(QSqlDatabase &db, const ConnectionString &cs, bool createIfMissing)
{
    const Target t = targetOf(cs);
    if (t.database.isEmpty())
        throw DbError(QStringLiteral("nenhum banco de dados do servidor foi informado (Data Source)."));
    configure(db, t, t.database);
    if (!db.open()) {
        // Creation is tried only when the caller allows it and the error says the database is
        // missing. A failure on the second open gives the same message as any other failed open.
        if (createIfMissing && isMissingDatabase(db.lastError())) {
            createDatabase(cs);
            if (!db.open())
                throw DbError(QStringLiteral("não foi possível conectar ao servidor %1: %2")
                                  .arg(placeOf(t), errorText(db.lastError())));
        } else {
            throw DbError(
                QStringLiteral("não foi possível conectar ao servidor %1: %2").arg(placeOf(t), errorText(db.lastError())));
        }
    }
    // Cached column sources are keyed by table OIDs, which mean nothing on another database.
    m_sources.clear();
    try {
        PGconn *c = connOf(db);
        if (!c)
            throw DbError(QStringLiteral("o driver do PostgreSQL não deu acesso à conexão."));
        runPlain(c, QStringLiteral("SET client_min_messages = warning"));
        // Unqualified names find the user's tables in public and the program's types and functions
        // in qor_jet.
        runPlain(c, QStringLiteral("SET search_path TO public, qor_jet"));
        // Dates are text, so the server's date style never matters; numbers
        // come back with every digit.
        runPlain(c, QStringLiteral("SET extra_float_digits = 3"));
        int version = 0;
        {
            // On a new database qor_jet.versao does not exist yet. The query then fails, version
            // stays 0 and the schema is installed.
            ResultGuard g{PQexec(c, "SELECT max(numero) FROM qor_jet.versao")};
            if (PQresultStatus(g.r) == PGRES_TUPLES_OK && PQntuples(g.r) == 1 && !PQgetisnull(g.r, 0, 0))
                version = QByteArray(PQgetvalue(g.r, 0, 0)).toInt();
        }
        // Any mismatch, older or newer, reinstalls the schema statements.
        if (version != jet::kPostgresSchemaVersion)
            installJetSchema(db);
        // Every program connection holds the database in shared use; a job
        // that needs it alone asks for the same lock exclusively.
        runPlain(c, QStringLiteral("SELECT pg_advisory_lock_shared(%1, %2)").arg(kLockClass).arg(kLockUse));
    } catch (...) {
        // Any failure after a successful open closes the connection, so the caller never holds a
        // half-prepared session.
        db.close();
        throw;
    }
}

void PostgresProvider::installJetSchema(QSqlDatabase &db)
{
    PGconn *c = connOf(db);
    if (!c)
        throw DbError(QStringLiteral("o driver do PostgreSQL não deu acesso à conexão."));
    // The whole schema goes in one transaction, so a failed statement leaves none of the others
    // behind.
    runPlain(c, QStringLiteral("BEGIN"));
    try {
        // Two programs opening a new database at once install it one after the other.
        runPlain(c, QStringLiteral("SELECT pg_advisory_xact_lock(%1, 3)").arg(kLockClass));
        for (const QString &s : jet::postgresSchemaStatements())
            runPlain(c, s);
        runPlain(c, QStringLiteral("COMMIT"));
    } catch (const DbError &e) {
        // The ROLLBACK result is discarded. The message keeps the text of the statement that
        // failed.
        PQclear(PQexec(c, "ROLLBACK"));
        throw DbError(QStringLiteral("não foi possível instalar as funções do programa no banco (é preciso ser o dono "
                                     "do banco na primeira abertura): %1")
                          .arg(e.driverText()),
                      e.sql());
    }
}

QString PostgresProvider::databasePath(const ConnectionString &cs) const
{
    return targetOf(cs).database;
}

Provider::Prepared PostgresProvider::translate(const QString &jetSql) const
{
    Prepared p;
    try {
        // attachments stays empty. No Jet statement here asks for other files, and attach refuses
        // them anyway.
        const jet::Translation t = jet::translate(jetSql, jet::Dialect::Postgres);
        p.sql = t.sql;
    } catch (const jet::JetSqlError &e) {
        throw DbError(e.message(), jetSql);
    }
    return p;
}

void PostgresProvider::attach(QSqlDatabase &, const QString &, const QString &file)
{
    // Always throws. Tables from other files cannot be read on a server.
    throw DbError(QStringLiteral("no servidor não é possível ler tabelas do arquivo %1 numa instrução.").arg(file));
}

void PostgresProvider::detach(QSqlDatabase &, const QString &) {}

// ---------------------------------------------------------------- messages

QString PostgresProvider::portugueseMessage(const QString &sqlState, const QString &engineText)
{
    const QString text = engineText.trimmed();
    // Most messages quote only the first line of the engine's text. The full text is still
    // searched for key details.
    const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    // The first double-quoted name in the line, or the whole line when it has none.
    auto quotedName = [&](const QString &s) {
        static const QRegularExpression re(QStringLiteral("\"([^\"]+)\""));
        const auto m = re.match(s);
        return m.hasMatch() ? m.captured(1) : s;
    };
    const QString lost = QStringLiteral("a conexão com o servidor de banco de dados foi perdida; a operação foi desfeita.");
    const QString st = sqlState;
    // 23505 is a unique violation. A DETAIL such as "Key (id)=(5) already exists" yields "id=5".
    if (st == u"23505") {
        static const QRegularExpression keyRe(QStringLiteral("Key \\((.*)\\)=\\((.*)\\) already exists"));
        const auto m = keyRe.match(text);
        return QStringLiteral("já existe um registro com a mesma chave (%1).").arg(m.hasMatch() ? m.captured(1) + QLatin1Char('=') + m.captured(2) : quotedName(first));
    }
    // 23502 is a not-null violation. Its first line quotes the column.
    if (st == u"23502")
        return QStringLiteral("o campo %1 precisa ser preenchido.").arg(quotedName(first));
    if (st == u"42P01")
        return QStringLiteral("a tabela %1 não existe.").arg(quotedName(first));
    if (st == u"42703")
        return QStringLiteral("a coluna %1 não existe.").arg(quotedName(first));
    if (st == u"42883")
        return QStringLiteral("a função não existe para estes argumentos: %1").arg(first);
    if (st == u"57014")
        return QStringLiteral("a instrução excedeu o tempo limite e foi cancelada pelo servidor.");
    // Lock not available, deadlock and serialization failure all become the same "in use, try
    // again" message.
    if (st == u"55P03" || st == u"40P01" || st == u"40001")
        return QStringLiteral("o banco de dados está em uso por outro processo; tente novamente.");
    if (st == u"25P02")
        return QStringLiteral("a transação foi interrompida por um erro anterior e será desfeita.");
    if (st == u"22012")
        return QStringLiteral("divisão por zero.");
    if (st == u"42501")
        return QStringLiteral("o usuário não tem permissão para esta operação no servidor: %1").arg(first);
    if (st == u"53100")
        return QStringLiteral("o disco do servidor está cheio; não foi possível gravar.");
    if (st == u"3D000")
        return QStringLiteral("o banco de dados %1 não existe no servidor.").arg(quotedName(first));
    // Class 08 (connection exceptions) and the administrator or crash shutdown codes all mean the
    // connection was lost.
    if (st.startsWith(u"08") || st == u"57P01" || st == u"57P02" || st == u"57P03")
        return lost;
    if (st == u"28P01" || st == u"28000")
        return QStringLiteral("o servidor recusou o acesso: usuário ou senha inválidos (a senha vem de PGPASSWORD "
                              "ou do arquivo .pgpass).");
    if (st == u"22023")
        return first; // the program's own functions speak Portuguese
    // Failures without a state: the connection itself.
    if (text.contains(u"password authentication failed") || text.contains(u"no password supplied")
        || text.contains(u"pg_hba.conf") || (text.contains(u"role \"") && text.contains(u"does not exist")))
        return QStringLiteral("o servidor recusou o acesso: usuário ou senha inválidos (a senha vem de PGPASSWORD "
                              "ou do arquivo .pgpass).");
    // Reached when open fails before any state is known, and the database name is read from the
    // text.
    static const QRegularExpression missingDb(QStringLiteral("database \"([^\"]+)\" does not exist"));
    if (const auto m = missingDb.match(text); m.hasMatch())
        return QStringLiteral("o banco de dados %1 não existe no servidor.").arg(m.captured(1));
    // Phrases libpq writes when the connection drops in the middle of work.
    if (text.contains(u"server closed the connection") || text.contains(u"terminating connection")
        || text.contains(u"no connection to the server") || text.contains(u"connection not open")
        || text.contains(u"could not receive data") || text.contains(u"could not send data"))
        return lost;
    // Phrases for a server that cannot be reached at all: refused, unknown host, timeout, or
    // starting up or shutting down.
    if (text.contains(u"Connection refused") || text.contains(u"No such file or directory")
        || text.contains(u"could not translate host name") || text.contains(u"timeout expired")
        || text.contains(u"could not connect") || text.contains(u"Network is unreachable")
        || text.contains(u"the database system is starting up") || text.contains(u"the database system is shutting down"))
        return QStringLiteral("o servidor de banco de dados não está acessível; verifique se ele está em funcionamento "
                              "e o endereço informado.");
    // Anything not recognised passes through as its first line, or as the whole text when the
    // first line is empty.
    return first.isEmpty() ? text : first;
}

QString PostgresProvider::errorText(const QSqlError &e) const
{
    QString state, text;
    // Prefers the driver's database text, which keeps the trailing SQLSTATE. When none is found
    // there, the driver's native code is used.
    splitEngineText(e.databaseText().isEmpty() ? e.text() : e.databaseText(), &state, &text);
    if (state.isEmpty())
        state = e.nativeErrorCode();
    return portugueseMessage(state, text);
}

QVariant PostgresProvider::bindValue(const QVariant &value, FieldType t) const
{
    // Parameters are bound in the same form the columns store.
    return storageValue(value, t);
}

// ---------------------------------------------------------------- columns

QString PostgresProvider::storageType(const QString &declaredType)
{
    int size = 0;
    const QString base = declaredType.trimmed().toUpper().section(QLatin1Char('('), 0, 0).trimmed().section(QLatin1Char(' '), 0, 0);
    // Maps the Jet type read from the declaration to a server type. Dates, Booleans and memos use
    // the domains of the qor_jet schema.
    switch (fieldTypeFromDeclared(declaredType, &size)) {
    case FieldType::Date:
        return QStringLiteral("qor_jet.jet_date");
    case FieldType::DateTime:
        return QStringLiteral("qor_jet.jet_datetime");
    case FieldType::Boolean:
        return QStringLiteral("qor_jet.jet_boolean");
    case FieldType::Memo:
        return QStringLiteral("qor_jet.jet_memo");
    case FieldType::String:
    case FieldType::FixedChar:
        // citext is the case-insensitive text type, so text comparisons ignore case.
        return QStringLiteral("citext");
    case FieldType::SmallInt:
        return QStringLiteral("smallint");
    case FieldType::LargeInt:
        return QStringLiteral("bigint");
    case FieldType::AutoInc:
        // serial gives the column a nextval() default, which columns() reads back as AutoInc.
        return QStringLiteral("serial");
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::Float:
    case FieldType::Currency:
        return QStringLiteral("double precision");
    case FieldType::Blob:
        return QStringLiteral("bytea");
    case FieldType::Unknown:
        break;
    }
    // Declared without a type: the file keeps any value there.
    return base.isEmpty() ? QStringLiteral("citext") : QStringLiteral("citext");
}

QString PostgresProvider::declaredTypeOf(const QString &storedType)
{
    // Lower-cases the name and drops the 8-character "qor_jet." prefix before matching.
    QString t = storedType.trimmed().toLower();
    if (t.startsWith(u"qor_jet."))
        t = t.mid(8);
    if (t == u"jet_date")
        return QStringLiteral("DATE");
    if (t == u"jet_datetime")
        return QStringLiteral("DATETIME");
    if (t == u"jet_boolean")
        return QStringLiteral("BOOLEAN");
    if (t == u"jet_memo")
        return QStringLiteral("MEMO");
    if (t == u"citext" || t == u"text" || t.startsWith(u"public.citext"))
        return QStringLiteral("VARCHAR");
    // "character varying(40)" keeps its size: mid(17) gives "(40)" and the result is
    // "VARCHAR(40)". This must be checked before plain "character".
    if (t.startsWith(u"character varying"))
        return QStringLiteral("VARCHAR") + t.mid(17);
    // "character(10)" becomes "CHAR(10)".
    if (t.startsWith(u"character"))
        return QStringLiteral("CHAR") + t.mid(9);
    if (t == u"double precision" || t == u"real" || t.startsWith(u"numeric"))
        return QStringLiteral("DOUBLE");
    if (t == u"smallint")
        return QStringLiteral("SMALLINT");
    if (t == u"bigint")
        return QStringLiteral("BIGINT");
    if (t == u"integer")
        return QStringLiteral("INTEGER");
    if (t == u"bytea")
        return QStringLiteral("BLOB");
    if (t == u"boolean")
        return QStringLiteral("BOOLEAN");
    // Any type not listed passes through upper-cased.
    return storedType.toUpper();
}

PostgresProvider::ColumnSource PostgresProvider::sourceOf(PGconn *c, unsigned int tableOid, int column) const
{
    // The cache is keyed by table OID and column number, and is cleared by open and release.
    const auto key = qMakePair(tableOid, column);
    auto it = m_sources.constFind(key);
    if (it != m_sources.constEnd())
        return *it;
    // One look at the catalogue per table: every column of it at once.
    const QByteArray oid = QByteArray::number(tableOid);
    const char *values[] = {oid.constData()};
    // The OID is sent as text and cast to oid on the server.
    ResultGuard g{PQexecParams(c,
                               "SELECT a.attnum, c.relname, a.attname, format_type(a.atttypid, a.atttypmod) "
                               "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                               "WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped",
                               1, nullptr, values, nullptr, nullptr, 0)};
    if (PQresultStatus(g.r) == PGRES_TUPLES_OK) {
        for (int i = 0; i < PQntuples(g.r); ++i) {
            ColumnSource s;
            s.table = QString::fromUtf8(PQgetvalue(g.r, i, 1));
            s.column = QString::fromUtf8(PQgetvalue(g.r, i, 2));
            s.declared = declaredTypeOf(QString::fromUtf8(PQgetvalue(g.r, i, 3)));
            // Every column of the table is cached under its own number, so later columns of the
            // same table need no query.
            m_sources.insert(qMakePair(tableOid, QByteArray(PQgetvalue(g.r, i, 0)).toInt()), s);
        }
    }
    // value() gives an empty source when the catalogue query failed or the column was not found.
    return m_sources.value(key);
}

QList<ResultColumn> PostgresProvider::describe(QSqlQuery &q) const
{
    QList<ResultColumn> out;
    const QSqlRecord rec = q.record();
    // The underlying PGresult gives each column's table and position, which QSqlRecord does not.
    PGresult *r = nullptr;
    if (const QSqlResult *res = q.result()) {
        const QVariant h = res->handle();
        if (h.isValid() && isType(h, "PGresult*", "pg_result*"))
            r = *static_cast<PGresult *const *>(h.constData());
    }
    PGconn *c = nullptr;
    if (q.driver()) {
        const QVariant h = q.driver()->handle();
        if (h.isValid() && isType(h, "PGconn*", "pg_conn*"))
            c = *static_cast<PGconn *const *>(h.constData());
    }
    for (int i = 0; i < rec.count(); ++i) {
        ResultColumn col;
        col.name = rec.fieldName(i);
        // Column origins are filled only when both libpq handles were found and the result has
        // that column.
        if (r && c && i < PQnfields(r)) {
            const Oid table = PQftable(r, i);
            const int attnum = PQftablecol(r, i);
            // libpq gives InvalidOid or 0 for a column that is not a plain table column, such as
            // an expression. Such columns keep only their name.
            if (table != InvalidOid && attnum > 0) {
                const ColumnSource s = sourceOf(c, table, attnum);
                col.table = s.table;
                col.origin = s.column;
                col.declaredType = s.declared;
            }
        }
        out.append(col);
    }
    return out;
}

void PostgresProvider::release(QSqlDatabase &)
{
    // Cleared so no entries outlive the connection.
    m_sources.clear();
}

// ---------------------------------------------------------------- running

namespace {

// A value as text for the server, in the form its types read.
QByteArray textParam(const QVariant &v, int *format)
{
    *format = 0;
    // Text format (0) for everything except byte arrays.
    switch (v.typeId()) {
    case QMetaType::Bool:
        // Booleans go as "-1" or "0", the stored numbers of the Jet Boolean.
        return v.toBool() ? "-1" : "0";
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 significant digits always bring the same double back.
        return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        *format = 1;
        return v.toByteArray();
    case QMetaType::QDate:
        // Dates go as ISO text, and datetimes as "yyyy-MM-dd hh:mm:ss" with no time zone.
        return v.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    default:
        return v.toString().toUtf8();
    }
}

// "?" markers as the server numbers them ("$1", "$2"...), outside
// literals, quoted names and comments.
QByteArray numberedMarkers(const QString &sql)
{
    // Statements without "?" go out unchanged.
    if (!sql.contains(QLatin1Char('?')))
        return sql.toUtf8();
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    const int len = int(sql.size());
    for (int i = 0; i < len; ++i) {
        const QChar c = sql[i];
        // Copies a quoted literal or name untouched. A doubled quote inside is escaped, so 'it''s
        // ?' keeps its "?".
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < len) {
                if (sql[j] == c) {
                    if (j + 1 < len && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // When the quote never closes, j reaches len and the copy stops at the last character.
            out += QStringView(sql).mid(i, qMin(j, len - 1) - i + 1);
            i = j;
            continue;
        }
        // A "--" comment is copied up to its newline, which the next pass of the loop then copies.
        if (c == u'-' && i + 1 < len && sql[i + 1] == u'-') {
            const int j = sql.indexOf(QLatin1Char('\n'), i);
            const int end = j < 0 ? len : j;
            out += QStringView(sql).mid(i, end - i);
            i = end - 1;
            continue;
        }
        // Each "?" elsewhere gets the next number: "a = ? AND b = ?" becomes "a = $1 AND b = $2".
        if (c == u'?') {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

} // namespace

bool PostgresProvider::executeDirect(QSqlDatabase &db, const QString &sql, const QVariantList &values, int flags,
                                     Result &out, const QString &callerSql) const
{
    PGconn *c = connOf(db);
    // False tells the caller this connection has no libpq handle for this path.
    if (!c)
        return false;
    const int n = int(values.size());
    std::vector<QByteArray> texts(static_cast<size_t>(n));
    std::vector<const char *> ptrs(size_t(n), nullptr);
    std::vector<int> lengths(size_t(n), 0), formats(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const QVariant &v = values.at(i);
        // A null value keeps a null pointer, which the server reads as NULL.
        if (!v.isValid() || v.isNull())
            continue;
        texts[size_t(i)] = textParam(v, &formats[size_t(i)]);
        ptrs[size_t(i)] = texts[size_t(i)].constData();
        lengths[size_t(i)] = int(texts[size_t(i)].size());
    }
    // No parameter types are given, so the server infers them. The final 0 asks for text results,
    // which valueOf expects.
    ResultGuard g{PQexecParams(c, numberedMarkers(sql).constData(), n, nullptr, ptrs.data(), lengths.data(), formats.data(), 0)};
    const ExecStatusType st = PQresultStatus(g.r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        // No result, or a dead connection, is reported under state 08006, which portugueseMessage
        // turns into the lost-connection message.
        if (!g.r || PQstatus(c) == CONNECTION_BAD)
            throw DbError(portugueseMessage(QStringLiteral("08006"), QString()), callerSql);
        throw DbError(textOfResult(g.r), callerSql);
    }
    readResult(c, g.r, flags, out);
    return true;
}

void PostgresProvider::readResult(PGconn *c, PGresult *res, int flags, Result &out) const
{
    const int cols = PQnfields(res);
    out.columns.reserve(cols);
    for (int i = 0; i < cols; ++i) {
        ResultColumn col;
        col.name = QString::fromUtf8(PQfname(res, i));
        // Column origins cost a catalogue query for each new table, so they are read only when
        // Describe is asked for.
        if (flags & Describe) {
            const Oid table = PQftable(res, i);
            const int attnum = PQftablecol(res, i);
            if (table != InvalidOid && attnum > 0) {
                const ColumnSource s = sourceOf(c, table, attnum);
                col.table = s.table;
                col.origin = s.column;
                col.declaredType = s.declared;
            }
        }
        out.columns.append(std::move(col));
    }
    if (flags & (KeepRows | FirstRowOnly)) {
        // FirstRowOnly keeps at most one row, and none when the result is empty.
        const int rows = (flags & FirstRowOnly) ? qMin(1, PQntuples(res)) : PQntuples(res);
        out.rows.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            QList<QVariant> row(cols);
            for (int i = 0; i < cols; ++i)
                row[i] = valueOf(res, r, i);
            out.rows.append(std::move(row));
        }
    }
    // PQcmdTuples gives the row count of a command such as "UPDATE 3", and an empty string (read
    // as 0) for commands without one. Statements that return columns report 0.
    out.affected = cols == 0 ? QByteArray(PQcmdTuples(res)).toInt() : 0;
}

bool PostgresProvider::executePipelined(QSqlDatabase &db, const QStringList &sqls, int flags,
                                        std::vector<Result> &out, const QStringList &callerSqls) const
{
    PGconn *c = connOf(db);
    // Works only when the connection is not already in pipeline mode and entering it succeeds.
    // Otherwise it answers false before sending anything.
    if (!c || PQpipelineStatus(c) != PQ_PIPELINE_OFF || PQenterPipelineMode(c) != 1)
        return false;
    const auto perdida = [&](int i) {
        return DbError(portugueseMessage(QStringLiteral("08006"), QString()), callerSqls.value(i));
    };
    bool enviadas = true;
    for (const QString &s : sqls)
        if (PQsendQueryParams(c, numberedMarkers(s).constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) {
            enviadas = false;
            break;
        }
    if (!enviadas || PQpipelineSync(c) != 1) {
        // The connection is gone or unusable: nothing more can be read.
        PQexitPipelineMode(c);
        // Nothing has been read yet, so out.size() names the first statement.
        throw perdida(int(out.size()));
    }
    // Each statement's answer is followed by an empty one; the sync ends the
    // lot. After a failure the server skips the rest up to the sync.
    std::optional<DbError> erro;
    // i counts statement results and chooses the caller's text for an error. vazias counts
    // consecutive null results.
    int i = 0;
    int vazias = 0;
    for (;;) {
        ResultGuard g{PQgetResult(c)};
        if (!g.r) {
            // Each answer is followed by exactly one null. Two in a row, or a dead connection,
            // mean the sync will never arrive.
            if (++vazias > 1 || PQstatus(c) == CONNECTION_BAD) {
                if (!erro)
                    erro = perdida(i);
                break;
            }
            continue;
        }
        vazias = 0;
        const ExecStatusType st = PQresultStatus(g.r);
        // The sync ends the loop, so every statement's answer has been drained from the
        // connection.
        if (st == PGRES_PIPELINE_SYNC)
            break;
        if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK) {
            // Results after the first error are not stored, so out holds exactly the statements
            // that ran before the failure.
            if (!erro) {
                out.emplace_back();
                readResult(c, g.r, flags, out.back());
            }
        } else if (st != PGRES_PIPELINE_ABORTED && !erro) {
            // Only the first error is kept. PGRES_PIPELINE_ABORTED marks the statements the server
            // skipped after it.
            erro = DbError(textOfResult(g.r), callerSqls.value(i));
        }
        ++i;
    }
    // The connection always leaves pipeline mode before any error is thrown, so later statements
    // run normally.
    PQexitPipelineMode(c);
    if (erro)
        throw *erro;
    return true;
}

void PostgresProvider::beginTransaction(QSqlDatabase &db, TransactionMode mode)
{
    // The base class opens the transaction before the write lock is taken.
    Provider::beginTransaction(db, mode);
    if (mode == TransactionMode::Immediate) {
        // As on the file, jobs that must write take their turn from the
        // start instead of meeting each other halfway.
        PGconn *c = connOf(db);
        try {
            // A transaction-level lock, held until COMMIT or ROLLBACK.
            runPlain(c, QStringLiteral("SELECT pg_advisory_xact_lock(%1, %2)").arg(kLockClass).arg(kLockWrite));
        } catch (...) {
            // When the lock fails (a lock timeout, for example), the transaction just opened is
            // rolled back so the caller is not left inside it.
            db.rollback();
            throw;
        }
    }
}

// ---------------------------------------------------------------- schema

namespace {

QList<QList<QVariant>> rowsOf(PGconn *c, const char *sql, const QString &param)
{
    const QByteArray p = param.toUtf8();
    const char *values[] = {p.constData()};
    // A null param sends zero parameters, for queries without $1.
    ResultGuard g{PQexecParams(c, sql, param.isNull() ? 0 : 1, nullptr, values, nullptr, nullptr, 0)};
    if (PQresultStatus(g.r) != PGRES_TUPLES_OK)
        throw DbError(textOfResult(g.r), QString::fromUtf8(sql));
    QList<QList<QVariant>> out;
    for (int r = 0; r < PQntuples(g.r); ++r) {
        QList<QVariant> row;
        for (int i = 0; i < PQnfields(g.r); ++i)
            row.append(valueOf(g.r, r, i));
        out.append(row);
    }
    return out;
}

PGconn *requireConn(QSqlDatabase &db)
{
    PGconn *c = connOf(db);
    if (!c)
        throw DbError(QStringLiteral("a conexão com o banco de dados não está aberta."));
    return c;
}

} // namespace

QStringList PostgresProvider::tables(QSqlDatabase &db)
{
    QStringList out;
    // Ordinary and partitioned tables of the current schema only, sorted without regard to case.
    for (const auto &r : rowsOf(requireConn(db),
                                "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                "WHERE c.relkind IN ('r', 'p') AND n.nspname = current_schema() "
                                "ORDER BY lower(c.relname)",
                                QString()))
        out.append(r.at(0).toString());
    return out;
}

// The index of a table's key (table c): its primary key, else the first
// unique key (a file key with parts that may be Null is installed as one).
#define QOR_INDICE_CHAVE                                                                                     \
    "(SELECT ki.indexrelid FROM pg_index ki LEFT JOIN pg_constraint kc ON kc.conindid = ki.indexrelid "     \
    "AND kc.contype = 'u' WHERE ki.indrelid = c.oid AND (ki.indisprimary OR kc.oid IS NOT NULL) "            \
    "ORDER BY ki.indisprimary DESC, kc.oid LIMIT 1)"

QList<ColumnInfo> PostgresProvider::columns(QSqlDatabase &db, const QString &table)
{
    // Table names match without regard to case. A column is marked as key when its number is in
    // indkey of the key index chosen by QOR_INDICE_CHAVE.
    const auto rows = rowsOf(
        requireConn(db),
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
        "coalesce(a.attnum = ANY (i.indkey), false), pg_get_expr(d.adbin, d.adrelid) "
        "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = current_schema() "
        "LEFT JOIN pg_index i ON i.indexrelid = " QOR_INDICE_CHAVE " "
        "LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum "
        "WHERE lower(c.relname) = lower($1) AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
        "ORDER BY a.attnum",
        table);
    QList<ColumnInfo> out;
    for (const auto &r : rows) {
        ColumnInfo ci;
        ci.name = r.at(0).toString();
        ci.typeName = declaredTypeOf(r.at(1).toString());
        // The declared type text is read back through declaredTypeOf, so size and type follow the
        // same rules as on the file.
        ci.type = fieldTypeFromDeclared(ci.typeName, &ci.size);
        ci.notNull = r.at(2).toBool();
        ci.primaryKey = r.at(3).toBool();
        // A column numbered by a sequence is the counter of the table.
        if (r.at(4).toString().startsWith(u"nextval(")) {
            // A default of nextval(...) overrides the type read from the declaration.
            ci.autoNumber = true;
            ci.type = FieldType::AutoInc;
        }
        out.append(ci);
    }
    return out;
}

QStringList PostgresProvider::primaryKey(QSqlDatabase &db, const QString &table)
{
    QStringList out;
    // WITH ORDINALITY keeps the key's columns in the order of the index, not the order of the
    // table.
    for (const auto &r : rowsOf(requireConn(db),
                                "SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
                                "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = current_schema() "
                                "JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, ord) ON true "
                                "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum "
                                "WHERE i.indexrelid = " QOR_INDICE_CHAVE " AND lower(c.relname) = lower($1) ORDER BY k.ord",
                                table))
        out.append(r.at(0).toString());
    return out;
}

void PostgresProvider::setBusyTimeout(QSqlDatabase &db, int ms)
{
    // Negative values become 0, which the server reads as no limit.
    if (PGconn *c = connOf(db))
        runPlain(c, QStringLiteral("SET lock_timeout = %1").arg(qMax(0, ms)));
}

void PostgresProvider::setStatementTimeout(QSqlDatabase &db, int ms)
{
    if (PGconn *c = connOf(db))
        runPlain(c, QStringLiteral("SET statement_timeout = %1").arg(qMax(0, ms)));
}

bool PostgresProvider::isUsedByOthers(QSqlDatabase &db, const ConnectionString &)
{
    // This connection's own shared hold does not stand in the way of its
    // own exclusive request; anyone else's does.
    PGconn *c = requireConn(db);
    // This exclusive try-lock succeeds only when no other session holds the shared use lock.
    const auto r = rowsOf(c,
                          QStringLiteral("SELECT pg_try_advisory_lock(%1, %2)").arg(kLockClass).arg(kLockUse).toUtf8().constData(),
                          QString());
    const bool alone = !r.isEmpty() && r.first().at(0).toBool();
    // The exclusive lock is released at once. The connection's own shared hold from open stays.
    if (alone)
        runPlain(c, QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kLockClass).arg(kLockUse));
    return !alone;
}

QVariant PostgresProvider::lastInsertId(QSqlDatabase &db)
{
    PGconn *c = connOf(db);
    if (!c)
        return QVariant();
    // lastval() fails in a transaction where no sequence was used yet: a
    // savepoint keeps that failure from breaking the caller's transaction.
    const bool inTx = PQtransactionStatus(c) == PQTRANS_INTRANS;
    // The savepoint is used only inside a transaction. Outside one, a failing lastval() harms
    // nothing.
    if (inTx)
        PQclear(PQexec(c, "SAVEPOINT qor_lastval"));
    ResultGuard g{PQexec(c, "SELECT lastval()")};
    QVariant v;
    if (PQresultStatus(g.r) == PGRES_TUPLES_OK && PQntuples(g.r) == 1)
        v = valueOf(g.r, 0, 0);
    if (inTx)
        PQclear(PQexec(c, v.isValid() ? "RELEASE SAVEPOINT qor_lastval" : "ROLLBACK TO SAVEPOINT qor_lastval"));
    return v;
}

namespace {
const char *const kStatementTimeoutProperty = "qorStatementTimeout";
}

bool isPostgres(const Connection &c)
{
    return isPostgresProviderName(c.provider());
}

void setStatementTimeout(Connection &c, int ms)
{
    // Kept on the connection and read back by statementTimeout. It reaches the server now only
    // when the connection is open and on PostgreSQL.
    c.setProperty(kStatementTimeoutProperty, qMax(0, ms));
    if (c.isOpen() && isPostgres(c)) {
        QSqlDatabase db = c.qtDatabase();
        static_cast<PostgresProvider &>(c.providerImpl()).setStatementTimeout(db, qMax(0, ms));
    }
}

int statementTimeout(const Connection &c)
{
    // 0 when no timeout was ever set.
    return c.property(kStatementTimeoutProperty).toInt();
}

QString compactServer(Connection &c)
{
    if (!isPostgres(c))
        throw DbError(QStringLiteral("a conexão não é de um servidor PostgreSQL."));
    // Runs over the whole database. The text that follows is returned for display.
    c.executeNative(QStringLiteral("VACUUM ANALYZE"));
    return QStringLiteral("No servidor PostgreSQL a compactação é o VACUUM ANALYZE: o espaço das linhas apagadas "
                          "volta às tabelas e as estatísticas das consultas são refeitas. Os arquivos do banco "
                          "ficam a cargo do servidor.");
}

} // namespace qor::db
