#pragma once
// The reinsurance contract tables of both generations (by line of business and
// by reinsurance group): which companion rows belong to a contract, the ids of
// new contracts and participation rows, and the delete of a contract.
//
// Ids: contract ids count down from -1 within company and month. A new id is
// below every id still named by the contract table or by any companion table
// of that company and month, so rows left behind by an earlier delete can
// never attach to a new contract; the insert clears the new id's companions in
// its own transaction all the same.
//
// Transactions: ExcluiContrato removes every companion row and the contract
// row in one transaction (inside the caller's when one is open).

#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qor::resseguro {

enum class Geracao { PorRamo, PorGrupo };

// One table keyed on a contract, and the column naming the contract in it.
struct TabelaContrato {
    QString tabela;
    QString colunaEmpresa;  // company column
    QString colunaMes;      // month column
    QString colunaContrato; // contract id column
};

QString TabelaContratos(Geracao g);
QString TabelaParticipacoes(Geracao g);
// The rows a contract's delete removes, in the order they are deleted (the
// contract row itself comes last and is not listed). Transfers appear twice:
// with the contract as receiver, then as origin.
QList<TabelaContrato> TabelasCascataContrato(Geracao g);

// The id a new contract of the company and month gets.
int NovoCrsID(db::Connection &c, Geracao g, const QString &empresa, const QDate &mes);
// Deletes every row keyed on the contract except the contract row itself.
void LimpaCompanheiros(db::Connection &c, Geracao g, const QString &empresa, const QDate &mes, int crsID);
// Deletes the contract and its companion rows; all or nothing.
void ExcluiContrato(db::Connection &c, Geracao g, const QString &empresa, const QDate &mes, int crsID);

// The id of a new participation row: numbered over the whole table, below the
// smallest while it is 0 or more, else above the largest.
int NovoRrsID(db::Connection &c, Geracao g);

} // namespace qor::resseguro
