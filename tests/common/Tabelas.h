#pragma once
// Readers of what a database holds, for comparing it before and after a job
// and for checking what reached the file.

#include "platform/Database.h"

#include <QString>
#include <QStringList>

namespace qortest {

// Every row of every table, in a fixed order: "## table" then "a|b|c" lines,
// Null as "<null>".
QString dump(qor::db::Connection &c);

// Rows of a plain SQLite statement as "a|b|c" lines (Null as "<null>"), read
// through a connection of their own to the file, so only what reached the
// file counts and no translation is involved.
QStringList linhasDoArquivo(const QString &arquivo, const QString &sql);

// Runs SQLite statements separated by ";" at line ends; lines starting with
// "--" are skipped (test set-up only). A failing statement fails the test.
void rodaSql(qor::db::Connection &c, const QString &texto);

// The whole of a text file (UTF-8).
QString leArquivo(const QString &caminho);

} // namespace qortest
