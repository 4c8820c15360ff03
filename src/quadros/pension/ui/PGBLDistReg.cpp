/*
 * Builds and drives the regional distribution window for one quadro id: 50A gets two grids
 * (premiums and claims) in a wider window, any other id a single grid. The state combo lists the
 * states of the selected month and the plan-type combo the types of that quadro and month. Before
 * another state or type is loaded, all grids are saved together, then reloaded under a key of
 * company, month, state text and type code. A change of company or month saves, refills both
 * combos and reloads.
 */
#include "quadros/pension/ui/PGBLDistReg.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "quadros/pension/ui/Comum.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/pension/QuadrosPlano.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

TfrmPGBLDistReg::TfrmPGBLDistReg(int quaID, QWidget *parent)
    : TFormQORMDI(parent)
    , m_quaID(quaID)
{
    // Only 50A is the VGBL variant with two grids side by side, hence 700 pixels wide against 460
    // for the single 14D grid.
    const bool vgbl = quaID == kQuadro50A;
    setWindowTitle(TituloPGBLUF(quaID));
    setQuadroBase(quaID);
    setValidaQuadros(QString::number(quaID));
    resize(vgbl ? 700 : 460, 400);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QFormLayout;
    cmbUF = new QComboBox(this);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    cmbTiposPlanos = new QComboBox(this);
    cmbTiposPlanos->setObjectName(QStringLiteral("cmbTiposPlanos"));
    topo->addRow(QStringLiteral("UF:"), cmbUF);
    topo->addRow(QStringLiteral("Plano:"), cmbTiposPlanos);
    raiz->addLayout(topo);
    auto *pagina = new QWidget(this);
    pagina->setObjectName(vgbl ? QStringLiteral("tabA") : QStringLiteral("tabB"));
    auto *gl = new QHBoxLayout(pagina);
    gl->setContentsMargins(0, 0, 0, 0);
    // Each call appends its panel to grades, so the call order fixes the order that the load and
    // save loops use: for 50A grouping 0 (premiums) becomes grades[0] and grouping 1 (claims)
    // grades[1]; 14D passes a null grouping and no title.
    auto caixa = [&](const QVariant &grupamento, const QString &titulo, const char *nome) {
        auto *g = new QGroupBox(titulo, pagina);
        auto *l = new QVBoxLayout(g);
        auto *p = new PainelQuadroCampos(DescritorPGBLUF(quaID, grupamento), this, g);
        p->grade()->setObjectName(QLatin1String(nome));
        l->addWidget(p);
        gl->addWidget(g);
        grades << p;
    };
    if (vgbl) {
        caixa(0, QStringLiteral("Prêmios "), "dbControle1");
        caixa(1, QStringLiteral("Sinistros"), "dbControle2");
    } else {
        caixa(QVariant(), QString(), "dbControle3");
    }
    raiz->addWidget(pagina, 1);
    auto *botoes = new LinhaBotoes(this);
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnApaga = botoes->apagar([this] { btnApagaClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);
    // activated is emitted only when the user picks an entry, so the programmatic refills below
    // never trigger a save and reload by themselves.
    connect(cmbUF, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbUFClick(); }); });
    connect(cmbTiposPlanos, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbTiposPlanosClick(); }); });
}

TfrmPGBLDistReg50A::TfrmPGBLDistReg50A(QWidget *parent)
    : TfrmPGBLDistReg(kQuadro50A, parent)
{
    setObjectName(QStringLiteral("frmPGBLDistReg50A"));
}

TfrmPGBLDistReg50B::TfrmPGBLDistReg50B(QWidget *parent)
    : TfrmPGBLDistReg(kQuadro14D, parent)
{
    setObjectName(QStringLiteral("frmPGBLDistReg50B"));
}

// The comparison is exact, so "a", "" or any other text opens the 14D window.
TfrmPGBLDistReg *TfrmPGBLDistReg::Abre(const QString &Letra)
{
    if (Letra == QLatin1String("A"))
        return ShowOrCreateForm<TfrmPGBLDistReg50A>();
    return ShowOrCreateForm<TfrmPGBLDistReg50B>();
}

void TfrmPGBLDistReg::preencheTipos()
{
    // Without the blocker the refill would emit index-change signals; the first type is selected,
    // or -1 when the month has none, leaving currentData invalid.
    const QSignalBlocker b(cmbTiposPlanos);
    cmbTiposPlanos->clear();
    for (const TipoPlanoNome &t : TiposDistReg(conexaoPrincipal(), m_quaID, selecao().MesReferenciaSelecionado()))
        cmbTiposPlanos->addItem(t.nome, t.tpCodigo);
    cmbTiposPlanos->setCurrentIndex(cmbTiposPlanos->count() > 0 ? 0 : -1);
}

void TfrmPGBLDistReg::CarregaValores()
{
    // Example: state "SP" with no type listed gives extras {"SP", -1}; the order state, then type,
    // is what the grids receive.
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    // No state or type shown: keys that match no row, so nothing is loaded
    // for a state or type that is not on screen.
    k.extras = {cmbUF->currentIndex() >= 0 ? QVariant(cmbUF->currentText()) : QVariant(QString()),
                cmbTiposPlanos->currentData().isValid() ? cmbTiposPlanos->currentData() : QVariant(-1)};
    // Whether the quadro id, as text, is among the quadros in force for the selection.
    k.quadroVigente = selecao().ListaQuadrosVigentes().contains(QString::number(m_quaID));
    for (PainelQuadroCampos *p : grades)
        p->carrega(conexaoPrincipal(), k);
}

void TfrmPGBLDistReg::GravaValores() { PainelQuadroCampos::gravaJuntos(grades); }

void TfrmPGBLDistReg::cmbUFClick()
{
    // Saving comes first so the typed values stay with the state and type they were loaded for;
    // the type list is then refilled and reset to its first entry before the reload.
    GravaValores();
    preencheTipos();
    CarregaValores();
}

void TfrmPGBLDistReg::cmbTiposPlanosClick()
{
    GravaValores();
    CarregaValores();
}

void TfrmPGBLDistReg::DoChangeFilter()
{
    // The close is queued so it runs after this call has returned, not while the window is still
    // handling the change.
    if (m_quaID == kQuadro50A && !(selecao().OperacoesEmpresa() & opVidaIndividual)) {
        showWarning(QStringLiteral("Este formulário está vigente somente para Seguradoras que operam com Vida."));
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    // What was typed belongs to the company, month, state and type loaded.
    try {
        // A failed save is reported but does not stop the combos being refilled and reloaded for
        // the new selection.
        GravaValores();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    {
        const QSignalBlocker b(cmbUF);
        cmbUF->clear();
        cmbUF->addItems(UFsDoMes(conexaoPrincipal(), selecao().MesReferenciaSelecionado()));
        cmbUF->setCurrentIndex(cmbUF->count() > 0 ? 0 : -1);
    }
    preencheTipos();
    CarregaValores();
}

void TfrmPGBLDistReg::btnApagaClick()
{
    // Clears every grid of the window, both of 50A's grids at once.
    for (PainelQuadroCampos *p : grades)
        p->limpa();
}

void TfrmPGBLDistReg::btnValidarClick()
{
    // Saving first lets the validation see what is on screen.
    GravaValores();
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmPGBLDistReg::FormClose(CloseAction &action)
{
    // The close is never vetoed here.
    Q_UNUSED(action);
    // The close box keeps what was typed, as Sair does.
    GravaValores();
}

} // namespace qor
