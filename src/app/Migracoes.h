#pragma once
// One-time data migrations run at every start-up; each stops at once when its
// table is already in the new form, and each runs in one transaction: a
// failure leaves the database as it was and is reported.

#include <QString>

namespace qor::db {
class Connection;
}

namespace qor::app {

class IInicioUi;

inline constexpr const char *kMsgErroProcessos =
    "Ocorreu um erro na atualização da tabela ProcessosZorpa:";
inline constexpr const char *kMsgErroPlanosCNPJ =
    "Ocorreu um erro na atualização da tabela PlanosCNPJ:";
inline constexpr const char *kMsgErroIndicesValores =
    "Ocorreu um erro na criação dos índices das tabelas de valores:";
inline constexpr const char *kMsgErroRamo49 =
    "Ocorreu um erro na transferência do ramo 49 do grupo 09 para o grupo 07:";

// Moves the ombudsman data of the old processes table into Ouvidorias and
// rebuilds ProcessosZorpa keyed by process and company (each process keeps
// the values of its latest month). True when it ran (or had nothing to do).
bool UpgradeProcessosTable(db::Connection &base, IInicioUi &ui);

// Fills PlanosCNPJ from Planos once, when the catalogue knows the table and
// it is still empty.
bool FillPlanosCNPJ(db::Connection &base, IInicioUi &ui);

// The index that lets a rule read one field of one company and month of a
// value table (one row per company, month, key columns and field cmpID with
// its vdrValor) whose key puts other columns before the field: company,
// month, field, the rest of the key and the value (vdrValor, when the table
// has it), named "<table>_campo".
// Empty for any other table. `chave` is the table's key in key order.
QString IndiceCampoValores(const QString &tabela, const QStringList &chave, const QStringList &colunas);

// Gives every value table of an older database the index above; a database
// that has them all is not touched. True when it ran (or had nothing to do).
bool CreateValueIndexes(db::Connection &base, IInicioUi &ui);

// Moves line of business 49 of the company from group 09 to group 07 when
// the company has it in group 09 at 01/2011 (the value tables of every
// company follow).
bool FixLine49Group(db::Connection &base, const QString &empresa, IInicioUi &ui);

} // namespace qor::app
