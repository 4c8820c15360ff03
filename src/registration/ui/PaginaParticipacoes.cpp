/*
 * Shows one company's shareholder tree or participated-company tree for a month, behind a pair of
 * flags that can replace the tree with a notice page. carrega stores the type, company, month and
 * title, renames the menu and captions, then calls montaOrganograma and mostraPagina.
 * montaOrganograma rebuilds ItensOrganograma from the main connection and mirrors it into the
 * tree. The current item's index goes into IndiceSelecionado, and montaMenu uses it to decide
 * which actions appear. Every insert or delete, and every failed delete, rebuilds the tree from
 * the database, so the tree always follows the stored state rather than local edits.
 */
#include "registration/ui/PaginaParticipacoes.h"
#include "framework/ui/GlobalUi.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "platform/report/Output.h"
#include "registration/Administradores.h"
#include "registration/RelOrganograma.h"
#include "registration/ui/CadAcionistaParticipada.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

namespace {

} // namespace

PaginaParticipacoes::PaginaParticipacoes(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlParticipacoes"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *grupo = new QGroupBox(QStringLiteral("Empresa:"), this);
    auto *gl = new QHBoxLayout(grupo);
    chkPulverizado = new QCheckBox(QStringLiteral("Pulverizado"), grupo);
    chkPulverizado->setObjectName(QStringLiteral("chkPulverizado"));
    chkNA = new QCheckBox(QStringLiteral("Preenchimento não aplicável"), grupo);
    chkNA->setObjectName(QStringLiteral("chkNA"));
    gl->addWidget(chkPulverizado);
    gl->addWidget(chkNA);
    gl->addStretch(1);
    bbtnImprime = new QPushButton(QStringLiteral("Imprimir"), grupo);
    bbtnImprime->setObjectName(QStringLiteral("bbtnImprimeOrg"));
    gl->addWidget(bbtnImprime);
    lay->addWidget(grupo);

    // Page 0 holds the tree and its hint, and page 1 holds the notice. mostraPagina switches pages
    // by index, so the order of these addWidget calls matters.
    paginas = new QStackedWidget(this);
    auto *pArvore = new QWidget(paginas);
    pArvore->setObjectName(QStringLiteral("OrgAcionista"));
    auto *la = new QVBoxLayout(pArvore);
    la->setContentsMargins(0, 0, 0, 0);
    tvOrganograma = new QTreeWidget(pArvore);
    tvOrganograma->setObjectName(QStringLiteral("tvOrganograma"));
    tvOrganograma->setHeaderHidden(true);
    // The popup is opened by hand from customContextMenuRequested, mapped from viewport
    // coordinates to global ones, so the actions montaMenu has hidden stay hidden.
    tvOrganograma->setContextMenuPolicy(Qt::CustomContextMenu);
    la->addWidget(tvOrganograma, 1);
    lblDica = new QLabel(pArvore);
    la->addWidget(lblDica);
    paginas->addWidget(pArvore);
    auto *pAviso = new QWidget(paginas);
    pAviso->setObjectName(QStringLiteral("AvisoParticipacao"));
    auto *lv = new QVBoxLayout(pAviso);
    lblTituloAviso = new QLabel(pAviso);
    QFont f = lblTituloAviso->font();
    f.setBold(true);
    lblTituloAviso->setFont(f);
    lblAviso = new QLabel(pAviso);
    lblAviso->setWordWrap(true);
    lv->addWidget(lblTituloAviso);
    lv->addWidget(lblAviso);
    lv->addStretch(1);
    paginas->addWidget(pAviso);
    lay->addWidget(paginas, 1);

    menu = new QMenu(this);
    acIncluir = menu->addAction(QStringLiteral("Incluir Acionista..."));
    acEditar = menu->addAction(QStringLiteral("Editar Acionista..."));
    acExcluir = menu->addAction(QStringLiteral("Excluir Acionista..."));
    // Every action, flag and print handler runs through ExecutaProtegido, so the exceptions that
    // ExcluirClick and flagClick rethrow go there.
    connect(acIncluir, &QAction::triggered, this, [this] { ExecutaProtegido([this] { IncluirClick(); }); });
    connect(acEditar, &QAction::triggered, this, [this] { ExecutaProtegido([this] { EditarClick(); }); });
    connect(acExcluir, &QAction::triggered, this, [this] { ExecutaProtegido([this] { ExcluirClick(); }); });
    connect(tvOrganograma, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { menu->popup(tvOrganograma->viewport()->mapToGlobal(p)); });
    // Each item's UserRole holds its index into ItensOrganograma, so a selection maps straight
    // back to its node. A null current item is ignored.
    connect(tvOrganograma, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *i) {
        if (i)
            seleciona(i->data(0, Qt::UserRole).toInt());
    });
    connect(chkPulverizado, &QCheckBox::clicked, this, [this] { ExecutaProtegido([this] { flagClick(true); }); });
    connect(chkNA, &QCheckBox::clicked, this, [this] { ExecutaProtegido([this] { flagClick(false); }); });
    connect(bbtnImprime, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { ImprimeClick(); }); });
}

// The same menu actions serve both tree types. Only their texts, the second flag's caption, the
// hint and the page object names change with the type.
void PaginaParticipacoes::carrega(Organograma tipo, const QString &empresa, const QDate &mes, const QString &titulo)
{
    TipoOrganograma = tipo;
    m_empresa = empresa;
    m_mes = mes;
    m_titulo = titulo;
    const bool ac = tipo == Organograma::Acionistas;
    acIncluir->setText(ac ? QStringLiteral("Incluir Acionista...") : QStringLiteral("Inserir Participada..."));
    acEditar->setText(ac ? QStringLiteral("Editar Acionista...") : QStringLiteral("Alterar Participada..."));
    acExcluir->setText(ac ? QStringLiteral("Excluir Acionista...") : QStringLiteral("Excluir Participada..."));
    chkNA->setText(ac ? QStringLiteral("Preenchimento não aplicável") : QStringLiteral("Sem participação"));
    lblDica->setText(ac ? QStringLiteral("Para inserir, alterar ou excluir um acionista, utilizar o botão direito do mouse.")
                        : QStringLiteral("Para inserir, alterar ou excluir uma participada, utilizando o botão direito do mouse."));
    paginas->widget(0)->setObjectName(ac ? QStringLiteral("OrgAcionista") : QStringLiteral("OrgParticipada"));
    montaOrganograma();
    mostraPagina();
}

void PaginaParticipacoes::montaOrganograma()
{
    // The list is in parent-first order. Each node's pai is the index of an earlier node, or
    // negative for a top-level node.
    ItensOrganograma = MontaOrganograma(*selecao().ConexaoPrincipal(), m_empresa, m_mes, TipoOrganograma);
    // The blocker keeps clear() and the rebuild from firing currentItemChanged with stale indices,
    // so seleciona(0) afterwards is the only selection update.
    QSignalBlocker b(tvOrganograma);
    tvOrganograma->clear();
    QList<QTreeWidgetItem *> itens;
    for (int i = 0; i < ItensOrganograma.size(); ++i) {
        const NoOrganograma &n = ItensOrganograma.at(i);
        // itens.at(n.pai) needs the parent's item to exist already. A node whose pai is not an
        // earlier index would go out of range.
        QTreeWidgetItem *t = n.pai < 0 ? new QTreeWidgetItem(tvOrganograma) : new QTreeWidgetItem(itens.at(n.pai));
        t->setText(0, n.texto);
        t->setData(0, Qt::UserRole, i);
        itens << t;
    }
    tvOrganograma->expandAll();
    seleciona(0);
}

void PaginaParticipacoes::seleciona(int indice)
{
    IndiceSelecionado = indice;
    montaMenu();
}

void PaginaParticipacoes::montaMenu()
{
    // Index 0 and any index outside the list count as the root. For the root only include is
    // offered, so a first shareholder or participated company can be added beneath it.
    const bool raiz = IndiceSelecionado <= 0 || IndiceSelecionado >= ItensOrganograma.size();
    if (raiz) {
        acIncluir->setVisible(true);
        acEditar->setVisible(false);
        acExcluir->setVisible(false);
        return;
    }
    const int pessoa = ItensOrganograma.at(IndiceSelecionado).pessoa;
    const bool fisica = PessoaFisica(*selecao().ConexaoPrincipal(), m_empresa, m_mes, pessoa);
    // Under a node, include is offered only when neither flag is set and the node's person is not
    // a natural person (PessoaFisica is false). Edit and delete are always offered for a node that
    // is not the root.
    const bool livre = !chkPulverizado->isChecked() && !chkNA->isChecked() && !fisica;
    acIncluir->setVisible(livre);
    acEditar->setVisible(true);
    acExcluir->setVisible(true);
}

void PaginaParticipacoes::mostraPagina()
{
    // The flags are read with pessoa 0, the same argument flagClick writes with. The type picks
    // either the shareholder pair or the participation pair.
    const FlagsPessoa f = LeFlags(*selecao().ConexaoPrincipal(), m_empresa, m_mes, 0);
    const bool ac = TipoOrganograma == Organograma::Acionistas;
    const bool pulv = ac ? f.acionistaPulverizada : f.participPulverizada;
    const bool na = ac ? f.acionistaNaoPreenchida : f.participNaoPreenchida;
    {
        QSignalBlocker b1(chkPulverizado), b2(chkNA);
        chkPulverizado->setChecked(pulv);
        chkNA->setChecked(na);
    }
    QWidget *aviso = paginas->widget(1);
    // Pulverizado wins over the second flag when both are stored. The notice page is shown
    // whenever either one is set.
    if (pulv) {
        aviso->setObjectName(ac ? QStringLiteral("AcionistasPulverizado") : QStringLiteral("ParticipadasPulverizado"));
        lblTituloAviso->setText(ac ? QStringLiteral("Acionistas: Pulverizado") : QStringLiteral("Participadas: Pulverizado"));
        lblAviso->setText(ac ? QStringLiteral("A empresa selecionada não tem qualquer acionista que possua 5% ou mais do capital social")
                             : QStringLiteral("A empresa selecionada não possui 5% ou mais do capital social de qualquer outra empresa"));
        paginas->setCurrentIndex(1);
    } else if (na) {
        aviso->setObjectName(ac ? QStringLiteral("AcionistasNA") : QStringLiteral("ParticipadasNA"));
        lblTituloAviso->setText(ac ? QStringLiteral("Acionistas: Preenchimento não aplicável")
                                   : QStringLiteral("Participadas: Sem participação"));
        lblAviso->setText(ac ? QStringLiteral("Devido à natureza jurídica da empresa selecionada, não é possível informar seus acionistas")
                             : QStringLiteral("A empresa não possui participação acionária permanente em qualquer empresa."));
        paginas->setCurrentIndex(1);
    } else {
        paginas->setCurrentIndex(0);
    }
    // Printing works only from the tree page. A notice page leaves the button disabled.
    bbtnImprime->setEnabled(paginas->currentIndex() == 0);
}

void PaginaParticipacoes::flagClick(bool pulverizado)
{
    // After a click, isChecked() already holds the new state, and that state is the value written
    // to the database.
    QCheckBox *box = pulverizado ? chkPulverizado : chkNA;
    try {
        DefineFlag(*selecao().ConexaoPrincipal(), m_empresa, m_mes, 0, TipoOrganograma,
                   pulverizado ? FlagParticipacao::Pulverizado : FlagParticipacao::NaoAplicavel, box->isChecked());
    } catch (...) {
        // On failure the boxes are reset from the stored flags, which undoes the user's click, and
        // then the error is passed on.
        mostraPagina();
        throw;
    }
    mostraPagina();
    // The menu is rebuilt because the flags decide whether include is offered under a node.
    montaMenu();
}

void PaginaParticipacoes::IncluirClick()
{
    // With the root selected, or an index out of range, the dialog gets 0 as parent unit and
    // parent person.
    const bool temNo = IndiceSelecionado > 0 && IndiceSelecionado < ItensOrganograma.size();
    auto *dlg = new TfrmCadAcionistaParticipada(this);
    dlg->setWindowFlag(Qt::Dialog);
    // The QPointer becomes null if the dialog is destroyed while it runs. Deleting guarda.data()
    // is then a no-op rather than a double delete.
    QPointer<TfrmCadAcionistaParticipada> guarda(dlg);
    dlg->Modo = QStringLiteral("inserir");
    dlg->TipoOrganograma = TipoOrganograma;
    dlg->UnidadePai = temNo ? ItensOrganograma.at(IndiceSelecionado).unidade : 0;
    dlg->PessoaPai = temNo ? ItensOrganograma.at(IndiceSelecionado).pessoa : 0;
    dlg->Prepara(m_empresa, m_mes);
    ExecutaModal(dlg);
    delete guarda.data();
    // The tree is rebuilt whatever the dialog did, so a cancelled insert just reloads the same
    // nodes.
    montaOrganograma();
}

void PaginaParticipacoes::EditarClick()
{
    // The root and out-of-range indices have no unit, so edit does nothing for them.
    if (IndiceSelecionado <= 0 || IndiceSelecionado >= ItensOrganograma.size())
        return;
    auto *dlg = new TfrmCadAcionistaParticipada(this);
    dlg->setWindowFlag(Qt::Dialog);
    QPointer<TfrmCadAcionistaParticipada> guarda(dlg);
    dlg->Modo = QStringLiteral("alterar");
    dlg->TipoOrganograma = TipoOrganograma;
    dlg->Unidade = ItensOrganograma.at(IndiceSelecionado).unidade;
    dlg->Prepara(m_empresa, m_mes);
    ExecutaModal(dlg);
    delete guarda.data();
}

void PaginaParticipacoes::ExcluirClick()
{
    if (IndiceSelecionado <= 0 || IndiceSelecionado >= ItensOrganograma.size())
        return;
    // The node is copied because montaOrganograma replaces ItensOrganograma while n is still
    // needed for the delete.
    const NoOrganograma n = ItensOrganograma.at(IndiceSelecionado);
    db::Connection &c = *selecao().ConexaoPrincipal();
    // Only for shareholders: a shareholder that AcionistaUsadoQuestionarioRiscos reports as used
    // in the risk questionnaire is refused before any confirmation is asked.
    if (TipoOrganograma == Organograma::Acionistas && AcionistaUsadoQuestionarioRiscos(c, m_empresa, m_mes, n.pessoa)) {
        showError(QString::fromUtf8(kMsgAcionistaQuestionario));
        return;
    }
    if (!askOkCancel(QStringLiteral("A Pessoa: ") + n.texto + QStringLiteral(" e as unidades relacionadas serão excluídas! Confirma?")))
        return;
    try {
        // The unit goes together with the units hanging from it, keyed by unit, person and parent
        // person.
        ExcluiUnidade(c, m_empresa, m_mes, TipoOrganograma, n.unidade, n.pessoa, n.pessoaPai);
    } catch (const EQorError &) {
        montaOrganograma();
        throw;
    } catch (const std::exception &e) {
        montaOrganograma();
        throw EQorError(QStringLiteral("Não foi possível excluir; nenhuma alteração foi gravada.\n") + TextoErro(e));
    }
    montaOrganograma();
}

QStringList PaginaParticipacoes::textoArvore() const { return TextoOrganograma(ItensOrganograma); }

void PaginaParticipacoes::ImprimeClick()
{
    if (TipoOrganograma == Organograma::Acionistas) {
        // The report is fed the in-memory ItensOrganograma, so it prints exactly the tree on
        // screen and does not query again.
        TfrmRelOrgAcionista rel(m_empresa, m_mes, m_titulo, ItensOrganograma);
        rel.Preview();
    } else {
        TfrmRelOrgParticipada rel(m_empresa, m_mes, m_titulo, ItensOrganograma);
        rel.Preview();
    }
}

} // namespace qor
