/*
 * Keeps the release notes read from the main connection in one shared list with a current index,
 * and shows them in two top-most windows: a table listing every note and a viewer for a single
 * note. Each window records itself in a guarded pointer, so a second request brings the open
 * window forward instead of building another. The list reloads the notes and fills its rows; a
 * double click sets the current index and has the viewer show that row. The viewer writes the
 * start-up switch back to the database only when it closes with a changed value.
 */
#include "app/ui/Atualizacoes.h"

#include "app/MenuModelComandos.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor {

namespace {
// QPointer becomes null by itself when its window is destroyed, so instancia() returns either a
// live window or null.
QPointer<TfrmAtualizacoes> g_viewer;
QPointer<TfrmSelAtualizacao> g_lista;
} // namespace

// Function-local static built on first use and shared by both windows; list rows and the value of
// NotaAtual are positions in it.
QList<NotaAtualizacao> &NotasAtualizacao()
{
    static QList<NotaAtualizacao> l;
    return l;
}

int &NotaAtual()
{
    static int i = 0;
    return i;
}

// Clears before reading, so without a main connection the list ends empty with index 0, and
// callers test isEmpty() to open nothing.
void RecarregaNotasAtualizacao()
{
    NotasAtualizacao().clear();
    NotaAtual() = 0;
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    NotasAtualizacao() = menu::LeNotasAtualizacao(*c);
}

// ---------------------------------------------------------------------------

TfrmAtualizacoes::TfrmAtualizacoes(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmAtualizacoes"));
    setWindowTitle(QStringLiteral("Atualizações"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setPosicionarCentro(true);
    g_viewer = this;
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("PUBLICAÇÃO DO QORZORPA  2.2"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    v->addWidget(titulo);
    auto *topo = new QHBoxLayout;
    lblBase = new QLabel(this);
    lblBase->setObjectName(QStringLiteral("lblBase"));
    lblCompilacao = new QLabel(this);
    lblCompilacao->setObjectName(QStringLiteral("lblCompilacao"));
    lblData = new QLabel(this);
    lblData->setObjectName(QStringLiteral("lblData"));
    topo->addWidget(lblBase);
    topo->addWidget(lblCompilacao);
    topo->addWidget(lblData);
    topo->addStretch();
    v->addLayout(topo);
    memTexto = new QPlainTextEdit(this);
    memTexto->setObjectName(QStringLiteral("memTexto"));
    memTexto->setReadOnly(true);
    memTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(memTexto, 1);
    auto *baixo = new QHBoxLayout;
    chkAtivar = new QCheckBox(QStringLiteral("Ativar na próxima Inicialização"), this);
    chkAtivar->setObjectName(QStringLiteral("chkAtivar"));
    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Fecha a tela"));
    baixo->addWidget(chkAtivar);
    baixo->addStretch();
    baixo->addWidget(btnSair);
    v->addLayout(baixo);
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });

    // Without a main connection m_maior stays 0 and the switch starts unchecked.
    if (db::Connection *c = selecao().ConexaoPrincipal()) {
        m_maior = menu::MaiorAtualizacao(*c);
        m_mostraOriginal = menu::MostraAtualizacaoAtivo(*c);
    }
    chkAtivar->setChecked(m_mostraOriginal);
}

TfrmAtualizacoes::~TfrmAtualizacoes() = default;

TfrmAtualizacoes *TfrmAtualizacoes::instancia() { return g_viewer; }

void TfrmAtualizacoes::MostraNota()
{
    const QList<NotaAtualizacao> &l = NotasAtualizacao();
    const int i = NotaAtual();
    // An index outside the list (0 on an empty list, or a row from before a reload) keeps the
    // labels and text already shown and only locks the switch.
    if (i < 0 || i >= l.size()) {
        chkAtivar->setEnabled(false);
        return;
    }
    const NotaAtualizacao &n = l[i];
    lblBase->setText(QStringLiteral("Base: ") + n.base);
    lblCompilacao->setText(QStringLiteral("Compilação: ") + n.compilacao);
    lblData->setText(QStringLiteral("Data: ") + FormataData(n.data));
    memTexto->setPlainText(n.texto);
    // Only the newest note decides what the next start-up shows.
    chkAtivar->setEnabled(n.atuID == m_maior);
}

// Each show redraws from NotaAtual, so a viewer shown again after the index changed displays the
// newly chosen note.
void TfrmAtualizacoes::FormShow() { MostraNota(); }

// Writes only when the box differs from the value read at creation or last written, so closing
// untouched costs no database write; without a connection the change is dropped.
void TfrmAtualizacoes::FormClose(CloseAction &action)
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (c && chkAtivar->isChecked() != m_mostraOriginal) {
        menu::GravaMostraAtualizacao(*c, chkAtivar->isChecked());
        m_mostraOriginal = chkAtivar->isChecked();
    }
    // Free lets the form delete itself; clearing g_viewer at once makes the next AbreNota or
    // start-up call build a new viewer.
    action = CloseAction::Free;
    g_viewer = nullptr;
}

// ---------------------------------------------------------------------------

TfrmSelAtualizacao::TfrmSelAtualizacao(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmSelAtualizacao"));
    setWindowTitle(QStringLiteral("Atualizações das Publicações "));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setPosicionarCentro(true);
    g_lista = this;
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Selecione uma atualização :"), this));
    grdAtualizacoes = new QTableWidget(this);
    grdAtualizacoes->setObjectName(QStringLiteral("grdAtualizacoes"));
    grdAtualizacoes->setColumnCount(3);
    grdAtualizacoes->setHorizontalHeaderLabels({QStringLiteral("Compilação"), QStringLiteral("Base"), QStringLiteral("Data")});
    grdAtualizacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAtualizacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAtualizacoes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAtualizacoes->verticalHeader()->hide();
    v->addWidget(grdAtualizacoes, 1);
    auto *baixo = new QHBoxLayout;
    auto *inclui = new QPushButton(QStringLiteral("Incluir"), this);
    inclui->setObjectName(QStringLiteral("btnInclui"));
    inclui->setToolTip(QStringLiteral("Inclui Atualização"));
    // Incluir and Excluir are created disabled and connected to nothing, so only Sair and the
    // double click act in this window.
    inclui->setEnabled(false);
    auto *exclui = new QPushButton(QStringLiteral("Excluir"), this);
    exclui->setObjectName(QStringLiteral("btnExclui"));
    exclui->setToolTip(QStringLiteral("Exclui Atualização"));
    exclui->setEnabled(false);
    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Fecha tela"));
    baixo->addWidget(inclui);
    baixo->addWidget(exclui);
    baixo->addStretch();
    baixo->addWidget(btnSair);
    v->addLayout(baixo);
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
    // The column is ignored: a double click on any cell opens the note of its row, which matches
    // NotasAtualizacao because Preenche writes rows in list order.
    connect(grdAtualizacoes, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { AbreNota(row); });
    resize(420, 320);
}

TfrmSelAtualizacao::~TfrmSelAtualizacao() = default;

TfrmSelAtualizacao *TfrmSelAtualizacao::instancia() { return g_lista; }

// One row per note in list order with compilation, base and formatted date; setRowCount also drops
// rows left from an earlier fill.
void TfrmSelAtualizacao::Preenche()
{
    const QList<NotaAtualizacao> &l = NotasAtualizacao();
    grdAtualizacoes->setRowCount(l.size());
    for (int i = 0; i < l.size(); ++i) {
        grdAtualizacoes->setItem(i, 0, new QTableWidgetItem(l[i].compilacao));
        grdAtualizacoes->setItem(i, 1, new QTableWidgetItem(l[i].base));
        grdAtualizacoes->setItem(i, 2, new QTableWidgetItem(FormataData(l[i].data)));
    }
}

// The row becomes the shared current index before the viewer is touched, so an open viewer redraws
// it through MostraNota, and FormShow, which also calls MostraNota, reads the same index.
void TfrmSelAtualizacao::AbreNota(int row)
{
    NotaAtual() = row;
    if (TfrmAtualizacoes *v = TfrmAtualizacoes::instancia()) {
        v->MostraNota();
        v->showNormal();
        v->raise();
        v->activateWindow();
        return;
    }
    auto *v = new TfrmAtualizacoes;
    v->ensureLoaded();
    v->resize(524, 411);
    v->showNormal();
}

// An open list is only brought forward, without reloading; otherwise the notes are reloaded and,
// when there are none, a message is shown instead of the window.
void TfrmSelAtualizacao::Abre()
{
    if (TfrmSelAtualizacao *l = instancia()) {
        l->showNormal();
        l->raise();
        return;
    }
    RecarregaNotasAtualizacao();
    if (NotasAtualizacao().isEmpty()) {
        showInformation(QStringLiteral("Não existem atualizações de publicações registradas."));
        return;
    }
    auto *l = new TfrmSelAtualizacao;
    l->ensureLoaded();
    l->Preenche();
    l->show();
}

// Returns false and opens nothing when there is no connection, the CONSTS switch is off, or no
// note exists; otherwise reuses an open viewer or builds one and shows it maximised at index 0,
// which the reload set.
bool MostraAtualizacoesInicio()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c || !menu::MostraAtualizacaoAtivo(*c))
        return false;
    RecarregaNotasAtualizacao();
    if (NotasAtualizacao().isEmpty())
        return false;
    auto *v = TfrmAtualizacoes::instancia() ? TfrmAtualizacoes::instancia() : new TfrmAtualizacoes;
    v->ensureLoaded();
    v->showMaximized();
    return true;
}

} // namespace qor
