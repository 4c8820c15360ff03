#pragma once
// The company's own eventual reinsurers (RESSEGEVENTUAIS): foreign
// reinsurers outside the regulator's list, kept per company without a
// month. Numbers (rseID) count from 1 within the company; a new reinsurer
// takes the highest plus one.
//
// Writes are single statements. Deleting a reinsurer leaves the rows of other
// tables that name it (operations, provisions, ratings) as they are.

#include "quadros/reinsurance/CadContratosRsg.h"

#include <optional>

namespace qor::resseguro {

QString SqlListaResseguradoras();
int NovoRseID(db::Connection &c, const QString &empresa);

struct ResseguradoraEventual {
    int rseID = 0; // 0: a new reinsurer
    QString nome;
    QVariant paisID, patrimonio, moeda, grupo;
    QDate constituicao; // first day of the month; invalid: none
    bool vinculoAcionario = false;
};

// The month typed as "mm/yyyy": the first day of it, an invalid date for a
// blank text and nothing for a text that is no month.
std::optional<QDate> MesDeConstituicao(const QString &texto);
// Checks and stores the reinsurer (insert or update); returns its number.
// The message of a refused reinsurer comes as EQorError, nothing stored.
int GravaResseguradora(db::Connection &c, const QString &empresa, ResseguradoraEventual &r);
void ExcluiResseguradora(db::Connection &c, const QString &empresa, int rseID);

// Countries offered (never Brazil) and the currencies of foreign contracts.
QList<ItemMarcado> PaisesEstrangeiros(db::Connection &c);
QList<ItemMarcado> MoedasPatrimonio(db::Connection &c);

} // namespace qor::resseguro
