#pragma once
// Scanning of statement text for ":name" parameter markers.

#include <QString>
#include <QStringList>

namespace qor::db::detail {

// The markers of a Jet statement: outside '...' and "..." literals,
// #...# date literals and [bracketed names].
QStringList jetParamNames(const QString &jetSql);

// Replaces the markers of an engine-dialect statement ('...' literals,
// "..." / [...] / `...` names, -- and /* */ comments skipped) by "?" and
// lists their names in order.
QString positionalize(const QString &sql, QStringList *names);

} // namespace qor::db::detail
