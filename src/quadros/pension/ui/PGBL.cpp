#include "quadros/pension/ui/PGBL.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "quadros/pension/ui/Comum.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/pension/ui/Fundos.h"
#include "validation/ProcessaValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

const QString kValidaPlanos = QStringLiteral("2,4,212,226");

} // namespace

// ===========================================================================
// Lists
// ===========================================================================
TfrmPlanosFundos::TfrmPlanosFundos(const FamiliaFundos &familia, QWidget *parent)
    : TfrmNovoModelCad(parent)
    , m_familia(familia)
{
    setWindowTitle(familia.tituloLista);
    setValidaQuadros(kValidaPlanos);
    resize(760, 400);
    sqlCadastro->setUpdateTable(QStringLiteral("Planos"));
    sqlCadastro->setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("plnCodigo")});
    sqlCadastro->setInsertSql(SqlInserePlanoFundos());
    sqlCadastro->setUpdateSql(SqlAlteraPlanoFundos());
    sqlCadastro->addCalculatedField(QStringLiteral("TipoPlano"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(NomeTipoFundo(q.value(QStringLiteral("tpCodigo")).toInt()));
    });
    sqlCadastro->addCalculatedField(QStringLiteral("Tipo"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(DescricaoTipoPlano(q.value(QStringLiteral("tpCodigo")).toInt(), q.value(QStringLiteral("plnTipo")).toString()));
    });
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("plnCodigo"), QStringLiteral("PlnCodigo"), 70);
    g->addColumn(QStringLiteral("plnNumProc"), QStringLiteral("Num. Processo"), 150);
    g->addColumn(QStringLiteral("tpbDescricao"), QStringLiteral("Tipo do Plano/Benefício"), 160);
    g->addColumn(QStringLiteral("plnNomeFantasia"), QStringLiteral("Nome Fantasia"), 150);
    g->addColumn(QStringLiteral("TipoPlano"), QStringLiteral("Tipo do Plano"), 80);
    g->addColumn(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 80);
    g->addColumn(QStringLiteral("plnDataAprovacao"), QStringLiteral("Aprovação"), 80);
    g->addColumn(QStringLiteral("plnDataComercializacao"), QStringLiteral("Comercialização"), 100);
    fraFiltroCadastro->QuadrosValidacao = kValidaPlanos;
}

void TfrmPlanosFundos::DoChangeFilter()
{
    if (ehVGBL() && !(selecao().OperacoesEmpresa() & opVidaIndividual)) {
        showWarning(QStringLiteral("Este formulário está vigente somente para Seguradoras que operam com Vida."));
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    if (sqlCadastro->state() == db::DatasetState::Insert || sqlCadastro->state() == db::DatasetState::Edit)
        sqlCadastro->cancel();
    sqlCadastro->close();
    sqlCadastro->setConnection(&conexaoPrincipal());
    sqlCadastro->setSql(SqlListaPlanosFundos());
    const QList<int> tipos = ehVGBL() ? m_familia.tipos : TiposListadosPGBL(selecao().MesReferenciaSelecionado());
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    for (int i = 0; i < 5; ++i)
        SetaParametroADO(*sqlCadastro, QStringLiteral("tipo%1").arg(i), tipos.value(i, 0), db::FieldType::Integer);
    sqlCadastro->open();
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*sqlCadastro, ehVGBL() ? QuadroBase() : 4);
}

void TfrmPlanosFundos::fraFiltroCadastrobtnInsereClick()
{
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    DoChangeFilter();
}

void TfrmPlanosFundos::fraFiltroCadastrobtnEditaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    const int codigo = sqlCadastro->value(QStringLiteral("plnCodigo")).toInt();
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
    sqlCadastro->locate(QStringLiteral("plnCodigo"), codigo);
}

void TfrmPlanosFundos::fraFiltroCadastrobtnDeletaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    try {
        ExcluiPlano(conexaoPrincipal(), sqlCadastro->value(QStringLiteral("entCodigo")).toString(),
                    sqlCadastro->value(QStringLiteral("plnCodigo")).toInt(), CascataPlano::Fundos);
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    DoChangeFilter();
}

TfrmPGBL::TfrmPGBL(QWidget *parent)
    : TfrmPlanosFundos(FamiliaPGBL(), parent)
{
    setObjectName(QStringLiteral("frmPGBL"));
    fraFiltroCadastro->setClasseDetalhe<TfrmPGBLDet>();
}

TfrmPGBL *TfrmPGBL::Abre()
{
    auto *f = ShowOrCreateForm<TfrmPGBL>();
    if (f) {
        f->fraFiltroCadastro->QuadrosValidacao = kValidaPlanos;
        f->fraFiltroCadastro->setClasseDetalhe<TfrmPGBLDet>();
    }
    return f;
}

TfrmVGBL::TfrmVGBL(QWidget *parent)
    : TfrmPlanosFundos(FamiliaVGBL(), parent)
{
    setObjectName(QStringLiteral("frmVGBL"));
    fraFiltroCadastro->setClasseDetalhe<TfrmVGBLDet>();
}

TfrmVGBL *TfrmVGBL::Abre()
{
    auto *f = ShowOrCreateForm<TfrmVGBL>();
    if (f) {
        f->fraFiltroCadastro->QuadrosValidacao = kValidaPlanos;
        f->fraFiltroCadastro->setClasseDetalhe<TfrmVGBLDet>();
    }
    return f;
}

// ===========================================================================
// Dialog
// ===========================================================================
TfrmPlanosFundosDet::TfrmPlanosFundosDet(const FamiliaFundos &familia, QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
    , m_familia(familia)
{
    setWindowTitle(familia.tituloDetalhe);
    resize(980, 620);
    db::Connection &c = conexaoPrincipal();

    auto *raiz = new QWidget(this);
    raiz->setGeometry(8, 44, 964, 568);
    auto *v = new QVBoxLayout(raiz);
    v->setContentsMargins(0, 0, 0, 0);

    auto *topo = new QGridLayout;
    DbrTipo = new QComboBox(raiz);
    DbrTipo->setObjectName(QStringLiteral("DbrTipo"));
    for (int i = 0; i < familia.tipos.size(); ++i)
        DbrTipo->addItem(familia.nomes[i], familia.tipos[i]);
    VinculaCampo(DbrTipo, QStringLiteral("tpCodigo"));
    cmbTipoPlanoBeneficio = new QComboBox(raiz);
    cmbTipoPlanoBeneficio->setObjectName(QStringLiteral("cmbTipoPlanoBeneficio"));
    VinculaCampo(cmbTipoPlanoBeneficio, QStringLiteral("tpbSeq"));
    txtNumProc = new TZORPADBEdit(raiz);
    txtNumProc->setObjectName(QStringLiteral("txtNumProc"));
    txtNumProc->setDataField(QStringLiteral("plnNumProc"));
    txtNumProc->setMaxLength(21);
    txtCodigo = new TZORPADBEdit(raiz);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setDataField(QStringLiteral("plnCodigo"));
    txtCodigo->setReadOnly(true);
    txtCodigo->setFocusPolicy(Qt::NoFocus);
    DefineCorControle(txtCodigo, false);
    topo->addWidget(DbrTipo, 0, 0, 1, 2);
    topo->addWidget(new QLabel(QStringLiteral("PlnCodigo:"), raiz), 0, 2);
    topo->addWidget(txtCodigo, 0, 3);
    topo->addWidget(new QLabel(QStringLiteral("Tipo de Plano/Benefício:"), raiz), 1, 0);
    topo->addWidget(cmbTipoPlanoBeneficio, 1, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Nº do Processo:"), raiz), 2, 0);
    topo->addWidget(txtNumProc, 2, 1);
    v->addLayout(topo);

    pgcPrincipal = new QTabWidget(raiz);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    v->addWidget(pgcPrincipal, 1);

    // "Características"
    auto *carac = new QWidget;
    auto *cg = new QGridLayout(carac);
    pgcFundos = new QTabWidget(carac);
    pgcFundos->setObjectName(QStringLiteral("pgcFundos"));
    chklstCNPJFundos = new QListWidget;
    chklstCNPJFundos->setObjectName(QStringLiteral("chklstCNPJFundos"));
    chklstCNPJFBen = new QListWidget;
    chklstCNPJFBen->setObjectName(QStringLiteral("chklstCNPJFBen"));
    pgcFundos->addTab(chklstCNPJFundos, QStringLiteral("CNPJ do Fundo:"));
    pgcFundos->addTab(chklstCNPJFBen, QStringLiteral("CNPJ dos Fundos - Excedente Fase Benefício:"));
    pgcFundos->setMaximumHeight(110);
    btnIncluiFundo = new QPushButton(QStringLiteral("+"), carac);
    btnIncluiFundo->setObjectName(QStringLiteral("btnIncluiFundo"));
    if (familia.tipos.first() == kTipoPGBL)
        btnIncluiFundo->setToolTip(QStringLiteral("Incluir CNPJ do Fundo"));
    cg->addWidget(pgcFundos, 0, 0, 1, 4);
    cg->addWidget(btnIncluiFundo, 0, 4, Qt::AlignTop);

    auto rotulo = [&](const QString &t, int linha, int coluna) { cg->addWidget(new QLabel(t, carac), linha, coluna); };
    auto combo = [&](const char *nome, const char *campo, const QList<Opcao> &itens) {
        auto *cb = new QComboBox(carac);
        cb->setObjectName(QLatin1String(nome));
        preencheCombo(cb, itens);
        VinculaCampo(cb, QLatin1String(campo));
        return cb;
    };
    auto numero = [&](const char *nome, const char *campo) {
        auto *e = new TZORPAFloatEdit(carac);
        e->setObjectName(QLatin1String(nome));
        e->setText(QString());
        VinculaCampo(e, QLatin1String(campo));
        return e;
    };
    auto texto = [&](const char *nome, const char *campo, int max) {
        auto *e = new TZORPADBEdit(carac);
        e->setObjectName(QLatin1String(nome));
        e->setDataField(QLatin1String(campo));
        if (max > 0)
            e->setMaxLength(max);
        return e;
    };
    txtDataAprovacao = new TZORPADBDateEdit(carac);
    txtDataAprovacao->setObjectName(QStringLiteral("txtDataAprovacao"));
    txtDataAprovacao->setDataField(QStringLiteral("plnDataAprovacao"));
    txtDataComercializacao = new TZORPADBDateEdit(carac);
    txtDataComercializacao->setObjectName(QStringLiteral("txtDataComercializacao"));
    txtDataComercializacao->setDataField(QStringLiteral("plnDataComercializacao"));
    rotulo(QStringLiteral("Data de aprovação:"), 1, 0);
    cg->addWidget(txtDataAprovacao, 1, 1);
    rotulo(QStringLiteral("Data de Comercialização:"), 1, 2);
    cg->addWidget(txtDataComercializacao, 1, 3);
    rotulo(QStringLiteral("Nome Fantasia:"), 2, 0);
    txtNomeFantasia = texto("txtNomeFantasia", "plnNomeFantasia", 40);
    cg->addWidget(txtNomeFantasia, 2, 1, 1, 3);
    rotulo(QStringLiteral("[ Tipo do Plano ]"), 3, 0);
    pnlTipo = combo("pnlTipo", "plnTipo",
                    {{QStringLiteral("S"), QStringLiteral("Soberano")}, {QStringLiteral("F"), QStringLiteral("Renda Fixa")},
                     {QStringLiteral("C"), QStringLiteral("Composto")}});
    cg->addWidget(pnlTipo, 3, 1);
    rotulo(QStringLiteral("[ Perc. Renda Variável ] Mínimo (%):"), 4, 0);
    txtPercRendaMin = numero("txtPercRendaMin", "plnPercRendaMin");
    cg->addWidget(txtPercRendaMin, 4, 1);
    rotulo(QStringLiteral("Máximo (%):"), 4, 2);
    txtPartRV = numero("txtPartRV", "plnPartRV");
    cg->addWidget(txtPartRV, 4, 3);
    rotulo(QStringLiteral("Prazo entre Resgates:"), 5, 0);
    txtPrazoResgates = texto("txtPrazoResgates", "plnPrazoResgates", 9);
    cg->addWidget(txtPrazoResgates, 5, 1);
    rotulo(QStringLiteral("Prazo de carência:"), 5, 2);
    txtPrazoCarencia = texto("txtPrazoCarencia", "plnPrazoCarencia", 9);
    cg->addWidget(txtPrazoCarencia, 5, 3);
    rotulo(QStringLiteral("Pagamento de Benefícios:"), 6, 0);
    cbPagamentoBen = combo("cbPagamentoBen", "tppgid", Referencia(c, QStringLiteral("TiposPagamentos"), QStringLiteral("tppgid"), QStringLiteral("tppgnome")));
    cg->addWidget(cbPagamentoBen, 6, 1);
    rotulo(QStringLiteral("Renda:"), 6, 2);
    cbRenda = combo("cbRenda", "tprenid", Referencia(c, QStringLiteral("tipoRenda"), QStringLiteral("tprenid"), QStringLiteral("tprenome")));
    cg->addWidget(cbRenda, 6, 3);
    rotulo(QStringLiteral("Conjugação:"), 7, 0);
    cbConjugacao = combo("cbConjugacao", "tpcid", Referencia(c, QStringLiteral("TiposPlanosConjugacao"), QStringLiteral("tpcid"), QStringLiteral("tpcnome")));
    cg->addWidget(cbConjugacao, 7, 1);
    rotulo(QStringLiteral("Diferimento:"), 7, 2);
    cbDiferimento = combo("cbDiferimento", "tpdid", Referencia(c, QStringLiteral("TiposPlanosDiferimento"), QStringLiteral("tpdid"), QStringLiteral("tpdnome")));
    cg->addWidget(cbDiferimento, 7, 3);
    rotulo(QStringLiteral("Regime Financeiro:"), 8, 0);
    cbRegime = combo("cbRegime", "trgCodigo", Referencia(c, QStringLiteral("TiposRegimes"), QStringLiteral("trgCodigo"), QStringLiteral("trgDescricao")));
    cg->addWidget(cbRegime, 8, 1);
    rotulo(QStringLiteral("Indexador"), 8, 2);
    DBIndexador = combo("DBIndexador", "indID", Referencia(c, QStringLiteral("Indexadores"), QStringLiteral("indid"), QStringLiteral("indnome")));
    cg->addWidget(DBIndexador, 8, 3);
    rotulo(QStringLiteral("Taxa de Juros(%):"), 9, 0);
    dbTaxaJuros = numero("dbTaxaJuros", "plnTaxaJuros");
    cg->addWidget(dbTaxaJuros, 9, 1);
    rotulo(QStringLiteral("Carregamento Máximo(%):"), 9, 2);
    DbCarregamento = numero("DbCarregamento", "pnlCarregamento");
    cg->addWidget(DbCarregamento, 9, 3);
    rotulo(QStringLiteral("Reversão de Excedente Financeiro no Diferimento"), 10, 0);
    cdFinancDif = combo("cdFinancDif", "tiposRevFinDifid", {});
    cg->addWidget(cdFinancDif, 10, 1);
    rotulo(QStringLiteral("Reversão de Excedente Financeiro na Concessão"), 10, 2);
    cdFinancConc = combo("cdFinancConc", "tiposRevFinConid", {});
    cg->addWidget(cdFinancConc, 10, 3);
    DBRadioGroup3 = new QCheckBox(QStringLiteral("Microsseguro"), carac);
    DBRadioGroup3->setObjectName(QStringLiteral("DBRadioGroup3"));
    VinculaCampo(DBRadioGroup3, QStringLiteral("PlnMicrosseguro"));
    cg->addWidget(DBRadioGroup3, 11, 1);
    DBRadioGroup2 = new QCheckBox(QStringLiteral("Proponente Qualificado "), carac);
    DBRadioGroup2->setObjectName(QStringLiteral("DBRadioGroup2"));
    VinculaCampo(DBRadioGroup2, QStringLiteral("PlnPropQualificado"));
    cg->addWidget(DBRadioGroup2, 11, 3);
    cg->setRowStretch(12, 1);
    pgcPrincipal->addTab(carac, QStringLiteral("Características"));

    // "Tábuas"
    auto *tabuas = new QWidget;
    auto *tf = new QFormLayout(tabuas);
    const QString filtroTabua = QStringLiteral("ttbid = 1 AND tboid NOT IN (52, 53, 57, 58, 59, 60, 61, 62, 67, 68, 69, 70, 71, 72, 73, 74)");
    const QList<Opcao> tabs = Referencia(c, QStringLiteral("TabuaBiometrica"), QStringLiteral("tboid"), QStringLiteral("ttbinome"), filtroTabua);
    cbgeralFem = new QComboBox(tabuas);
    cbgeralFem->setObjectName(QStringLiteral("cbgeralFem"));
    preencheCombo(cbgeralFem, tabs);
    VinculaCampo(cbgeralFem, QStringLiteral("tboidMortFem"));
    cbgeralMasc = new QComboBox(tabuas);
    cbgeralMasc->setObjectName(QStringLiteral("cbgeralMasc"));
    preencheCombo(cbgeralMasc, tabs);
    VinculaCampo(cbgeralMasc, QStringLiteral("tboidMortMasc"));
    tf->addRow(new QLabel(QStringLiteral("Mortalidade Geral"), tabuas));
    tf->addRow(QStringLiteral("Feminino:"), cbgeralFem);
    tf->addRow(QStringLiteral("Masculino:"), cbgeralMasc);
    DBRadioGroup1 = new QCheckBox(QStringLiteral("Tábua de Secessão:"), tabuas);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    VinculaCampo(DBRadioGroup1, QStringLiteral("pnltabsecessao"));
    tf->addRow(DBRadioGroup1);
    pgcPrincipal->addTab(tabuas, QStringLiteral("Tábuas"));

    RegisterControlInfo(QStringLiteral("cmbTipoPlanoBeneficio"), QStringLiteral("TiposPlanosBeneficios"), QStringLiteral("tpbDescricao"), QString(), 0);
    const struct {
        const char *controle, *campo, *titulo;
    } registros[] = {{"cbDiferimento", "tpdid", "Diferimento:"},
                     {"cbConjugacao", "tpcid", "Conjugação:"},
                     {"cdFinancDif", "tiposRevFinDifid", "Reversão de Excedente Financeiro no Diferimento"},
                     {"cdFinancConc", "tiposRevFinConid", "Reversão de Excedente Financeiro na Concessão"},
                     {"DBIndexador", "indid", "Indexador"},
                     {"cbPagamentoBen", "tppgid", "Pagamento de Benefícios:"},
                     {"txtPercRendaMin", "plnPercRendaMin", "Mínimo:"},
                     {"txtPartRV", "plnPartRV", "Máximo:"}};
    for (const auto &r : registros)
        RegisterControlInfo(QLatin1String(r.controle), QStringLiteral("planos"), QLatin1String(r.campo),
                            QString::fromUtf8(r.titulo), 0);

    connect(DbrTipo, &QComboBox::activated, this, [this](int) {
        if (!editando())
            return;
        define(QStringLiteral("tpCodigo"), DbrTipo->currentData());
        DbrTipoChange();
    });
    connect(pnlTipo, &QComboBox::activated, this, [this](int) {
        if (!editando())
            return;
        define(QStringLiteral("plnTipo"), pnlTipo->currentData());
        pnlTipoChange();
    });
    connect(cbPagamentoBen, &QComboBox::activated, this, [this](int) {
        if (!editando())
            return;
        define(QStringLiteral("tppgid"), cbPagamentoBen->currentData());
        cbPagamentoBenClick();
    });
    connect(txtNumProc, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { txtNumProcExit(); }); });
    connect(btnIncluiFundo, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluiFundoClick(); }); });
    // A pick in these boxes is the user's: it reaches the row at once, so a
    // later re-read of the row shows it instead of the first entry.
    for (QComboBox *cb : {cmbTipoPlanoBeneficio, cbRenda, cbConjugacao, cbDiferimento, cbRegime, DBIndexador, cdFinancDif,
                          cdFinancConc, cbgeralFem, cbgeralMasc}) {
        const QString campo = cb == cmbTipoPlanoBeneficio ? QStringLiteral("tpbSeq")
            : cb == cbRenda ? QStringLiteral("tprenid") : cb == cbConjugacao ? QStringLiteral("tpcid")
            : cb == cbDiferimento ? QStringLiteral("tpdid") : cb == cbRegime ? QStringLiteral("trgCodigo")
            : cb == DBIndexador ? QStringLiteral("indID") : cb == cdFinancDif ? QStringLiteral("tiposRevFinDifid")
            : cb == cdFinancConc ? QStringLiteral("tiposRevFinConid") : cb == cbgeralFem ? QStringLiteral("tboidMortFem")
                                 : QStringLiteral("tboidMortMasc");
        connect(cb, &QComboBox::activated, this, [this, cb, campo](int) {
            if (editando())
                define(campo, cb->currentData());
        });
    }
}

bool TfrmPlanosFundosDet::inserindo() const
{
    return DataSource1() && DataSource1()->state() == db::DatasetState::Insert;
}

bool TfrmPlanosFundosDet::editando() const
{
    return DataSource1() && (DataSource1()->state() == db::DatasetState::Insert || DataSource1()->state() == db::DatasetState::Edit);
}

void TfrmPlanosFundosDet::define(const QString &campo, const QVariant &v)
{
    if (!editando())
        return;
    DataSource1()->setValue(campo, v);
    CarregaCampos(campo);
}

QVariant TfrmPlanosFundosDet::valor(const QString &campo) const
{
    return DataSource1() ? DataSource1()->value(campo) : QVariant();
}

int TfrmPlanosFundosDet::tipoAtual() const
{
    const QVariant t = valor(QStringLiteral("tpCodigo"));
    return t.isNull() ? m_familia.tipos.first() : t.toInt();
}

void TfrmPlanosFundosDet::habilita(QWidget *w, bool sim)
{
    w->setEnabled(sim);
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->setReadOnly(!sim);
    DefineCorControle(w, sim);
}

void TfrmPlanosFundosDet::carregaTiposBeneficio(int tipo)
{
    preencheCombo(cmbTipoPlanoBeneficio, TiposBeneficio(conexaoPrincipal(), tipo, selecao().MesReferenciaSelecionado()));
    CarregaCampos(QStringLiteral("tpbSeq"));
}

void TfrmPlanosFundosDet::carregaReversaoExcedente()
{
    if (!editando())
        return;
    const int item = m_familia.tipos.indexOf(tipoAtual());
    const bool soUm = item == 0 || item == 4;
    db::Connection &c = conexaoPrincipal();
    preencheCombo(cdFinancDif, Referencia(c, QStringLiteral("tiposRevFinDif"), QStringLiteral("tiposRevFinDifid"), QStringLiteral("descricao"),
                                     soUm ? QStringLiteral("tiposRevFinDifid = 1") : QStringLiteral("tiposRevFinDifid IN (2, 3)")));
    preencheCombo(cdFinancConc, Referencia(c, QStringLiteral("tiposRevFinCon"), QStringLiteral("tiposRevFinConid"), QStringLiteral("descricao")));
    if (inserindo()) {
        define(QStringLiteral("tiposRevFinDifid"), soUm ? 1 : 2);
        define(QStringLiteral("tiposRevFinConid"), 1);
    }
    CarregaCampos(QStringLiteral("tiposRevFinDifid"));
    CarregaCampos(QStringLiteral("tiposRevFinConid"));
}

void TfrmPlanosFundosDet::DbrTipoChange()
{
    if (m_ajustando)
        return;
    const int tipo = tipoAtual();
    const bool primeiro = tipo == m_familia.tipos.first();
    if (inserindo()) {
        carregaTiposBeneficio(tipo);
        habilita(pnlTipo, primeiro);
        habilita(DBRadioGroup2, primeiro);
        if (primeiro) {
            define(QStringLiteral("plnTipo"), QStringLiteral("S"));
            define(QStringLiteral("PlnPropQualificado"), false);
        } else {
            define(QStringLiteral("plnTipo"), QVariant());
            define(QStringLiteral("PlnPropQualificado"), QVariant());
            habilita(txtPercRendaMin, false);
            habilita(txtPartRV, false);
        }
        carregaReversaoExcedente();
        pnlTipoChange();
    } else {
        carregaTiposBeneficio(tipo);
        carregaReversaoExcedente();
    }
}

void TfrmPlanosFundosDet::pnlTipoChange()
{
    if (inserindo()) {
        define(QStringLiteral("plnPercRendaMin"), QVariant());
        define(QStringLiteral("plnPercRendaMax"), QVariant());
        define(QStringLiteral("plnPartRV"), QVariant());
    }
    if (editando()) {
        const bool composto = valor(QStringLiteral("plnTipo")).toString() == QLatin1String("C") && pnlTipo->isEnabled();
        if (!composto) {
            define(QStringLiteral("plnPercRendaMin"), QVariant());
            define(QStringLiteral("plnPartRV"), QVariant());
        }
        habilita(txtPercRendaMin, composto);
        habilita(txtPartRV, composto);
    } else {
        habilita(txtPercRendaMin, false);
        habilita(txtPartRV, false);
    }
}

void TfrmPlanosFundosDet::cbPagamentoBenClick()
{
    const bool renda = valor(QStringLiteral("tppgid")).toInt() == 2;
    habilita(cbRenda, renda && editando());
    if (renda) {
        if (inserindo() && valor(QStringLiteral("tprenid")).toString().isEmpty())
            define(QStringLiteral("tprenid"), QStringLiteral("01"));
    } else if (editando()) {
        define(QStringLiteral("tprenid"), QVariant());
    }
}

void TfrmPlanosFundosDet::txtNumProcExit()
{
    const QString numProc = txtNumProc->text().trimmed();
    if (numProc.isEmpty() || !editando())
        return;
    DataSource1()->setValue(QStringLiteral("plnNumProc"), txtNumProc->text());
    const bool primeiro = tipoAtual() == m_familia.tipos.first();
    const QVariantMap copia = CopiaDoProcesso(
        PlanoDoProcesso(conexaoPrincipal(), selecao().EmpresaSelecionada(), m_familia.tipos, txtNumProc->text()), primeiro);
    m_ajustando = true;
    for (auto it = copia.cbegin(); it != copia.cend(); ++it)
        DataSource1()->setValue(it.key(), it.value());
    m_ajustando = false;
    CarregaCampos();
    cbPagamentoBenClick();
    pnlTipoChange();
}

void TfrmPlanosFundosDet::preencheFundos(bool marcarVinculos)
{
    db::Connection &c = conexaoPrincipal();
    const QString empresa = selecao().EmpresaSelecionada();
    m_oferecidos = FundosDaEmpresa(c, empresa);
    const int plano = valor(QStringLiteral("plnCodigo")).toInt();
    const bool soVinculos = DataSource1() && !editando();
    const QStringList vinc[2] = {FundosDoPlano(c, empresa, plano, false), FundosDoPlano(c, empresa, plano, true)};
    QListWidget *listas[2] = {chklstCNPJFundos, chklstCNPJFBen};
    for (int i = 0; i < 2; ++i) {
        QListWidget *l = listas[i];
        l->clear();
        const QStringList &fundos = soVinculos ? vinc[i] : m_oferecidos;
        for (const QString &f : fundos) {
            auto *it = new QListWidgetItem(FormataCPFCNPJ(f), l);
            it->setData(Qt::UserRole, f);
            it->setFlags(soVinculos ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
            const bool marcado = soVinculos || (marcarVinculos && vinc[i].contains(f));
            it->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        }
    }
}

QStringList TfrmPlanosFundosDet::marcados(QListWidget *l) const
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            r << l->item(i)->data(Qt::UserRole).toString();
    return r;
}

void TfrmPlanosFundosDet::btnIncluiFundoClick()
{
    if (!editando())
        return;
    QString ent, fundo;
    if (!TfrmFundos::IncluiFundo(ent, fundo))
        return;
    // Marks made so far stay where the fund list still has them.
    const QStringList antes[2] = {marcados(chklstCNPJFundos), marcados(chklstCNPJFBen)};
    preencheFundos(!inserindo());
    QListWidget *listas[2] = {chklstCNPJFundos, chklstCNPJFBen};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < listas[i]->count(); ++j)
            if (antes[i].contains(listas[i]->item(j)->data(Qt::UserRole).toString()))
                listas[i]->item(j)->setCheckState(Qt::Checked);
}

void TfrmPlanosFundosDet::FormShow()
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    pgcFundos->setCurrentIndex(0);
    const bool primeiroVGBL = m_familia.tipos.first() == kTipoVGBL;
    if (inserindo()) {
        db::Connection &c = conexaoPrincipal();
        const QString empresa = selecao().EmpresaSelecionada();
        m_ajustando = true;
        q->setValue(QStringLiteral("plnCodigo"), NovoCodigoPlano(c, empresa));
        q->setValue(QStringLiteral("entCodigo"), empresa);
        q->setValue(QStringLiteral("tpCodigo"), m_familia.tipos.first());
        const struct {
            const char *campo;
            QVariant v;
        } padroes[] = {{"plnSituPlano", QStringLiteral("N")}, {"tpbSeq", 9}, {"trgCodigo", 1}, {"plnAtivo", QStringLiteral("A")},
                       {"tppgid", 1}, {"Tpevid", 3}, {"tppsid", 1}, {"tpcid", 1}, {"tpdid", 1}, {"tboidMortFem", 1},
                       {"tboidMortMasc", 1}, {"pnltabsecessao", false}, {"PlnMicrosseguro", false}};
        for (const auto &p : padroes)
            q->setValue(QLatin1String(p.campo), p.v);
        m_ajustando = false;
        CarregaCampos();
        DbrTipoChange();
        if (primeiroVGBL) {
            habilita(txtPercRendaMin, false);
            habilita(txtPartRV, false);
        }
        preencheFundos(false);
    } else {
        DbrTipo->setEnabled(false);
        carregaTiposBeneficio(tipoAtual());
        const bool primeiro = tipoAtual() == m_familia.tipos.first()
            || (primeiroVGBL && (tipoAtual() == 17 || tipoAtual() == 18));
        habilita(pnlTipo, primeiro && editando());
        habilita(DBRadioGroup2, tipoAtual() == m_familia.tipos.first() && editando());
        if (primeiro && valor(QStringLiteral("plnTipo")).toString().isEmpty())
            pnlTipo->setCurrentIndex(pnlTipo->findData(QStringLiteral("S")));
        if (editando())
            carregaReversaoExcedente();
        else {
            preencheCombo(cdFinancDif, Referencia(conexaoPrincipal(), QStringLiteral("tiposRevFinDif"), QStringLiteral("tiposRevFinDifid"), QStringLiteral("descricao")));
            preencheCombo(cdFinancConc, Referencia(conexaoPrincipal(), QStringLiteral("tiposRevFinCon"), QStringLiteral("tiposRevFinConid"), QStringLiteral("descricao")));
            CarregaCampos();
        }
        pnlTipoChange();
        preencheFundos(true);
    }
    if (editando())
        cbPagamentoBenClick();
    else
        habilita(cbRenda, false);
}

void TfrmPlanosFundosDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost)
        return;
    db::Query *q = DataSource1();
    if (!q)
        return;
    if (cmbTipoPlanoBeneficio->currentIndex() < 0) {
        cmbTipoPlanoBeneficio->setFocus();
        throw EQorError(QStringLiteral("É obrigatório o preenchimento do campo \"Tipo de Plano/Benefício\""));
    }
    if (q->value(QStringLiteral("plnNumProc")).toString().trimmed().isEmpty()) {
        txtNumProc->setFocus();
        throw EQorError(QStringLiteral("É obrigatório o preenchimento do campo \"Processo\""));
    }
    if (chklstCNPJFundos->count() == 0) {
        pgcPrincipal->setCurrentIndex(0);
        chklstCNPJFundos->setFocus();
        throw EQorError(QStringLiteral("É obrigatório incluir \"CNPJ do Fundo\""));
    }
    if (marcados(chklstCNPJFundos).isEmpty()) {
        pgcPrincipal->setCurrentIndex(0);
        chklstCNPJFundos->setFocus();
        throw EQorError(QStringLiteral("É obrigatório selecionar pelo menos um \"CNPJ do Fundo\""));
    }
    if (q->value(QStringLiteral("plnTaxaJuros")).isNull())
        throw EQorError(QStringLiteral("Preenchimento Obrigatório para o campo \"Taxa de Juros(%)\""));
    if (q->value(QStringLiteral("pnlCarregamento")).isNull())
        throw EQorError(QStringLiteral("Preenchimento Obrigatório para o campo \"Carregamento Máximo(%)\""));
    if (pnlTipo->isEnabled() && q->value(QStringLiteral("plnTipo")).toString().isEmpty())
        q->setValue(QStringLiteral("plnTipo"), QStringLiteral("S"));
    if (DBRadioGroup2->isEnabled()) {
        if (q->value(QStringLiteral("PlnPropQualificado")).isNull())
            q->setValue(QStringLiteral("PlnPropQualificado"), false);
    } else if (m_familia.tipos.first() == kTipoPGBL) {
        q->setValue(QStringLiteral("PlnPropQualificado"), false);
    }
    if (q->value(QStringLiteral("plnTipo")).toString() != QLatin1String("C")) {
        q->setValue(QStringLiteral("plnPercRendaMin"), QVariant());
        q->setValue(QStringLiteral("plnPercRendaMax"), QVariant());
        q->setValue(QStringLiteral("plnPartRV"), QVariant());
    }
    db::Connection &c = conexaoPrincipal();
    const QString empresa = selecao().EmpresaSelecionada();
    const bool novo = inserindo();
    if (novo)
        q->setValue(QStringLiteral("plnCodigo"), NovoCodigoPlano(c, empresa));
    const int codigo = q->value(QStringLiteral("plnCodigo")).toInt();
    if (PlanoFundoDuplicado(c, empresa, m_familia.tipos, q->value(QStringLiteral("plnNumProc")).toString(),
                            q->value(QStringLiteral("tppgid")), q->value(QStringLiteral("tprenid")),
                            q->value(QStringLiteral("indID")), novo ? -1 : codigo)) {
        txtNumProc->setFocus();
        showError(m_familia.mensagemDuplicado);
        throw EAbortNavegacao();
    }
    // The plan row and its fund links are one change.
    {
        db::Transaction t(c, db::TransactionMode::Immediate);
        q->post();
        GravaVinculosFundos(c, empresa, codigo, selecao().MesReferenciaSelecionado(), m_oferecidos,
                            marcados(chklstCNPJFundos), marcados(chklstCNPJFBen));
        t.commit();
    }
    Close();
    throw EAbortNavegacao();
}

TfrmPGBLDet::TfrmPGBLDet(QWidget *parent)
    : TfrmPlanosFundosDet(FamiliaPGBL(), parent)
{
    setObjectName(QStringLiteral("frmPGBLDet"));
}

TfrmVGBLDet::TfrmVGBLDet(QWidget *parent)
    : TfrmPlanosFundosDet(FamiliaVGBL(), parent)
{
    setObjectName(QStringLiteral("frmVGBLDet"));
}

} // namespace qor
