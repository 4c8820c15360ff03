/*
 * Prints the retention-limit report for the current selection. Each entry point picks the report
 * kind from the market. It builds the report from the selected company, month and main connection,
 * then hands it to the emitter with its data flag and its empty-report message.
 */
#include "quadros/reinsurance/ui/ValidaLimiteRet.h"

#include "framework/Selecao.h"
#include "framework/ui/EmiteRelatorio.h"
#include "quadros/reinsurance/RptValidaLimiteRet.h"

namespace qor {

namespace {

void imprimeLimite(resseguro::RelatorioLimite tipo)
{
    TrptValidaLimiteRet rel(tipo, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), selecao().ConexaoPrincipal());
    EmiteRelatorio(rel, rel.temDados(), true, rel.mensagemVazio());
}

bool seguradora() { return selecao().mercado() == 2; }

} // namespace

void ImprimeLimiteRetencao()
{
    imprimeLimite(seguradora() ? resseguro::RelatorioLimite::PorEmpresaSeguradora : resseguro::RelatorioLimite::PorEmpresaResseguradora);
}

void ImprimeLimiteRetencaoErros()
{
    imprimeLimite(seguradora() ? resseguro::RelatorioLimite::ErrosSeguradoras : resseguro::RelatorioLimite::ErrosResseguradoras);
}

} // namespace qor
