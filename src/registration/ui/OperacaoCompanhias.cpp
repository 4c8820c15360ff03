/*
 * Builds the two windows in which the selected company picks, for the month, the companies (quadro
 * 413) and the funds (quadro 431) it operates with. Each window puts a ListaDupla (available items
 * at the left, selected items at the right, ">" and "<" between them) above a foot with "Validar"
 * and "Sair". A move from either list goes through the list's `move` callback to the page or the
 * window. That code writes the insert or the removal through the database routines and then reads
 * both lists again, so the lists show what was stored. DoChangeFilter reloads both lists for the
 * selection of now, with the wait state on.
 */
#include "registration/ui/OperacaoCompanhias.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

namespace {

// Turns the letter key from CorCompanhia into the legend's colours: 'S' navy (Seguradoras), 'P'
// green (EAPP'S), 'R' red (Resseguradoras). Any other letter gives an invalid colour, and the
// caller then leaves the item's default text colour.
QColor corDaChave(QChar c)
{
    if (c == QLatin1Char('S'))
        return QColor(0, 0, 128);
    if (c == QLatin1Char('P'))
        return QColor(0, 128, 0);
    if (c == QLatin1Char('R'))
        return QColor(Qt::red);
    return QColor();
}

QLabel *legendaCor(QWidget *pai, const QString &texto, const QColor &cor)
{
    // The whole caption, square included, takes the WindowText colour, so the square serves as the
    // swatch.
    auto *l = new QLabel(QStringLiteral("■ ") + texto, pai);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}


// "Validar" and "Sai&r" at the right of the window's foot.
QHBoxLayout *rodapeValidarSair(TFormQOR *f, QPushButton *&validar, QPushButton *&sair)
{
    auto *h = new QHBoxLayout;
    validar = new QPushButton(QStringLiteral("Validar"), f);
    validar->setObjectName(QStringLiteral("btnValidar"));
    validar->setToolTip(QStringLiteral("Valida os quadros deste formulário"));
    sair = new QPushButton(QStringLiteral("Sai&r"), f);
    sair->setObjectName(QStringLiteral("btnSair"));
    sair->setToolTip(QStringLiteral("Fecha a tela"));
    // "Validar" runs the window's quadro checks inside ExecutaProtegido and shows their result in
    // the validation dialog.
    QObject::connect(validar, &QPushButton::clicked, f,
                     [f] { ExecutaProtegido([f] { TfrmConfigValidacao::Executa(f->ValidaQuadros()); }); });
    QObject::connect(sair, &QPushButton::clicked, f, [f] { f->Close(); });
    h->addStretch(1);
    h->addWidget(validar);
    h->addWidget(sair);
    return h;
}

} // namespace

// ===========================================================================
// Two lists
// ===========================================================================
ListaDupla::ListaDupla(const QString &tituloDisponiveis, const QString &tituloSelecionados, QWidget *parent)
    : QWidget(parent)
{
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(tituloDisponiveis, this), 0, 0);
    g->addWidget(new QLabel(tituloSelecionados, this), 0, 2);
    lbxDisponiveis = new QListWidget(this);
    lbxDisponiveis->setObjectName(QStringLiteral("lbxCompanhiasDisponiveis"));
    lbxSelecionadas = new QListWidget(this);
    lbxSelecionadas->setObjectName(QStringLiteral("lbxCompanhiasSelecionadas"));
    // Extended selection lets one click of ">" or "<" move several items at once.
    for (QListWidget *l : {lbxDisponiveis, lbxSelecionadas}) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    auto *botoes = new QVBoxLayout;
    btnAdd = new QToolButton(this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setText(QStringLiteral(">"));
    btnRemove = new QToolButton(this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnRemove->setText(QStringLiteral("<"));
    botoes->addStretch(1);
    botoes->addWidget(btnAdd);
    botoes->addWidget(btnRemove);
    botoes->addStretch(1);
    g->addWidget(lbxDisponiveis, 1, 0);
    g->addLayout(botoes, 1, 1);
    g->addWidget(lbxSelecionadas, 1, 2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    connect(btnAdd, &QToolButton::clicked, this, [this] { btnAddClick(); });
    connect(btnRemove, &QToolButton::clicked, this, [this] { btnRemoveClick(); });
    // A double-click moves only that item, in the same way as the buttons. Nothing happens while
    // no `move` is set.
    connect(lbxDisponiveis, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *i) {
        if (move)
            ExecutaProtegido([&] { move({i}, true); });
    });
    connect(lbxSelecionadas, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *i) {
        if (move)
            ExecutaProtegido([&] { move({i}, false); });
    });
}

void ListaDupla::btnAddClick()
{
    // The button stays disabled during the move, so a second click cannot start another write.
    // Volta enables it again on every way out of the scope.
    btnAdd->setEnabled(false);
    struct Volta {
        QToolButton *b;
        ~Volta() { b->setEnabled(true); }
    } volta{btnAdd};
    const QList<QListWidgetItem *> itens = lbxDisponiveis->selectedItems();
    // An empty selection, or no `move` set, writes nothing.
    if (move && !itens.isEmpty())
        ExecutaProtegido([&] { move(itens, true); });
}

void ListaDupla::btnRemoveClick()
{
    btnRemove->setEnabled(false);
    struct Volta {
        QToolButton *b;
        ~Volta() { b->setEnabled(true); }
    } volta{btnRemove};
    const QList<QListWidgetItem *> itens = lbxSelecionadas->selectedItems();
    if (move && !itens.isEmpty())
        ExecutaProtegido([&] { move(itens, false); });
}

// Sets the minimum width to the widest item text plus 5 pixels, capped at 360. A widest text of
// 120 px gives 125; one of 400 px gives 360. An empty list gives 5.
void ListaDupla::AjustaLarguraLista(QListWidget *l)
{
    int w = 0;
    const QFontMetrics fm(l->font());
    for (int i = 0; i < l->count(); ++i)
        w = qMax(w, fm.horizontalAdvance(l->item(i)->text()));
    l->setMinimumWidth(qMin(w + 5, 360));
}

// ===========================================================================
// Companies
// ===========================================================================
PaginaCompanhias::PaginaCompanhias(LocalCompanhias local, QWidget *parent)
    : QWidget(parent)
    , m_local(local)
{
    setObjectName(QStringLiteral("pnlCompanhias"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    listas = new ListaDupla(QStringLiteral("Companhias Disponíveis:"), QStringLiteral("Companhias Selecionadas:"), this);
    // The list's moves go to this page's move, which knows the company, month and market of the
    // last load.
    listas->move = [this](const QList<QListWidgetItem *> &itens, bool incluir) { move(itens, incluir); };
    v->addWidget(listas, 1);
    auto *legenda = new QHBoxLayout;
    lblSeguradoras = legendaCor(this, QStringLiteral("Seguradoras"), QColor(0, 0, 128));
    lblResseguradoras = legendaCor(this, QStringLiteral("Resseguradoras"), Qt::red);
    lblEAPP = legendaCor(this, QStringLiteral("EAPP'S"), QColor(0, 128, 0));
    legenda->addWidget(lblSeguradoras);
    legenda->addWidget(lblResseguradoras);
    legenda->addWidget(lblEAPP);
    legenda->addStretch(1);
    v->addLayout(legenda);
}

void PaginaCompanhias::carrega(const QString &empresa, const QDate &mes, int mercado)
{
    m_empresa = empresa;
    m_mes = mes;
    m_mercado = mercado;
    // The EAPP'S legend is hidden when the market is 2.
    lblEAPP->setVisible(mercado != 2);
    db::Connection &c = selecao().conexao();
    // Mode 0 fills the available list and mode 1 the selected list. Each list is cleared first, so
    // a reload never duplicates items.
    for (int modo : {0, 1}) {
        QListWidget *l = modo == 0 ? listas->lbxDisponiveis : listas->lbxSelecionadas;
        l->clear();
        for (const Companhia &co : Companhias(c, empresa, mes, mercado, m_local, modo)) {
            auto *i = new QListWidgetItem(co.texto(), l);
            // UserRole holds rssID, which move reads back. UserRole + 1 holds tipoCompanhia, which
            // this file never reads.
            i->setData(Qt::UserRole, co.rssID);
            i->setData(Qt::UserRole + 1, co.tipoCompanhia);
            const QColor cor = corDaChave(CorCompanhia(co, mercado, m_local));
            if (cor.isValid())
                i->setForeground(cor);
        }
        ListaDupla::AjustaLarguraLista(l);
    }
}

void PaginaCompanhias::move(const QList<QListWidgetItem *> &itens, bool incluir)
{
    db::Connection &c = selecao().conexao();
    // Recarga reloads both lists with the stored company, month and market on every way out, after
    // a failed write too. Those values come from the last carrega, so a load must come before any
    // move.
    struct Recarga {
        PaginaCompanhias *p;
        ~Recarga() { p->carrega(p->m_empresa, p->m_mes, p->m_mercado); }
    } recarga{this};
    if (incluir) {
        QList<int> ids;
        for (QListWidgetItem *i : itens)
            ids << i->data(Qt::UserRole).toInt();
        // An insert needs only the rssIDs of the items.
        InsereCompanhias(c, m_empresa, m_mes, ids);
        return;
    }
    QList<Companhia> cs;
    // A removal rebuilds each Companhia from its item. rssID comes from the data; code and name
    // come from splitting the text at its first " - ". So "001 - ABC - X" gives the code "001" and
    // the name "ABC - X".
    for (QListWidgetItem *i : itens) {
        Companhia co;
        co.rssID = i->data(Qt::UserRole).toInt();
        const QString t = i->text();
        co.codigo = t.section(QStringLiteral(" - "), 0, 0);
        co.nome = t.section(QStringLiteral(" - "), 1);
        cs << co;
    }
    // RemoveCompanhias can put yes/no questions to the user through askYesNo.
    RemoveCompanhias(c, m_empresa, m_mes, cs, [](const QString &pergunta) { return askYesNo(pergunta); });
}

TFrmOperacaoCompanhias::TFrmOperacaoCompanhias(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("FrmOperacaoCompanhias"));
    setWindowTitle(QStringLiteral("Operação com Companhias"));
    // Quadro 413 is both the window's base and the quadro that "Validar" checks.
    setQuadroBase(413);
    setValidaQuadros(QStringLiteral("413"));
    resize(760, 440);
    auto *v = new QVBoxLayout(this);
    // The shared page is built with LocalCompanhias::Janela. Its controls are copied into the
    // window's own members, so both names reach the same widgets.
    pagina = new PaginaCompanhias(LocalCompanhias::Janela, this);
    listas = pagina->listas;
    lblSeguradoras = pagina->lblSeguradoras;
    lblResseguradoras = pagina->lblResseguradoras;
    lblEAPP = pagina->lblEAPP;
    v->addWidget(pagina, 1);
    v->addLayout(rodapeValidarSair(this, btnValidar, btnSair));
}

TFrmOperacaoCompanhias *TFrmOperacaoCompanhias::Abre() { return ShowOrCreateForm<TFrmOperacaoCompanhias>(); }

void TFrmOperacaoCompanhias::DoChangeFilter()
{
    // Fim turns the wait state off on every way out, including when the load throws.
    AtivaEspera(true);
    struct Fim {
        ~Fim() { AtivaEspera(false); }
    } fim;
    CarregaListasCompanhias();
}

void TFrmOperacaoCompanhias::CarregaListasCompanhias()
{
    // The company, month and market are read from the selection again at each load.
    pagina->carrega(selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), selecao().mercado());
}

// ===========================================================================
// Funds
// ===========================================================================
TfrmOperacaoFundos::TfrmOperacaoFundos(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmOperacaoFundos"));
    setWindowTitle(QStringLiteral("Operação com Fundos"));
    setQuadroBase(431);
    setValidaQuadros(QStringLiteral("431"));
    resize(560, 420);
    auto *v = new QVBoxLayout(this);
    listas = new ListaDupla(QStringLiteral("Fundos Disponíveis:"), QStringLiteral("Fundos Selecionados:"), this);
    // The list boxes are renamed after construction, replacing the company names ListaDupla gives
    // them.
    listas->lbxDisponiveis->setObjectName(QStringLiteral("lbxFundosDisponiveis"));
    listas->lbxSelecionadas->setObjectName(QStringLiteral("lbxFundosSelecionadas"));
    listas->move = [this](const QList<QListWidgetItem *> &itens, bool incluir) { move(itens, incluir); };
    v->addWidget(listas, 1);
    v->addLayout(rodapeValidarSair(this, btnValidar, btnSair));
}

TfrmOperacaoFundos *TfrmOperacaoFundos::Abre()
{
    // The window refuses to open while the company has no funds in force in the selected month.
    // The exception is thrown before any window is shown or created.
    if (ContaFundosEmVigor(selecao().conexao(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()) == 0)
        throw EQorError(QStringLiteral("Não há Planos com Fundos de Investimentos cadastrados"));
    return ShowOrCreateForm<TfrmOperacaoFundos>();
}

void TfrmOperacaoFundos::DoChangeFilter()
{
    AtivaEspera(true);
    struct Fim {
        ~Fim() { AtivaEspera(false); }
    } fim;
    CarregaListasFundos();
}

void TfrmOperacaoFundos::CarregaListasFundos()
{
    db::Connection &c = selecao().conexao();
    for (int modo : {0, 1}) {
        QListWidget *l = modo == 0 ? listas->lbxDisponiveis : listas->lbxSelecionadas;
        l->clear();
        // Fundos returns plain texts, mode 0 for the available funds and mode 1 for the selected
        // ones. The texts carry no data roles.
        l->addItems(Fundos(c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), modo));
        ListaDupla::AjustaLarguraLista(l);
    }
}

void TfrmOperacaoFundos::move(const QList<QListWidgetItem *> &itens, bool incluir)
{
    // The item texts themselves are passed on as the CNPJs, so each one must stay exactly as
    // Fundos returned it.
    QStringList cnpjs;
    for (QListWidgetItem *i : itens)
        cnpjs << i->text();
    // Both fund lists are read again after the write, and also when it throws, so they follow what
    // is stored.
    struct Recarga {
        TfrmOperacaoFundos *f;
        ~Recarga() { f->CarregaListasFundos(); }
    } recarga{this};
    db::Connection &c = selecao().conexao();
    if (incluir)
        InsereFundos(c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), cnpjs);
    else
        RemoveFundos(c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), cnpjs,
                     [](const QString &pergunta) { return askYesNo(pergunta); });
}

} // namespace qor
