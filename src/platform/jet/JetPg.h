#pragma once
// What the translator's PostgreSQL writer needs on the server: the Jet
// functions as SQL functions in the schema qor_jet, with the citext
// extension and the domains of the Jet column types.

#include <QStringList>

namespace qor::jet {

// The statements that install (or bring up to date) the schema, in order;
// the last ones record kPostgresSchemaVersion.
inline constexpr int kPostgresSchemaVersion = 2;
QStringList postgresSchemaStatements();

} // namespace qor::jet
