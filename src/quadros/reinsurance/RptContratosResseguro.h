#pragma once
// "Contratos de Resseguros": the full record of one contract of the
// company's month, by line or by reinsurance group: its body (operation,
// scope, modalities, coverage, dates, clauses, commissions), then its
// retentions per line (group), premiums (by line only), participations
// (global, or a table of participants by line or group) and transfers from
// other contracts.

#include "framework/RelatBase.h"
#include "platform/report/DataSource.h"
#include "quadros/reinsurance/Contratos.h"

#include <QList>
#include <QPair>

namespace qor {

// The month's contracts: id and code, by code.
QList<QPair<int, QString>> ContratosDoMes(db::Connection &c, const QString &empresa, const QDate &mes,
                                          resseguro::Geracao g = resseguro::Geracao::PorRamo);

class TRptContratosResseguro : public TfrmRelat {
public:
    TRptContratosResseguro(const QString &empresa, const QDate &mes, int crsID, db::Connection *conexao = nullptr,
                           resseguro::Geracao g = resseguro::Geracao::PorRamo);

    // False when the contract is gone: nothing to print.
    bool temDados() const { return m_registro.rowCount() > 0; }
    // The body as it prints: label and value per line (a heading has no value).
    QList<QPair<QString, QString>> corpo() const { return m_linhas; }

private:
    QList<QPair<QString, QString>> m_linhas;
    report::MemoryDataSource m_registro, m_corpo, m_retencoes, m_premios, m_participacao, m_transferencias;
};

} // namespace qor
