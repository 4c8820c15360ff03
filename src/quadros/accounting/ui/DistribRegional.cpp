/*
 * Regional distribution windows, one subclass per market. Abre sets the market global, and
 * ShowOrCreateForm builds the subclass, whose constructor picks the market's data and lays out two
 * grids. DoChangeFilter refills the state, group and line combos and recomputes m_quadro.
 * CarregaValores then loads both grids under a key of company, month, state and, for markets by
 * line, line and group. Each combo change, Validar and close runs GravaValores before anything
 * reloads, so typed values reach the key they were loaded under. m_quadro 0 marks the no-lines
 * page: nothing loads and no validation runs.
 */
#include "quadros/accounting/ui/DistribRegional.h"
#include "framework/ui/GlobalUi.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/QorContext.h"
#include "quadros/accounting/Mapas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor {

using namespace contabil;

namespace {

// The opener hands the market to the window it creates.
int g_mercadoDistrib = -1;

} // namespace

// g_mercadoDistrib is set only during Abre; a market DistribDoMercado does not know falls back to
// 2. m_dados is initialized after m_mercado because the header declares them in that order.
TfrmDistribRegional::TfrmDistribRegional(QWidget *parent)
    : TFormQORMDI(parent)
    , m_mercado(DistribDoMercado(g_mercadoDistrib) ? g_mercadoDistrib : 2)
    , m_dados(DistribDoMercado(m_mercado))
{
    setObjectName(QStringLiteral("frmDistribRegional"));
    setWindowTitle(dados().tituloAbrindo);
    setQuadroBase(dados().quaID);
    setValidaQuadros(QString::number(dados().quaID));
    m_quadro = dados().quaID;
    // The insurer window is taller to make room for the group and line combos.
    resize(760, m_mercado == 2 ? 520 : 300);

    auto *raiz = new QVBoxLayout(this);
    auto *estado = new QGroupBox(QStringLiteral("Estado:                  "), this);
    auto *el = new QFormLayout(estado);
    cmbUF = new QComboBox(estado);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    el->addRow(cmbUF);
    // Only markets by line create the group and line combos; elsewhere the pointers stay null, and
    // later code checks dados().porRamo or the pointer before using them.
    if (dados().porRamo) {
        cmbGRupoRAmo = new QComboBox(estado);
        cmbGRupoRAmo->setObjectName(QStringLiteral("cmbGRupoRAmo"));
        cmbRamosSuper = new QComboBox(estado);
        cmbRamosSuper->setObjectName(QStringLiteral("cmbRamosSuper"));
        el->addRow(QStringLiteral("Grupo de Ramos"), cmbGRupoRAmo);
        el->addRow(QStringLiteral("Ramo de seguro"), cmbRamosSuper);
    }
    raiz->addWidget(estado);

    bokNatureza = new QStackedWidget(this);
    bokNatureza->setObjectName(QStringLiteral("bokNatureza"));
    auto *pagina = new QWidget(bokNatureza);
    pagina->setObjectName(m_mercado == 2 ? QStringLiteral("tabSeguros")
                                         : (m_mercado == 1 ? QStringLiteral("tabPrevidencia") : QStringLiteral("tabCapitalizacao")));
    auto *gl = new QHBoxLayout(pagina);
    // Rows follow the market and columns the grupamento: market 2 uses row 0, market 1 row 1 and
    // any other row 2. For example, market 1 with grupamento 1 names its grid "grpPrevQtd".
    static const char *nomes[3][2] = {{"grpPremio", "grpSinistro"}, {"grpPrevValor", "grpPrevQtd"}, {"grpCapitValor", "grpCapitQtd"}};
    const int k = m_mercado == 2 ? 0 : (m_mercado == 1 ? 1 : 2);
    auto caixa = [&](int grupamento, const QString &titulo) {
        auto *g = new QGroupBox(titulo, pagina);
        auto *l = new QVBoxLayout(g);
        auto *p = new PainelQuadroCampos(DescritorDistrib(dados(), grupamento), this, g);
        p->grade()->setObjectName(QString::fromLatin1(nomes[k][grupamento]));
        // Any edit enables Desfazer; CarregaValores disables it again.
        p->aoAlterar = [this] { btnDesfaz->setEnabled(true); };
        l->addWidget(p);
        gl->addWidget(g);
        return p;
    };
    // Grupamento 0 and 1 select the two halves of the descriptor; only the insurer boxes get
    // titles.
    grade0 = caixa(0, m_mercado == 2 ? QStringLiteral("Prêmios") : QString());
    grade1 = caixa(1, m_mercado == 2 ? QStringLiteral("Sinistros") : QString());
    bokNatureza->addWidget(pagina);
    // Page 1 of bokNatureza is shown when the chosen group has no lines; DoChangeFilter switches
    // pages by m_quadro.
    auto *semRamo = new QWidget(bokNatureza);
    semRamo->setObjectName(QStringLiteral("tabSegurosSemRamo"));
    auto *sl = new QVBoxLayout(semRamo);
    lblSemRamos = new QLabel(QString::fromUtf8(kMsgSemRamosDistrib), semRamo);
    lblSemRamos->setAlignment(Qt::AlignCenter);
    sl->addWidget(lblSemRamos);
    bokNatureza->addWidget(semRamo);
    raiz->addWidget(bokNatureza, 1);

    auto *botoes = new LinhaBotoes(this);
    const QString sufixo = m_mercado == 2 ? QStringLiteral("Seg") : (m_mercado == 1 ? QStringLiteral("Prev") : QStringLiteral("Capit"));
    btnApaga = botoes->adiciona(m_mercado == 2 ? QStringLiteral("btnApaga") : QStringLiteral("btnApaga") + (m_mercado == 1 ? QStringLiteral("Previd") : sufixo),
                                QStringLiteral("Apagar"), {}, [this] { btnApagaClick(); });
    btnDesfaz = botoes->adiciona(m_mercado == 2 ? QStringLiteral("btnDesfaz") : QStringLiteral("btnDesfazer") + (m_mercado == 6 ? sufixo : QString()),
                                 QStringLiteral("Desfazer"), {}, [this] { btnDesfazClick(); });
    btnValidar = botoes->adiciona(QStringLiteral("btnValidar") + sufixo, QStringLiteral("Validar"), {},
                                  [this] { btnValidarClick(); });
    btnSair = botoes->adiciona(QStringLiteral("btnSair"), QStringLiteral("Sai&r"), {}, [this] { Close(); });
    raiz->addLayout(botoes);
    btnDesfaz->setEnabled(false);

    // Handlers run inside ExecutaProtegido. Since activated fires only on user choices, the
    // refills in DoChangeFilter trigger no save.
    connect(cmbUF, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbUFClick(); }); });
    if (cmbGRupoRAmo) {
        connect(cmbGRupoRAmo, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbGRupoRAmoClick(); }); });
        connect(cmbRamosSuper, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbRamosSuperClick(); }); });
    }
}

TfrmDistribRegional *TfrmDistribRegional::Abre(int mercado)
{
    g_mercadoDistrib = mercado;
    // Volta resets the global on every return, including an exception from construction, so only
    // windows built here see the market.
    struct Volta {
        ~Volta() { g_mercadoDistrib = -1; }
    } volta;
    switch (mercado) {
    case 2:
        return ShowOrCreateForm<TfrmDistribRegionalSeg>();
    case 1:
        return ShowOrCreateForm<TfrmDistribRegionalPrev>();
    case 6:
        return ShowOrCreateForm<TfrmDistribRegionalCapit>();
    // Any other market opens no window and returns nullptr.
    default:
        return nullptr;
    }
}

void TfrmDistribRegional::preencheRamos()
{
    // Only markets by line have the line combo.
    if (!cmbRamosSuper)
        return;
    cmbRamosSuper->clear();
    for (const Item &r : RamosDoGrupo(selecao().conexao(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                                      cmbGRupoRAmo->currentData().toString()))
        cmbRamosSuper->addItem(r.nome, r.codigo);
    // The first line is selected, or none (-1) when the group has no lines.
    cmbRamosSuper->setCurrentIndex(cmbRamosSuper->count() > 0 ? 0 : -1);
}

void TfrmDistribRegional::GravaValores() { PainelQuadroCampos::gravaJuntos({grade0, grade1}); }

void TfrmDistribRegional::CarregaValores()
{
    btnDesfaz->setEnabled(false);
    // On the no-lines page nothing is loaded.
    if (m_quadro == 0)
        return;
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    // Key extras are ordered state, line, group for insurers (for example {UF, line, group}) and
    // just {UF} for the other markets.
    k.extras = {cmbUF->currentData()};
    if (dados().porRamo)
        k.extras << cmbRamosSuper->currentData() << cmbGRupoRAmo->currentData();
    // A quadro not in force for the month still loads, but Validar and Apagar are disabled.
    k.quadroVigente = selecao().ListaQuadrosVigentes().contains(QString::number(m_quadro));
    btnValidar->setEnabled(k.quadroVigente);
    btnApaga->setEnabled(k.quadroVigente);
    grade0->carrega(selecao().conexao(), k);
    grade1->carrega(selecao().conexao(), k);
    btnDesfaz->setEnabled(false);
}

void TfrmDistribRegional::DoChangeFilter()
{
    // Pending values are saved under the previous key before the combos change; a failure is shown
    // and the refresh goes on.
    try {
        GravaValores();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // The state is remembered so it can be chosen again after the refill. If it is no longer
    // listed the first state is used, or -1 when the list is empty.
    const QString uf = cmbUF->currentData().toString();
    cmbUF->clear();
    for (const UF &u : UFsVigentes(selecao().conexao(), selecao().MesReferenciaSelecionado()))
        cmbUF->addItem(u.sigla + QStringLiteral("  ") + u.regiao, u.sigla);
    const int i = cmbUF->findData(uf);
    cmbUF->setCurrentIndex(i >= 0 ? i : (cmbUF->count() > 0 ? 0 : -1));
    setWindowTitle(dados().titulo);
    // Reset on every refresh, because the previous group may have left it at 0.
    m_quadro = dados().quaID;
    if (dados().porRamo) {
        cmbGRupoRAmo->clear();
        for (const Item &g : GruposDaEmpresa(selecao().conexao(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()))
            cmbGRupoRAmo->addItem(g.nome, g.codigo);
        cmbGRupoRAmo->setCurrentIndex(cmbGRupoRAmo->count() > 0 ? 0 : -1);
        preencheRamos();
        // A group without lines sets m_quadro to 0: the validation list is emptied, page 1 is
        // shown and CarregaValores loads nothing.
        if (cmbRamosSuper->count() == 0)
            m_quadro = 0;
    }
    setValidaQuadros(m_quadro ? QString::number(m_quadro) : QString());
    bokNatureza->setCurrentIndex(m_quadro ? 0 : 1);
    CarregaValores();
}

void TfrmDistribRegional::cmbUFClick()
{
    // Save first, then load under the new state; in the other order the typed values would be
    // lost.
    GravaValores();
    CarregaValores();
}

void TfrmDistribRegional::cmbGRupoRAmoClick()
{
    GravaValores();
    // The line list depends on the group, so it is refilled between the save and the load.
    preencheRamos();
    CarregaValores();
}

void TfrmDistribRegional::cmbRamosSuperClick()
{
    GravaValores();
    CarregaValores();
}

void TfrmDistribRegional::btnApagaClick()
{
    // Only the grids are cleared here; the empty values are written by the next GravaValores (a
    // combo change, Validar, a filter change or close).
    grade0->limpa();
    grade1->limpa();
}

// Reloading from the database drops any unsaved edits.
void TfrmDistribRegional::btnDesfazClick() { CarregaValores(); }

void TfrmDistribRegional::btnValidarClick()
{
    // Saved first so validation sees what was typed; on the no-lines page the save still runs but
    // no validation opens.
    GravaValores();
    btnDesfaz->setEnabled(false);
    if (m_quadro != 0)
        TfrmConfigValidacao::Executa(QString::number(m_quadro));
}

void TfrmDistribRegional::FormClose(CloseAction &action)
{
    // action is left untouched, so closing goes on after the save.
    Q_UNUSED(action);
    GravaValores();
}

} // namespace qor
