#pragma once
// A SQLite connection with the Jet functions registered, running Jet SQL
// through the translator (attaching IN "file" sources as the program does).

#include "platform/jet/JetSql.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace jettest {

class Db {
public:
    explicit Db(const QString &path = u":memory:"_qs);
    ~Db();
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    sqlite3 *handle() const { return m_db; }

    // Runs native SQLite text (fixtures).
    void native(const QString &sql);
    // Runs Jet SQL; returns rows changed (statements without result rows).
    int exec(const QString &jet);
    // Runs Jet SQL and returns every row, each value written as text:
    // "<null>" for Null, integers and reals as numbers, texts as they are.
    QList<QStringList> rows(const QString &jet);
    // The first value of the first row.
    QString scalar(const QString &jet);

private:
    QList<QStringList> run(const QString &jet, int *changes);
    sqlite3 *m_db = nullptr;
};

} // namespace jettest
