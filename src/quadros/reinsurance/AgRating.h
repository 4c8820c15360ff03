#pragma once
// Quadro 67, the ratings of the eventual reinsurers the company operates
// with in the month: per rating agency the date of its report, the rating
// code and its modifiers. A rating must be one of the codes the agency uses
// (exact, letter case included); a reinsurer's ratings are saved as a whole,
// in one transaction, and refused whole when one code is not the agency's.

#include "quadros/reinsurance/CadContratosRsg.h"

namespace qor::resseguro {

// The eventual reinsurers of the month (key rsgID), by name.
QList<ItemMarcado> ResseguradorasEventuaisDoMes(db::Connection &c, const QString &empresa, const QDate &mes);

struct RatingAgencia {
    int agrID = 0;
    QString agencia;
    bool marcado = false; // the agency rated the reinsurer
    QDate expedicao;
    QString rating, modificadores;
};

// Every agency, by name, with the reinsurer's stored rating where there is one.
QList<RatingAgencia> RatingsDaResseguradora(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID);
// agrID -> the codes of the agency.
QHash<int, QStringList> CodigosDasAgencias(db::Connection &c);
// The message refusing a rating the agency does not use (empty: accepted;
// an empty rating is not looked up).
QString VerificaRating(const QHash<int, QStringList> &codigos, int agrID, const QString &rating);
// Rewrites the reinsurer's ratings: the ticked agencies only.
void GravaRatings(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID, const QList<RatingAgencia> &ratings);

} // namespace qor::resseguro
