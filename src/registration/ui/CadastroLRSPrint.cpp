/*
 * Lists the LRS records of the selected company and month with check boxes and prints the report
 * of each checked one. TFormListaImpressao supplies the list widget and the mark-all button. This
 * class supplies the entries through Registros and prints one id at a time in ImprimeRegistro.
 */
#include "registration/ui/CadastroLRSPrint.h"

#include "framework/Selecao.h"
#include "registration/RptCadastroLRS.h"

namespace qor {

TFrmCadastroLRSPrint::TFrmCadastroLRSPrint(QWidget *parent)
    : TFormListaImpressao(QStringLiteral("Código da LRS:"), QStringLiteral("clbxCadastroLRS"), QStringLiteral("BtnTodos"),
                          QStringLiteral("Imprime os cadastros selecionados"), parent)
{
    setObjectName(QStringLiteral("FrmCadastroLRSPrint"));
    setWindowTitle(QStringLiteral("Cadastro de LRS"));
    setQuadroBase(427);
    resize(260, 260);
    // The base's widgets, under this form's own names.
    clbxCadastroLRS = lista;
    BtnTodos = btnMarca;
}

void TFrmCadastroLRSPrint::Executa()
{
    ExecutaSeHouver<TFrmCadastroLRSPrint>(QStringLiteral("Não existem Cadastro de LRS neste mês de referência"));
}

QList<QPair<int, QString>> TFrmCadastroLRSPrint::Registros() const
{
    // Id and label pairs for the selected company and month.
    return RiscosLRS(selecao().conexao(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
}

void TFrmCadastroLRSPrint::ImprimeRegistro(int infId)
{
    // One report per risk note, printed and freed before the next.
    TRptCadastroLRS rel(selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), infId, &selecao().conexao());
    // A record whose report has no data prints nothing.
    if (rel.temDados())
        rel.Print();
}

} // namespace qor
