#pragma once
// The File menu's maintenance commands of the main window: deleting a month
// of the selected company, reorganising the database file, zero values and
// the purge of values out of validity, and pointing the program at another
// database folder. Each raises EQorError with the message for the user when
// no database or selection is there; the registered menu commands show it.
#include <QDate>
#include <QString>

#include <functional>

namespace qor::db {
class Connection;
}

namespace qor::app {

// The month the user confirmed for deletion, invalid when none (the default
// is the "Apagar Mês" dialog; tests pass their own).
using EscolhaMesFn = std::function<QDate(db::Connection &c, const QString &empresa)>;
void ApagaMesReferencia(const EscolhaMesFn &escolha = {});
void ReorganizaBase();
void PreencheCamposZero();
void ExcluiForaVigencia();
void SelecionaDiretorio();

} // namespace qor::app
