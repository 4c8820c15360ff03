/*
 * Runs Jet SQL on a SQLite connection. Db opens the path, which defaults to memory, and registers
 * the Jet functions. run translates the text, attaches each IN source under its alias, steps the
 * statement collecting every row as text, then detaches. exec and rows both go through run, and
 * scalar takes the first cell of rows. Errors surface as std::runtime_error carrying SQLite's
 * message.
 */
#include "JetTestDb.h"

#include <stdexcept>

namespace jettest {

namespace {
void check(sqlite3 *db, int rc, const QString &what)
{
    // DONE and ROW count as success, so step results can be checked with the same helper.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error((what + u": "_qs + QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

QString text(sqlite3_stmt *st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL:
        return u"<null>"_qs;
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(st, c), 'g', 15);
    default:
        // Text and blob values are both read through sqlite3_column_text.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
    }
}
} // namespace

Db::Db(const QString &path)
{
    check(m_db, sqlite3_open(path.toUtf8().constData(), &m_db), u"open"_qs);
    if (!qor::jet::registerSqliteFunctions(m_db))
        throw std::runtime_error("registerSqliteFunctions failed");
}

Db::~Db() { sqlite3_close(m_db); }

void Db::native(const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(msg + " in: " + sql.toStdString());
    }
}

QList<QStringList> Db::run(const QString &jet, int *changes)
{
    const qor::jet::Translation t = qor::jet::translate(jet);
    for (const auto &a : t.attachments) {
        sqlite3_stmt *st = nullptr;
        check(m_db, sqlite3_prepare_v2(m_db, ("ATTACH DATABASE ? AS " + a.alias.toStdString()).c_str(), -1, &st, nullptr),
              u"attach"_qs);
        const QByteArray f = a.file.toUtf8();
        // The file name is bound rather than spliced into the text, so quotes in it need no
        // escaping. SQLITE_TRANSIENT makes SQLite take its own copy of f.
        sqlite3_bind_text(st, 1, f.constData(), int(f.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        check(m_db, rc, u"attach"_qs);
    }
    QList<QStringList> out;
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = t.sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                row << text(st, c);
            out << row;
        }
    }
    // Captured before finalize and the DETACH calls run further calls on the connection.
    const QString error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(st);
    // sqlite3_changes counts rows of the last INSERT, UPDATE or DELETE; after a SELECT it still
    // holds an earlier count.
    if (changes)
        *changes = sqlite3_changes(m_db);
    // Detaches even when the statement failed, before throwing, so a later run can attach the same
    // alias again.
    for (const auto &a : t.attachments)
        sqlite3_exec(m_db, ("DETACH DATABASE " + a.alias.toStdString()).c_str(), nullptr, nullptr, nullptr);
    // A failed prepare also leaves rc other than DONE, so prepare and step failures both throw
    // here, naming the translated text.
    if (rc != SQLITE_DONE)
        throw std::runtime_error((error + u" in: "_qs + t.sql).toStdString());
    return out;
}

int Db::exec(const QString &jet)
{
    int changes = 0;
    run(jet, &changes);
    return changes;
}

QList<QStringList> Db::rows(const QString &jet) { return run(jet, nullptr); }

QString Db::scalar(const QString &jet)
{
    const auto r = rows(jet);
    if (r.isEmpty() || r.first().isEmpty())
        return u"<no row>"_qs;
    return r.first().first();
}

} // namespace jettest
