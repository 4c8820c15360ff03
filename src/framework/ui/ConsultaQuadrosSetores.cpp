/*
 * Builds a read-only register window that lists each quadro with its responsible sector and e-mail
 * from SqlQuadrosSetores. After the base window is created it hides the filter frame's insert,
 * edit, delete, view and speed buttons and opens the query. The query is closed whenever the
 * window closes.
 */
#include "framework/ui/ConsultaQuadrosSetores.h"

#include "framework/ui/ZORPADBGrid.h"
#include "framework/PickList.h"

#include <QPushButton>
#include <QToolButton>

namespace qor {

QString TFrmConsultaQuadrosSetores::SqlConsulta()
{
    return SqlQuadrosSetores();
}

TFrmConsultaQuadrosSetores::TFrmConsultaQuadrosSetores(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("FrmConsultaQuadrosSetores"));
    setWindowTitle(QStringLiteral("Quadros e Setores Responsáveis"));
    // CheckQuadroValid refuses the window while quadro 430 is not in force.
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
    // The base creation runs before the frame's buttons are hidden and the query is opened.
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
    // The query is closed only after the base FormClose returns; if that throws, the query stays
    // open.
    TfrmNovoModelCad::FormClose(action);
    sqlCadastro->close();
}

TFrmConsultaQuadrosSetores *MostraConsultaQuadrosSetores()
{
    return ShowOrCreateForm<TFrmConsultaQuadrosSetores>();
}

} // namespace qor
