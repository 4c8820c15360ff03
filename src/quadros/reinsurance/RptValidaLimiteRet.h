#pragma once
// "Limite de Retenção": the retention limits of the companies the check
// gives (one insurer, one reinsurer, or the insurers or reinsurers with
// failing limits), a page per company with its PLA, 5 % of it and its lines.

#include "framework/RelatBase.h"
#include "platform/report/DataSource.h"
#include "quadros/reinsurance/LimiteRetencao.h"

namespace qor {

class TrptValidaLimiteRet : public TfrmRelat {
public:
    TrptValidaLimiteRet(resseguro::RelatorioLimite tipo, const QString &empresa, const QDate &mes, db::Connection *conexao = nullptr);

    bool temDados() const { return m_empresas.rowCount() > 0; }
    // The message shown instead of an empty report.
    QString mensagemVazio() const;

private:
    resseguro::RelatorioLimite m_tipo;
    report::MemoryDataSource m_empresas, m_linhas;
};

} // namespace qor
