/*
 * Builds the quadro 75E window on the shared field-row engine, and opens it only after checking
 * that a database is open and that the company has FIE funds in the month.
 */
#include "quadros/pension/ui/PrazosConsolidadosFIES.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "quadros/pension/QuadrosPlano.h"

#include <QPushButton>

namespace qor {

using namespace previdencia;

TfrmPrazosConsolidadosFIES::TfrmPrazosConsolidadosFIES(QWidget *parent)
    : TfrmQuadroCampos(DescritorPrazosFIES(), QStringLiteral("Quadro 75E - Prazos Consolidados dos FIE's"), parent)
{
    setObjectName(QStringLiteral("frmPrazosConsolidadosFIES"));
    setQuadroBase(kQuadro75E);
    setValidaQuadros(QString::number(kQuadro75E));
    painel()->grade()->setObjectName(QStringLiteral("dbControle"));
    btnValidar->setToolTip(QStringLiteral("Valida este quadro"));
}

TfrmPrazosConsolidadosFIES *TfrmPrazosConsolidadosFIES::Abre()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    // Both checks throw EQorError, so the caller gets an error instead of a window.
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    if (!HaFundosFIE(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()))
        throw EQorError(QString::fromUtf8(kMsgSemFundosFIE));
    return ShowOrCreateForm<TfrmPrazosConsolidadosFIES>();
}

} // namespace qor
