#pragma once
// Quadro 91: premiums retained under proportional reinsurance in three
// regions, the same without the unexpired-risk reserve, and the claims
// retained, per group of lines (and per line when the company reports by
// line). The company's registration of the month says whether entries open
// by line and by region.
//
// An entry's number (psrId) is one above the highest of the company's month,
// so a new entry never takes the number of another; a group (and line)
// appears once per month. Writes are single statements.

#include "quadros/reinsurance/CadContratosRsg.h"

namespace qor::resseguro {

struct AberturaQ91 {
    QString ramo, regiao; // "S" or "N"; empty when not filled
    bool porRamo() const { return ramo == QLatin1String("S"); }
    bool porRegiao() const { return regiao == QLatin1String("S"); }
};

AberturaQ91 LeAberturaQ91(db::Connection &c, const QString &empresa, const QDate &mes);
// The message that keeps the quadro closed (flags not filled, no group of
// operation), empty when it may open.
QString VerificaAberturaQ91(db::Connection &c, const QString &empresa, const QDate &mes);
QString SqlListaPremSinRet();
// The groups the company operates in the month and the lines of a group in
// force then (key the code, text the name).
QList<ItemMarcado> GruposQ91(db::Connection &c, const QString &empresa, const QDate &mes);
QList<ItemMarcado> RamosQ91(db::Connection &c, const QString &empresa, const QDate &mes, const QString &grupo);

struct PremioSinistroRetido {
    int psrId = 0; // 0: a new entry
    QString grupo, ramo;
    double premio[3] = {0, 0, 0};
    double semRvne[3] = {0, 0, 0};
    double sinistro = 0;
};

// Stores the entry; returns its number. "Registros ja cadastrado !" (as
// EQorError) for a group (and line) the month already has. Without the
// opening by line the line is dropped; without the opening by region
// regions 1 and 3 are stored as 0.
int GravaPremSinRet(db::Connection &c, const QString &empresa, const QDate &mes, PremioSinistroRetido &r);
void ExcluiPremSinRet(db::Connection &c, const QString &empresa, const QDate &mes, int psrId);

} // namespace qor::resseguro
