#include "quadros/reinsurance/ui/ValidaLimiteRet.h"

#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "quadros/reinsurance/RptValidaLimiteRet.h"

namespace qor {

void ImprimeLimiteRetencao()
{
    const auto tipo = selecao().mercado() == 2 ? resseguro::RelatorioLimite::PorEmpresaSeguradora
                                               : resseguro::RelatorioLimite::PorEmpresaResseguradora;
    TrptValidaLimiteRet rel(tipo, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), selecao().ConexaoPrincipal());
    if (!rel.temDados()) {
        showInformation(rel.mensagemVazio());
        return;
    }
    rel.Preview();
}

} // namespace qor
