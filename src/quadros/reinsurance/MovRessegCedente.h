#pragma once
// Quadro 100, a reinsurer's movements per ceding company: the first
// generation (quadro 325) one row per cedent, the second (336) one per cedent
// and currency. A cedent must be among the companies the company operates
// with in the month.
//
// A delete removes the one row shown: in the second generation only the
// currency deleted, never the cedent's rows in other currencies.

#include "quadros/reinsurance/CadContratosRsg.h"

namespace qor::resseguro {

enum class GeracaoQ100 { PorCedente, PorMoeda };

QString TabelaQ100(GeracaoQ100 g);
QString SqlListaQ100(GeracaoQ100 g);
// The companies the company operates with in the month (key rssID).
QList<ItemMarcado> Cedentes(db::Connection &c, const QString &empresa, const QDate &mes);
QList<ItemMarcado> MoedasComSimbolo(db::Connection &c);
// The warning of a month without companies, by generation and month.
QString MensagemSemCedentes(GeracaoQ100 g, const QDate &mes);
// "Período: Janeiro à Março de 2024" for a quarter's last month, else "Período:".
QString PeriodoTrimestre(const QDate &mes);

struct MovimentoCedente {
    QVariant rssID, moeda;
    QVariant premios, comissao, indenizacao;
};

// Checks and stores the movement. `anterior` is the key of the row edited
// (cedent and currency), empty for a new row. Refusals come as EQorError.
void GravaMovimentoCedente(db::Connection &c, GeracaoQ100 g, const QString &empresa, const QDate &mes,
                           const MovimentoCedente &m, const MovimentoCedente *anterior = nullptr);
void ExcluiMovimentoCedente(db::Connection &c, GeracaoQ100 g, const QString &empresa, const QDate &mes, int rssID,
                            const QVariant &moeda);

} // namespace qor::resseguro
