#include "quadros/pension/RptCadPlanosBeneficios.h"

#include "framework/Selecao.h"

namespace qor {

void TRptCadPlanosBeneficios::Imprime(int tipo, bool preview)
{
    TRptCadPlanosBeneficios rel(tipo, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                                selecao().PrevidenciaBloqueada(), &selecao().conexao());
    if (rel.semInformacoes())
        return;
    if (preview)
        rel.Preview();
    else
        rel.Print();
}

} // namespace qor
