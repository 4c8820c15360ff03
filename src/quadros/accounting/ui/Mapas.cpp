/*
 * Demonstrative map windows: an outline of quadros on the left and a stacked page on the right,
 * holding a field-row grid, a reinsurance contract panel or a message. VarianteMapas sets up the
 * two kinds: by line (line combo, Totais button, grids keyed by line and group) and by reinsurance
 * group (keyed by group). Grid and contract pages are built on first use and cached per quadro.
 * Each outline change, combo change, filter change and close saves the loaded grid (m_carregado)
 * and closes the contract panels before the next page loads. m_trocando and m_atualizando stop
 * programmatic outline changes from starting another switch.
 */
#include "quadros/accounting/ui/Mapas.h"
#include "framework/ui/GlobalUi.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/PainelQuadroCampos.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "quadros/accounting/ui/AtivacaoMDI.h"
#include "quadros/accounting/ui/MovResseguro.h"
#include "framework/ui/ZORPADBGrid.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qor {

using namespace contabil;

namespace {

// Sets the wait cursor for a scope and restores it on every exit, including an exception.
struct CursorEspera {
    TFormQOR *f;
    explicit CursorEspera(TFormQOR *janela) : f(janela) { f->SetWaitCursor(true); }
    ~CursorEspera() { f->SetWaitCursor(false); }
};

} // namespace

namespace {

// The by-line variant: the line combo and Totais are shown, and grids are keyed by line and group.
const VarianteMapas kMapasPorRamo{"frmMapas", QStringLiteral("Mapas Demonstrativos"), kQuadroMapas,
                                  QString::fromLatin1(kValidaQuadrosMapas), QStringLiteral("Grupo de Ramos"), true,
                                  &QuadrosDosMapas, &DescritorMapa};
// The by-group variant: no line combo, and grids are keyed by the reinsurance group alone.
const VarianteMapas kMapasPorGrupo{"frmMapasGrupos", QStringLiteral("Mapas Demonstrativos por Grupos"),
                                   kQuadroMapasGrupos, QString::fromLatin1(kValidaQuadrosMapasGrupos),
                                   QStringLiteral("Grupo de Resseguro"), false, &QuadrosDosMapasGrupos,
                                   &DescritorMapaGrupo};

} // namespace

// The default constructor builds the by-line variant; it is the one ShowOrCreateForm<TfrmMapas>
// uses.
TfrmMapas::TfrmMapas(QWidget *parent)
    : TfrmMapas(kMapasPorRamo, parent)
{
}

TfrmMapas::TfrmMapas(const VarianteMapas &variante, QWidget *parent)
    : TFormQORMDI(parent)
    , m_var(variante)
{
    setObjectName(QString::fromLatin1(m_var.objeto));
    setWindowTitle(m_var.titulo);
    setQuadroBase(m_var.quadroBase);
    setValidaQuadros(m_var.validaQuadros);
    resize(900, 520);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    auto *esquerda = new QVBoxLayout;
    auto *frame = new QGroupBox(m_var.rotuloGrupo, this);
    auto *fl = new QVBoxLayout(frame);
    cmbGrupoRamo = new QComboBox(frame);
    cmbGrupoRamo->setObjectName(QStringLiteral("cmbGrupoRamo"));
    fl->addWidget(cmbGrupoRamo);
    auto *rotuloRamo = new QLabel(QStringLiteral("Ramo de Seguro"), frame);
    fl->addWidget(rotuloRamo);
    cmbRamos = new QComboBox(frame);
    cmbRamos->setObjectName(QStringLiteral("cmbRamos"));
    fl->addWidget(cmbRamos);
    // Hidden, not left out, so cmbRamos exists in both variants; code reads it only when
    // m_var.porRamo holds.
    rotuloRamo->setVisible(m_var.porRamo);
    cmbRamos->setVisible(m_var.porRamo);
    esquerda->addWidget(frame);
    outPaginas = new QTreeWidget(this);
    outPaginas->setObjectName(QStringLiteral("outPaginas"));
    outPaginas->setHeaderHidden(true);
    outPaginas->setRootIsDecorated(false);
    outPaginas->setCursor(Qt::PointingHandCursor);
    esquerda->addWidget(outPaginas, 1);
    auto *esq = new QWidget(this);
    esq->setLayout(esquerda);
    esq->setFixedWidth(260);
    corpo->addWidget(esq);

    auto *direita = new QVBoxLayout;
    pnlNomePagina = new QLabel(this);
    pnlNomePagina->setObjectName(QStringLiteral("pnlNomePagina"));
    pnlNomePagina->setStyleSheet(QStringLiteral("background-color: navy; color: yellow; font-weight: bold; padding: 3px;"));
    direita->addWidget(pnlNomePagina);
    bokDados = new QStackedWidget(this);
    bokDados->setObjectName(QStringLiteral("bokDados"));
    bokDados->setMinimumWidth(622);
    m_pagMensagem = new QWidget(bokDados);
    auto *ml = new QVBoxLayout(m_pagMensagem);
    lblMensagem = new QLabel(m_pagMensagem);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setWordWrap(true);
    lblMensagem->setAlignment(Qt::AlignCenter);
    ml->addWidget(lblMensagem);
    bokDados->addWidget(m_pagMensagem);
    direita->addWidget(bokDados, 1);
    corpo->addLayout(direita, 1);

    auto *botoes = new LinhaBotoes(this);
    btnApaga = botoes->apagar([this] { btnApagaClick(); });
    btnDesfaz = botoes->desfazer([this] { btnDesfazClick(); });
    btnTotais = botoes->adiciona(QStringLiteral("btnTotais"), QStringLiteral("&Totais"),
                                 QStringLiteral("Visualizar os totais por Ramos de Operações"), [this] { btnTotaisClick(); });
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);
    // Totais is shown only in the by-line variant.
    btnTotais->setVisible(m_var.porRamo);

    connect(cmbGrupoRamo, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbGrupoRamoClick(); }); });
    connect(cmbRamos, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbRamosClick(); }); });
    // currentItemChanged also fires on clear and on setCurrentItem; m_atualizando suppresses those
    // calls during refills and rollback.
    connect(outPaginas, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_atualizando)
            ExecutaProtegido([this] { outPaginasClick(); });
    });
}

TfrmMapas::~TfrmMapas() = default;

TfrmMapas *TfrmMapas::Abre()
{
    // With no connection Abre throws; with no lines operated it warns and returns nullptr without
    // opening a window.
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    if (ContaRamosOperados(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()) == 0) {
        showWarning(QString::fromUtf8(kMsgSemRamos));
        return nullptr;
    }
    return ShowOrCreateForm<TfrmMapas>();
}

int TfrmMapas::quadroAtual() const
{
    const QTreeWidgetItem *it = outPaginas->currentItem();
    // The quadro id is stored at Qt::UserRole of each outline item; 0 when nothing is selected.
    return it ? it->data(0, Qt::UserRole).toInt() : 0;
}

PainelQuadroCampos *TfrmMapas::painelAtual() const
{
    // qobject_cast yields null when the page shown is of another kind, such as the message page.
    return qobject_cast<PainelQuadroCampos *>(bokDados->currentWidget());
}

PainelContratos *TfrmMapas::contratosAtual() const
{
    return qobject_cast<PainelContratos *>(bokDados->currentWidget());
}

PainelContratos *TfrmMapas::contratosDe(int quaID)
{
    // Each quadro's panel is created once and reused.
    if (PainelContratos *p = m_contratos.value(quaID))
        return p;
    // 133/332 cessions; 318/333 acceptances; 321 the rated acceptances.
    const bool cessao = quaID == 133 || quaID == 332;
    PainelContratos *p = nullptr;
    if (cessao)
        p = new PainelContratos(TipoMovResseguro::Cessao, QStringLiteral("C"),
                                m_var.porRamo ? QStringLiteral("Resseguradoras/SSPEs") : QStringLiteral("Resseguradoras"),
                                QStringLiteral("DBText1"), bokDados);
    else if (quaID == 321)
        p = new PainelContratos(TipoMovResseguro::Aceite, QStringLiteral("A100"), QStringLiteral("Resseguradoras"),
                                QStringLiteral("DBText3"), bokDados);
    else
        p = new PainelContratos(TipoMovResseguro::Aceite, QStringLiteral("A"), QStringLiteral("Resseguradoras/Seguradoras"),
                                QStringLiteral("DBText2"), bokDados);
    // A contract without modalities closes every contract panel and shows the variant's
    // incomplete-contracts message.
    p->aoContratoSemModalidades = [this] {
        FechaContratos();
        mostraMensagem(QString::fromUtf8(m_var.porRamo ? kMsgContratosIncompletosRamo : kMsgContratosIncompletosGrupo));
    };
    bokDados->addWidget(p);
    // From the outline the keyboard goes to the contract, the reinsurer and the grid.
    QWidget::setTabOrder(outPaginas, p->cmbContratos);
    QWidget::setTabOrder(p->cmbContratos, p->cmbResseguradoras);
    QWidget::setTabOrder(p->cmbResseguradoras, p->grade);
    m_contratos.insert(quaID, p);
    return p;
}

void TfrmMapas::FechaContratos()
{
    // Closes every cached panel, not only the one shown.
    for (PainelContratos *p : std::as_const(m_contratos))
        p->fecha();
}

void TfrmMapas::entraContratos(int quaID)
{
    // Apagar and Desfazer are hidden on contract pages; outPaginasClick shows them again.
    btnApaga->hide();
    btnDesfaz->hide();
    FechaContratos();
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    // Incomplete contracts: a message replaces the page and no panel is loaded.
    if (!ContratosCompletos(*c, empresa, mes, m_var.porRamo)) {
        mostraMensagem(QString::fromUtf8(m_var.porRamo ? kMsgContratosIncompletosRamo : kMsgContratosIncompletosGrupo));
        return;
    }
    ChaveMovimento k;
    k.empresa = empresa;
    k.mes = mes;
    k.porRamo = m_var.porRamo;
    // In the by-group variant the line stays empty.
    k.ramo = m_var.porRamo ? cmbRamos->currentData().toString() : QString();
    k.grupo = cmbGrupoRamo->currentData().toString();
    PainelContratos *p = contratosDe(quaID);
    // The check uses the panel's own kind (cession or acceptance); when there are none a message
    // is shown instead.
    if (!ExistemContratos(*c, k, p->tipo())) {
        mostraMensagem(QString::fromUtf8(m_var.porRamo ? kMsgSemContratosRamo : kMsgSemContratosGrupo));
        return;
    }
    p->carregaContratos(*c, k);
    bokDados->setCurrentWidget(p);
}

PainelQuadroCampos *TfrmMapas::painelDe(int quaID)
{
    if (PainelQuadroCampos *p = m_paineis.value(quaID))
        return p;
    // Grids are created on first use per quadro and cached in m_paineis.
    auto *p = new PainelQuadroCampos(m_var.descritor(quaID), this, bokDados);
    p->grade()->setObjectName(QStringLiteral("grpQ") + QString::number(quaID));
    p->aoAlterar = [this] { btnDesfaz->setEnabled(true); };
    bokDados->addWidget(p);
    m_paineis.insert(quaID, p);
    return p;
}

void TfrmMapas::mostraMensagem(const QString &texto)
{
    lblMensagem->setText(texto);
    bokDados->setCurrentWidget(m_pagMensagem);
    // The message page has nothing to clear or undo.
    btnApaga->setEnabled(false);
    btnDesfaz->setEnabled(false);
}

void TfrmMapas::GravaQuadro()
{
    // Writes only the grid last loaded by CarregaQuadro; once m_carregado is reset to null,
    // nothing is written.
    if (m_carregado)
        m_carregado->grava();
}

bool TfrmMapas::ehQuadroContratos(int quaID) const
{
    // Linear search of the variant's list; an id not listed is treated as a grid quadro.
    for (const QuadroMapa &q : m_var.quadros())
        if (q.quaID == quaID)
            return q.contratos;
    return false;
}

bool TfrmMapas::VerificaVigencia()
{
    const int q = quadroAtual();
    // With no quadro, or one not in force for the month, a message is shown; Validar stays enabled
    // whenever some quadro is selected.
    if (q == 0 || !selecao().ListaQuadrosVigentes().contains(QString::number(q))) {
        mostraMensagem(QString::fromUtf8(kMsgForaVigenciaMapa));
        btnValidar->setEnabled(q != 0);
        return false;
    }
    // A quadro in force can still be unavailable for the selected month; it then gets the
    // kMsgSoTrimestral message and Validar is disabled.
    const bool disponivel = QuadroMapaDisponivel(q, selecao().MesReferenciaSelecionado());
    btnValidar->setEnabled(disponivel);
    if (!disponivel) {
        mostraMensagem(QString::fromUtf8(kMsgSoTrimestral));
        return false;
    }
    return true;
}

void TfrmMapas::CarregaQuadro()
{
    btnDesfaz->setEnabled(false);
    db::Connection *c = selecao().ConexaoPrincipal();
    const int q = quadroAtual();
    // Returns without loading when there is no connection, no outline item, or no line (by-line)
    // or group (by-group) chosen; the page shown stays.
    if (!c || q == 0 || (m_var.porRamo ? cmbRamos->currentIndex() : cmbGrupoRamo->currentIndex()) < 0)
        return;
    if (ehQuadroContratos(q)) {
        // Cleared so a later GravaQuadro does not write the grid of an earlier page while
        // contracts are shown.
        m_carregado = nullptr;
        entraContratos(q);
        return;
    }
    PainelQuadroCampos *p = painelDe(q);
    ChaveQuadro k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    // Extras are {line, group} in the by-line variant and {group} in the by-group variant.
    k.extras = m_var.porRamo ? QVariantList{cmbRamos->currentData(), cmbGrupoRamo->currentData()}
                             : QVariantList{cmbGrupoRamo->currentData()};
    // Set true because this is reached after VerificaVigencia has passed for the current quadro,
    // or by Desfazer on a page already shown.
    k.quadroVigente = true;
    p->carrega(*c, k);
    m_carregado = p;
    bokDados->setCurrentWidget(p);
    btnApaga->setEnabled(true);
    btnDesfaz->setEnabled(false);
}

void TfrmMapas::outPaginasClick()
{
    // Buttons are restored before any early return, undoing the hiding done by entraContratos.
    btnApaga->setEnabled(true);
    btnApaga->show();
    btnDesfaz->show();
    // Re-entry guard for a switch already in progress, for example the item reset during a
    // rollback.
    if (m_trocando)
        return;
    // A page not in force shows a message; the title still shows the chosen item, and
    // m_linhaAnterior keeps the last row that loaded.
    if (!VerificaVigencia()) {
        FechaContratos();
        pnlNomePagina->setText(outPaginas->currentItem() ? QLatin1Char(' ') + outPaginas->currentItem()->text(0) : QString());
        return;
    }
    m_trocando = true;
    CursorEspera espera(this);
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_trocando};
    try {
        // Save, close, load, in that order: if the save throws, nothing new is loaded.
        GravaQuadro();
        FechaContratos();
        CarregaQuadro();
    } catch (...) {
        // Back to the page whose values are still pending.
        m_atualizando = true;
        // On failure the previous row is selected again with signals muted, the pending grid is
        // shown again, and the exception goes back to the caller.
        if (m_linhaAnterior >= 0 && m_linhaAnterior < outPaginas->topLevelItemCount())
            outPaginas->setCurrentItem(outPaginas->topLevelItem(m_linhaAnterior));
        m_atualizando = false;
        if (m_carregado)
            bokDados->setCurrentWidget(m_carregado);
        throw;
    }
    // Recorded only after a switch succeeds, so a rollback returns to the last page that loaded.
    m_linhaAnterior = outPaginas->indexOfTopLevelItem(outPaginas->currentItem());
    pnlNomePagina->setText(QLatin1Char(' ') + outPaginas->currentItem()->text(0));
}

void TfrmMapas::preencheRamos()
{
    cmbRamos->clear();
    db::Connection *c = selecao().ConexaoPrincipal();
    // In the by-group variant, or with no group, the line list stays empty.
    if (!c || !m_var.porRamo || cmbGrupoRamo->currentIndex() < 0)
        return;
    for (const Item &r : RamosDoGrupo(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                                      cmbGrupoRamo->currentData().toString()))
        cmbRamos->addItem(r.nome, r.codigo);
    cmbRamos->setCurrentIndex(cmbRamos->count() > 0 ? 0 : -1);
}

void TfrmMapas::cmbGrupoRamoClick()
{
    // The page loaded belongs to the previous line: save it before the list changes.
    GravaQuadro();
    FechaContratos();
    // Cleared after the save so the page switch below does not write this grid a second time.
    m_carregado = nullptr;
    preencheRamos();
    // Reloads the current outline item under the first line of the new group.
    cmbRamosClick();
}

// A line change is handled as a page switch: save, close the contract panels, load under the new
// line.
void TfrmMapas::cmbRamosClick() { outPaginasClick(); }

void TfrmMapas::DoChangeFilter()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    CursorEspera espera(this);
    // What was typed belongs to the company, month and line it was loaded for.
    try {
        GravaQuadro();
        FechaContratos();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    m_carregado = nullptr;
    // Remembered so TfrmMapasGrupos can see, when activated, whether the company or month changed.
    m_empresaCarregada = selecao().EmpresaSelecionada();
    m_mesCarregado = selecao().MesReferenciaSelecionado();
    cmbGrupoRamo->clear();
    for (const Item &g : grupos(*c))
        cmbGrupoRamo->addItem(g.nome, g.codigo);
    cmbGrupoRamo->setCurrentIndex(cmbGrupoRamo->count() > 0 ? 0 : -1);
    preencheRamos();
    // No lines (by-line) or no groups (by-group): semGrupoOuRamo decides. The base window closes;
    // the by-group window stays open with a message.
    if ((m_var.porRamo ? cmbRamos->count() : cmbGrupoRamo->count()) == 0) {
        semGrupoOuRamo();
        return;
    }
    // The current quadro is kept across the refresh if it is still listed.
    const int anterior = quadroAtual();
    // Suppresses currentItemChanged while the outline is cleared and rebuilt.
    m_atualizando = true;
    outPaginas->clear();
    // m_lista also keeps the ids that Totais passes to the totals window.
    m_lista = m_var.porRamo ? MontaListaQuadros(selecao().ListaQuadrosVigentes())
                            : MontaListaQuadros(selecao().ListaQuadrosVigentes(), m_var.quadros());
    for (const QuadroMapa &q : m_lista.quadros) {
        auto *it = new QTreeWidgetItem(outPaginas, {q.linhaOutline});
        it->setData(0, Qt::UserRole, q.quaID);
        it->setToolTip(0, q.linhaOutline); // the long titles do not fit the outline
    }
    QTreeWidgetItem *alvo = outPaginas->topLevelItemCount() > 0 ? outPaginas->topLevelItem(0) : nullptr;
    // Defaults to the first item; if the previous quadro is still listed it is chosen. For
    // example, if quadro 133 was shown and is still listed, the outline returns to it.
    for (int i = 0; i < outPaginas->topLevelItemCount(); ++i)
        if (outPaginas->topLevelItem(i)->data(0, Qt::UserRole).toInt() == anterior)
            alvo = outPaginas->topLevelItem(i);
    outPaginas->setCurrentItem(alvo);
    m_atualizando = false;
    if (alvo) {
        // Called directly because the selection above ran with the signal suppressed.
        outPaginasClick();
    } else {
        pnlNomePagina->clear();
        // No quadro in force for the month leaves an empty outline and the out-of-force message.
        mostraMensagem(QString::fromUtf8(kMsgForaVigenciaMapa));
    }
}

QList<Item> TfrmMapas::grupos(db::Connection &c) const
{
    return GruposDaEmpresa(c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
}

void TfrmMapas::semGrupoOuRamo()
{
    // The zero timer runs the warning and Close once control is back in the event loop, after
    // DoChangeFilter returns.
    QTimer::singleShot(0, this, [this] {
        showWarning(QString::fromUtf8(kMsgSemRamos));
        Close();
    });
}

void TfrmMapas::btnApagaClick()
{
    // Only grid pages are cleared; on contract and message pages nothing happens.
    if (PainelQuadroCampos *p = painelAtual())
        p->limpa();
}

void TfrmMapas::btnDesfazClick()
{
    // Reloads from the database, dropping unsaved edits; on a contract quadro it enters the
    // contracts again.
    CarregaQuadro();
}

void TfrmMapas::btnTotaisClick()
{
    // The grid and the contract amount being typed are saved first, so the totals include them.
    GravaQuadro();
    postaContratos();
    btnDesfaz->setEnabled(false);
    TfrmTotaisMapas::Abre(m_lista.ids);
}

void TfrmMapas::btnValidarClick()
{
    GravaQuadro();
    postaContratos();
    btnDesfaz->setEnabled(false);
    // Validates the variant's quadro list given to setValidaQuadros in the constructor.
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmMapas::FormClose(CloseAction &action)
{
    Q_UNUSED(action);
    GravaQuadro();
    FechaContratos();
}

void TfrmMapas::postaContratos()
{
    // The amount being typed counts for what follows; the lists stay.
    if (PainelContratos *p = contratosAtual())
        p->posta();
}

// ===========================================================================
TfrmMapasGrupos::TfrmMapasGrupos(QWidget *parent)
    : TfrmMapas(kMapasPorGrupo, parent)
{
    // AoAtivarJanela runs FormQORMDIActivate each time this window is activated.
    AoAtivarJanela(this, [this] { FormQORMDIActivate(); });
}

void TfrmMapasGrupos::FormQORMDIActivate()
{
    // If the company or month changed since the last refresh, everything is rebuilt; otherwise the
    // current page is switched again, which saves and reloads it.
    if (m_empresaCarregada != selecao().EmpresaSelecionada() || m_mesCarregado != selecao().MesReferenciaSelecionado()) {
        DoChangeFilter();
        return;
    }
    outPaginasClick();
}

TfrmMapasGrupos *TfrmMapasGrupos::Abre()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    // With no connection Abre throws; when PodeAbrirMapasGrupos refuses it warns and returns
    // nullptr.
    if (!PodeAbrirMapasGrupos(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado())) {
        showWarning(QString::fromUtf8(kMsgSemGrupos));
        return nullptr;
    }
    return ShowOrCreateForm<TfrmMapasGrupos>();
}

QList<Item> TfrmMapasGrupos::grupos(db::Connection &c) const
{
    return GruposResseguro(c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
}

void TfrmMapasGrupos::semGrupoOuRamo()
{
    // The window stays open with an empty list.
    pnlNomePagina->clear();
    mostraMensagem(QString::fromUtf8(kMsgSemGrupos));
}

// ===========================================================================
TfrmTotaisMapas::TfrmTotaisMapas(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmTotaisMapas"));
    setWindowTitle(QStringLiteral("Totais"));
    resize(800, 480);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Totais por Ramos de Operação:"), this));
    ZorpaStringGridEx1 = new QTableWidget(this);
    ZorpaStringGridEx1->setObjectName(QStringLiteral("ZorpaStringGridEx1"));
    ZorpaStringGridEx1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ZorpaStringGridEx1->horizontalHeader()->setDefaultSectionSize(100);
    ZorpaStringGridEx1->verticalHeader()->hide();
    l->addWidget(ZorpaStringGridEx1, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Fecha a tela"));
    btnSair->setDefault(true);
    b->addWidget(btnSair);
    l->addLayout(b);
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmTotaisMapas::Monta(const QString &ids)
{
    db::Connection *c = selecao().ConexaoPrincipal();
    auto *g = ZorpaStringGridEx1;
    // Reset to the single "Quadro" column before every fill, so with no connection or no headers
    // only that column remains.
    g->clear();
    g->setColumnCount(1);
    g->setHorizontalHeaderLabels({QStringLiteral("Quadro")});
    g->setColumnWidth(0, 240);
    g->setRowCount(0);
    if (!c)
        return;
    const TotaisMapas t = CalculaTotaisMapas(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                                             selecao().mercado(), ids);
    if (t.cabecalhos.isEmpty())
        return;
    g->setColumnCount(1 + t.cabecalhos.size());
    g->setHorizontalHeaderLabels(QStringList{QStringLiteral("Quadro")} + t.cabecalhos);
    // Row 0 holds the titles, one row follows per label, and the last row holds TOTAIS. With 3
    // labels there are 5 rows and TOTAIS is on row 4.
    g->setRowCount(t.rotulos.size() + 2);
    auto celula = [g](int r, int col, const QString &texto, Qt::Alignment a) {
        auto *it = new QTableWidgetItem(texto);
        it->setTextAlignment(a | Qt::AlignVCenter);
        g->setItem(r, col, it);
    };
    celula(0, 0, QStringLiteral("Grupo de Ramos / Ramos de Seguro"), Qt::AlignHCenter);
    for (int i = 0; i < t.titulos.size(); ++i)
        celula(0, i + 1, t.titulos[i], Qt::AlignHCenter);
    for (int r = 0; r < t.rotulos.size(); ++r) {
        celula(r + 1, 0, t.rotulos[r], Qt::AlignLeft);
        // Each row is filled to its own value count, which may be less than the column count.
        for (int i = 0; i < t.valores[r].size(); ++i)
            celula(r + 1, i + 1, t.valores[r][i], Qt::AlignRight);
    }
    const int fim = t.rotulos.size() + 1;
    celula(fim, 0, QStringLiteral("TOTAIS"), Qt::AlignLeft);
    for (int i = 0; i < t.totais.size(); ++i)
        celula(fim, i + 1, t.totais[i], Qt::AlignRight);
}

void TfrmTotaisMapas::Abre(const QString &ids)
{
    // Libera schedules deletion once the modal call returns or throws, so each opening builds and
    // discards its own window.
    auto *f = new TfrmTotaisMapas(DonoDasCaixas());
    f->setWindowFlag(Qt::Dialog);
    struct Libera {
        TfrmTotaisMapas *f;
        ~Libera() { f->deleteLater(); }
    } libera{f};
    f->Monta(ids);
    ExecutaModal(f);
}

} // namespace qor
