/*
 * Builds the quadro 16A window on the field-row engine. Opening is guarded, so the window is never
 * shown for a reference month without the 16A setup.
 */
#include "quadros/assets/ui/ProvTecEstr.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "quadros/assets/ProvTecEstr.h"

#include <QLabel>
#include <QPushButton>

namespace qor {

using namespace ativos;

namespace {
const QString kTitulo = QStringLiteral("Quadro 16A - Necessidade de Cobertura das Provisões Técnicas (Moeda Estrangeira)");
}

TfrmProvTecEstr::TfrmProvTecEstr(QWidget *parent)
    : TfrmQuadroCampos(DescritorQ16A(), kTitulo, parent)
{
    setObjectName(QStringLiteral("frmProvTecEstr"));
    setQuadroBase(kQuadro16A);
    setValidaQuadros(QString::number(kQuadro16A));
    painel()->grade()->setObjectName(QStringLiteral("dbControle"));
    btnValidar->setToolTip(QStringLiteral("Valida este quadro"));
}

TfrmProvTecEstr *TfrmProvTecEstr::Abre()
{
    // The check runs before ShowOrCreateForm. An unconfigured month raises EQorError and never
    // reaches window creation.
    if (!HaMesProvTecEstr(*selecao().ConexaoPrincipal(), selecao().MesReferenciaSelecionado()))
        throw EQorError(MensagemSemMesProvTecEstr());
    return ShowOrCreateForm<TfrmProvTecEstr>();
}

} // namespace qor
