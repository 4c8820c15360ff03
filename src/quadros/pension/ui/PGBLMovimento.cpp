/*
 * Runs quadro 45's three quadros (provisions, redemptions, contributions) as three tabs, one per
 * entry of kQuadros in tab order. Each tab holds a stacked widget whose page 0 is the grid and
 * page 1 an out-of-force notice. Only the grid of the current page (m_pagina) is loaded at a time,
 * keyed by company, month and the plan code chosen in cmbNumProc. Before another plan or page is
 * loaded the current grid is saved if it was loaded; a change of company or month refills the
 * plans from the company's PGBL plans and closes the window when there are none.
 */
#include "quadros/pension/ui/PGBLMovimento.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "quadros/pension/ui/Comum.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/pension/Planos.h"
#include "quadros/pension/QuadrosPlano.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// Index i of kQuadros, pagPGBL's tabs, livros and grades all describe the same page.
const int kQuadros[3] = {kQuadro45Provisoes, kQuadro45Resgates, kQuadro45Contribuicoes};

} // namespace

TfrmPGBLMovimento::TfrmPGBLMovimento(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmPGBLMovimento"));
    setWindowTitle(QStringLiteral("Quadro 45 -  Movimento de Planos/Fundos"));
    // Validar checks all three quadros, whichever page is shown.
    setValidaQuadros(QStringLiteral("52,53,54"));
    resize(420, 460);
    auto *raiz = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Período de Diferimento"), this);
    auto *gl = new QVBoxLayout(grupo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Processo:"), grupo));
    cmbNumProc = new QComboBox(grupo);
    cmbNumProc->setObjectName(QStringLiteral("cmbNumProc"));
    linha->addWidget(cmbNumProc, 1);
    gl->addLayout(linha);
    pagPGBL = new QTabWidget(grupo);
    pagPGBL->setObjectName(QStringLiteral("pagPGBL"));
    // Per page: tab object name, tab caption, stacked widget name, grid name.
    const char *abas[3][4] = {{"tsProvisoes", "Provisões", "bokProvisoes", "dbControle1"},
                              {"tsResgates", "Resgates", "bokResgates", "dbControle2"},
                              {"tsContrib", "Contribuições", "bokContrib", "dbControle3"}};
    for (int i = 0; i < 3; ++i) {
        auto *aba = new QWidget;
        aba->setObjectName(QLatin1String(abas[i][0]));
        auto *al = new QVBoxLayout(aba);
        auto *livro = new QStackedWidget(aba);
        livro->setObjectName(QLatin1String(abas[i][2]));
        auto *p = new PainelQuadroCampos(DescritorPGBLMov(kQuadros[i]), this, livro);
        p->grade()->setObjectName(QLatin1String(abas[i][3]));
        livro->addWidget(p);
        // Stacked page 1, shown by verificaVigencia when the page's quadro is out of force.
        auto *aviso = new QLabel(QStringLiteral("Este quadro se encontra fora do período de vigência"), livro);
        aviso->setAlignment(Qt::AlignCenter);
        livro->addWidget(aviso);
        al->addWidget(livro);
        pagPGBL->addTab(aba, QString::fromUtf8(abas[i][1]));
        livros << livro;
        grades << p;
    }
    gl->addWidget(pagPGBL, 1);
    raiz->addWidget(grupo, 1);
    auto *botoes = new LinhaBotoes(this);
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnApaga = botoes->apagar([this] { btnApagaClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);
    // activated fires only on a user choice, so the refill in DoChangeFilter does not reach
    // cmbNumProcClick.
    connect(cmbNumProc, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbNumProcClick(); }); });
    connect(pagPGBL, &QTabWidget::currentChanged, this, [this] { ExecutaProtegido([this] { pagPGBLChange(); }); });
}

TfrmPGBLMovimento *TfrmPGBLMovimento::Abre()
{
    // Checked before any window is created, so a company without PGBL plans gets only the warning.
    if (PlanosDoTipo(conexaoPrincipal(), selecao().EmpresaSelecionada(), {kTipoPGBL}).isEmpty()) {
        showWarning(QString::fromUtf8(kMsgSemPlanos));
        return nullptr;
    }
    return ShowOrCreateForm<TfrmPGBLMovimento>();
}

// m_pagina stays within 0..2 because pagPGBLChange bounds it.
int TfrmPGBLMovimento::quadroAtual() const { return kQuadros[m_pagina]; }

PainelQuadroCampos *TfrmPGBLMovimento::gradeAtual() const { return grades[m_pagina]; }

// Shows the grid and enables Validar when the page's quadro id is in the force list, otherwise the
// notice with Validar disabled; the result also goes into the load key.
bool TfrmPGBLMovimento::verificaVigencia()
{
    const bool vigente = selecao().ListaQuadrosVigentes().contains(QString::number(quadroAtual()));
    livros[m_pagina]->setCurrentIndex(vigente ? 0 : 1);
    btnValidar->setEnabled(vigente);
    return vigente;
}

void TfrmPGBLMovimento::carrega()
{
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    // Without a plan, code -1 is used.
    k.extras = {cmbNumProc->currentData().isValid() ? cmbNumProc->currentData() : QVariant(-1)};
    k.quadroVigente = verificaVigencia();
    gradeAtual()->carrega(conexaoPrincipal(), k);
}

void TfrmPGBLMovimento::GravaValores()
{
    // A grid never loaded has nothing to save, e.g. on the first DoChangeFilter.
    if (gradeAtual()->carregado())
        gradeAtual()->grava();
}

void TfrmPGBLMovimento::cmbNumProcClick()
{
    GravaValores();
    carrega();
}

void TfrmPGBLMovimento::pagPGBLChange()
{
    // The page left keeps its values under the plan they were typed for.
    GravaValores();
    // m_pagina changes only after the save, so the save above writes the page being left; qBound
    // turns the -1 QTabWidget reports with no tabs into 0.
    m_pagina = qBound(0, pagPGBL->currentIndex(), 2);
    carrega();
}

void TfrmPGBLMovimento::DoChangeFilter()
{
    try {
        GravaValores();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    const QList<PlanoResumo> planos = PlanosDoTipo(conexaoPrincipal(), selecao().EmpresaSelecionada(), {kTipoPGBL});
    {
        const QSignalBlocker b(cmbNumProc);
        cmbNumProc->clear();
        for (const PlanoResumo &p : planos)
            cmbNumProc->addItem(p.numProc, p.plnCodigo);
        cmbNumProc->setCurrentIndex(cmbNumProc->count() > 0 ? 0 : -1);
    }
    // Loads even when there are no plans, with plan code -1, before the warning and close.
    carrega();
    if (planos.isEmpty()) {
        showWarning(QString::fromUtf8(kMsgSemPlanos));
        // Queued so the close runs after this call has returned.
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
    }
}

// Clears only the grid of the page shown.
void TfrmPGBLMovimento::btnApagaClick() { gradeAtual()->limpa(); }

void TfrmPGBLMovimento::btnValidarClick()
{
    GravaValores();
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmPGBLMovimento::FormClose(CloseAction &action)
{
    Q_UNUSED(action);
    // The close box keeps what was typed, as Sair does.
    GravaValores();
}

} // namespace qor
