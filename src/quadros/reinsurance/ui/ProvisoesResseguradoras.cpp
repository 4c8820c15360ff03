/*
 * Builds the quadro 65 window for foreign reinsurers and the dialog for one of their guarantees.
 * The shared provisions query gains three calculated fields: the name, the credit-letter sum and
 * the deposit sum. These are read from two hashes keyed by RSGID, which DoChangeFilter reloads
 * before each open. Moving to a row refreshes the reinsurer name, the "Sem Garantia" editors and
 * the guarantee list for that RSGID and the current TipoGarantia. Clicking a grid column chooses
 * which page is shown below. The dialog saves through GravaGarantia itself and aborts the
 * navigator's own post. The window then reloads everything and returns to the reinsurer it was on.
 */
#include "quadros/reinsurance/ui/ProvisoesResseguradoras.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/reinsurance/ProvRessegLocais.h"
#include "quadros/reinsurance/ui/ProvRessegLocais.h"
#include "validation/ProcessaValidacao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor {

using namespace resseguro;

namespace {

// Dereferences the main connection. Abre and every reload take this path.
db::Connection &conexaoGarantias() { return *selecao().ConexaoPrincipal(); }

// Grid titles for the buckets, matched to ColunasSemGarantia by position. The labels that follow
// title the same buckets on the "Sem Garantia" page.
const QStringList kTitulosBaldes = {QStringLiteral("até 30"),   QStringLiteral("31 a 60"),   QStringLiteral("61 a 90"),
                                    QStringLiteral("91 a 120"), QStringLiteral("121 a 180"), QStringLiteral("acima 181")};
const QStringList kRotulosBaldes = {QStringLiteral("De 1 a 30 dias"),    QStringLiteral("De 31 a 60 dias"),
                                    QStringLiteral("De 61 a 90 dias"),   QStringLiteral("De 91 a 120 dias"),
                                    QStringLiteral("De 121 a 180 dias"), QStringLiteral("Acima de 181 dias")};

// Any type other than kCartaCredito is titled as deposits.
QString tituloGarantias(const QString &tipo)
{
    return tipo == kCartaCredito ? QStringLiteral("Garantias - Cartas de Crédito") : QStringLiteral("Garantias - Depósitos");
}

// Credit letters validate as quadro 151, and anything else as 152. Both are in the window's
// validation list next to base quadro 134.
int quadroGarantias(const QString &tipo) { return tipo == kCartaCredito ? 151 : 152; }

} // namespace

// ===========================================================================
// Window
// ===========================================================================
TfrmProvisoesResseguradoras::TfrmProvisoesResseguradoras(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmProvisoesResseguradoras"));
    setWindowTitle(QStringLiteral("Quadro 65 - Provisão de Sinistros a Liquidar com Resseguradoras Estrangeiras"));
    setQuadroBase(134);
    setValidaQuadros(QStringLiteral("134,151,152"));
    // Wide enough for every amount column and the guarantee list in full.
    resize(980, 500);

    sqlProvisoes = CriaConsultaProvisoes(this);
    // An RSGID missing from m_nomes shows an empty name.
    sqlProvisoes->addCalculatedField(QStringLiteral("NOMERESSEGURADORA"), db::FieldType::String, [this](const db::Query &q) {
        return QVariant(m_nomes.value(q.value(QStringLiteral("RSGID")).toInt()));
    });
    // An RSGID missing from m_somas reads a default-constructed SomaGarantias.
    sqlProvisoes->addCalculatedField(QStringLiteral("CartasCredito"), db::FieldType::Float, [this](const db::Query &q) {
        return QVariant(m_somas.value(q.value(QStringLiteral("RSGID")).toInt()).cartas);
    });
    sqlProvisoes->addCalculatedField(QStringLiteral("Depositos"), db::FieldType::Float, [this](const db::Query &q) {
        return QVariant(m_somas.value(q.value(QStringLiteral("RSGID")).toInt()).depositos);
    });
    // The guarantee query is created with this window as its parent, and the dialog's janela()
    // finds the window through that parent. It stays closed until reabreGarantias sets its SQL.
    sqlGarantias = new db::Query(selecao().ConexaoPrincipal(), this);
    sqlGarantias->setObjectName(QStringLiteral("sqlGarantias"));
    sqlGarantias->setReadOnly(false);

    auto *v = new QVBoxLayout(this);
    grdProvisoes = new TZORPADBGrid(this);
    grdProvisoes->setObjectName(QStringLiteral("grdProvisoes"));
    // Column order is name (0), credit letters (1), deposits (2), then the buckets from 3 and
    // Total last. celulaClicada depends on these indices.
    grdProvisoes->addColumn(QStringLiteral("NOMERESSEGURADORA"), QStringLiteral("Resseguradora"), 180);
    grdProvisoes->addColumn(QStringLiteral("CartasCredito"), QStringLiteral("Cartas de Crédito"), 110);
    grdProvisoes->addColumn(QStringLiteral("Depositos"), QStringLiteral("Depósitos"), 95);
    ColunasBaldes(grdProvisoes, kTitulosBaldes, 76);
    grdProvisoes->setDataset(sqlProvisoes);
    v->addWidget(grdProvisoes, 1);
    lblTotais = new QLabel(this);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    v->addWidget(lblTotais);

    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Resseguradora: "), this));
    txtResseguradora = new QLineEdit(this);
    txtResseguradora->setObjectName(QStringLiteral("txtResseguradora"));
    txtResseguradora->setReadOnly(true);
    DefineCorControle(txtResseguradora, false);
    h->addWidget(txtResseguradora, 1);
    v->addLayout(h);

    pgcGarantias = new QStackedWidget(this);
    pgcGarantias->setObjectName(QStringLiteral("pgcGarantias"));
    pagGarantias = new QWidget;
    pagGarantias->setObjectName(QStringLiteral("pagGarantias"));
    grpGarantias = new QGroupBox(tituloGarantias(kCartaCredito), pagGarantias);
    grpGarantias->setObjectName(QStringLiteral("grpGarantias"));
    (new QVBoxLayout(pagGarantias))->addWidget(grpGarantias);
    fraGarantias = new TFrameFiltroCadastro(grpGarantias);
    fraGarantias->setObjectName(QStringLiteral("fraGarantias"));
    (new QVBoxLayout(grpGarantias))->addWidget(fraGarantias);
    // This button is hidden on the frame. Insert, edit and delete are routed to this window's
    // handlers below.
    fraGarantias->SpeedButton1->setVisible(false);
    fraGarantias->setDataset(sqlGarantias);
    // Insert and edit in the frame open TfrmProvisoesResseguradorasCredDet for the selected
    // guarantee.
    fraGarantias->setClasseDetalhe<TfrmProvisoesResseguradorasCredDet>();
    TZORPADBGrid *g = fraGarantias->grdCadastro;
    g->addColumn(QStringLiteral("BNCNOME"), QStringLiteral("Banco Garantidor"), 150);
    g->addColumn(QStringLiteral("BNCNUMERO"), QStringLiteral("Número do Banco"), 110);
    g->addColumn(QStringLiteral("PRCAGENCIA"), QStringLiteral("Agência"), 90);
    g->addColumn(QStringLiteral("PRCAGENCIANUMERO"), QStringLiteral("Número Agência"), 105);
    g->addColumn(QStringLiteral("PRCEMISSAO"), QStringLiteral("Emissão"), 80);
    g->addColumn(QStringLiteral("PRCVENCIMENTO"), QStringLiteral("Vencimento"), 80);
    // Guarantee columns are numbered 0 to 8 in the order added. MostraGarantias hides 4, 5 and 8
    // (issue, maturity, letter number) for deposits.
    g->addColumn(QStringLiteral("PRCVALOR"), QStringLiteral("Valor (em reais)"), 110);
    g->addColumn(QStringLiteral("MOESIMBOLO"), QStringLiteral("Moeda"), 55);
    g->addColumn(QStringLiteral("PRCVINCULO"), QStringLiteral(" "), 100); // the letter's number, untitled
    g->setDataset(sqlGarantias);
    fraGarantias->onInsere = [this] { btnInsereClick(); };
    fraGarantias->onEdita = [this] { btnEditaClick(); };
    fraGarantias->onDeleta = [this] { btnDeletaClick(); };
    pgcGarantias->addWidget(pagGarantias);

    pagSemGarantia = new QWidget;
    pagSemGarantia->setObjectName(QStringLiteral("pagSemGarantia"));
    auto *grpSem = new QGroupBox(QStringLiteral("Sem Garantia"), pagSemGarantia);
    (new QVBoxLayout(pagSemGarantia))->addWidget(grpSem);
    auto *fs = new QGridLayout(grpSem);
    // The six editors sit in two columns of three: editor i goes to row i % 3, with its label at
    // column (i / 3) * 2. For example, i = 4 gives row 1, label at column 2 and editor at column
    // 3.
    for (int i = 0; i < kRotulosBaldes.size(); ++i) {
        auto *e = new TZORPAFloatEdit(grpSem);
        e->setObjectName(QStringLiteral("edtSemGarantia%1").arg(i + 1));
        e->setMaxLength(10);
        e->setText(QString());
        edtSemGarantia << e;
        fs->addWidget(new QLabel(kRotulosBaldes.at(i), grpSem), i % 3, (i / 3) * 2);
        fs->addWidget(e, i % 3, (i / 3) * 2 + 1);
        // Leaving an editor saves that bucket into the current row. Errors are caught by
        // ExecutaProtegido.
        connect(e, &QLineEdit::editingFinished, this, [this, i] { ExecutaProtegido([this, i] { semGarantiaEditada(i); }); });
    }
    pgcGarantias->addWidget(pagSemGarantia);
    v->addWidget(pgcGarantias, 1);

    v->addLayout(LinhaValidarSair(this, btnValidar, btnSair));

    connect(sqlProvisoes, &db::Query::afterPost, this, [this] { atualizaTotais(); });
    // Each change of current row refreshes the panel below the grid.
    connect(sqlProvisoes, &db::Query::afterScroll, this, [this] { ExecutaProtegido([this] { linhaSelecionada(); }); });
    // Only the column of a click matters, not its row.
    connect(grdProvisoes, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { celulaClicada(i.column()); });
    connect(btnValidar, &QPushButton::clicked, this, [this] {
        ExecutaProtegido([this] {
            // The pending grid edit is posted before validation so the check sees the typed value.
            postaPendente();
            TfrmConfigValidacao::Executa(ValidaQuadros());
        });
    });
}

TfrmProvisoesResseguradoras *TfrmProvisoesResseguradoras::Abre()
{
    // Reinsurers of types "E" and "A" count as foreign.
    return AbreSeHouverResseguradoras<TfrmProvisoesResseguradoras>(
        conexaoGarantias(), {QStringLiteral("E"), QStringLiteral("A")},
        QStringLiteral("Não existem resseguradoras estrangeiras com contratos no período de vigência."));
}

void TfrmProvisoesResseguradoras::postaPendente()
{
    if (sqlProvisoes->state() == db::DatasetState::Edit)
        sqlProvisoes->post();
}

void TfrmProvisoesResseguradoras::DoChangeFilter()
{
    // Fim's destructor turns the wait state off on every way out, including the early return and
    // exceptions.
    AtivaEspera(true);
    struct Fim {
        ~Fim() { AtivaEspera(false); }
    } fim;
    // The pending edit is posted before any close so it is not lost. The guarantee list is closed
    // first because it depends on the provisions row.
    postaPendente();
    sqlGarantias->close();
    sqlProvisoes->close();
    if (!selecao().ConexaoPrincipal())
        return;
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    // Both hashes must be loaded before AbreProvisoes, since the calculated fields read them as
    // the rows are fetched.
    m_nomes = NomesResseguradoras(conexaoGarantias(), empresa, mes);
    m_somas = SomasGarantias(conexaoGarantias(), empresa, mes);
    AbreProvisoes(*sqlProvisoes, SqlProvisoesEstrangeiras(),
                  ColunasSemGarantia() + QStringList{QStringLiteral("CartasCredito"), QStringLiteral("Depositos"), QStringLiteral("Total")});
    atualizaTotais();
    // Each reload resets the lower panel to credit letters.
    MostraGarantias(kCartaCredito);
    linhaSelecionada();
}

void TfrmProvisoesResseguradoras::linhaSelecionada()
{
    // With no open row, the name is cleared and every bucket editor is emptied and made read-only.
    const bool temLinha = sqlProvisoes->isActive() && !sqlProvisoes->isEmpty();
    txtResseguradora->setText(temLinha ? sqlProvisoes->value(QStringLiteral("NOMERESSEGURADORA")).toString() : QString());
    for (int i = 0; i < edtSemGarantia.size(); ++i) {
        const QVariant v = temLinha ? sqlProvisoes->value(ColunasSemGarantia().at(i)) : QVariant();
        // A null bucket shows as an empty editor rather than 0,00.
        edtSemGarantia[i]->setText(v.isNull() ? QString() : FormataValorCasas(v.toDouble(), 2));
        edtSemGarantia[i]->setReadOnly(!temLinha);
    }
    // The guarantee list follows the selected reinsurer.
    if (sqlGarantias->isActive() || temLinha)
        reabreGarantias();
}

void TfrmProvisoesResseguradoras::reabreGarantias()
{
    sqlGarantias->close();
    if (!sqlProvisoes->isActive() || sqlProvisoes->isEmpty())
        return;
    sqlGarantias->setConnection(&conexaoGarantias());
    sqlGarantias->setSql(SqlGarantias());
    SetaParametroADO(*sqlGarantias, QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    SetaParametroADO(*sqlGarantias, QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado(), db::FieldType::Date);
    // The list is filtered by company, month, the current row's RSGID and the shown type.
    SetaParametroADO(*sqlGarantias, QStringLiteral("rsgID"), sqlProvisoes->value(QStringLiteral("RSGID")), db::FieldType::Integer);
    SetaParametroADO(*sqlGarantias, QStringLiteral("prcTipo"), TipoGarantia, ftString);
    sqlGarantias->open();
    if (db::Field *f = sqlGarantias->findField(QStringLiteral("PRCVALOR")))
        f->setDisplayFormat(QStringLiteral(",#0.00"));
    // Marked against quadro 151 or 152, whichever matches the type.
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*sqlGarantias, quadroGarantias(TipoGarantia));
}

void TfrmProvisoesResseguradoras::MostraGarantias(const QString &tipo)
{
    // Any type other than kCartaCredito becomes kDeposito. TipoGarantia is then what the dialog
    // reads.
    TipoGarantia = tipo == kCartaCredito ? kCartaCredito : kDeposito;
    grpGarantias->setTitle(tituloGarantias(TipoGarantia));
    pgcGarantias->setCurrentWidget(pagGarantias);
    // Issue, maturity and the letter's number belong to credit letters only.
    const bool carta = TipoGarantia == kCartaCredito;
    for (int c : {4, 5, 8})
        fraGarantias->grdCadastro->setColumnVisible(c, carta);
    reabreGarantias();
}

void TfrmProvisoesResseguradoras::MostraSemGarantia() { pgcGarantias->setCurrentWidget(pagSemGarantia); }

void TfrmProvisoesResseguradoras::celulaClicada(int coluna)
{
    // Column 1 shows credit letters and column 2 deposits. Columns 3 up to 3 + bucket count − 1
    // show the "Sem Garantia" page. Clicks on the name (0) and Total columns change nothing.
    if (coluna == 1)
        MostraGarantias(kCartaCredito);
    else if (coluna == 2)
        MostraGarantias(kDeposito);
    else if (coluna >= 3 && coluna < 3 + ColunasSemGarantia().size())
        MostraSemGarantia();
}

void TfrmProvisoesResseguradoras::semGarantiaEditada(int balde)
{
    if (!sqlProvisoes->isActive() || sqlProvisoes->isEmpty())
        return;
    // balde is the editor's index, which is also its index in ColunasSemGarantia.
    const QString coluna = ColunasSemGarantia().at(balde);
    const QString texto = edtSemGarantia[balde]->text().trimmed();
    // An emptied editor writes null, not 0.
    const QVariant novo = texto.isEmpty() ? QVariant() : QVariant(TextoParaValor(texto));
    const QVariant atual = sqlProvisoes->value(coluna);
    // Nothing is posted when the value is unchanged: both null, or equal as numbers. The 1 +
    // offsets let zero compare equal, because qFuzzyCompare(0, 0) is false. Here 0 against 0
    // compares 1 with 1.
    if (novo.isNull() == atual.isNull() && (novo.isNull() || qFuzzyCompare(1 + novo.toDouble(), 1 + atual.toDouble())))
        return;
    // The row may already be in edit from the grid, so edit() is called only when it is not.
    if (sqlProvisoes->state() != db::DatasetState::Edit)
        sqlProvisoes->edit();
    sqlProvisoes->setValue(coluna, novo);
    // The post goes through the update statement and fires afterPost, which refreshes the footer.
    sqlProvisoes->post();
}

void TfrmProvisoesResseguradoras::atualizaTotais()
{
    // Footer order matches the grid after the name: credit letters, deposits, the buckets, then
    // Total.
    QStringList colunas = {QStringLiteral("CartasCredito"), QStringLiteral("Depositos")};
    colunas << ColunasSemGarantia() << QStringLiteral("Total");
    QStringList t;
    for (double s : SomaColunas(*sqlProvisoes, colunas))
        t << FormataValor(s, QStringLiteral("#,##0.00"));
    lblTotais->setText(QStringLiteral("Totais: ") + t.join(QStringLiteral("  |  ")));
}

void TfrmProvisoesResseguradoras::btnInsereClick()
{
    if (!sqlProvisoes->isActive() || sqlProvisoes->isEmpty())
        return;
    postaPendente();
    // ResseguradoraAtual tells the dialog which reinsurer the guarantee belongs to.
    ResseguradoraAtual = sqlProvisoes->value(QStringLiteral("RSGID")).toInt();
    fraGarantias->btnInsereClick();
    // The reload picks up the new guarantee sums. locate then returns the selection to the same
    // reinsurer, and its row change reopens the list.
    DoChangeFilter();
    sqlProvisoes->locate(QStringLiteral("RSGID"), ResseguradoraAtual);
}

void TfrmProvisoesResseguradoras::btnEditaClick()
{
    // Editing needs a selected guarantee, not only a reinsurer.
    if (!sqlGarantias->isActive() || sqlGarantias->isEmpty())
        return;
    postaPendente();
    ResseguradoraAtual = sqlProvisoes->value(QStringLiteral("RSGID")).toInt();
    fraGarantias->btnEditaClick();
    DoChangeFilter();
    sqlProvisoes->locate(QStringLiteral("RSGID"), ResseguradoraAtual);
}

void TfrmProvisoesResseguradoras::btnDeletaClick()
{
    if (!sqlGarantias->isActive() || sqlGarantias->isEmpty())
        return;
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    const int rsgID = sqlProvisoes->value(QStringLiteral("RSGID")).toInt();
    // The row is deleted by company, month, reinsurer and PRCID directly, not through the dataset.
    // The reload that follows picks it up.
    ExcluiGarantia(conexaoGarantias(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), rsgID,
                   sqlGarantias->value(QStringLiteral("PRCID")).toInt());
    // The sums above change with the list.
    const QString tipo = TipoGarantia;
    DoChangeFilter();
    sqlProvisoes->locate(QStringLiteral("RSGID"), rsgID);
    MostraGarantias(tipo);
}

void TfrmProvisoesResseguradoras::FormClose(CloseAction &action)
{
    // The guarantee list is closed and the pending grid edit posted before the provisions query
    // closes. The window is then freed.
    sqlGarantias->close();
    postaPendente();
    sqlProvisoes->close();
    action = CloseAction::Free;
}

// ===========================================================================
// Guarantee dialog
// ===========================================================================
TfrmProvisoesResseguradorasCredDet::TfrmProvisoesResseguradorasCredDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmProvisoesResseguradorasCredDet"));
    setWindowTitle(tituloGarantias(kCartaCredito));
    // Starts as quadro 151. FormShow switches it to 152 for deposits.
    setQuadroBase(151);
    resize(440, 300);
    auto *raiz = new QWidget(this);
    raiz->setGeometry(8, 44, 424, 250);
    auto *f = new QFormLayout(raiz);
    // Each row names its widget, adds a labelled line, and binds the widget to coluna only when
    // coluna is non-empty. Rows marked carta go into soCartas with their labels.
    auto linha = [&](const QString &rotulo, QWidget *w, const char *nome, const char *coluna, bool carta = false) {
        w->setObjectName(QLatin1String(nome));
        auto *l = new QLabel(rotulo, raiz);
        f->addRow(l, w);
        if (*coluna)
            VinculaCampo(w, QLatin1String(coluna));
        if (carta)
            soCartas << l << w;
        return w;
    };
    // Each cast gets back the widget just created, because linha returns its argument unchanged.
    cmbBanco = static_cast<QComboBox *>(linha(QStringLiteral("Banco garantidor:"), new QComboBox(raiz), "cmbBanco", "BNCID"));
    txtAgencia = static_cast<QLineEdit *>(linha(QStringLiteral("Agência:"), new QLineEdit(raiz), "txtAgencia", "PRCAGENCIA"));
    txtAgencia->setMaxLength(50);
    txtAgenciaNumero = static_cast<QLineEdit *>(
        linha(QStringLiteral("Número da agência:"), new QLineEdit(raiz), "txtAgenciaNumero", "PRCAGENCIANUMERO"));
    txtAgenciaNumero->setMaxLength(15);
    cmbMoeda = static_cast<QComboBox *>(linha(QStringLiteral("Moeda:"), new QComboBox(raiz), "cmbMoeda", "MOECODIGO"));
    txtValor = static_cast<TZORPAFloatEdit *>(linha(QStringLiteral("Valor (R$):"), new TZORPAFloatEdit(raiz), "txtValor", "PRCVALOR"));
    // Issue and maturity have no bound column. FormShow loads them by hand and the post handler
    // reads them.
    txtEmissao = static_cast<TZORPADateEdit *>(linha(QStringLiteral("Data da emissão:"), new TZORPADateEdit(raiz), "txtEmissao", "", true));
    txtVencimento = static_cast<TZORPADateEdit *>(linha(QStringLiteral("Vencimento:"), new TZORPADateEdit(raiz), "txtVencimento", "", true));
    txtVinculo = static_cast<QLineEdit *>(
        linha(QStringLiteral("Número da Carta de Crédito:"), new QLineEdit(raiz), "txtVinculo", "PRCVINCULO", true));
    txtVinculo->setMaxLength(25);
}

TfrmProvisoesResseguradoras *TfrmProvisoesResseguradorasCredDet::janela() const
{
    // The window is found as the parent of the dialog's query. There is no window when there is no
    // query or its parent is another type.
    return DataSource1() ? qobject_cast<TfrmProvisoesResseguradoras *>(DataSource1()->parent()) : nullptr;
}

void TfrmProvisoesResseguradorasCredDet::FormShow()
{
    TfrmProvisoesResseguradoras *w = janela();
    // Without a window, or with any type other than kCartaCredito, the dialog acts as deposits and
    // writes that type back to the window.
    const QString tipo = w && w->TipoGarantia == kCartaCredito ? kCartaCredito : kDeposito;
    if (w)
        w->TipoGarantia = tipo;
    for (QWidget *c : std::as_const(soCartas))
        c->setVisible(tipo == kCartaCredito);
    setWindowTitle(tituloGarantias(tipo));
    setQuadroBase(quadroGarantias(tipo));
    auto preenche = [](QComboBox *cb, const QList<ItemMarcado> &itens) {
        cb->clear();
        for (const ItemMarcado &i : itens)
            cb->addItem(i.nome, i.chave);
        // Index −1 leaves nothing selected. An untouched combo therefore reads as empty and is
        // rejected on post.
        cb->setCurrentIndex(-1);
    };
    preenche(cmbBanco, Bancos(conexaoGarantias()));
    preenche(cmbMoeda, Opcoes(conexaoGarantias(), Consulta::Moedas));
    // The combos are filled before CarregaCampos so the bound bank and currency have items to
    // select.
    CarregaCampos();
    const db::Query *q = DataSource1();
    // A new guarantee, or a missing query, starts with blank dates. An existing one takes them
    // from its row.
    const bool novo = !q || q->state() == db::DatasetState::Insert;
    txtEmissao->setDate(novo ? QDate() : q->value(QStringLiteral("PRCEMISSAO")).toDate());
    txtVencimento->setDate(novo ? QDate() : q->value(QStringLiteral("PRCVENCIMENTO")).toDate());
    cmbBanco->setFocus();
}

void TfrmProvisoesResseguradorasCredDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    db::Query *q = DataSource1();
    // Only a post made while inserting or editing is handled here. Every other button keeps the
    // base behaviour alone.
    if (button != NavigateBtn::nbPost || !q
        || (q->state() != db::DatasetState::Insert && q->state() != db::DatasetState::Edit))
        return;
    TfrmProvisoesResseguradoras *w = janela();
    Garantia g;
    // A null prcID marks a new guarantee for GravaGarantia.
    g.prcID = q->state() == db::DatasetState::Insert ? QVariant() : q->value(QStringLiteral("PRCID"));
    g.tipo = w ? w->TipoGarantia : kDeposito;
    g.bncID = cmbBanco->currentIndex() < 0 ? QVariant() : cmbBanco->currentData();
    g.moeda = cmbMoeda->currentIndex() < 0 ? QVariant() : cmbMoeda->currentData();
    // Bank and currency are required. A missing one gets focus and a message, and EAbortNavegacao
    // stops the post.
    if (g.bncID.isNull()) {
        cmbBanco->setFocus();
        showInformation(QStringLiteral("O campo \"Banco garantidor\" precisa ter um valor."));
        throw EAbortNavegacao();
    }
    if (g.moeda.isNull()) {
        cmbMoeda->setFocus();
        showInformation(QStringLiteral("O campo \"Moeda\" precisa ter um valor."));
        throw EAbortNavegacao();
    }
    // Empty text becomes null. An invalid (blank) date likewise becomes null below.
    auto texto = [](QLineEdit *e) { return e->text().isEmpty() ? QVariant() : QVariant(e->text()); };
    g.agencia = texto(txtAgencia);
    g.agenciaNumero = texto(txtAgenciaNumero);
    g.vinculo = texto(txtVinculo);
    g.valor = txtValor->text().trimmed().isEmpty() ? QVariant() : QVariant(TextoParaValor(txtValor->text()));
    g.emissao = txtEmissao->Date().isValid() ? QVariant(txtEmissao->Date()) : QVariant();
    g.vencimento = txtVencimento->Date().isValid() ? QVariant(txtVencimento->Date()) : QVariant();
    // The reinsurer comes from the window's ResseguradoraAtual, set before the dialog opened, and
    // falls back to the query's RSGID.
    const int rsgID = w ? w->ResseguradoraAtual : q->value(QStringLiteral("RSGID")).toInt();
    GravaGarantia(conexaoGarantias(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), rsgID, g);
    // The guarantee has already been written by GravaGarantia. cancel() drops the dataset's own
    // edit, and the final throw stops the navigator from posting it again.
    q->cancel();
    Close();
    throw EAbortNavegacao();
}

} // namespace qor
