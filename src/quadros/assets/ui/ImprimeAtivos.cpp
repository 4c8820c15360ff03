#include "quadros/assets/ui/ImprimeAtivos.h"

#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "quadros/assets/RelBensAtivosTotais.h"

namespace qor {

void ImprimeBensAtivosTotais(bool preview)
{
    TRptBensAtivosTotais r(selecao().ConexaoPrincipal());
    if (!r.MontaConsulta(selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado())) {
        showInformation(QStringLiteral("Não existem valores nos Quadros de Ativos Totais"));
        return;
    }
    if (preview)
        r.Preview();
    else
        r.Print();
}

} // namespace qor
