/*
 * Lists the month's reinsurance contracts of one generation with check boxes and prints each
 * ticked contract as its own report. The constructor fixes the generation, object name and base
 * quadro (126 by line, 334 by group). Registros supplies the list's rows from ContratosDoMes, and
 * ImprimeRegistro builds and emits one TRptContratosResseguro per contract id. Both Executa go
 * through ExecutaSeHouver with the same message for a month without contracts.
 */
#include "quadros/reinsurance/ui/CadContratosRsgPrint.h"

#include "framework/Selecao.h"
#include "framework/ui/EmiteRelatorio.h"
#include "quadros/reinsurance/RptContratosResseguro.h"

namespace qor {

using resseguro::Geracao;

namespace {
const QString kSemContratos = QStringLiteral("Não existem Contratos de Resseguros neste mês de referência");
}

TfrmCadContratosRsgPrint::TfrmCadContratosRsgPrint(QWidget *parent)
    : TfrmCadContratosRsgPrint(Geracao::PorRamo, parent)
{
}

TfrmCadContratosRsgRPrint::TfrmCadContratosRsgRPrint(QWidget *parent)
    : TfrmCadContratosRsgPrint(Geracao::PorGrupo, parent)
{
}

TfrmCadContratosRsgPrint::TfrmCadContratosRsgPrint(Geracao geracao, QWidget *parent)
    : TFormListaImpressao(QStringLiteral("Código do contrato:"), QStringLiteral("clbxContratos"), QStringLiteral("btnMarca"),
                          QStringLiteral("Imprime os contratos selecionados"), parent)
    , m_geracao(geracao)
{
    const bool porRamo = geracao == Geracao::PorRamo;
    setObjectName(porRamo ? QStringLiteral("frmCadContratosRsgPrint") : QStringLiteral("frmCadContratosRsgRPrint"));
    setWindowTitle(QStringLiteral("Contratos de Resseguro"));
    // Base quadro 126 belongs to the by-line register and 334 to the by-group one.
    setQuadroBase(porRamo ? 126 : 334);
    // clbxContratos only points at the list widget the base class built, so both names reach the
    // same list.
    clbxContratos = lista;
}

void TfrmCadContratosRsgPrint::Executa() { ExecutaSeHouver<TfrmCadContratosRsgPrint>(kSemContratos); }

void TfrmCadContratosRsgRPrint::Executa() { ExecutaSeHouver<TfrmCadContratosRsgRPrint>(kSemContratos); }

QList<QPair<int, QString>> TfrmCadContratosRsgPrint::Registros() const
{
    // The rows are read again on every call from the current company, month and generation, so a
    // change of selection shows in the next call.
    return ContratosDoMes(*selecao().ConexaoPrincipal(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_geracao);
}

void TfrmCadContratosRsgPrint::ImprimeRegistro(int crsID)
{
    // Each contract is a print job of its own: a by-line contract goes
    // straight to the printer, a group contract to the preview first.
    TRptContratosResseguro rel(selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), crsID, selecao().ConexaoPrincipal(),
                               m_geracao);
    EmiteRelatorio(rel, rel.temDados(), m_geracao != Geracao::PorRamo);
}

} // namespace qor
