#pragma once
// Quadro 65: the claims to be settled that the company holds with each
// foreign (eventual or admitted) reinsurer it operates with in the month, in
// the six buckets of days without guarantee kept on the month's operation
// rows, and the guarantees received one by one as credit letters (quadro
// 151) or deposits (quadro 152).
//
// Guarantee numbers (PRCID) run over the whole table: a new guarantee takes
// the highest stored number plus one, read inside the transaction of its
// insert; an edited guarantee keeps its number.

#include "quadros/reinsurance/CadContratosRsg.h"

#include <QHash>

namespace qor::resseguro {

// The month's operations with foreign reinsurers, every column.
QString SqlProvisoesEstrangeiras();
// The reinsurer's name per operation row (rsgID): an eventual reinsurer's
// from the register of the company named on the row, any other from the
// regulator's list.
QHash<int, QString> NomesResseguradoras(db::Connection &c, const QString &empresa, const QDate &mes);

// "C" credit letter, "D" deposit.
inline const QString kCartaCredito = QStringLiteral("C");
inline const QString kDeposito = QStringLiteral("D");

// The sum of the guarantees of each reinsurer of the month, by type.
struct SomaGarantias {
    double cartas = 0, depositos = 0;
};
QHash<int, SomaGarantias> SomasGarantias(db::Connection &c, const QString &empresa, const QDate &mes);

// The guarantees of one reinsurer and type, with the bank's name and number
// and the currency's symbol.
QString SqlGarantias();

struct Garantia {
    QVariant prcID; // null: a new guarantee
    QString tipo;   // kCartaCredito or kDeposito
    QVariant bncID, agencia, agenciaNumero, emissao, vencimento, valor, moeda, vinculo;
};
// Checks and stores the guarantee of the reinsurer; returns its number. A
// refused guarantee comes as EQorError with nothing stored; a deposit keeps
// no issue, maturity or letter number.
int GravaGarantia(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID, Garantia &g);
void ExcluiGarantia(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID, int prcID);
int NovoPrcID(db::Connection &c);

QList<ItemMarcado> Bancos(db::Connection &c);

} // namespace qor::resseguro
