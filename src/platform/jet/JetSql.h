#pragma once
// Jet SQL → SQLite (or PostgreSQL) translation, and the Jet functions the
// translated statements call at run time.
//
// Every statement the program runs is written in Jet SQL (in code and in the
// rule SQL kept in the database). translate() parses it and writes the
// target dialect with Jet's meaning: date literals become ISO text, '&' and
// '+' keep Jet's Null and type rules, text comparisons ignore case, and so
// on. A statement that cannot be read throws JetSqlError quoting it; nothing
// is ever passed on with a silently changed meaning.

#include <QList>
#include <QString>
#include <stdexcept>

struct sqlite3;

namespace qor::jet {

// A source named with IN "file": the caller ATTACHes `file` as `alias`
// (binding the file name) before running the translated statement.
struct Attachment {
    QString alias;
    QString file;
};

struct Translation {
    QString sql;
    QList<Attachment> attachments;
};

class JetSqlError : public std::runtime_error {
public:
    JetSqlError(const QString &reason, const QString &statement);
    QString reason() const { return m_reason; }
    QString statement() const { return m_statement; }
    // "Não foi possível traduzir a instrução: <statement> (<reason>)", a
    // very long statement shortened to its start.
    QString message() const;

private:
    QString m_reason;
    QString m_statement;
};

enum class Dialect { Sqlite, Postgres };

// Translations are cached by (text, dialect); safe to call from any thread.
Translation translate(const QString &jetSql, Dialect d = Dialect::Sqlite);

// Registers the Jet functions the translated SQL calls (IIF, NZ, MID, FORMAT,
// DATEADD, JETPLUS, ...) on a SQLite connection. Returns false if any
// registration failed.
bool registerSqliteFunctions(sqlite3 *db);

} // namespace qor::jet
