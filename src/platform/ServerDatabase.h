#pragma once
// A company's server database made from the installation's file database:
// every table with its columns (under the server's type map), key, indexes
// and rows, so that the server starts with the same schema and reference
// data as a new file installation.

#include "platform/DbTypes.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace qor::db {

class Connection;

// Copies every table of the open file database `source` into the open
// server database `target`, which must not yet hold any of them, in one
// transaction: on any failure (or when `progress`, given the tables done and
// their count, answers false) nothing is left behind. DbError on failure.
void copyToServer(Connection &source, Connection &target,
                  const std::function<bool(int done, int total)> &progress = {});

// Creates the server database a connection string names, when it does not
// exist yet, and copies the file database `templateFile` into it. DbError
// (in Portuguese) when the server cannot be reached, the database already
// holds tables, or the copy fails.
void createServerDatabase(const QString &serverConnectionString, const QString &templateFile,
                          const std::function<bool(int done, int total)> &progress = {});

// Whether the server database a connection string names is there and holds
// the program's tables. DbError (in Portuguese) when the server cannot be
// reached or refuses the login.
enum class ServerDatabaseState { Missing, Empty, Installed };
ServerDatabaseState serverDatabaseState(const QString &serverConnectionString);

// Copies the rows of a Jet SELECT on `from` into the columns `columns` (in
// the SELECT's order) of `table` on `to`, many rows to a statement; returns
// how many were read. The way between the two engines, where one database
// cannot read the other's tables (a server database and a file). With
// `keepExisting`, a row whose key `to` already holds is left out (the row
// there stays). DbError on failure.
int copyRows(Connection &from, const QString &jetSelect, const ParamList &params, Connection &to, const QString &table,
             const QStringList &columns, bool keepExisting = false);

} // namespace qor::db
