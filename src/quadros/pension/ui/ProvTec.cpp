/*
 * Opens the quadro 16 windows, one per plan situation, but only after checking that a database is
 * open and that the selected month is a reference month. Each window is a field-row grid whose
 * extra key is its situation letter. The new-plans opener also sets the caption on every call.
 */
#include "quadros/pension/ui/ProvTec.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "quadros/pension/QuadrosPlano.h"

#include <QLabel>

namespace qor {

using namespace previdencia;

namespace {

// Guards both openers. It throws EQorError before any window is shown or created: first when there
// is no main connection, then when the selected month is not a reference month.
void confereMes()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    if (!HaMesReferencia(*c, selecao().MesReferenciaSelecionado()))
        throw EQorError(QString::fromUtf8(kMsgSemItensProvTec));
}

} // namespace

TfrmProvTec::TfrmProvTec(const QString &situacao, QWidget *parent)
    : TfrmQuadroCampos(DescritorProvTec(), TituloProvTec(situacao, false), parent)
    , m_situacao(situacao)
{
    // The object name follows the situation, so the new-plans window and the blocked-plans window
    // carry distinct names.
    setObjectName(situacao == QLatin1String("B") ? QStringLiteral("frmProvTecBloq") : QStringLiteral("frmProvTecNovo"));
    setQuadroBase(kQuadro16);
    setValidaQuadros(QString::number(kQuadro16));
    painel()->grade()->setObjectName(QStringLiteral("dbControle"));
    btnValidar->setObjectName(QStringLiteral("btnValida"));
    btnValidar->setToolTip(QStringLiteral("Valida este quadro"));
}

void TfrmProvTec::defineTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
    pnlNomePagina->setText(QLatin1Char(' ') + titulo);
}

TfrmProvTec *TfrmProvTec::Abre(bool PlanosNovos)
{
    // The check comes before ShowOrCreateForm, so a month that fails leaves no window opened.
    confereMes();
    TfrmProvTec *f = ShowOrCreateForm<TfrmProvTecNovo>();
    // The constructor always builds its title with false, so the title is set here from this
    // call's PlanosNovos. When no window comes back, no title is set.
    if (f)
        f->defineTitulo(TituloProvTec(QStringLiteral("N"), PlanosNovos));
    return f;
}

TfrmProvTec *TfrmProvTec::AbreBloqueados()
{
    confereMes();
    return ShowOrCreateForm<TfrmProvTecBloq>();
}

} // namespace qor
