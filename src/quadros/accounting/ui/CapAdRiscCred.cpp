/*
 * Three credit-risk capital windows built on the quadro field-grid engine. The reinsurer window
 * keys its grid by two combos: their current data become the extra key values, and each user
 * choice saves the grid under the old key, then refills and reloads. The cred1 window is a single
 * instance that switches quadro on each Abre, saving before it swaps descriptor, title and
 * validation list. The constructors take only a parent, so file-scope globals carry the opener's
 * argument into them and must be set before ShowOrCreateForm runs.
 */
#include "quadros/accounting/ui/CapAdRiscCred.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QWidget>

namespace qor {

using namespace contabil;

namespace {

// The opener hands the quadro or type to the window it creates.
int g_quadroCred1 = 355;
// -1 means no opening is under way; the constructor then builds quadro 84, because quadroDoTipo
// maps every value except 3 to kQuadro84.
int g_tipoRess = -1;

// Example: tipo 3 gives kQuadro89; tipo 2, -1 or any other value gives kQuadro84.
int quadroDoTipo(int tipo) { return tipo == 3 ? kQuadro89 : kQuadro84; }

} // namespace

// ===========================================================================
TFrmCapAdiRiscCredcred1R::TFrmCapAdiRiscCredcred1R(QWidget *parent)
    : TfrmQuadroCampos(DescritorCACred1Ress(quadroDoTipo(g_tipoRess)), TituloCapitalRisco(quadroDoTipo(g_tipoRess)),
                       parent)
    , m_tipo(g_tipoRess == 3 ? 3 : 2)
{
    setObjectName(QStringLiteral("FrmCapAdiRiscCredcred1R"));
    // m_tipo is already folded to 2 or 3 in the initializer, so the quadro base matches the
    // descriptor handed to the base class.
    setQuadroBase(quadroDoTipo(m_tipo));
    setValidaQuadros(QString::number(QuadroBase()));
    auto *topo = new QWidget(this);
    auto *f = new QFormLayout(topo);
    f->setContentsMargins(0, 4, 0, 4);
    cmbTipoRess = new QComboBox(topo);
    cmbTipoRess->setObjectName(QStringLiteral("cmbTipoRess"));
    cmbRess = new QComboBox(topo);
    cmbRess->setObjectName(QStringLiteral("cmbRess"));
    f->addRow(QStringLiteral("Tipo Ressegurador/SSPE"), cmbTipoRess);
    f->addRow(QStringLiteral("Nome Ressegurador/SSPE"), cmbRess);
    // The combos sit above the grid; extrasAtuais turns their current data into the grid's key.
    insereAcimaDaGrade(topo);
    btnValidar->setObjectName(QStringLiteral("btnValidarSeg"));
    painel()->grade()->setObjectName(QStringLiteral("grpPremio"));
    // QComboBox::activated fires only on a user choice, so the refills in DoChangeFilter select
    // items without saving or reloading.
    connect(cmbTipoRess, &QComboBox::activated, this, [this] { cmbTipoRessClick(); });
    connect(cmbRess, &QComboBox::activated, this, [this] { cmbRessClick(); });
}

TFrmCapAdiRiscCredcred1R *TFrmCapAdiRiscCredcred1R::Abre(int tipo)
{
    // Set before ShowOrCreateForm so a newly built window reads it in its constructor, and reset
    // to -1 afterwards so any later construction gets the default.
    g_tipoRess = tipo;
    TFrmCapAdiRiscCredcred1R *f = ShowOrCreateForm<TFrmCapAdiRiscCredcred1R>();
    // An existing window is not rebuilt, so its type is set here; FormShow derives the quadro base
    // from it.
    if (f)
        f->m_tipo = tipo == 3 ? 3 : 2;
    g_tipoRess = -1;
    return f;
}

void TFrmCapAdiRiscCredcred1R::FormShow()
{
    // Recomputed from m_tipo, which Abre may have changed on a window that was already open.
    setQuadroBase(quadroDoTipo(m_tipo));
    setValidaQuadros(QString::number(QuadroBase()));
}

QVariantList TFrmCapAdiRiscCredcred1R::extrasAtuais() const
{
    // Invalid data (empty combo or nothing chosen) becomes -1, so the key always has two entries;
    // with no types loaded it is {-1, -1}.
    return {cmbTipoRess->currentData().isValid() ? cmbTipoRess->currentData() : QVariant(-1),
            cmbRess->currentData().isValid() ? cmbRess->currentData() : QVariant(-1)};
}

void TFrmCapAdiRiscCredcred1R::preencheResseguradores()
{
    const QVariant tipo = cmbTipoRess->currentData();
    cmbRess->clear();
    // No type chosen: the reinsurer list stays empty.
    if (!tipo.isValid())
        return;
    // The prefix stored at UserRole + 1 by DoChangeFilter narrows the reinsurers to the chosen
    // type.
    const QString prefixo = cmbTipoRess->currentData(Qt::UserRole + 1).toString();
    for (const Opcao &o : ResseguradoresDoTipo(selecao().conexao(), tipo.toInt(), prefixo, selecao().MesReferenciaSelecionado()))
        cmbRess->addItem(o.texto, o.chave);
    // For type key 0 the list is filled but the combo is disabled, and DefineCorControle is given
    // the same flag.
    const bool fixo = tipo.toInt() == 0;
    cmbRess->setEnabled(!fixo);
    DefineCorControle(cmbRess, !fixo);
}

void TFrmCapAdiRiscCredcred1R::cmbTipoRessClick()
{
    // Values typed for the previous type and reinsurer are theirs.
    Grava();
    // Order matters: save under the old key, refill the reinsurers (which changes extrasAtuais),
    // then reload under the new key. Refilling first would write the old values under the new key.
    preencheResseguradores();
    recarrega();
}

void TFrmCapAdiRiscCredcred1R::cmbRessClick()
{
    Grava();
    recarrega();
}

void TFrmCapAdiRiscCredcred1R::DoChangeFilter()
{
    // Libera restores the cursor on every exit, including an exception from the refill or reload
    // below.
    SetWaitCursor(true);
    struct Libera {
        TFrmCapAdiRiscCredcred1R *f;
        ~Libera() { f->SetWaitCursor(false); }
    } libera{this};
    // A failed save is shown but does not stop the refresh for the new company or month.
    try {
        Grava();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    cmbTipoRess->clear();
    for (const Opcao &o : TiposCapital(selecao().conexao())) {
        cmbTipoRess->addItem(o.texto, o.chave);
        cmbTipoRess->setItemData(cmbTipoRess->count() - 1, o.prefixo, Qt::UserRole + 1);
    }
    // The first type is selected, and preencheResseguradores then fills its reinsurers.
    cmbTipoRess->setCurrentIndex(cmbTipoRess->count() > 0 ? 0 : -1);
    preencheResseguradores();
    // The title is recomputed from m_tipo so a window switched by Abre shows its quadro.
    const QString titulo = TituloCapitalRisco(quadroDoTipo(m_tipo));
    setWindowTitle(titulo);
    pnlNomePagina->setText(QLatin1Char(' ') + titulo);
    recarrega();
}

// ===========================================================================
TfrmCapAdRiscCred1::TfrmCapAdRiscCred1(QWidget *parent)
    : TfrmQuadroCampos(DescritorCACred1(g_quadroCred1), TituloCapitalRisco(g_quadroCred1), parent)
{
    setObjectName(QStringLiteral("frmCapAdRiscCred1"));
    // g_quadroCred1 keeps the quaID of the last Abre and starts at 355, so a construction outside
    // Abre gets the last quadro opened.
    setQuadroBase(g_quadroCred1);
    setValidaQuadros(QString::number(g_quadroCred1));
    painel()->grade()->setObjectName(QStringLiteral("dbControle"));
    btnValidar->setToolTip(QStringLiteral("Valida este quadro"));
}

TfrmCapAdRiscCred1 *TfrmCapAdRiscCred1::Abre(int quaID)
{
    // Checked before anything is shown or saved: a month without items throws EQorError and no
    // window opens.
    if (!HaItensCapitalAdicional(selecao().conexao(), selecao().MesReferenciaSelecionado()))
        throw EQorError(QString::fromUtf8(kMsgSemItensCapital));
    // Set before ShowOrCreateForm so a new window is constructed with this quadro and skips the
    // switch below.
    g_quadroCred1 = quaID;
    TfrmCapAdRiscCred1 *f = ShowOrCreateForm<TfrmCapAdRiscCred1>();
    // An existing window may still hold another quadro; only then is it switched.
    if (f && f->QuadroBase() != quaID) {
        // One window serves the four quadros: what was typed belongs to the
        // quadro it was typed in.
        f->Grava();
        f->setQuadroBase(quaID);
        f->setValidaQuadros(QString::number(quaID));
        f->painel()->defineDescritor(DescritorCACred1(quaID));
        f->setWindowTitle(TituloCapitalRisco(quaID));
        f->pnlNomePagina->setText(QLatin1Char(' ') + TituloCapitalRisco(quaID));
        f->recarrega();
    }
    return f;
}

// ===========================================================================
TfrmCapAdRiscCredCred2::TfrmCapAdRiscCredCred2(QWidget *parent)
    : TfrmQuadroCampos(DescritorCACred2(), TituloCapitalRisco(kQuadro90), parent)
{
    setObjectName(QStringLiteral("frmNovoValoresCACred2"));
    setQuadroBase(kQuadro90);
    setValidaQuadros(QString::number(kQuadro90));
    painel()->grade()->setObjectName(QStringLiteral("dbControle"));
    btnValidar->setToolTip(QStringLiteral("Valida este quadro"));
}

// Creates or shows the TfrmNovoValoresCACred2 subclass; the pointer is returned as its base class.
TfrmCapAdRiscCredCred2 *TfrmCapAdRiscCredCred2::Abre() { return ShowOrCreateForm<TfrmNovoValoresCACred2>(); }

} // namespace qor
