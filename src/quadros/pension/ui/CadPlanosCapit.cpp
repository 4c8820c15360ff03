/*
 * Builds the capitalization plan register: a list window fixed to plan type kTipoCapitalizacao and
 * frame 213, and a tabbed detail dialog for one plan. The dialog binds the plan row's fields
 * through helper factories. It keeps three child lists in m_listas: sale periods typed straight
 * into a grid, index-and-quota lines, and promotion periods edited in small modal dialogs.
 * carregaListas reloads the lists when the dialog is shown and after navigation. The post handler
 * checks the row and the lists, then hands the lists to gravaPlano so the row and lists are
 * written together. TfrmDlgLinhaPlano gives both modal dialogs their Accept and Cancel buttons and
 * makes Enter move focus.
 */
#include "quadros/pension/ui/CadPlanosCapit.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ServicosJanela.h"
#include "quadros/pension/Planos.h"
#include "quadros/pension/ui/Comum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// Used as the title of both the list window and the detail dialog.
const QString kTituloCapit = QStringLiteral("Cadastro de Planos de Capitalização");

// An invalid or null date gives empty text, so a missing date shows as a blank cell. Day and month
// always take two digits each.
QString textoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A null value gives empty text rather than 0. The mask gets one zero per decimal place: casas 4
// builds "#0.0000" and casas 2 builds "#0.00".
QString textoNumero(const QVariant &v, int casas)
{
    return v.isNull() ? QString() : FormataValor(v.toDouble(), QStringLiteral("#0.") + QString(casas, QLatin1Char('0')));
}

QTableWidget *gradeLista(QWidget *pai, const char *nome, const QStringList &titulos)
{
    // Starts with no rows and one column per title. Callers set the row count when they fill the
    // grid.
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single row selection, so currentRow names the one line that Edit and Delete act on.
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setDefaultSectionSize(22);
    return g;
}

QPushButton *botaoLista(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// A page with its grid and, under it, its buttons.
QWidget *paginaLista(QTableWidget *g, const QList<QPushButton *> &botoes)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    // Stretch factor 1 lets the grid take all spare height.
    v->addWidget(g, 1);
    auto *h = new QHBoxLayout;
    // The stretch pushes the buttons to the right edge.
    h->addStretch();
    for (QPushButton *b : botoes)
        h->addWidget(b);
    v->addLayout(h);
    return w;
}

void poeTexto(QTableWidget *g, int linha, int coluna, const QString &t, bool editavel = false, bool numero = false)
{
    // Each call puts a fresh item in the cell, replacing any item already there.
    auto *it = new QTableWidgetItem(t);
    if (numero)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Cells are read-only unless editavel is set. Only the sale-period grid passes true.
    if (!editavel)
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    g->setItem(linha, coluna, it);
}

// A line of a list through its dialog: a new one (i < 0) or line i.
template <class T, class Edita>
bool editaItem(QList<T> &lista, QTableWidget *g, int i, Edita edita)
{
    // An index past the end is refused. A negative index means insert.
    if (i >= lista.size())
        return false;
    // The dialog edits a copy, so if it is cancelled the list stays as it was.
    T item = i < 0 ? T{} : lista[i];
    if (!edita(item))
        return false;
    if (i < 0)
        lista << item;
    else
        lista[i] = item;
    // Selects the edited row, or the new last row. For example, adding to a list of 3 selects row
    // 3.
    g->setCurrentCell(i < 0 ? int(lista.size()) - 1 : i, 0);
    return true;
}

template <class T>
bool excluiItem(QList<T> &lista, QTableWidget *g, const QString &pergunta)
{
    const int i = g->currentRow();
    // The grid row is used as the list index. This works because the mostra functions fill row i
    // from element i.
    if (i < 0 || i >= lista.size())
        return false;
    // Any answer other than Yes leaves the list untouched.
    if (messages().show(MsgKind::Confirmation, pergunta, MsgButtons::YesNo, QStringLiteral("Exclusão")) != MsgResult::Yes)
        return false;
    // Only the list changes here. On true the caller redraws the grid.
    lista.removeAt(i);
    return true;
}

} // namespace

// ===========================================================================
// List
// ===========================================================================
TfrmCadPlanosCapit::TfrmCadPlanosCapit(QWidget *parent)
    : TfrmCadPlanosLista(CascataPlano::Capitalizacao, SqlInserePlanoCapitalizacao(), SqlAlteraPlanoCapitalizacao(),
                         {{"plnNumProc", "Processo", 150},
                          {"plnCodigo", "Cód. Plano", 70},
                          {"plnNomePlano", "Nome do Plano", 160},
                          {"plnNomeFantasia", "Nome Fantasia", 200},
                          {"plnPeriodo", "Período", 60}},
                         parent)
{
    // The base receives the cascade kind, the insert and update SQL, and five list columns as
    // field name, header and width.
    setObjectName(QStringLiteral("frmCadPlanosCapit"));
    setWindowTitle(kTituloCapit);
    // The same frame, 213, is the base and the validation frame here, and also the base of the
    // detail dialog.
    setQuadroBase(213);
    setValidaQuadros(QStringLiteral("213"));
    resize(700, 380);
    // The filter frame validates against the same frames and opens TfrmCadPlanosCapitDet as its
    // detail.
    fraFiltroCadastro->QuadrosValidacao = ValidaQuadros();
    fraFiltroCadastro->setClasseDetalhe<TfrmCadPlanosCapitDet>();
}

TfrmCadPlanosCapit *TfrmCadPlanosCapit::Abre() { return ShowOrCreateForm<TfrmCadPlanosCapit>(); }

QString TfrmCadPlanosCapit::sqlLista() const { return SqlListaPlanosCapitalizacao(); }

void TfrmCadPlanosCapit::parametrosLista(db::Query &q) const
{
    // Restricts the list to capitalization plans by binding tpCodigo as an integer.
    SetaParametroADO(q, QStringLiteral("tpCodigo"), kTipoCapitalizacao, db::FieldType::Integer);
}

QString TfrmCadPlanosCapit::mensagemExclusao() const { return QString::fromUtf8(kMsgExcluiPlanoCapitalizacao); }

// ===========================================================================
// Plan dialog
// ===========================================================================
TfrmCadPlanosCapitDet::TfrmCadPlanosCapitDet(QWidget *parent)
    : TfrmCadPlanoDet(parent)
{
    setObjectName(QStringLiteral("frmCadPlanosCapitDet"));
    setWindowTitle(kTituloCapit);
    setQuadroBase(213);
    resize(800, 500);
    // Used to fill the reference combos below from their tables.
    db::Connection &c = conexaoPrincipal();
    auto *raiz = new QWidget(this);
    raiz->setGeometry(8, 44, 784, 448);
    auto *v = new QVBoxLayout(raiz);
    v->setContentsMargins(0, 0, 0, 0);
    pgcPlano = new QTabWidget(raiz);
    pgcPlano->setObjectName(QStringLiteral("pgcPlano"));
    v->addWidget(pgcPlano);

    auto *plano = new QWidget;
    auto *f = new QFormLayout(plano);
    // The label is kept as a member because FormShow hides it together with the code field.
    txtCodigo = codigoCampo(plano);
    lblCodigo = new QLabel(QStringLiteral("Código:"), plano);
    f->addRow(lblCodigo, txtCodigo);
    txtNumProc = textoCampo(plano, "txtNumProc", "plnNumProc", 21);
    f->addRow(QStringLiteral("Processo:"), txtNumProc);
    txtNome = textoCampo(plano, "txtNome", "plnNomePlano", 20);
    f->addRow(QStringLiteral("Nome do Plano:"), txtNome);
    txtNomeFantasia = textoCampo(plano, "txtNomeFantasia", "plnNomeFantasia", 40);
    f->addRow(QStringLiteral("Nome Fantasia:"), txtNomeFantasia);
    txtPeriodo = inteiroCampo(plano, "txtPeriodo", "plnPeriodo", QStringLiteral("Período de Capitalização"));
    f->addRow(QStringLiteral("Período de Capitalização:"), txtPeriodo);
    // The stored values are PU and PM. The description shows only in the combo.
    cmbFormaPagamento = comboCampo(plano, "cmbFormaPagamento", "plnFormaPagamento",
                                   {{QStringLiteral("PU"), QStringLiteral("PU - Pagamento único")},
                                    {QStringLiteral("PM"), QStringLiteral("PM - Pagamento mensal")}});
    f->addRow(QStringLiteral("Forma de Pagamento:"), cmbFormaPagamento);
    // Choices come from TiposPlanosModalidades: tpmdID is stored and tpmdDescricao is shown. The
    // choice here decides whether promotions are allowed.
    dbTiposPlanosModalidades = comboCampo(plano, "dbTiposPlanosModalidades", "tpmdID",
                                          Referencia(c, QStringLiteral("TiposPlanosModalidades"), QStringLiteral("tpmdID"),
                                                     QStringLiteral("tpmdDescricao")));
    f->addRow(QStringLiteral("Tipo de Modalidade:"), dbTiposPlanosModalidades);
    dbTiposPrevisaoBonus = comboCampo(plano, "dbTiposPrevisaoBonus", "tpbnid",
                                      Referencia(c, QStringLiteral("TipoPrevisaoBonus"), QStringLiteral("tpbnid"),
                                                 QStringLiteral("tpbnDescricao")));
    f->addRow(QStringLiteral("Previsão de Bônus:"), dbTiposPrevisaoBonus);
    dbCkBoxContObrig = marcaCampo(plano, "dbCkBoxContObrig", "plnContObrigatoria", QStringLiteral("Contemplação Obrigatória:"));
    dbCkBoxPremInstant = marcaCampo(plano, "dbCkBoxPremInstant", "plnPremInstatanea", QStringLiteral("Premiação Instantânea:"));
    dbCkBoxDiferReceitaTit = marcaCampo(plano, "dbCkBoxDiferReceitaTit", "PlnDifRecTit",
                                        QStringLiteral("Diferimento da Receita do Título - PU:"));
    dbCkBoxCessResg = marcaCampo(plano, "dbCkBoxCessResg", "PlnCessaoResg", QStringLiteral("Cessão de Resgate:"));
    // Each check box is a full-width row that carries its own caption.
    for (QCheckBox *cb : {dbCkBoxContObrig, dbCkBoxPremInstant, dbCkBoxDiferReceitaTit, dbCkBoxCessResg})
        f->addRow(cb);
    // Enabled only while cession of redemption is checked; see dbCkBoxCessResgClick and FormShow.
    dbPercentualCedido = numeroCampo(plano, "dbPercentualCedido", "PlnPercCedido");
    f->addRow(QStringLiteral("Percentual Cedido:"), dbPercentualCedido);
    pgcPlano->addTab(plano, QStringLiteral("Plano"));

    auto *periodos = new QGroupBox(QStringLiteral("Períodos de comercialização"));
    auto *pv = new QVBoxLayout(periodos);
    // This is the only grid whose cells can be edited. Its text is read back as dates by
    // periodosDigitados when the record is posted.
    grdPeriodoComercializacao = gradeLista(periodos, "grdPeriodoComercializacao", {QStringLiteral("Início"), QStringLiteral("Fim")});
    btnInsertDate = botaoLista(periodos, "btnInsertDate", QStringLiteral("Incluir"));
    btnDeleteDate = botaoLista(periodos, "btnDeleteDate", QStringLiteral("Excluir"));
    pv->addWidget(paginaLista(grdPeriodoComercializacao, {btnInsertDate, btnDeleteDate}));
    pgcPlano->addTab(periodos, QStringLiteral("Período de Comercialização do Produto"));

    // Created without a parent. The page layout built by paginaLista adopts it.
    grdProvMat = gradeLista(nullptr, "grdProvMat",
                       {QStringLiteral("Ind. PM"), QStringLiteral("Taxa PM(%)"), QStringLiteral("Cota Cap. (%)"),
                        QStringLiteral("Ind. PSR"), QStringLiteral("Taxa PSR (%)"), QStringLiteral("Cota Sorteio (%)"),
                        QStringLiteral("Mês Ini. Cota"), QStringLiteral("Mês Fim Cota"), QStringLiteral("Taxa Bônus")});
    // Read-only. Lines change only through TfrmDlgProvMat.
    grdProvMat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProvMat->horizontalHeader()->setStretchLastSection(false);
    // Nine widths, one per title in the same order.
    const int larguras[] = {60, 80, 95, 60, 90, 110, 90, 90, 80};
    for (int i = 0; i < 9; ++i)
        grdProvMat->setColumnWidth(i, larguras[i]);
    btnInserirProvMat = botaoLista(nullptr, "btnInserirProvMat", QStringLiteral("Incluir"));
    btnEditarProvMat = botaoLista(nullptr, "btnEditarProvMat", QStringLiteral("Editar"));
    btnExcluirProvMat = botaoLista(nullptr, "btnExcluirProvMat", QStringLiteral("Excluir"));
    pgcPlano->addTab(paginaLista(grdProvMat, {btnInserirProvMat, btnEditarProvMat, btnExcluirProvMat}),
                     QStringLiteral("Índices e Cotas"));

    grdPromocao = gradeLista(nullptr, "grdPromocao", {QStringLiteral("Nome da Promoção"), QStringLiteral("Início"), QStringLiteral("Fim")});
    grdPromocao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnInserirPlanProm = botaoLista(nullptr, "btnInserirPlanProm", QStringLiteral("Incluir"));
    btnEditarPromocao = botaoLista(nullptr, "btnEditarPromocao", QStringLiteral("Editar"));
    btnExcluirPromocao = botaoLista(nullptr, "btnExcluirPromocao", QStringLiteral("Excluir"));
    pgcPlano->addTab(paginaLista(grdPromocao, {btnInserirPlanProm, btnEditarPromocao, btnExcluirPromocao}),
                     QStringLiteral("Período de Promoção"));

    // Each button runs its handler through ExecutaProtegido, calling the member function through
    // the pointer it was given.
    auto liga = [this](QPushButton *b, void (TfrmCadPlanosCapitDet::*acao)()) {
        connect(b, &QPushButton::clicked, this, [this, acao] { ExecutaProtegido([this, acao] { (this->*acao)(); }); });
    };
    liga(btnInsertDate, &TfrmCadPlanosCapitDet::btnInsertDateClick);
    liga(btnDeleteDate, &TfrmCadPlanosCapitDet::btnDeleteDateClick);
    liga(btnInserirProvMat, &TfrmCadPlanosCapitDet::btnInserirProvMatClick);
    liga(btnEditarProvMat, &TfrmCadPlanosCapitDet::btnEditarProvMatClick);
    liga(btnExcluirProvMat, &TfrmCadPlanosCapitDet::btnExcluirProvMatClick);
    liga(btnInserirPlanProm, &TfrmCadPlanosCapitDet::btnInserirPlanPromClick);
    liga(btnEditarPromocao, &TfrmCadPlanosCapitDet::btnEditarPromocaoClick);
    liga(btnExcluirPromocao, &TfrmCadPlanosCapitDet::btnExcluirPromocaoClick);
    // A double click edits only when Edit is enabled, that is, in edit mode with at least one
    // line.
    connect(grdProvMat, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btnEditarProvMat->isEnabled())
            ExecutaProtegido([this] { btnEditarProvMatClick(); });
    });
    connect(grdPromocao, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btnEditarPromocao->isEnabled())
            ExecutaProtegido([this] { btnEditarPromocaoClick(); });
    });
    connect(dbCkBoxCessResg, &QCheckBox::clicked, this, [this] { ExecutaProtegido([this] { dbCkBoxCessResgClick(); }); });
    // activated fires only when the user makes a choice. The promotion buttons are then re-enabled
    // for the new modality.
    connect(dbTiposPlanosModalidades, &QComboBox::activated, this, [this] { dsModalidadeDataChange(); });
    // Navigator clicks may show another plan, so they go to DBNavigatorQor1Click to reload the
    // lists.
    connect(DBNavigatorQor1, &TDBNavigatorQor::navClick, this, [this](NavigateBtn b) {
        ExecutaProtegido([this, b] { DBNavigatorQor1Click(b); });
    });
}

void TfrmCadPlanosCapitDet::dbCkBoxCessResgClick()
{
    // Outside edit mode the click changes nothing.
    if (!editando())
        return;
    const bool cede = dbCkBoxCessResg->isChecked();
    // The value is written to the row directly, not left for the field binding.
    DataSource1()->setValue(QStringLiteral("PlnCessaoResg"), cede);
    // Unchecking also sets the ceded percentage to null, so no stale percentage is saved.
    if (!cede)
        define(QStringLiteral("PlnPercCedido"), QVariant());
    habilita(dbPercentualCedido, cede);
}

void TfrmCadPlanosCapitDet::habilitaBotoes()
{
    const bool ed = editando();
    btnInsertDate->setEnabled(ed);
    // Sale periods are counted from the grid, because typed and deleted rows live only there. The
    // other two lists are counted from m_listas.
    btnDeleteDate->setEnabled(ed && grdPeriodoComercializacao->rowCount() > 0);
    btnInserirProvMat->setEnabled(ed);
    btnEditarProvMat->setEnabled(ed && !m_listas.indices.isEmpty());
    btnExcluirProvMat->setEnabled(ed && !m_listas.indices.isEmpty());
    // Only the incentive modality has promotion periods.
    const bool incentivo = valor(QStringLiteral("tpmdID")).toInt() == kModalidadeIncentivo;
    btnInserirPlanProm->setEnabled(ed && incentivo);
    btnEditarPromocao->setEnabled(ed && incentivo && !m_listas.promocoes.isEmpty());
    btnExcluirPromocao->setEnabled(ed && incentivo && !m_listas.promocoes.isEmpty());
}

void TfrmCadPlanosCapitDet::dsModalidadeDataChange() { habilitaBotoes(); }

void TfrmCadPlanosCapitDet::mostraIndices()
{
    grdProvMat->setRowCount(int(m_listas.indices.size()));
    for (int i = 0; i < m_listas.indices.size(); ++i) {
        const LinhaIndices &l = m_listas.indices[i];
        // Index codes are upper-cased and looked up in m_siglas. A code missing from m_siglas
        // shows as empty.
        const QString textos[] = {m_siglas.value(l.indicePM.toString().toUpper()),
                                  textoNumero(l.taxaPM, 2),
                                  textoNumero(l.cota, 4),
                                  m_siglas.value(l.indicePSR.toString().toUpper()),
                                  textoNumero(l.taxaPSR, 2),
                                  textoNumero(l.cotaSorteio, 4),
                                  l.mesIni.isNull() ? QString() : l.mesIni.toString(),
                                  l.mesFim.isNull() ? QString() : l.mesFim.toString(),
                                  textoNumero(l.taxaBonus, 4)};
        // Columns 0 and 3 hold index names and stay left-aligned. Every other column is a number
        // and is aligned right.
        for (int j = 0; j < 9; ++j)
            poeTexto(grdProvMat, i, j, textos[j], false, j != 0 && j != 3);
    }
    // The line count may have changed, which affects Edit and Delete.
    habilitaBotoes();
}

void TfrmCadPlanosCapitDet::mostraPromocoes()
{
    grdPromocao->setRowCount(int(m_listas.promocoes.size()));
    for (int i = 0; i < m_listas.promocoes.size(); ++i) {
        const Promocao &p = m_listas.promocoes[i];
        poeTexto(grdPromocao, i, 0, p.nome);
        poeTexto(grdPromocao, i, 1, textoData(p.inicio));
        poeTexto(grdPromocao, i, 2, textoData(p.fim));
    }
    habilitaBotoes();
}

void TfrmCadPlanosCapitDet::carregaListas()
{
    // A new plan starts with empty lists. An existing one is loaded by the company and plan code
    // of the current row.
    m_listas = inserindo() ? ListasPlanoCapit{}
                           : CarregaListasPlanoCapit(conexaoPrincipal(), valor(QStringLiteral("entCodigo")).toString(),
                                                     valor(QStringLiteral("plnCodigo")).toInt());
    const bool ed = editando();
    grdPeriodoComercializacao->setRowCount(int(m_listas.periodos.size()));
    for (int i = 0; i < m_listas.periodos.size(); ++i) {
        // Period cells can be edited only in edit mode.
        poeTexto(grdPeriodoComercializacao, i, 0, textoData(m_listas.periodos[i].inicio), ed);
        poeTexto(grdPeriodoComercializacao, i, 1, textoData(m_listas.periodos[i].fim), ed);
    }
    grdPeriodoComercializacao->setEditTriggers(ed ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    // The colour marks each grid as editable or not.
    for (QTableWidget *g : {grdPeriodoComercializacao, grdProvMat, grdPromocao})
        DefineCorControle(g, ed);
    // Both calls also refresh the buttons.
    mostraIndices();
    mostraPromocoes();
}

QList<PeriodoComercializacao> TfrmCadPlanosCapitDet::periodosDigitados() const
{
    QList<PeriodoComercializacao> l;
    auto data = [this](int linha, int coluna) {
        const QTableWidgetItem *it = grdPeriodoComercializacao->item(linha, coluna);
        // A missing item is treated like an empty cell.
        const QString t = it ? it->text().trimmed() : QString();
        // A blank cell gives a null date, so half-filled periods reach ConferePeriodos.
        if (t.isEmpty())
            return QDate();
        QDate d;
        // A parse exception and an invalid result both end in the same error, which quotes the
        // typed text.
        try {
            d = TextoParaData(t);
        } catch (const std::exception &) {
        }
        if (!d.isValid())
            throw EQorError(QStringLiteral("\"%1\" não é uma data válida").arg(t));
        return d;
    };
    // Every grid row gives one period, including a row with both cells blank.
    for (int i = 0; i < grdPeriodoComercializacao->rowCount(); ++i)
        l << PeriodoComercializacao{data(i, 0), data(i, 1)};
    return l;
}

ListasPlanoCapit TfrmCadPlanosCapitDet::listas() const
{
    ListasPlanoCapit l = m_listas;
    // Periods are taken from the grid, because typing and deleting rows there never updates
    // m_listas.periodos.
    l.periodos = periodosDigitados();
    return l;
}

void TfrmCadPlanosCapitDet::btnInsertDateClick()
{
    if (!editando())
        return;
    // The new row goes at the end with two empty editable cells.
    const int linha = grdPeriodoComercializacao->rowCount();
    grdPeriodoComercializacao->insertRow(linha);
    poeTexto(grdPeriodoComercializacao, linha, 0, QString(), true);
    poeTexto(grdPeriodoComercializacao, linha, 1, QString(), true);
    grdPeriodoComercializacao->setCurrentCell(linha, 0);
    // The editor opens only if the grid is on screen.
    if (grdPeriodoComercializacao->isVisible())
        grdPeriodoComercializacao->editItem(grdPeriodoComercializacao->item(linha, 0));
    habilitaBotoes();
}

void TfrmCadPlanosCapitDet::btnDeleteDateClick()
{
    const int linha = grdPeriodoComercializacao->currentRow();
    if (!editando() || linha < 0)
        return;
    // Only the grid row is removed. m_listas.periodos is not touched, because the grid is read
    // again at post.
    grdPeriodoComercializacao->removeRow(linha);
    habilitaBotoes();
}

// -1 asks editaItem for a new line.
void TfrmCadPlanosCapitDet::btnInserirProvMatClick() { editaIndices(-1); }

void TfrmCadPlanosCapitDet::btnEditarProvMatClick()
{
    if (grdProvMat->currentRow() >= 0)
        editaIndices(grdProvMat->currentRow());
}

void TfrmCadPlanosCapitDet::editaIndices(int i)
{
    if (!editando())
        return;
    // A snapshot of the lines before the edit. The check receives it together with the index being
    // replaced, or -1 for a new line.
    const QList<LinhaIndices> atuais = m_listas.indices;
    if (editaItem(m_listas.indices, grdProvMat, i, [&](LinhaIndices &l) {
            // The title follows i. The index combos offer m_indices, which is empty for reference
            // months before 2002.
            return TfrmDlgProvMat::Edita(i < 0 ? QStringLiteral("Incluir") : QStringLiteral("Editar"), m_indices, l,
                                         [&](const LinhaIndices &x) { return ConfereLinhaIndices(atuais, x, i); });
        }))
        mostraIndices();
}

void TfrmCadPlanosCapitDet::btnExcluirProvMatClick()
{
    if (editando() && excluiItem(m_listas.indices, grdProvMat,
                   QStringLiteral("Confirmar a exclusão da linha selecionada relativa aos índices e cotas do plano?")))
        mostraIndices();
}

void TfrmCadPlanosCapitDet::btnInserirPlanPromClick() { editaPromocao(-1); }

void TfrmCadPlanosCapitDet::btnEditarPromocaoClick()
{
    if (grdPromocao->currentRow() >= 0)
        editaPromocao(grdPromocao->currentRow());
}

void TfrmCadPlanosCapitDet::editaPromocao(int i)
{
    if (!editando())
        return;
    if (editaItem(m_listas.promocoes, grdPromocao, i, [&](Promocao &p) {
            // The dialog edits the copy p. editaItem stores it only on acceptance.
            return TfrmDlgPlanosProm::Edita(i < 0 ? QStringLiteral("Incluir") : QStringLiteral("Editar"), p);
        }))
        mostraPromocoes();
}

void TfrmCadPlanosCapitDet::btnExcluirPromocaoClick()
{
    if (editando() && excluiItem(m_listas.promocoes, grdPromocao,
                   QStringLiteral("Confirmar a exclusão da linha selecionada relativa ao período de promoção?")))
        mostraPromocoes();
}

void TfrmCadPlanosCapitDet::DBNavigatorQor1Click(NavigateBtn button)
{
    // Post and cancel leave the lists on screen. In edit mode a reload would replace m_listas and
    // lose lines not yet saved.
    if (editando() || button == NavigateBtn::nbPost || button == NavigateBtn::nbCancel)
        return;
    // Another plan is shown: its own lists.
    carregaListas();
}

void TfrmCadPlanosCapitDet::FormShow()
{
    db::Query *q = DataSource1();
    // Without a bound dataset there is nothing to show.
    if (!q)
        return;
    db::Connection &c = conexaoPrincipal();
    // The indices are offered, and the code shown, from 2002 on.
    const bool desde2002 = ReferenciaDesde2002(selecao().MesReferenciaSelecionado());
    // The abbreviations are always loaded so stored lines can be displayed. The choosable indices
    // are loaded only from 2002 on.
    m_siglas = SiglasIndicesPlanoCapit(c);
    m_indices = desde2002 ? IndicesPlanoCapit(c) : QList<Opcao>{};
    lblCodigo->setVisible(desde2002);
    txtCodigo->setVisible(desde2002);
    // A new row gets a fresh plan code for the selected company, the capitalization type and fixed
    // defaults: situation N, active A, trgCodigo 1, all four flags false and bonus forecast 1.
    if (inserindo()) {
        const QString empresa = selecao().EmpresaSelecionada();
        q->setValue(QStringLiteral("plnCodigo"), NovoCodigoPlano(c, empresa));
        q->setValue(QStringLiteral("entCodigo"), empresa);
        q->setValue(QStringLiteral("tpCodigo"), kTipoCapitalizacao);
        q->setValue(QStringLiteral("plnSituPlano"), QStringLiteral("N"));
        q->setValue(QStringLiteral("plnAtivo"), QStringLiteral("A"));
        q->setValue(QStringLiteral("trgCodigo"), 1);
        for (const char *campo : {"plnContObrigatoria", "plnPremInstatanea", "PlnDifRecTit", "PlnCessaoResg"})
            q->setValue(QLatin1String(campo), false);
        q->setValue(QStringLiteral("tpbnid"), 1);
        CarregaCampos();
    } else if (editando() && q->value(QStringLiteral("tpbnid")).isNull()) {
        define(QStringLiteral("tpbnid"), 1);
    }
    // The percentage can be typed only while editing a plan that cedes its redemption.
    habilita(dbPercentualCedido, editando() && q->value(QStringLiteral("PlnCessaoResg")).toBool());
    carregaListas();
    pgcPlano->setCurrentIndex(0);
    txtNumProc->setFocus();
}

void TfrmCadPlanosCapitDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // What is typed is checked before it reaches the row.
    if (button == NavigateBtn::nbPost && editando())
        confereInteiros();
    // The integer check runs before the base handler. Only a post in edit mode goes on to the plan
    // checks.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost || !editando())
        return;
    db::Query *q = DataSource1();
    // Each missing required field sends focus to the first tab and to that field before the error
    // is raised.
    if (q->value(QStringLiteral("plnNumProc")).toString().trimmed().isEmpty()) {
        pgcPlano->setCurrentIndex(0);
        txtNumProc->setFocus();
        throw EQorError(QStringLiteral("É obrigatório o preenchimento do campo \"Processo\""));
    }
    if (q->value(QStringLiteral("plnNomePlano")).toString().trimmed().isEmpty()) {
        pgcPlano->setCurrentIndex(0);
        txtNome->setFocus();
        throw EQorError(QStringLiteral("É obrigatório o preenchimento do campo \"Nome do Plano\""));
    }
    // An invalid date or a period error switches to the periods tab and rethrows the same error.
    ListasPlanoCapit l;
    try {
        l = listas();
        const QString erro = ConferePeriodos(l.periodos);
        if (!erro.isEmpty())
            throw EQorError(erro);
    } catch (const EQorError &) {
        pgcPlano->setCurrentIndex(1);
        grdPeriodoComercializacao->setFocus();
        throw;
    }
    // The values are read once and captured by the duplicate check that gravaPlano calls with a
    // connection, a company and a code.
    const QString numProc = q->value(QStringLiteral("plnNumProc")).toString();
    const QString nome = q->value(QStringLiteral("plnNomePlano")).toString();
    const QString fantasia = q->value(QStringLiteral("plnNomeFantasia")).toString();
    const QVariant modalidade = q->value(QStringLiteral("tpmdID"));
    auto duplicado = [&](db::Connection &c, const QString &empresa, int exceto) {
        return PlanoCapitalizacaoDuplicado(c, empresa, numProc, nome, fantasia, modalidade, exceto);
    };
    // Said before the post that removes them; refused, the post removes nothing.
    if (!l.promocoes.isEmpty() && modalidade.toInt() != kModalidadeIncentivo) {
        messages().show(MsgKind::Information, QString::fromUtf8(kMsgPromocoesRemovidas), MsgButtons::Ok, QStringLiteral("Modalidade"));
        // Only the local copy is cleared, so the write drops the promotions. m_listas keeps them
        // until the lists are reloaded.
        l.promocoes.clear();
    }
    // The plan row and its three lists are one change.
    gravaPlano(duplicado, txtNumProc, QStringLiteral("Já existe um plano cadastrado com este Número de processo e este nome"),
               [&](db::Connection &c, const QString &empresa, int codigo) { GravaListasPlanoCapit(c, empresa, codigo, l); });
}

// ===========================================================================
// Line of indices and quotas
// ===========================================================================
TfrmDlgLinhaPlano::TfrmDlgLinhaPlano(QWidget *parent)
    : TFormQOR(parent)
{
}

// Made after the fields, so that they come last in the tab order.
void TfrmDlgLinhaPlano::poeBotoes(QBoxLayout *layout)
{
    btnAceitaAjuste = new QPushButton(QStringLiteral("Aceita"), this);
    btnAceitaAjuste->setObjectName(QStringLiteral("btnAceitaAjuste"));
    btnCancelaAjuste = new QPushButton(QStringLiteral("Cancela"), this);
    btnCancelaAjuste->setObjectName(QStringLiteral("btnCancelaAjuste"));
    // Accept runs through ExecutaProtegido. A validation throw skips setModalResult, so the dialog
    // stays open for correction.
    connect(btnAceitaAjuste, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnAceitaAjusteClick(); }); });
    connect(btnCancelaAjuste, &QPushButton::clicked, this, [this] { btnCancelaAjusteClick(); });
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(btnAceitaAjuste);
    h->addWidget(btnCancelaAjuste);
    layout->addLayout(h);
}

// Cancel closes without reading the fields.
void TfrmDlgLinhaPlano::btnCancelaAjusteClick() { setModalResult(mrCancel); }

void TfrmDlgLinhaPlano::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Keys other than Enter, and Enter on a button, get the default handling.
    if (!enter || qobject_cast<QPushButton *>(focusWidget())) {
        TFormQOR::keyPressEvent(e);
        return;
    }
    // Enter on a field moves focus to the next widget in the focus chain, as Tab would.
    if (QWidget *proximo = focusWidget() ? focusWidget()->nextInFocusChain() : nullptr)
        proximo->setFocus(Qt::TabFocusReason);
}

TfrmDlgProvMat::TfrmDlgProvMat(QWidget *parent)
    : TfrmDlgLinhaPlano(parent)
{
    setObjectName(QStringLiteral("frmDlgProvMat"));
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    int linha = 0;
    // Label in column 0, control in column 1, and a % sign in column 2 for percentages. linha
    // advances one row per call.
    auto poe = [&](const QString &rotulo, QWidget *w, bool porcento) {
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(w, linha, 1);
        if (porcento)
            g->addWidget(new QLabel(QStringLiteral("%"), this), linha, 2);
        ++linha;
    };
    auto combo = [&](const char *nome) {
        auto *cb = new QComboBox(this);
        cb->setObjectName(QLatin1String(nome));
        return cb;
    };
    auto numero = [&](const char *nome, int casas) {
        auto *e = new TZORPAFloatEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setDecimalPlaces(casas);
        // Starts empty, so an absent value shows as blank rather than zero.
        e->setText(QString());
        return e;
    };
    auto mes = [&](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        // Accepts whole numbers from 0 to 9999.
        e->setValidator(new QIntValidator(0, 9999, e));
        return e;
    };
    cbIndicePM = combo("cbIndicePM");
    poe(QStringLiteral("Índ. Reajuste Prov Mat:"), cbIndicePM, false);
    edtTaxaPM = numero("edtTaxaPM", 2);
    poe(QStringLiteral("Taxa Mensal (Prov Mat):"), edtTaxaPM, true);
    edtCota = numero("edtCota", 4);
    poe(QStringLiteral("Cota de Capitalização:"), edtCota, true);
    cbIndicePSR = combo("cbIndicePSR");
    poe(QStringLiteral("Índ. Reajuste P.S.R.:"), cbIndicePSR, false);
    edtTaxaPSR = numero("edtTaxaPSR", 2);
    poe(QStringLiteral("Taxa Mensal (P.S.R.):"), edtTaxaPSR, true);
    edtCotaSorteio = numero("edtCotaSorteio", 4);
    poe(QStringLiteral("Cota de Sorteio:"), edtCotaSorteio, true);
    edtMesIni = mes("edtMesIni");
    poe(QStringLiteral("Mês de início da cota:"), edtMesIni, false);
    edtMesFim = mes("edtMesFim");
    poe(QStringLiteral("Mês de término da cota:"), edtMesFim, false);
    edtTaxaBonus = numero("edtTaxaBonus", 4);
    poe(QStringLiteral("Taxa de Bônus:"), edtTaxaBonus, true);
    v->addLayout(g);
    poeBotoes(v);
    resize(420, 330);
}

void TfrmDlgProvMat::mostra(const LinhaIndices &l)
{
    auto poeNumero = [](TZORPAFloatEdit *e, const QVariant &x) {
        if (x.isNull())
            e->setText(QString());
        else
            e->setValue(x.toDouble());
    };
    // findData gives -1 for a code not in the combo, which leaves the combo with no selection.
    cbIndicePM->setCurrentIndex(cbIndicePM->findData(l.indicePM));
    cbIndicePSR->setCurrentIndex(cbIndicePSR->findData(l.indicePSR));
    poeNumero(edtTaxaPM, l.taxaPM);
    poeNumero(edtCota, l.cota);
    poeNumero(edtTaxaPSR, l.taxaPSR);
    poeNumero(edtCotaSorteio, l.cotaSorteio);
    poeNumero(edtTaxaBonus, l.taxaBonus);
    edtMesIni->setText(l.mesIni.isNull() ? QString() : l.mesIni.toString());
    edtMesFim->setText(l.mesFim.isNull() ? QString() : l.mesFim.toString());
}

LinhaIndices TfrmDlgProvMat::linha() const
{
    auto numero = [](const TZORPAFloatEdit *e) {
        // A blank field gives null. Other text goes through TextoParaNumero, whose conversion
        // errors are handled in btnAceitaAjusteClick.
        return e->text().trimmed().isEmpty() ? QVariant() : QVariant(TZORPAFloatEdit::TextoParaNumero(e->text().trimmed()));
    };
    auto mes = [](const QLineEdit *e, const QString &titulo) {
        const QString t = e->text().trimmed();
        if (t.isEmpty())
            return QVariant();
        bool ok = false;
        const int n = t.toInt(&ok);
        // For example, "12a" fails toInt, and the error names the field and quotes "12a".
        if (!ok)
            throw EQorError(QStringLiteral("O campo \"%1\" aceita somente números inteiros: \"%2\" não é um deles.").arg(titulo, t));
        return QVariant(n);
    };
    LinhaIndices l;
    l.indicePM = cbIndicePM->currentData();
    l.indicePSR = cbIndicePSR->currentData();
    l.taxaPM = numero(edtTaxaPM);
    l.cota = numero(edtCota);
    l.taxaPSR = numero(edtTaxaPSR);
    l.cotaSorteio = numero(edtCotaSorteio);
    l.taxaBonus = numero(edtTaxaBonus);
    l.mesIni = mes(edtMesIni, QStringLiteral("Mês de início da cota"));
    l.mesFim = mes(edtMesFim, QStringLiteral("Mês de término da cota"));
    return l;
}

void TfrmDlgProvMat::btnAceitaAjusteClick()
{
    LinhaIndices l;
    try {
        // A number conversion failure in any field becomes a single message.
        l = linha();
    } catch (const EConvertError &) {
        throw EQorError(QStringLiteral("Digite somente números nas taxas e cotas."));
    }
    if (m_confere) {
        const QString erro = m_confere(l);
        if (!erro.isEmpty()) {
            // Focus goes to the start-month field whatever the line check complained of.
            edtMesIni->setFocus();
            throw EQorError(erro);
        }
    }
    setModalResult(mrOk);
}

bool TfrmDlgProvMat::Edita(const QString &titulo, const QList<Opcao> &indices, LinhaIndices &linha,
                           const std::function<QString(const LinhaIndices &)> &confere)
{
    TfrmDlgProvMat dlg;
    dlg.setWindowTitle(titulo);
    dlg.m_confere = confere;
    preencheCombo(dlg.cbIndicePM, indices);
    preencheCombo(dlg.cbIndicePSR, indices);
    dlg.mostra(linha);
    // On cancel, linha is returned unchanged.
    if (ExecutaModal(&dlg) != mrOk)
        return false;
    // The dialog has no field for percIndice. An edited line keeps its own value, and a new line,
    // whose value is null, gets 100.
    const QVariant perc = linha.percIndice;
    linha = dlg.linha();
    linha.percIndice = perc.isNull() ? QVariant(100) : perc;
    return true;
}

// ===========================================================================
// Promotion period
// ===========================================================================
TfrmDlgPlanosProm::TfrmDlgPlanosProm(QWidget *parent)
    : TfrmDlgLinhaPlano(parent)
{
    setObjectName(QStringLiteral("frmDlgPlanosProm"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edtPromocao = new QLineEdit(this);
    edtPromocao->setObjectName(QStringLiteral("edtPromocao"));
    // The promotion name holds at most 40 characters.
    edtPromocao->setMaxLength(40);
    f->addRow(QStringLiteral("Nome da Promoção"), edtPromocao);
    edtInicio = new TZORPADateEdit(this);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    f->addRow(QStringLiteral("Inicio"), edtInicio);
    edtFim = new TZORPADateEdit(this);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    f->addRow(QStringLiteral("Fim"), edtFim);
    v->addLayout(f);
    poeBotoes(v);
    resize(420, 150);
}

Promocao TfrmDlgPlanosProm::promocao() const
{
    for (TZORPADateEdit *e : {edtInicio, edtFim})
        if (!e->isBlank() && !e->Date().isValid()) {
            e->setFocus();
            throw EQorError(QStringLiteral("\"%1\" não é uma data válida").arg(e->displayText()));
        }
    // m_id carries the promotion's identity through the edit unchanged.
    return Promocao{m_id, edtPromocao->text().trimmed(), edtInicio->Date(), edtFim->Date()};
}

void TfrmDlgPlanosProm::btnAceitaAjusteClick()
{
    const Promocao p = promocao();
    const QString erro = ConferePromocao(p);
    if (!erro.isEmpty()) {
        (p.nome.isEmpty() ? static_cast<QWidget *>(edtPromocao) : p.inicio.isValid() ? edtFim : edtInicio)->setFocus();
        throw EQorError(erro);
    }
    setModalResult(mrOk);
}

bool TfrmDlgPlanosProm::Edita(const QString &titulo, Promocao &p)
{
    TfrmDlgPlanosProm dlg;
    dlg.setWindowTitle(titulo);
    // Keeps the id so the edited promotion replaces the same entry.
    dlg.m_id = p.id;
    dlg.edtPromocao->setText(p.nome);
    dlg.edtInicio->setDate(p.inicio);
    dlg.edtFim->setDate(p.fim);
    if (ExecutaModal(&dlg) != mrOk)
        return false;
    // Read again after acceptance. The same check already passed in btnAceitaAjusteClick.
    p = dlg.promocao();
    return true;
}

} // namespace qor
