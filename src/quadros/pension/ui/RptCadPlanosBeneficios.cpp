/*
 * Builds the benefit plans register report for the selected company, month and blocked-pension
 * flag. It tells EmiteRelatorio whether the report holds any information and passes preview on.
 */
#include "quadros/pension/RptCadPlanosBeneficios.h"

#include "framework/Selecao.h"
#include "framework/ui/EmiteRelatorio.h"

namespace qor {

void TRptCadPlanosBeneficios::Imprime(int tipo, bool preview)
{
    TRptCadPlanosBeneficios rel(tipo, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                                selecao().PrevidenciaBloqueada(), &selecao().conexao());
    EmiteRelatorio(rel, !rel.semInformacoes(), preview);
}

} // namespace qor
