#include "framework/ui/ConsultaQuadrosSetores.h"

#include "components/ui/ZORPADBGrid.h"

#include <QPushButton>
#include <QToolButton>

namespace qor {

QString TFrmConsultaQuadrosSetores::SqlConsulta()
{
    return QStringLiteral(
        "SELECT (IIf(isnull(q.quanum)=True,'',q.quanum)) & (IIf(isnull(q.quanum)=True,q.QUANOME,' - ' & q.QUANOME)) & "
        "(IIf(isnull(q.quasubnome)=True,'',' - ' & q.QUASUBNOME)) AS QUANOME, l.lotacao, l.email "
        "FROM QUADROS AS q, QuadroSetores AS s, ses_lotacao AS l "
        "WHERE q.quaid = s.quaid and s.ses_lotacao_id = l.setoresid and s.Visivelsite = true order by QUAnum");
}

TFrmConsultaQuadrosSetores::TFrmConsultaQuadrosSetores(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("FrmConsultaQuadrosSetores"));
    setWindowTitle(QStringLiteral("Quadros e Setores Responsáveis"));
    setQuadroBase(430);
    resize(1029, 326);
    sqlCadastro->setSql(SqlConsulta());
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("QUANOME"), QStringLiteral("Quadro"), 496);
    g->addColumn(QStringLiteral("lotacao"), QStringLiteral("Setor"), 187);
    g->addColumn(QStringLiteral("email"), QStringLiteral("E-mail"));
    // The list is only looked at: a double click does nothing.
    fraFiltroCadastro->onVisualiza = [] {};
}

void TFrmConsultaQuadrosSetores::FormQORMDICreate()
{
    TfrmNovoModelCad::FormQORMDICreate();
    fraFiltroCadastro->SpeedButton1->hide();
    fraFiltroCadastro->btnInsere->hide();
    fraFiltroCadastro->btnDeleta->hide();
    fraFiltroCadastro->btnEdita->hide();
    fraFiltroCadastro->btnVisualiza->hide();
    sqlCadastro->open();
}

void TFrmConsultaQuadrosSetores::FormClose(CloseAction &action)
{
    TfrmNovoModelCad::FormClose(action);
    sqlCadastro->close();
}

TFrmConsultaQuadrosSetores *MostraConsultaQuadrosSetores()
{
    return ShowOrCreateForm<TFrmConsultaQuadrosSetores>();
}

} // namespace qor
