#pragma once
// Statements read once, front to back, straight off the embedded engine's
// handle: no dataset, no second copy of the rows. For callers that send
// thousands of small statements (the validation run).

#include "platform/DbTypes.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace qor::db {

class Connection;

struct LinhasLidas {
    QStringList colunas;
    QVector<QVector<QVariant>> linhas;
};

// Runs the Jet statement with its parameters bound by name and fills `r`
// (when given) with every row, or `afetadas` with the rows changed. False
// when the connection cannot take this path (a server provider, or a
// statement that needs other files attached): the caller then uses the
// general query layer, which gives the same rows. Errors pass as DbError.
bool LeDireto(Connection &c, const QString &jetSql, const ParamList &params, LinhasLidas *r,
              int *afetadas = nullptr);

} // namespace qor::db
