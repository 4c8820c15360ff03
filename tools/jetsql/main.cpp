// jetsql: translates Jet SQL read on standard input and, with --db, runs
// it on a SQLite file with the Jet functions registered, or on a PostgreSQL
// database named by a connection string ("Provider=QPSQL;Host=...;Data
// Source=...;User ID=..."). With --pg and no --db it prints the server's
// translation.
//
//   jetsql [--db FILE|CONNECTION] [--pg] [--param NAME=VALUE ...] < statements.sql
//
// Statements are separated by lines holding only ";".

#include "platform/Database.h"
#include "platform/PostgresProvider.h"
#include "platform/jet/JetSql.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <sqlite3.h>

namespace {

// These are shared by every function below, so row output and error messages go to separate
// streams that can be redirected apart.
QTextStream out(stdout);
QTextStream err(stderr);

// A line counts as a separator only when it is ";" after trimming. A chunk that is blank after
// trimming is dropped, and text after the last separator is kept. For example, "select
// 1\n;\n\n;\nselect 2" gives ["select 1", "select 2"].
QStringList splitStatements(const QString &text)
{
    QStringList statements;
    QString current;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines) {
        if (line.trimmed() == u";"_qs) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += line + u'\n';
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

// NULL comes out as an empty string, so a NULL and an empty text value print the same. Floats keep
// 15 significant digits, the same format runOnServer uses for doubles.
QString columnText(sqlite3_stmt *st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(st, c), 'g', 15);
    case SQLITE_BLOB:
        return u"<blob %1 bytes>"_qs.arg(sqlite3_column_bytes(st, c));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    }
}

// Prepares sql, binds parameters by name, prints a tab-separated header and rows, or the change
// count for statements with no columns. Any text after the first statement is not compiled because
// the tail pointer is not requested. On failure it sets *error and returns false. The header may
// already have been printed by then.
bool exec(sqlite3 *db, const QString &sql, const QList<QPair<QString, QString>> &binds, QString *error)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const char *n = sqlite3_bind_parameter_name(st, i);
        // The first character (":", "@" or "$") is dropped, so ":mes" matches a --param named
        // "mes". An anonymous "?" gets an empty name, which no bind can match because main rejects
        // empty names.
        const QString name = n ? QString::fromUtf8(n + 1) : QString();
        // Every matching bind is applied in turn, so the last one with the same name wins. A
        // parameter that no bind matches keeps SQLite's default of NULL.
        for (const auto &b : binds) {
            if (b.first.compare(name, Qt::CaseInsensitive) == 0) {
                const QByteArray v = b.second.toUtf8();
                sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            }
        }
    }
    const int cols = sqlite3_column_count(st);
    if (cols > 0) {
        QStringList header;
        for (int c = 0; c < cols; ++c)
            header << QString::fromUtf8(sqlite3_column_name(st, c));
        out << header.join(u'\t') << '\n';
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < cols; ++c)
            row << columnText(st, c);
        out << row.join(u'\t') << '\n';
    }
    // A failed prepare leaves st null, so only this path needs to finalize.
    if (rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return false;
    }
    if (cols == 0)
        out << u"(%1 linha(s) alterada(s))"_qs.arg(sqlite3_changes(db)) << '\n';
    sqlite3_finalize(st);
    return true;
}

// Attaches the file as a.alias when on is true, or detaches the alias when it is false. The alias
// is spliced into the SQL text, while the file name is bound as a parameter, so quotes in the path
// need no escaping.
bool attach(sqlite3 *db, const qor::jet::Attachment &a, bool on, QString *error)
{
    const QString sql = on ? u"ATTACH DATABASE ? AS %1"_qs.arg(a.alias) : u"DETACH DATABASE %1"_qs.arg(a.alias);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    if (on) {
        const QByteArray f = a.file.toUtf8();
        sqlite3_bind_text(st, 1, f.constData(), int(f.size()), SQLITE_TRANSIENT);
    }
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return ok;
}

// Runs the statements on a server database through the data-access layer.
int runOnServer(const QString &cs, const QStringList &statements, const QList<QPair<QString, QString>> &binds)
{
    // Exit codes: 2 if the connection cannot be opened, 1 at the first failing statement, 0 when
    // all statements run.
    qor::db::Connection c(cs);
    try {
        c.open();
    } catch (const qor::db::DbError &e) {
        err << e.message() << '\n';
        return 2;
    }
    for (const QString &jet : statements) {
        try {
            qor::db::Result r;
            const int changed = c.run(
                jet,
                [&](const QString &name) {
                    for (const auto &b : binds)
                        if (b.first.compare(name, Qt::CaseInsensitive) == 0)
                            return QVariant(b.second);
                    return QVariant();
                },
                &r, qor::db::KeepRows);
            if (r.columns.isEmpty()) {
                out << u"(%1 linha(s) alterada(s))"_qs.arg(changed) << '\n';
                continue;
            }
            QStringList header;
            for (const auto &col : r.columns)
                header << col.name;
            out << header.join(u'\t') << '\n';
            for (const auto &row : r.rows) {
                QStringList line;
                for (const QVariant &v : row)
                    line << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString());
                out << line.join(u'\t') << '\n';
            }
        } catch (const qor::db::DbError &e) {
            // stdout is flushed before the error is written, so rows already produced appear ahead
            // of the message.
            out.flush();
            err << "Não foi possível executar a instrução: " << jet << "\n" << e.message() << '\n';
            return 1;
        }
    }
    out.flush();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString dbPath;
    qor::jet::Dialect dialect = qor::jet::Dialect::Sqlite;
    QList<QPair<QString, QString>> binds;
    const QStringList args = app.arguments();
    // An option that is missing its value, such as a trailing "--db", falls through to the usage
    // message.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--db"_qs && i + 1 < args.size()) {
            dbPath = args[++i];
        } else if (args[i] == u"--pg"_qs) {
            dialect = qor::jet::Dialect::Postgres;
        } else if (args[i] == u"--param"_qs && i + 1 < args.size()) {
            const QString p = args[++i];
            const int eq = int(p.indexOf(u'='));
            // -1 (no "=") and 0 (empty name) are both rejected. "A=" is accepted and gives an
            // empty value.
            if (eq <= 0) {
                err << "Parâmetro mal formado (use NOME=VALOR): " << p << '\n';
                return 2;
            }
            binds.append({p.left(eq), p.mid(eq + 1)});
        } else {
            err << "Uso: jetsql [--db ARQUIVO|CONEXAO] [--pg] [--param NOME=VALOR ...] < instrucoes.sql\n"
                   "Instruções separadas por linhas que contêm só \";\".\n";
            return 2;
        }
    }

    QFile in;
    // Standard input is read whole into memory before anything runs.
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        err << "Não foi possível ler a entrada.\n";
        return 2;
    }
    const QStringList statements = splitStatements(QString::fromUtf8(in.readAll()));

    // When --db names the PostgreSQL provider, the Jet text goes unchanged to runOnServer, and the
    // SQLite path below is not used.
    if (qor::db::isPostgresProviderName(qor::db::ConnectionString::read(dbPath, u"Provider"_qs)))
        return runOnServer(dbPath, statements, binds);

    // db stays null when there is no --db. Each statement is then only translated and printed.
    sqlite3 *db = nullptr;
    if (!dbPath.isEmpty()) {
        // The file is opened without SQLITE_OPEN_CREATE, so a missing file would fail anyway.
        // Checking first gives a clearer message.
        if (!QFile::exists(dbPath)) {
            err << "Arquivo de banco de dados não encontrado: " << dbPath << '\n';
            return 2;
        }
        if (sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            err << "Não foi possível abrir o banco de dados " << dbPath << ": " << sqlite3_errmsg(db) << '\n';
            // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed here
            // too.
            sqlite3_close(db);
            return 2;
        }
        if (!qor::jet::registerSqliteFunctions(db)) {
            err << "Não foi possível registrar as funções no banco de dados.\n";
            sqlite3_close(db);
            return 2;
        }
    }

    int status = 0;
    for (const QString &jet : statements) {
        qor::jet::Translation t;
        try {
            // With a database open, the dialect is always SQLite. --pg only changes the output of
            // the print-only mode.
            t = qor::jet::translate(jet, db ? qor::jet::Dialect::Sqlite : dialect);
        } catch (const qor::jet::JetSqlError &e) {
            out.flush();
            err << e.message() << '\n';
            status = 1;
            break;
        }
        if (!db) {
            for (const auto &a : std::as_const(t.attachments))
                out << "-- ATTACH '" << QString(a.file).replace(u'\'', u"''"_qs) << "' AS " << a.alias << '\n';
            out << t.sql << '\n';
            // The ";" separator is printed only for multiple statements, so the output can be fed
            // back through splitStatements.
            if (statements.size() > 1)
                out << ";\n";
            continue;
        }
        QString error;
        bool ok = true;
        // Counts only the aliases that were attached, so the cleanup below detaches exactly those,
        // even when a later attach failed.
        int attached = 0;
        for (const auto &a : std::as_const(t.attachments)) {
            if (!attach(db, a, true, &error)) {
                ok = false;
                break;
            }
            ++attached;
        }
        if (ok)
            ok = exec(db, t.sql, binds, &error);
        for (int i = 0; i < attached; ++i) {
            QString ignored;
            // Errors from detaching are ignored, so a cleanup failure cannot hide the statement's
            // own error.
            attach(db, t.attachments[i], false, &ignored);
        }
        if (!ok) {
            out.flush();
            err << "Não foi possível executar a instrução: " << jet << "\n" << error << '\n';
            status = 1;
            break;
        }
    }
    // Output is flushed before the handle is closed and the exit status is returned. The status is
    // 1 if any statement failed to translate or run.
    out.flush();
    if (db)
        sqlite3_close(db);
    return status;
}
