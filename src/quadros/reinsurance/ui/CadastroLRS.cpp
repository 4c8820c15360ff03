/*
 * Maintains LRS notes for the selected company and reference month. The list form reopens its
 * dataset with those two parameters and relocates a saved row by InfId. The note dialog keeps the
 * whole note in m_n: CarregaDetalhes builds it and mostraCampos pushes it into the controls
 * registered by vincula and criaSimNao. On post, leCampos reads the controls back, VerificaNotaLRS
 * checks the note, GravaNotaLRS writes it and the id goes back to the list through notaGravada.
 * Counterparties live only in m_n and each comes from a modal dialog whose Executa returns an
 * optional value.
 */
#include "quadros/reinsurance/ui/CadastroLRS.h"

#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/reinsurance/ui/CamposValor.h"
#include "quadros/reinsurance/ui/ListaMarcavel.h"
#include "validation/ProcessaValidacao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor {

using namespace resseguro;

namespace {

// Dereferences the main connection unchecked; releLista tests ConexaoPrincipal before its first
// use, and the other callers rely on it being set.
db::Connection &conexaoLRS() { return *selecao().ConexaoPrincipal(); }

// Only a 14-character value is formatted as a CNPJ; any other text, an empty one included, is
// shown as stored.
QString mascaraCNPJ(const QString &cnpj) { return cnpj.size() == 14 ? FormataCPFCNPJ(cnpj) : cnpj; }

} // namespace

// ===========================================================================
// List
// ===========================================================================
TfrmCadastroLRS::TfrmCadastroLRS(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("frmCadastroLRS"));
    setWindowTitle(QStringLiteral("Cadastro de LRS"));
    setQuadroBase(kQuadroLRS);
    // The validation list is set before ValidaQuadros is read for the filter frame, so this call
    // must stay ahead of that assignment.
    setValidaQuadros(QString::number(kQuadroLRS));
    resize(420, 380);
    fraFiltroCadastro->grdCadastro->addColumn(QStringLiteral("InfCodigoLRS"), QStringLiteral("Código LRS"), 200);
    fraFiltroCadastro->QuadrosValidacao = ValidaQuadros();
    fraFiltroCadastro->setClasseDetalhe<TfrmCadastroLRSDet>();
}

TfrmCadastroLRS *TfrmCadastroLRS::Abre() { return ShowOrCreateForm<TfrmCadastroLRS>(); }

// A pending insert or edit is cancelled before the close, and with no main connection the dataset
// stays closed. A non-zero infId moves the cursor to that note, e.g. releLista(7) after note 7 was
// saved; 0 keeps the position the open gives.
void TfrmCadastroLRS::releLista(int infId)
{
    if (sqlCadastro->state() == db::DatasetState::Insert || sqlCadastro->state() == db::DatasetState::Edit)
        sqlCadastro->cancel();
    sqlCadastro->close();
    if (!selecao().ConexaoPrincipal())
        return;
    sqlCadastro->setConnection(&conexaoLRS());
    sqlCadastro->setSql(SqlListaLRS());
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    SetaParametroADO(*sqlCadastro, QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado(), db::FieldType::Date);
    sqlCadastro->open();
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*sqlCadastro, kQuadroLRS);
    if (infId != 0)
        sqlCadastro->locate(QStringLiteral("InfId"), infId);
}

void TfrmCadastroLRS::DoChangeFilter() { releLista(0); }

void TfrmCadastroLRS::fraFiltroCadastrobtnInsereClick()
{
    // Unlike a filter change, the list is reloaded only when m_gravado became non-zero while the
    // base handler ran.
    m_gravado = 0;
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    if (m_gravado != 0)
        releLista(m_gravado);
}

void TfrmCadastroLRS::fraFiltroCadastrobtnEditaClick()
{
    m_gravado = 0;
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    if (m_gravado != 0)
        releLista(m_gravado);
}

// Ignored on a closed or empty list. Deletion uses the selected company and month plus the row's
// InfId, after the standard confirmation, and then reloads without relocating.
void TfrmCadastroLRS::fraFiltroCadastrobtnDeletaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    ExcluiNotaLRS(conexaoLRS(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                  sqlCadastro->value(QStringLiteral("InfId")).toInt());
    releLista(0);
}

// ===========================================================================
// Note dialog
// ===========================================================================
TfrmCadastroLRSDet::TfrmCadastroLRSDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmCadastroLRSDet"));
    setWindowTitle(QStringLiteral("Cadastro de LRS"));
    setQuadroBase(kQuadroLRS);
    resize(720, 600);
    auto *v = new QVBoxLayout(this);
    // The navigator and the close button sit on the top strip.
    v->setContentsMargins(8, 42, 8, 8);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("LRS - Código:"), this));
    txtCodigoLRS = new QLineEdit(this);
    txtCodigoLRS->setObjectName(QStringLiteral("txtCodigoLRS"));
    // The code is derived, never typed: it is read-only, coloured as not editable, and
    // mostraCampos fills it from m_n.
    txtCodigoLRS->setReadOnly(true);
    DefineCorControle(txtCodigoLRS, false);
    topo->addWidget(txtCodigoLRS);
    topo->addStretch();
    v->addLayout(topo);

    pgcLRS = new QTabWidget(this);
    pgcLRS->setObjectName(QStringLiteral("pgcLRS"));
    tabInformacoes = new QWidget;
    tabInformacoes->setObjectName(QStringLiteral("tabInformacoes"));
    auto *vi = new QVBoxLayout(tabInformacoes);
    pgcInformacoes = new QTabWidget(tabInformacoes);
    pgcInformacoes->setObjectName(QStringLiteral("pgcInformacoes"));
    pgcInformacoes->addTab(criaAba1(), QStringLiteral("Aba 1"));
    pgcInformacoes->addTab(criaAba2(), QStringLiteral("Aba 2"));
    pgcInformacoes->addTab(criaAba3(), QStringLiteral("Aba 3"));
    vi->addWidget(pgcInformacoes);
    pgcLRS->addTab(tabInformacoes, QStringLiteral("Informações da LRS"));
    pgcLRS->addTab(criaContraparte(), QStringLiteral("Informações Contraparte"));
    pgcLRS->addTab(criaDocumentos(), QStringLiteral("Documentos"));
    pgcLRS->addTab(criaAtualizacoes(), QStringLiteral("Atualizações Movimentos"));
    v->addWidget(pgcLRS, 1);

    // Each control grid draws its parameter SQL from its own query. The connection and SQL are set
    // in FormShow, and carregaGrade reloads them.
    m_fonteInformacoes = new db::Query(nullptr, this);
    m_fonteAtualizacoes = new db::Query(nullptr, this);
    grpInformacoes->setParamSQLSource(m_fonteInformacoes);
    grpAtualizacoesMov->setParamSQLSource(m_fonteAtualizacoes);

    // activated fires only on a user choice, so the branch list refilled in mostraCampos is not
    // reset through grupoEscolhido.
    connect(cmbGrupo, &QComboBox::activated, this, [this] { grupoEscolhido(); });
    connect(btnInsereContraparte, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { insereContraparte(); }); });
    connect(btnExcluiContraparte, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { excluiContraparte(); }); });
    // This loop must follow every criaSimNao call made by the builders above, or those pairs get
    // no handler. Each lambda captures only the column name and finds its pair in m_simNao at
    // click time rather than holding a reference into the list.
    for (const SimNao &s : std::as_const(m_simNao))
        for (QRadioButton *b : {s.sim, s.nao})
            connect(b, &QRadioButton::clicked, this, [this, coluna = s.coluna] {
                for (const SimNao &x : std::as_const(m_simNao))
                    if (x.coluna == coluna)
                        aplicaSimNao(x);
            });
}

TfrmCadastroLRSDet::~TfrmCadastroLRSDet() = default;

// First inner tab: currency, LRS CNPJ and the information control grid, whose rows are loaded
// through m_fonteInformacoes.
QWidget *TfrmCadastroLRSDet::criaAba1()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("tabAba1"));
    auto *v = new QVBoxLayout(w);
    auto *f = new QFormLayout;
    cmbMoeda = new QComboBox(w);
    cmbMoeda->setObjectName(QStringLiteral("cmbMoeda"));
    vincula(cmbMoeda, QStringLiteral("moeCodigo"));
    f->addRow(QStringLiteral("Moeda do valor emitido:"), cmbMoeda);
    edtCNPJLRS = new TZORPADBCPFCNPJ(w);
    edtCNPJLRS->setObjectName(QStringLiteral("edtCNPJLRS"));
    edtCNPJLRS->SetMode(TPFPJMode::mCNPJ);
    vincula(edtCNPJLRS, QStringLiteral("InfCNPJLRS"));
    f->addRow(QStringLiteral("CNPJ da LRS:"), edtCNPJLRS);
    v->addLayout(f);
    grpInformacoes = new TZORPADBCtrlGridQORTipo1(w);
    grpInformacoes->setObjectName(QStringLiteral("grpInformacoes"));
    v->addWidget(grpInformacoes, 1);
    return w;
}

QWidget *TfrmCadastroLRSDet::criaAba2()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("tabAba2"));
    auto *f = new QFormLayout(w);
    // Creates a date edit, stores it in the member passed by reference, binds it to its column and
    // adds a labelled row.
    auto data = [&](TZORPADateEdit *&d, const char *nome, const QString &coluna, const QString &rotulo) {
        d = new TZORPADateEdit(w);
        d->setObjectName(QLatin1String(nome));
        d->setMaximumWidth(110);
        vincula(d, coluna);
        f->addRow(rotulo, d);
    };
    data(dtEmissao, "dtEmissao", QStringLiteral("InfDataEmisLRS"), QStringLiteral("Data de emissão da LRS:"));
    cmbUF = new QComboBox(w);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    vincula(cmbUF, QStringLiteral("UfSigla"));
    f->addRow(QStringLiteral("UF da emissão:"), cmbUF);
    data(dtInicioVigencia, "dtInicioVigencia", QStringLiteral("InfDataIniVig"), QStringLiteral("Data de início de vigência dos riscos cobertos:"));
    data(dtFimVigencia, "dtFimVigencia", QStringLiteral("InfDataFimVig"), QStringLiteral("Data de fim de vigência dos riscos cobertos:"));
    data(dtLimite, "dtLimite", QStringLiteral("InfDataLim"), QStringLiteral("Data limite para extinção das obrigações do contrato:"));
    edtCNPJAgenteFid = new TZORPADBCPFCNPJ(w);
    edtCNPJAgenteFid->setObjectName(QStringLiteral("edtCNPJAgenteFid"));
    edtCNPJAgenteFid->SetMode(TPFPJMode::mCNPJ);
    vincula(edtCNPJAgenteFid, QStringLiteral("InfCNPJAgenFid"));
    edtNomeAgenteFid = new QLineEdit(w);
    edtNomeAgenteFid->setObjectName(QStringLiteral("edtNomeAgenteFid"));
    vincula(edtNomeAgenteFid, QStringLiteral("InfNomeAgenFid"));
    // The agent fields are this pair's dependents: answering Não while editing clears them and
    // makes them read-only. The group row is placed above the two fields.
    f->addRow(criaSimNao(QStringLiteral("InfOperagenFid"), QStringLiteral(" Operação possui agente fiduciário"), w,
                         {edtCNPJAgenteFid, edtNomeAgenteFid}));
    f->addRow(QStringLiteral("CNPJ do agente fiduciário:"), edtCNPJAgenteFid);
    f->addRow(QStringLiteral("Nome do agente fiduciário:"), edtNomeAgenteFid);
    return w;
}

QWidget *TfrmCadastroLRSDet::criaAba3()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("tabAba3"));
    auto *g = new QGridLayout(w);
    auto *f = new QFormLayout;
    cmbGrupo = new QComboBox(w);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    vincula(cmbGrupo, QStringLiteral("Gracodigo"));
    f->addRow(QStringLiteral("Grupo Principal:"), cmbGrupo);
    cmbRamo = new QComboBox(w);
    cmbRamo->setObjectName(QStringLiteral("cmbRamo"));
    vincula(cmbRamo, QStringLiteral("Ramcodigo"));
    f->addRow(QStringLiteral("Ramo principal da operação:"), cmbRamo);
    g->addLayout(f, 0, 0, 1, 2);
    auto memo = [&](QPlainTextEdit *&m, const char *nome, const QString &coluna) {
        m = new QPlainTextEdit(w);
        m->setObjectName(QLatin1String(nome));
        m->setMaximumHeight(44);
        vincula(m, coluna);
        return m;
    };
    auto *esq = new QVBoxLayout;
    esq->addWidget(new QLabel(QStringLiteral("Indicação dos riscos cedidos cobertos pelo contrato:"), w));
    esq->addWidget(memo(memRiscosCedidos, "memRiscosCedidos", QStringLiteral("IndRiscosCedidos")));
    // Each entry pairs a yes/no column with the memo it governs. The memo's own column comes from
    // colunasMemo at the same index, so both sequences must keep the same order.
    struct Grupo {
        const char *coluna, *titulo, *memo, *rotulo;
        QPlainTextEdit **edit;
    } grupos[] = {
        {"IndRenGar", "Rentabilidade Garantida:", "memRentabilidade", "Indicação da Rentabilidade Garantida:", &memRentabilidade},
        {"IndAltPacEmisOri", "Houve alterações pactuadas após a emissão original da LRS:", "memAlteracoes", "Indicação das alterações:",
         &memAlteracoes},
        {"IndOperParRel", "Operação envolve partes relacionadas:", "memPartesRelacionadas", "Indicação das Partes Relacionadas:",
         &memPartesRelacionadas},
    };
    const QStringList colunasMemo = {QStringLiteral("IndIndRenGaran"), QStringLiteral("IndIndAlteracoes"), QStringLiteral("IndIndOperParRel")};
    int i = 0;
    for (const Grupo &gr : grupos) {
        // The memo is created first so it can be passed as the group's dependent, yet the group is
        // laid out above its label and memo.
        QPlainTextEdit *m = memo(*gr.edit, gr.memo, colunasMemo.at(i++));
        esq->addWidget(criaSimNao(QLatin1String(gr.coluna), QString::fromUtf8(gr.titulo), w, {m}));
        esq->addWidget(new QLabel(QString::fromUtf8(gr.rotulo), w));
        esq->addWidget(m);
    }
    esq->addWidget(new QLabel(QStringLiteral("Tipo de contrato de transferência de risco da contraparte para a SSPE:"), w));
    cmbTipoContrato = new QComboBox(w);
    cmbTipoContrato->setObjectName(QStringLiteral("cmbTipoContrato"));
    vincula(cmbTipoContrato, QStringLiteral("TiposConTranID"));
    esq->addWidget(cmbTipoContrato);
    esq->addStretch();
    g->addLayout(esq, 1, 0);
    auto *dir = new QVBoxLayout;
    dir->addWidget(new QLabel(QStringLiteral("Indicação de outros ramos envolvidos, se houver:"), w));
    // Starts empty; CarregaDetalhes gives it one row per branch of the reference month.
    lstOutrosRamos = new ListaMarcavel({}, w);
    lstOutrosRamos->setObjectName(QStringLiteral("lstOutrosRamos"));
    dir->addWidget(lstOutrosRamos, 1);
    g->addLayout(dir, 1, 1);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    return w;
}

QWidget *TfrmCadastroLRSDet::criaContraparte()
{
    tabContraparte = new QWidget;
    tabContraparte->setObjectName(QStringLiteral("tabContraparte"));
    auto *v = new QVBoxLayout(tabContraparte);
    // The four columns are in the order exibeContrapartes writes them. Cells are not editable,
    // since counterparties change only through the insert and delete buttons.
    grdContraparte = new QTableWidget(0, 4, tabContraparte);
    grdContraparte->setObjectName(QStringLiteral("grdContraparte"));
    grdContraparte->setHorizontalHeaderLabels(
        {QStringLiteral("Tipo"), QStringLiteral("Nome"), QStringLiteral("CNPJ"), QStringLiteral("Prêmio Total Inicial")});
    grdContraparte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContraparte->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContraparte->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContraparte->verticalHeader()->hide();
    grdContraparte->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdContraparte->setColumnWidth(0, 150);
    grdContraparte->setColumnWidth(2, 130);
    grdContraparte->setColumnWidth(3, 130);
    v->addWidget(grdContraparte, 1);
    auto *h = new QHBoxLayout;
    btnInsereContraparte = new QToolButton(tabContraparte);
    btnInsereContraparte->setObjectName(QStringLiteral("btnInsereContraparte"));
    btnInsereContraparte->setText(QStringLiteral("Inserir"));
    btnInsereContraparte->setToolTip(QStringLiteral("Insere informações da contraparte"));
    btnExcluiContraparte = new QToolButton(tabContraparte);
    btnExcluiContraparte->setObjectName(QStringLiteral("btnExcluiContraparte"));
    btnExcluiContraparte->setText(QStringLiteral("Excluir"));
    btnExcluiContraparte->setToolTip(QStringLiteral("Exclui informações da contraparte"));
    h->addWidget(btnInsereContraparte);
    h->addWidget(btnExcluiContraparte);
    h->addStretch();
    v->addLayout(h);
    return tabContraparte;
}

QWidget *TfrmCadastroLRSDet::criaDocumentos()
{
    tabDocumentos = new QWidget;
    tabDocumentos->setObjectName(QStringLiteral("tabDocumentos"));
    auto *v = new QVBoxLayout(tabDocumentos);
    // Each entry gives the member to set, its object name, its bound column and its label; the
    // loop creates the edits in this order.
    struct Doc {
        QLineEdit **edit;
        const char *nome, *coluna, *rotulo;
    } docs[] = {
        {&edtDocContrato, "edtDocContrato", "IndContTranRisContSSPE", "1. Contrato de transferência de risco da contraparte para a SSPE:"},
        {&edtDocEscritura, "edtDocEscritura", "IndEscEmisLRS", "2. Escritura da emissão da LRS:"},
        {&edtDocPlano, "edtDocPlano", "IndPlanNeg",
         "3. Plano de negócios da SSPE atualizado contendo as operações da nova operação de securitização:"},
        {&edtDocInvestidores, "edtDocInvestidores", "IndLisNomInAdi", "4. Lista dos investidores adquirentes da LRS:"},
    };
    for (const Doc &d : docs) {
        v->addWidget(new QLabel(QString::fromUtf8(d.rotulo), tabDocumentos));
        *d.edit = new QLineEdit(tabDocumentos);
        (*d.edit)->setObjectName(QLatin1String(d.nome));
        vincula(*d.edit, QLatin1String(d.coluna));
        v->addWidget(*d.edit);
    }
    v->addStretch();
    return tabDocumentos;
}

QWidget *TfrmCadastroLRSDet::criaAtualizacoes()
{
    tabAtualizacoes = new QWidget;
    tabAtualizacoes->setObjectName(QStringLiteral("tabAtualizacoes"));
    auto *v = new QVBoxLayout(tabAtualizacoes);
    grpAtualizacoesMov = new TZORPADBCtrlGridQORTipo1(tabAtualizacoes);
    grpAtualizacoesMov->setObjectName(QStringLiteral("grpAtualizacoesMov"));
    v->addWidget(grpAtualizacoesMov, 1);
    v->addWidget(new QLabel(QStringLiteral("Outras alterações/atualizações:"), tabAtualizacoes));
    memOutrasAlteracoes = new QPlainTextEdit(tabAtualizacoes);
    memOutrasAlteracoes->setObjectName(QStringLiteral("memOutrasAlteracoes"));
    memOutrasAlteracoes->setMaximumHeight(60);
    vincula(memOutrasAlteracoes, QStringLiteral("IndOutAltAtu"));
    v->addWidget(memOutrasAlteracoes);
    auto *h = new QHBoxLayout;
    // This pair has no dependents, so answering Não neither clears nor locks the closing date.
    h->addWidget(criaSimNao(QStringLiteral("IndEncLiq"), QStringLiteral("Encerramento da LRS / Liquidação de todas obrigações:"),
                            tabAtualizacoes, {}));
    auto *f = new QFormLayout;
    dtEncerramento = new TZORPADateEdit(tabAtualizacoes);
    dtEncerramento->setObjectName(QStringLiteral("dtEncerramento"));
    dtEncerramento->setMaximumWidth(110);
    vincula(dtEncerramento, QStringLiteral("InfDataEnc"));
    f->addRow(QStringLiteral("Data de encerramento:"), dtEncerramento);
    h->addLayout(f);
    v->addLayout(h);
    return tabAtualizacoes;
}

// Builds a Sim/Não pair inside one group box; sharing that parent makes the two buttons mutually
// exclusive. Object names follow the column: for IndEncLiq they are rgIndEncLiq, rbIndEncLiqSim
// and rbIndEncLiqNao. The pair and its dependents are recorded in m_simNao, which mostraCampos,
// leCampos and controle walk.
QGroupBox *TfrmCadastroLRSDet::criaSimNao(const QString &coluna, const QString &titulo, QWidget *pai, const QList<QWidget *> &dependentes)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QStringLiteral("rg") + coluna);
    auto *h = new QHBoxLayout(g);
    auto *sim = new QRadioButton(QStringLiteral("Sim"), g);
    sim->setObjectName(QStringLiteral("rb") + coluna + QStringLiteral("Sim"));
    auto *nao = new QRadioButton(QStringLiteral("Não"), g);
    nao->setObjectName(QStringLiteral("rb") + coluna + QStringLiteral("Nao"));
    h->addWidget(sim);
    h->addWidget(nao);
    h->addStretch();
    m_simNao << SimNao{coluna, g, sim, nao, dependentes};
    return g;
}

// Returns the Sim or Não button of the first pair whose column matches exactly, or nullptr when
// none does.
QRadioButton *TfrmCadastroLRSDet::botaoSimNao(const QString &coluna, bool sim) const
{
    for (const SimNao &s : m_simNao)
        if (s.coluna == coluna)
            return sim ? s.sim : s.nao;
    return nullptr;
}

// Only records the control–column pair; values move between m_n and the controls solely in
// mostraCampos and leCampos, not on edit signals.
void TfrmCadastroLRSDet::vincula(QWidget *w, const QString &coluna) { m_campos << Vinculo{w, coluna}; }

// Resolves a column named by a refusal to a control. Bound columns are tried first, compared
// without case; then yes/no columns exactly, giving the Sim button; last, a child whose object
// name equals the text. Returns nullptr if nothing matches.
QWidget *TfrmCadastroLRSDet::controle(const QString &coluna) const
{
    for (const Vinculo &v : m_campos)
        if (v.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return v.controle;
    for (const SimNao &s : m_simNao)
        if (s.coluna == coluna)
            return s.sim;
    return findChild<QWidget *>(coluna);
}

bool TfrmCadastroLRSDet::editando() const
{
    // True only while the bound dataset is inserting or editing; false when there is no dataset.
    return DataSource1() && (DataSource1()->state() == db::DatasetState::Insert || DataSource1()->state() == db::DatasetState::Edit);
}

void TfrmCadastroLRSDet::FormShow()
{
    m_criando = false;
    pgcLRS->setCurrentIndex(0);
    pgcInformacoes->setCurrentIndex(0);
    // When the dataset moves to another row the note is reloaded, but not while inserting or
    // editing, where a reload would replace the unsaved m_n.
    if (DataSource1())
        connect(DataSource1(), &db::Query::afterScroll, this, [this] {
            if (!m_criando && !editando())
                ExecutaProtegido([this] { CarregaDetalhes(); });
        });
    // Option lists are filled before CarregaDetalhes, which on insert takes each one's first item
    // as the default. The grid sources get their connection and SQL before carregaGrade opens
    // them.
    db::Connection &c = conexaoLRS();
    PreencheOpcoes(cmbMoeda, OpcoesLRS(c, ConsultaLRS::Moedas));
    PreencheOpcoes(cmbUF, OpcoesLRS(c, ConsultaLRS::UFs));
    PreencheOpcoes(cmbGrupo, OpcoesLRS(c, ConsultaLRS::Grupos));
    PreencheOpcoes(cmbTipoContrato, OpcoesLRS(c, ConsultaLRS::TiposContrato));
    m_fonteInformacoes->setConnection(&c);
    m_fonteInformacoes->setSql(SqlCamposLRS(kTabelaInformacoesLRS));
    m_fonteAtualizacoes->setConnection(&c);
    m_fonteAtualizacoes->setSql(SqlCamposLRS(kTabelaAtualizacoesLRS));
    CarregaDetalhes();
    txtCodigoLRS->setFocus();
}

// Parameters use m_n.infId, so m_n must already hold the note being shown; the grid controls are
// enabled only while editing.
void TfrmCadastroLRSDet::carregaGrade(TZORPADBCtrlGridQORTipo1 *g, db::Query *fonte)
{
    fonte->close();
    g->AdicionaParametro(QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    g->AdicionaParametro(QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado(), db::FieldType::Date);
    g->AdicionaParametro(QStringLiteral("InfId"), m_n.infId, db::FieldType::Integer);
    g->AdicionaParametro(QStringLiteral("quaid"), kQuadroLRS, db::FieldType::Integer);
    g->Carrega();
    g->SetEnableCtrls(editando());
}

void TfrmCadastroLRSDet::CarregaDetalhes()
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    db::Connection &c = conexaoLRS();
    // Three cases: an insert builds a new note with defaults and the next code; a row of an open,
    // non-empty dataset is loaded from its list columns plus stored details; otherwise the note is
    // blank.
    if (q->state() == db::DatasetState::Insert) {
        // For each default combo, the inner loop finds the column bound to it; an empty combo
        // leaves that column unset.
        m_n = NovaNotaLRS();
        // A new note starts on the first choice of each list.
        for (QComboBox *cb : {cmbMoeda, cmbUF, cmbGrupo, cmbTipoContrato})
            for (const Vinculo &v : std::as_const(m_campos))
                if (v.controle == cb && cb->count() > 0)
                    m_n.campos[v.coluna] = cb->itemData(0);
        // The code comes from the company and ProximoInfId for the reference month, so it is shown
        // before the note is saved.
        m_n.campos[QStringLiteral("InfCodigoLRS")] = CodigoLRS(empresa, ProximoInfId(c, empresa, mes));
    } else if (q->isActive() && !q->isEmpty()) {
        QVariantMap campos;
        // The list row's columns are copied and handed to CarregaNotaLRS together with the row's
        // InfId.
        for (const QString &col : ColunasLRS())
            campos[col] = q->value(col);
        m_n = CarregaNotaLRS(c, empresa, mes, q->value(QStringLiteral("InfId")).toInt(), campos);
    } else {
        m_n = NovaNotaLRS();
    }
    carregaGrade(grpInformacoes, m_fonteInformacoes);
    carregaGrade(grpAtualizacoesMov, m_fonteAtualizacoes);
    // A stored line no longer in force is not offered, so not shown ticked.
    QList<ListaMarcavel::Linha> linhas;
    // m_chavesRamos keeps each row's key at that row's index; leCampos maps ticks back to keys
    // through it.
    m_chavesRamos.clear();
    for (const ItemMarcado &r : RamosDoMesLRS(c, mes)) {
        linhas << ListaMarcavel::Linha{r.nome, m_n.ramos.contains(r.chave.toString()), {}};
        m_chavesRamos << r.chave.toString();
    }
    lstOutrosRamos->defineLinhas(linhas);
    lstOutrosRamos->defineEditavel(editando());
    mostraCampos();
}

// cmbRamo is filled for the note's group before the bound values are shown, so Ramcodigo can be
// selected; on insert the first branch becomes the default. m_guarda is true while the controls
// are being set.
void TfrmCadastroLRSDet::mostraCampos()
{
    m_guarda = true;
    txtCodigoLRS->setText(m_n.campo(QStringLiteral("InfCodigoLRS")).toString());
    PreencheOpcoes(cmbRamo, RamosDoGrupoLRS(conexaoLRS(), m_n.campo(QStringLiteral("Gracodigo")).toString()));
    if (editando() && DataSource1()->state() == db::DatasetState::Insert && cmbRamo->count() > 0)
        m_n.campos[QStringLiteral("Ramcodigo")] = cmbRamo->itemData(0);
    for (const Vinculo &v : std::as_const(m_campos))
        MostraValor(v.controle, m_n.campo(v.coluna));
    for (const SimNao &s : std::as_const(m_simNao)) {
        // A false or null column shows Não; aplicaSimNao then sets each pair's dependents.
        const bool sim = m_n.campo(s.coluna).toBool();
        s.sim->setChecked(sim);
        s.nao->setChecked(!sim);
        aplicaSimNao(s);
    }
    // The counterparty buttons and grid colour follow editando, and the grid is rebuilt from m_n
    // last.
    const bool e = editando();
    btnInsereContraparte->setEnabled(e);
    btnExcluiContraparte->setEnabled(e);
    DefineCorControle(grdContraparte, e);
    exibeContrapartes();
    m_guarda = false;
}

void TfrmCadastroLRSDet::aplicaSimNao(const SimNao &s)
{
    const bool e = editando();
    // Sim counts unless only Não is checked, so with neither button checked the answer is Sim.
    // While editing, the answer is written into m_n.
    const bool sim = s.sim->isChecked() || !s.nao->isChecked();
    if (e)
        m_n.campos[s.coluna] = sim;
    for (QWidget *d : s.dependentes) {
        auto *le = qobject_cast<QLineEdit *>(d);
        auto *pt = qobject_cast<QPlainTextEdit *>(d);
        // Dependents are cleared only when editing and the answer is Não. They stay enabled, with
        // read-only state and colour showing whether they may be typed into.
        if (!sim && e) {
            if (le)
                le->clear();
            if (pt)
                pt->clear();
        }
        const bool editavel = e && sim;
        if (le)
            le->setReadOnly(!editavel);
        if (pt)
            pt->setReadOnly(!editavel);
        d->setEnabled(true);
        DefineCorControle(d, editavel);
    }
}

// A user's choice of group refills the branch list for that group and selects its first branch, if
// any.
void TfrmCadastroLRSDet::grupoEscolhido()
{
    PreencheOpcoes(cmbRamo, RamosDoGrupoLRS(conexaoLRS(), cmbGrupo->currentData().toString()));
    if (cmbRamo->count() > 0)
        cmbRamo->setCurrentIndex(0);
}

// Reverse of mostraCampos: bound controls, yes/no pairs with the same neither-checked-is-Sim rule,
// ticked branches by index, and both grids, whose parsing can throw.
void TfrmCadastroLRSDet::leCampos()
{
    for (const Vinculo &v : std::as_const(m_campos))
        m_n.campos[v.coluna] = LeValor(v.controle);
    for (const SimNao &s : std::as_const(m_simNao))
        m_n.campos[s.coluna] = s.sim->isChecked() || !s.nao->isChecked();
    m_n.ramos.clear();
    for (int i = 0; i < m_chavesRamos.size(); ++i)
        if (lstOutrosRamos->marcado(i))
            m_n.ramos << m_chavesRamos.at(i);
    m_n.informacoes = valoresDaGrade(grpInformacoes);
    m_n.atualizacoes = valoresDaGrade(grpAtualizacoesMov);
}

// Maps each grid row's key, taken as int, to its number. A blank row gives null, and unparsable
// text raises EQorError naming the text and the row's title. A repeated key keeps the last row's
// value.
QHash<int, QVariant> TfrmCadastroLRSDet::valoresDaGrade(const TZORPADBCtrlGridQORTipo1 *g) const
{
    QHash<int, QVariant> h;
    for (int i = 0; i < g->RowCount(); ++i) {
        QVariant chave;
        g->RetornaChave(i, chave);
        const QString t = g->edit(i)->text().trimmed();
        if (t.isEmpty()) {
            h.insert(chave.toInt(), QVariant());
            continue;
        }
        try {
            h.insert(chave.toInt(), TZORPAFloatEdit::TextoParaNumero(t));
        } catch (const std::exception &) {
            throw EQorError(QStringLiteral("O valor \"%1\" do campo \"%2\" não é um número válido.").arg(t, g->titulo(i)->text()));
        }
    }
    return h;
}

void TfrmCadastroLRSDet::exibeContrapartes()
{
    // Rebuilds every row from m_n.contrapartes; setRowCount drops surplus rows, and the premium
    // column is right-aligned and formatted as #,##0.00.
    grdContraparte->setRowCount(int(m_n.contrapartes.size()));
    for (int i = 0; i < m_n.contrapartes.size(); ++i) {
        const ContraparteLRS &k = m_n.contrapartes.at(i);
        const QStringList textos = {k.tipoNome, k.nome, mascaraCNPJ(k.cnpj), FormataValor(k.premio, QStringLiteral("#,##0.00"))};
        for (int col = 0; col < textos.size(); ++col) {
            auto *it = new QTableWidgetItem(textos.at(col));
            if (col == 3)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdContraparte->setItem(i, col, it);
        }
    }
}

void TfrmCadastroLRSDet::insereContraparte()
{
    if (!editando())
        return;
    // Works only while editing. The counterparty is appended to m_n only when the dialog returns a
    // value, and the new last row is selected.
    if (const std::optional<ContraparteLRS> k = TFrmCadastroLRSContraparte::Executa()) {
        m_n.contrapartes << *k;
        exibeContrapartes();
        grdContraparte->selectRow(int(m_n.contrapartes.size()) - 1);
    }
}

void TfrmCadastroLRSDet::excluiContraparte()
{
    if (!editando() || m_n.contrapartes.isEmpty())
        return;
    // The current row must index an existing counterparty; with nothing selected the row is -1 and
    // the method returns without asking.
    const int linha = grdContraparte->currentRow();
    if (linha < 0 || linha >= m_n.contrapartes.size())
        return;
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    m_n.contrapartes.removeAt(linha);
    exibeContrapartes();
}

void TfrmCadastroLRSDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    // Base handling runs first; the rest applies only to a post while editing.
    if (button != NavigateBtn::nbPost || !editando())
        return;
    // leCampos can throw on an unparsable grid value before any rule is checked.
    leCampos();
    if (const Recusa r = VerificaNotaLRS(m_n)) {
        if (QWidget *w = controle(r.controle)) {
            // Walks up from the control to its page. An inner tab page is met before
            // tabInformacoes, so a control on an inner tab selects both the outer and the inner
            // tab, while any other control selects only its outer tab.
            for (QWidget *p = w; p; p = p->parentWidget()) {
                if (const int i = pgcInformacoes->indexOf(p); i >= 0) {
                    pgcLRS->setCurrentWidget(tabInformacoes);
                    pgcInformacoes->setCurrentIndex(i);
                    break;
                }
                if (const int i = pgcLRS->indexOf(p); i >= 0) {
                    pgcLRS->setCurrentIndex(i);
                    break;
                }
            }
            w->setFocus();
        }
        // The refusal message is shown and the post aborted, leaving the dialog open with m_n as
        // read.
        showInformation(r.mensagem);
        throw EAbortNavegacao();
    }
    // The note is written directly. Its id goes to the list when the dataset's parent is one; then
    // the dataset is cancelled, the dialog closed, and EAbortNavegacao ends the navigator action.
    const int id = GravaNotaLRS(conexaoLRS(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_n);
    if (auto *lista = qobject_cast<TfrmCadastroLRS *>(DataSource1()->parent()))
        lista->notaGravada(id);
    DataSource1()->cancel();
    Close();
    throw EAbortNavegacao();
}

// ===========================================================================
// Counterparty dialog
// ===========================================================================
TFrmCadastroLRSContraparte::TFrmCadastroLRSContraparte(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("FrmCadastroLRSContraparte"));
    setWindowTitle(QStringLiteral("Cadastro de LRS - Contraparte"));
    setQuadroBase(kQuadroLRS);
    resize(460, 210);
    auto *f = new QFormLayout(this);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    f->addRow(QStringLiteral("Tipo:"), cmbTipo);
    // The name row holds both a company combo and a free-text edit; tipoEscolhido shows only one
    // of them, depending on the type.
    auto *nome = new QWidget(this);
    auto *hn = new QHBoxLayout(nome);
    hn->setContentsMargins(0, 0, 0, 0);
    cmbEmpresa = new QComboBox(nome);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    edtNome = new QLineEdit(nome);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    hn->addWidget(cmbEmpresa);
    hn->addWidget(edtNome);
    f->addRow(QStringLiteral("Nome:"), nome);
    edtCodigo = new QLineEdit(this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtCodigo->setMaximumWidth(80);
    DefineCorControle(edtCodigo, false);
    f->addRow(QStringLiteral("Código QOR:"), edtCodigo);
    edtCNPJ = new QLineEdit(this);
    edtCNPJ->setObjectName(QStringLiteral("edtCNPJ"));
    // SemLiterais strips the mask punctuation when the CNPJ is read back.
    edtCNPJ->setInputMask(QStringLiteral("NN.NNN.NNN/NNNN-NN;_"));
    edtCNPJ->setMaximumWidth(160);
    f->addRow(QStringLiteral("CNPJ:"), edtCNPJ);
    edtPremio = new TZORPAFloatEdit(this);
    edtPremio->setObjectName(QStringLiteral("edtPremio"));
    edtPremio->setText(QStringLiteral("0,00"));
    edtPremio->setMaximumWidth(160);
    f->addRow(QStringLiteral("Prêmio Total:"), edtPremio);
    auto *h = new QHBoxLayout;
    btnGravar = new QToolButton(this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnGravar->setText(QStringLiteral("Salvar"));
    btnGravar->setToolTip(QStringLiteral("Grava prêmio"));
    btnAbortar = new QToolButton(this);
    btnAbortar->setObjectName(QStringLiteral("btnAbortar"));
    btnAbortar->setText(QStringLiteral("Cancelar"));
    btnAbortar->setToolTip(QStringLiteral("Aborta todas as ações realizadas na tela atual"));
    h->addStretch();
    h->addWidget(btnGravar);
    h->addWidget(btnAbortar);
    f->addRow(h);
    connect(cmbTipo, &QComboBox::activated, this, [this] { tipoEscolhido(); });
    connect(cmbEmpresa, &QComboBox::activated, this, [this] { empresaEscolhida(); });
    connect(btnGravar, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { btnGravarClick(); }); });
    connect(btnAbortar, &QToolButton::clicked, this, [this] {
        // Both acao and the modal result are set, so Executa treats this as a cancel.
        acao = QStringLiteral("Cancelar");
        setModalResult(mrCancel);
        Close();
    });
}

void TFrmCadastroLRSContraparte::FormShow()
{
    // Types are reloaded on each show; the first is selected and tipoEscolhido sets up the name
    // controls for it.
    m_tipos = TiposContraparteLRS(conexaoLRS());
    cmbTipo->clear();
    for (const TipoContraparte &t : std::as_const(m_tipos))
        cmbTipo->addItem(t.nome, t.id);
    cmbTipo->setCurrentIndex(cmbTipo->count() > 0 ? 0 : -1);
    tipoEscolhido();
    cmbTipo->setFocus();
}

// True when a valid type is selected and its mercado is not null, meaning the counterparty is
// picked from the companies of that market.
bool TFrmCadastroLRSContraparte::listaRegulador() const
{
    const int i = cmbTipo->currentIndex();
    return i >= 0 && i < m_tipos.size() && !m_tipos.at(i).mercado.isNull();
}

void TFrmCadastroLRSContraparte::tipoEscolhido()
{
    const bool lista = listaRegulador();
    cmbEmpresa->setVisible(lista);
    edtNome->setVisible(!lista);
    edtCNPJ->setReadOnly(lista);
    DefineCorControle(edtCNPJ, !lista);
    // Free-typed counterparty: the company list is emptied, the code is fixed at 00000, the name
    // is cleared and the CNPJ stays editable.
    if (!lista) {
        m_empresas.clear();
        cmbEmpresa->clear();
        edtCodigo->setText(QStringLiteral("00000"));
        edtNome->clear();
        return;
    }
    // Listed counterparty: companies of the type's market for the reference month are loaded. Code
    // and CNPJ are cleared, and empresaEscolhida fills them from the first company, which is
    // selected.
    m_empresas = EmpresasDoMercadoLRS(conexaoLRS(), m_tipos.at(cmbTipo->currentIndex()).mercado, selecao().MesReferenciaSelecionado());
    cmbEmpresa->clear();
    for (const EmpresaSupervisionada &e : std::as_const(m_empresas))
        cmbEmpresa->addItem(e.nome, e.rssId);
    cmbEmpresa->setCurrentIndex(m_empresas.isEmpty() ? -1 : 0);
    edtCNPJ->clear();
    edtCodigo->clear();
    empresaEscolhida();
}

void TFrmCadastroLRSContraparte::empresaEscolhida()
{
    const int i = cmbEmpresa->currentIndex();
    // With no company selected nothing changes; a company without a CNPJ leaves the field as
    // tipoEscolhido cleared it.
    if (i < 0 || i >= m_empresas.size())
        return;
    const EmpresaSupervisionada &e = m_empresas.at(i);
    edtCodigo->setText(e.codigo);
    if (!e.cnpj.isEmpty())
        edtCNPJ->setText(e.cnpj);
}

ContraparteLRS TFrmCadastroLRSContraparte::contraparte() const
{
    ContraparteLRS k;
    k.tipo = cmbTipo->currentData().toInt();
    k.tipoNome = cmbTipo->currentText();
    const bool lista = listaRegulador();
    k.rssId = lista ? cmbEmpresa->currentData().toInt() : 0;
    // The stored name carries the code as a prefix, e.g. code 00000 and typed name X give "00000 -
    // X"; rssId is 0 for a typed counterparty.
    k.nome = edtCodigo->text() + QStringLiteral(" - ") + (lista ? cmbEmpresa->currentText() : edtNome->text());
    k.cnpj = SemLiterais(edtCNPJ->text());
    k.premio = TZORPAFloatEdit::TextoParaNumero(edtPremio->text());
    return k;
}

void TFrmCadastroLRSContraparte::btnGravarClick()
{
    const bool lista = listaRegulador();
    ContraparteDigitada d;
    // An unselected type is passed to VerificaContraparte as 0.
    d.tipo = cmbTipo->currentIndex() < 0 ? 0 : cmbTipo->currentData().toInt();
    d.listaRegulador = lista;
    d.nome = lista ? cmbEmpresa->currentText() : edtNome->text();
    d.cnpj = SemLiterais(edtCNPJ->text());
    d.premioTexto = edtPremio->text();
    d.codigo = edtCodigo->text();
    if (const Recusa r = VerificaContraparte(d)) {
        // A refusal naming edtNome focuses the company combo in list mode, since the edit is
        // hidden then; any other name is looked up as a child's object name.
        QWidget *w = r.controle == QLatin1String("edtNome") && lista ? static_cast<QWidget *>(cmbEmpresa) : findChild<QWidget *>(r.controle);
        if (w)
            w->setFocus();
        throw EQorError(r.mensagem);
    }
    acao = QStringLiteral("Salvar");
    setModalResult(mrOk);
    Close();
}

std::optional<ContraparteLRS> TFrmCadastroLRSContraparte::Executa()
{
    TFrmCadastroLRSContraparte f;
    // Both the modal result and acao must mark a save. The values are read from the dialog after
    // ShowModal returns, while the local dialog still exists.
    if (f.ShowModal() != mrOk || f.acao != QLatin1String("Salvar"))
        return std::nullopt;
    return f.contraparte();
}

} // namespace qor
