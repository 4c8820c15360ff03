#pragma once
// The retention limits companies declared against their adjusted net equity
// (PLA): per company for a reinsurer (its limits by reinsurance group) and,
// over all insurers of the month, the lines whose limit fails the check
// (zero, missing, or above 5 % of the company's own PLA); per company for
// an insurer, every line of business with its status; over all reinsurers,
// the groups the validation found with a zero or missing limit. Read only.

#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qor::resseguro {

// The month whose balance gives the PLA of a reference month: February and
// May take December of the year before, August and November take June.
QDate MesDoPLA(const QDate &mes);
// "junho de 2013": how report captions name the PLA's month.
QString NomeMesPLA(const QDate &mes);

struct LinhaLimite {
    QString legenda;      // group, or group and line
    QString percentual;   // limit / PLA, "1,2345%"
    QString limite;       // ",#0.00", empty when missing
    QString status;       // errors report only
    QString justificativa;
};

struct EntidadeLimite {
    QString codigo, nome;
    double pla = 0;
    bool falhas = false;
    QList<LinhaLimite> linhas;
};

enum class RelatorioLimite {
    PorEmpresaSeguradora,    // every line of one insurer, with its status
    PorEmpresaResseguradora, // every group of one reinsurer
    ErrosSeguradoras,        // the failing lines of every insurer of the month
    ErrosResseguradoras,     // the groups of every reinsurer with a stored error of rule 7217
};

// The errors reports list only failing lines; the per-company reports all.
inline bool ehRelatorioErros(RelatorioLimite t)
{
    return t == RelatorioLimite::ErrosSeguradoras || t == RelatorioLimite::ErrosResseguradoras;
}

// The companies to print with their lines, by company name; empty when
// there is nothing to print.
QList<EntidadeLimite> CalculaLimites(db::Connection &c, RelatorioLimite tipo, const QString &empresa, const QDate &mes);
// The insurers' status of a line limit against the company's PLA.
QString StatusLimite(const QVariant &limite, double pla);
// A reinsurer's limit is judged only for being there: zero or missing.
QString StatusLimiteResseguradora(const QVariant &limite);

} // namespace qor::resseguro
