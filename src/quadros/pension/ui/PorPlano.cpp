/*
 * Builds and runs the per-plan windows. A static opener resolves the quadro for a movement, type
 * and situation and passes it to the new window through a file-level request that lives only while
 * the window is created; it then reapplies the quadro to a window that already existed. Each
 * window shows a plan box above one or two field-row grids. The grids are loaded for the selected
 * company and month and the chosen plan, and saved together before a plan change, on a change of
 * filter, on validation and on closing.
 */
#include "quadros/pension/ui/PorPlano.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "quadros/pension/ui/Comum.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// The opener hands the request to the window it creates.
std::optional<QuadroPorPlano> g_pedido;

} // namespace

// The constructor takes the pending request only when it is for this movement. Otherwise m_quadro
// keeps its default until Abre calls aplica.
TfrmPorPlano::TfrmPorPlano(MovimentoPlano movimento, QWidget *parent)
    : TFormQORMDI(parent)
    , m_movimento(movimento)
{
    if (g_pedido && g_pedido->movimento == movimento)
        m_quadro = *g_pedido;
    // Provisions show only the values grid, hence the narrower window.
    resize(movimento == MovimentoPlano::Provisoes ? 460 : 700, 400);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("PlnCodigo:"), this));
    cmbPlano = new QComboBox(this);
    cmbPlano->setObjectName(QStringLiteral("cmbPlano"));
    cmbPlano->setMinimumWidth(120);
    topo->addWidget(cmbPlano);
    topo->addStretch();
    raiz->addLayout(topo);
    bokNatureza = new QStackedWidget(this);
    bokNatureza->setObjectName(QStringLiteral("bokNatureza"));
    auto *sem = new QLabel(QStringLiteral("Não há Planos Cadastrados"), bokNatureza);
    sem->setObjectName(QStringLiteral("tabPrevSemPlano"));
    sem->setAlignment(Qt::AlignCenter);
    bokNatureza->addWidget(sem);
    auto *pagina = new QWidget(bokNatureza);
    pagina->setObjectName(QStringLiteral("tabPrevidencia"));
    auto *pl = new QVBoxLayout(pagina);
    auto *gl = new QHBoxLayout;
    // Builds one titled grid for a grouping (0 for values, 1 for quantities) and appends it to
    // grades, so grades always holds values first and quantities second.
    auto grade = [&](const QVariant &grupamento, const char *nome, const QString &titulo) {
        auto *g = new QGroupBox(titulo, pagina);
        auto *l = new QVBoxLayout(g);
        auto *p = new PainelQuadroCampos(DescritorPorPlano(movimento, m_quadro.quaID, grupamento), this, g);
        p->grade()->setObjectName(QLatin1String(nome));
        // btnDesfaz does not exist yet when the grids are built, and it stays null for provisions,
        // so the check runs at each edit instead of once here.
        p->aoAlterar = [this] {
            if (btnDesfaz)
                btnDesfaz->setEnabled(true);
        };
        l->addWidget(p);
        gl->addWidget(g);
        grades << p;
    };
    grade(0, "grpPrevValor", QStringLiteral("Valores"));
    if (movimento != MovimentoPlano::Provisoes)
        grade(1, "grpPrevQtd", QStringLiteral("Quantidades"));
    pl->addLayout(gl, 1);
    auto *botoes = new LinhaBotoes(pagina);
    btnApagaPrevid = botoes->apagar([this] { btnApagaPrevidClick(); }, QStringLiteral("btnApagaPrevid"));
    if (movimento != MovimentoPlano::Provisoes)
        btnDesfaz = botoes->desfazer([this] { btnDesfazClick(); });
    btnValidarPrev = botoes->validar([this] { btnValidarPrevClick(); }, QStringLiteral("btnValidarPrev"));
    btnSair = botoes->sair([this] { Close(); });
    pl->addLayout(botoes);
    bokNatureza->addWidget(pagina);
    raiz->addWidget(bokNatureza, 1);
    connect(cmbPlano, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbPlanoClick(); }); });
    // Applies the title, base quadro and validation list of the request taken above, or of the
    // default quadro when there was none.
    aplica(m_quadro);
}

void TfrmPorPlano::aplica(const QuadroPorPlano &q)
{
    m_quadro = q;
    setWindowTitle(q.titulo);
    setQuadroBase(q.quaID);
    setValidaQuadros(QString::number(q.quaID));
}

TfrmPorPlano *TfrmPorPlano::Abre(MovimentoPlano movimento, int TipoPlano, const QString &Situacao, bool PlanosNovos)
{
    const std::optional<QuadroPorPlano> q = QuadroDoPlano(movimento, TipoPlano, Situacao, PlanosNovos);
    // No quadro serves this type and situation, so nothing opens and the caller gets null.
    if (!q)
        return nullptr;
    // The request is set only for the length of this call. Volta's destructor clears it on every
    // return path, including an exception from ShowOrCreateForm, so no later constructor sees it.
    g_pedido = q;
    struct Volta {
        ~Volta() { g_pedido.reset(); }
    } volta;
    TfrmPorPlano *f = nullptr;
    // The suffix picks the family subclass so that each family gets a window of its own. A suffix
    // that none of the five names leaves f null.
    switch (movimento) {
    case MovimentoPlano::Contribuicoes:
        if (q->sufixo == QLatin1String("PN"))
            f = ShowOrCreateForm<TfrmContribuicoesSuperPN>();
        if (q->sufixo == QLatin1String("PB"))
            f = ShowOrCreateForm<TfrmContribuicoesSuperPB>();
        if (q->sufixo == QLatin1String("VI"))
            f = ShowOrCreateForm<TfrmContribuicoesSuperVI>();
        if (q->sufixo == QLatin1String("PGBL"))
            f = ShowOrCreateForm<TfrmContribuicoesSuperPGBL>();
        if (q->sufixo == QLatin1String("VGBL"))
            f = ShowOrCreateForm<TfrmContribuicoesSuperVGBL>();
        break;
    case MovimentoPlano::Beneficios:
        if (q->sufixo == QLatin1String("PN"))
            f = ShowOrCreateForm<TfrmBeneficiosPagosSuperPN>();
        if (q->sufixo == QLatin1String("PB"))
            f = ShowOrCreateForm<TfrmBeneficiosPagosSuperPB>();
        if (q->sufixo == QLatin1String("VI"))
            f = ShowOrCreateForm<TfrmBeneficiosPagosSuperVI>();
        if (q->sufixo == QLatin1String("PGBL"))
            f = ShowOrCreateForm<TfrmBeneficiosPagosSuperPGBL>();
        if (q->sufixo == QLatin1String("VGBL"))
            f = ShowOrCreateForm<TfrmBeneficiosPagosSuperVGBL>();
        break;
    case MovimentoPlano::Resgates:
        if (q->sufixo == QLatin1String("PN"))
            f = ShowOrCreateForm<TfrmResgatesPagosSuperPN>();
        if (q->sufixo == QLatin1String("PB"))
            f = ShowOrCreateForm<TfrmResgatesPagosSuperPB>();
        if (q->sufixo == QLatin1String("VI"))
            f = ShowOrCreateForm<TfrmResgatesPagosSuperVI>();
        if (q->sufixo == QLatin1String("PGBL"))
            f = ShowOrCreateForm<TfrmResgatesPagosSuperPGBL>();
        if (q->sufixo == QLatin1String("VGBL"))
            f = ShowOrCreateForm<TfrmResgatesPagosSuperVGBL>();
        break;
    case MovimentoPlano::Provisoes:
        if (q->sufixo == QLatin1String("PN"))
            f = ShowOrCreateForm<TfrmProvisoesMatPN>();
        if (q->sufixo == QLatin1String("PB"))
            f = ShowOrCreateForm<TfrmProvisoesMatPB>();
        if (q->sufixo == QLatin1String("VI"))
            f = ShowOrCreateForm<TfrmProvisoesMatVI>();
        if (q->sufixo == QLatin1String("PGBL"))
            f = ShowOrCreateForm<TfrmProvisoesMatPGBL>();
        if (q->sufixo == QLatin1String("VGBL"))
            f = ShowOrCreateForm<TfrmProvisoesMatVGBL>();
        break;
    }
    // A window that already existed did not run its constructor with this request, so the quadro
    // is applied to it here.
    if (f)
        f->aplica(*q);
    return f;
}

void TfrmPorPlano::CarregaGrades()
{
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    // With no plan in the box, the key carries -1 instead of an invalid value.
    k.extras = {cmbPlano->currentData().isValid() ? cmbPlano->currentData() : QVariant(-1)};
    // The grids are told whether this quadro is among those in force for the selection.
    k.quadroVigente = selecao().ListaQuadrosVigentes().contains(QString::number(m_quadro.quaID));
    for (PainelQuadroCampos *p : grades)
        p->carrega(conexaoPrincipal(), k);
    // Right after a load there is nothing to undo.
    if (btnDesfaz)
        btnDesfaz->setEnabled(false);
}

void TfrmPorPlano::GravaGrades() { PainelQuadroCampos::gravaJuntos(grades); }

void TfrmPorPlano::cmbPlanoClick()
{
    // Saves under the plan the grids were loaded for, then loads the new one. Loading first would
    // replace what was typed before it was stored.
    GravaGrades();
    CarregaGrades();
}

void TfrmPorPlano::DoChangeFilter()
{
    // What was typed belongs to the company, month and plan it was loaded for.
    try {
        GravaGrades();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // Only companies that operate individual life keep a VGBL window. The close is queued so that
    // it runs after this handler returns.
    if (m_quadro.tipo == kTipoVGBL && !(selecao().OperacoesEmpresa() & opVidaIndividual)) {
        showWarning(QStringLiteral("Este formulário está vigente somente para Seguradoras que operam com Vida."));
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    // The plan box keeps its plan when the company still has it, otherwise
    // the first plan: never a code the company does not have.
    const QVariant antes = cmbPlano->currentData();
    {
        // Signals are blocked while the box is cleared and refilled, so the intermediate
        // selections trigger nothing.
        const QSignalBlocker b(cmbPlano);
        cmbPlano->clear();
        for (int codigo : CodigosPlanos(conexaoPrincipal(), selecao().EmpresaSelecionada(), m_quadro.tipo, m_quadro.situacao))
            cmbPlano->addItem(QString::number(codigo), codigo);
        // Example: with plan 12 shown and the company holding 10, 12 and 15, plan 12 stays. If the
        // company holds only 10 and 15, plan 10 is chosen. If it holds none, the index is -1.
        const int i = antes.isValid() ? cmbPlano->findData(antes) : -1;
        cmbPlano->setCurrentIndex(i >= 0 ? i : (cmbPlano->count() > 0 ? 0 : -1));
    }
    // Page 1 holds the grids; page 0 holds the notice shown when the company has no plan.
    bokNatureza->setCurrentIndex(cmbPlano->count() > 0 ? 1 : 0);
    CarregaGrades();
}

void TfrmPorPlano::btnApagaPrevidClick()
{
    for (PainelQuadroCampos *p : grades)
        p->limpa();
}

// Undo reloads the grids from what is stored, dropping the edits made since the last load.
void TfrmPorPlano::btnDesfazClick() { CarregaGrades(); }

void TfrmPorPlano::btnValidarPrevClick()
{
    // Saves first so that validation runs on what was typed.
    GravaGrades();
    if (btnDesfaz)
        btnDesfaz->setEnabled(false);
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmPorPlano::FormClose(CloseAction &action)
{
    // The grids are saved whatever the close action is.
    Q_UNUSED(action);
    GravaGrades();
}

} // namespace qor
