/*
 * Builds the total-assets report query for the selected company and reference month, and hands it
 * to EmiteRelatorio for preview or print, with the message for an empty result.
 */
#include "quadros/assets/ui/ImprimeAtivos.h"

#include "framework/Selecao.h"
#include "framework/ui/EmiteRelatorio.h"
#include "quadros/assets/RelBensAtivosTotais.h"

namespace qor {

void ImprimeBensAtivosTotais(bool preview)
{
    TRptBensAtivosTotais r(selecao().ConexaoPrincipal());
    EmiteRelatorio(r, r.MontaConsulta(selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()), preview,
                   QStringLiteral("Não existem valores nos Quadros de Ativos Totais"));
}

} // namespace qor
