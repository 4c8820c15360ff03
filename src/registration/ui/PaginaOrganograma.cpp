/*
 * Shows the units of one chart type for a company and month as a tree, with a right-click menu to
 * insert, edit or delete a unit through the TfrmUnidadeOrganograma dialog. monta reads the flat
 * node list nos, where each node's pai is the index of its parent, and builds the tree with each
 * item holding its index in nos. IndiceSelecionado and TemRelacoes, set by monta and seleciona,
 * decide which menu actions MontaPopup shows. Every change is written to the connection and then
 * the whole tree is rebuilt, so carrega must run first to set the type, company and month.
 */
#include "registration/ui/PaginaOrganograma.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "registration/RelOrganograma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

namespace {


} // namespace

TfrmUnidadeOrganograma::TfrmUnidadeOrganograma(bool edicao, QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmUnidadeOrganograma"));
    setWindowTitle(edicao ? QStringLiteral("Editar Unidade") : QStringLiteral("Nova Unidade"));
    setPosicionarCentro(true);
    resize(450, 173);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Sigla:"), this));
    edtSigla = new QLineEdit(this);
    edtSigla->setObjectName(QStringLiteral("edtSigla"));
    edtSigla->setMaxLength(30);
    edtSigla->setMaximumWidth(215);
    // textEdited fires only on user typing, so the setText here does not call the handler again;
    // the cursor is put back because setText moves it to the end.
    connect(edtSigla, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = edtSigla->cursorPosition();
        edtSigla->setText(t.toUpper());
        edtSigla->setCursorPosition(pos);
    });
    v->addWidget(edtSigla);
    v->addWidget(new QLabel(QStringLiteral("Descrição:"), this));
    memDescricao = new QPlainTextEdit(this);
    memDescricao->setObjectName(QStringLiteral("memDescricao"));
    memDescricao->setFixedHeight(47);
    connect(memDescricao, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = memDescricao->toPlainText();
        // Cuts the text to 210 characters, for example a 250-character paste keeps its first 210.
        // The setPlainText fires textChanged once more, but then the size is within the limit and
        // nothing changes.
        if (t.size() > 210) {
            memDescricao->setPlainText(t.left(210));
            memDescricao->moveCursor(QTextCursor::End);
        }
    });
    v->addWidget(memDescricao);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    h->addWidget(btnOk);
    h->addWidget(btnCancelar);
    v->addLayout(h);
    // ObterNome accepts the dialog only when the result is mrOk.
    connect(btnOk, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

PaginaOrganograma::PaginaOrganograma(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Empresa"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    tvOrganograma = new QTreeWidget(this);
    tvOrganograma->setObjectName(QStringLiteral("tvOrganograma"));
    tvOrganograma->setHeaderHidden(true);
    tvOrganograma->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(tvOrganograma, 1);
    auto *h = new QHBoxLayout;
    lblDica = new QLabel(QStringLiteral("Para inserir, alterar ou excluir uma unidade no organograma, utilizar o botão direito do mouse."),
                         this);
    lblDica->setWordWrap(true);
    h->addWidget(lblDica, 1);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprime o Organograma"));
    btnImprimir->setEnabled(false);
    h->addWidget(btnImprimir);
    v->addLayout(h);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Inserir1 = PopupMenu1->addAction(QStringLiteral("Inserir..."));
    Editar1 = PopupMenu1->addAction(QStringLiteral("Editar..."));
    Excluir1 = PopupMenu1->addAction(QStringLiteral("Excluir..."));
    connect(Inserir1, &QAction::triggered, this, [this] { ExecutaProtegido([this] { Inserir1Click(); }); });
    connect(Editar1, &QAction::triggered, this, [this] { ExecutaProtegido([this] { Editar1Click(); }); });
    connect(Excluir1, &QAction::triggered, this, [this] { ExecutaProtegido([this] { Excluir1Click(); }); });
    connect(tvOrganograma, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // A right click on a unit makes it current first, which runs seleciona, so the menu acts
        // on that unit; a click on empty space keeps the previous selection.
        if (QTreeWidgetItem *i = tvOrganograma->itemAt(p))
            tvOrganograma->setCurrentItem(i);
        PopupMenu1->popup(tvOrganograma->viewport()->mapToGlobal(p));
    });
    connect(tvOrganograma, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *i) {
        // A null item, as when the tree is emptied, is ignored.
        if (i)
            seleciona(i->data(0, Qt::UserRole).toInt());
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnImprimirClick(); }); });
}

void PaginaOrganograma::carrega(TipoOrganogramaUnidades t, const QString &empresa, const QDate &mes, const QString &titulo)
{
    tipo = t;
    m_empresa = empresa;
    m_mes = mes;
    m_titulo = titulo;
    monta();
}

void PaginaOrganograma::monta()
{
    db::Connection &c = selecao().conexao();
    TemRelacoes = ContaRelacoesUnidades(c, m_empresa, m_mes, tipo);
    nos = MontaOrganogramaUnidades(c, m_empresa, m_mes, tipo);
    // Signals are blocked so that clearing and refilling the tree does not run seleciona for every
    // item.
    QSignalBlocker b(tvOrganograma);
    tvOrganograma->clear();
    tvOrganograma->setToolTip(QString());
    QList<QTreeWidgetItem *> itens;
    for (int i = 0; i < nos.size(); ++i) {
        const NoOrganograma &n = nos.at(i);
        // Because pai indexes itens, a parent must come before its children in nos. For nodes [A
        // with pai -1, B with pai 0], A is top-level and B hangs under A.
        auto *t = n.pai < 0 ? new QTreeWidgetItem(tvOrganograma) : new QTreeWidgetItem(itens.at(n.pai));
        t->setText(0, n.texto);
        t->setData(0, Qt::UserRole, i);
        itens << t;
    }
    tvOrganograma->expandAll();
    // Only enabled here, never disabled, so once a chart had units the button stays on.
    if (!nos.isEmpty())
        btnImprimir->setEnabled(true);
    // Resets the selection to index 0, the first node, which MontaPopup treats as the root.
    IndiceSelecionado = 0;
    MontaPopup();
}

void PaginaOrganograma::seleciona(int indice)
{
    IndiceSelecionado = indice;
    // Any user selection sets TemRelacoes to 1, so the value counted by monta only affects the
    // menu until the first item is picked.
    TemRelacoes = 1;
    MontaPopup();
    if (indice >= 0 && indice < nos.size()) {
        const UnidadeOrganograma u = LeUnidadePorSigla(selecao().conexao(), m_empresa, m_mes, tipo, nos.at(indice).texto);
        tvOrganograma->setToolTip(QStringLiteral("Descrição: ") + u.descricao);
    }
}

void PaginaOrganograma::MontaPopup()
{
    Inserir1->setVisible(true);
    // Index 0 can't be deleted. The root can be edited only while TemRelacoes is nonzero; for
    // example, a root selection right after monta with a count of 0 shows only Inserir.
    const bool raiz = IndiceSelecionado == 0;
    Excluir1->setVisible(!raiz && !nos.isEmpty());
    Editar1->setVisible(!nos.isEmpty() && (!raiz || TemRelacoes != 0));
}

bool PaginaOrganograma::ObterNome(bool edicao, QString &sigla, QString &descricao)
{
    TfrmUnidadeOrganograma d(edicao);
    if (edicao) {
        d.edtSigla->setText(sigla);
        d.memDescricao->setPlainText(descricao);
    }
    // On cancel, sigla and descricao are left as the caller passed them.
    if (ExecutaModal(&d) != mrOk)
        return false;
    // A blank code leaves the incoming sigla as it was, so an edit with the code field cleared
    // keeps the old code.
    if (!d.edtSigla->text().trimmed().isEmpty())
        sigla = d.edtSigla->text().trimmed().toUpper();
    descricao = d.memDescricao->toPlainText();
    return true;
}

void PaginaOrganograma::Inserir1Click()
{
    QString sigla, descricao;
    if (!ObterNome(false, sigla, descricao))
        return;
    // The new unit hangs under the selected one (the root when none).
    const QString pai = nos.isEmpty() ? QString() : nos.value(IndiceSelecionado).texto;
    InsereUnidadeOrganograma(selecao().conexao(), m_empresa, m_mes, tipo, pai, sigla, descricao);
    monta();
}

void PaginaOrganograma::Editar1Click()
{
    if (nos.isEmpty())
        return;
    // Units are identified by their code, the node text, not by their index.
    const QString atual = nos.value(IndiceSelecionado).texto;
    const UnidadeOrganograma u = LeUnidadePorSigla(selecao().conexao(), m_empresa, m_mes, tipo, atual);
    QString sigla = u.sigla, descricao = u.descricao;
    if (!ObterNome(true, sigla, descricao))
        return;
    AlteraUnidadeOrganograma(selecao().conexao(), m_empresa, m_mes, tipo, atual, sigla, descricao);
    // The edited unit stays selected under its new code.
    monta();
    // The search ignores case and goes through all levels; since signals are no longer blocked,
    // selecting the match runs seleciona.
    const QList<QTreeWidgetItem *> achados = tvOrganograma->findItems(sigla, Qt::MatchFixedString | Qt::MatchRecursive);
    if (!achados.isEmpty())
        tvOrganograma->setCurrentItem(achados.first());
}

void PaginaOrganograma::Excluir1Click()
{
    // The root, index 0, is never deleted; as the confirmation says, the units related to the
    // chosen one are deleted with it.
    if (nos.isEmpty() || IndiceSelecionado <= 0)
        return;
    const QString sigla = nos.value(IndiceSelecionado).texto;
    if (messages().show(MsgKind::Confirmation,
                        QStringLiteral("A Sigla: ") + sigla + QStringLiteral(" e as unidades relacionadas serão excluídas! Confirma?"),
                        MsgButtons::OkCancel, QStringLiteral("Atenção"))
        != MsgResult::Ok)
        return;
    ExcluiUnidadeOrganograma(selecao().conexao(), m_empresa, m_mes, tipo, sigla);
    // The rebuild resets the selection to the root, since the deleted unit no longer exists.
    monta();
}

void PaginaOrganograma::btnImprimirClick()
{
    // The report gets the node list already built by monta, so it prints the tree as shown,
    // together with the connection.
    TfrmRelRelacionamentosOrg rel(m_empresa, m_mes, m_titulo, nos, &selecao().conexao());
    rel.Preview();
}

} // namespace qor
