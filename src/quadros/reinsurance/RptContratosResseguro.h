#pragma once
// "Contratos de Resseguros": the full record of one by-line contract of the
// company's month: its body (operation, scope, modalities, coverage, dates,
// clauses, commissions), then its retentions per line, premiums,
// participations (global, or per line as a table of participants by line)
// and transfers from other contracts.

#include "framework/RelatBase.h"
#include "platform/report/DataSource.h"

#include <QList>
#include <QPair>

namespace qor {

// The month's contracts: id and code, by code.
QList<QPair<int, QString>> ContratosDoMes(db::Connection &c, const QString &empresa, const QDate &mes);

class TRptContratosResseguro : public TfrmRelat {
public:
    TRptContratosResseguro(const QString &empresa, const QDate &mes, int crsID, db::Connection *conexao = nullptr);

    // False when the contract is gone: nothing to print.
    bool temDados() const { return m_registro.rowCount() > 0; }
    // The body as it prints: label and value per line (a heading has no value).
    QList<QPair<QString, QString>> corpo() const { return m_linhas; }

private:
    QList<QPair<QString, QString>> m_linhas;
    report::MemoryDataSource m_registro, m_corpo, m_retencoes, m_premios, m_participacao, m_transferencias;
};

} // namespace qor
