/*
 * Lists and edits PGBL and VGBL plans with one set of classes, each parameterised by a
 * FamiliaFundos: titles, the tpCodigo values of the family, their names and the duplicate message.
 * TfrmPlanosFundos lists the plans with two calculated columns and up to five type parameters.
 * TfrmPGBL and TfrmVGBL choose the family and the detail dialog. TfrmPlanosFundosDet binds its
 * edits to the plan row and, while editing, keeps plan type, percentages, income and excess
 * reversal consistent with the chosen type. On post it checks the required fields, normalises
 * flags and percentages, and hands the plan row and its fund links together to gravaPlano.
 */
#include "quadros/pension/ui/PGBL.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/pension/ui/Comum.h"
#include "quadros/pension/ui/Fundos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// The same list goes to setValidaQuadros and to the filter frame's QuadrosValidacao, so the list
// and its filter validate the same quadros.
const QString kValidaPlanosFundos = QStringLiteral("2,4,212,226");

} // namespace

// ===========================================================================
// Lists
// ===========================================================================
TfrmPlanosFundos::TfrmPlanosFundos(const FamiliaFundos &familia, QWidget *parent)
    : TfrmCadPlanosLista(CascataPlano::Fundos, SqlInserePlanoFundos(), SqlAlteraPlanoFundos(),
                         {{"plnCodigo", "PlnCodigo", 70},
                          {"plnNumProc", "Num. Processo", 150},
                          {"tpbDescricao", "Tipo do Plano/Benefício", 160},
                          {"plnNomeFantasia", "Nome Fantasia", 150},
                          {"TipoPlano", "Tipo do Plano", 80},
                          {"Tipo", "Tipo", 80},
                          {"plnDataAprovacao", "Aprovação", 80},
                          {"plnDataComercializacao", "Comercialização", 100}},
                         parent)
    , m_familia(familia)
{
    setWindowTitle(familia.tituloLista);
    setValidaQuadros(kValidaPlanosFundos);
    resize(760, 400);
    // Computed per listed row from tpCodigo alone.
    sqlCadastro->addCalculatedField(QStringLiteral("TipoPlano"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(NomeTipoFundo(q.value(QStringLiteral("tpCodigo")).toInt()));
    });
    // Computed per listed row from both tpCodigo and plnTipo.
    sqlCadastro->addCalculatedField(QStringLiteral("Tipo"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(DescricaoTipoPlano(q.value(QStringLiteral("tpCodigo")).toInt(), q.value(QStringLiteral("plnTipo")).toString()));
    });
    fraFiltroCadastro->QuadrosValidacao = kValidaPlanosFundos;
}

bool TfrmPlanosFundos::podeListar()
{
    // The VGBL list is refused when the company's operations lack opVidaIndividual. The close is
    // queued so that it happens after the current call has returned false, not in the middle of
    // listing.
    if (ehVGBL() && !(selecao().OperacoesEmpresa() & opVidaIndividual)) {
        showWarning(QStringLiteral("Este formulário está vigente somente para Seguradoras que operam com Vida."));
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::QueuedConnection);
        return false;
    }
    return true;
}

QString TfrmPlanosFundos::sqlLista() const { return SqlListaPlanosFundos(); }

void TfrmPlanosFundos::parametrosLista(db::Query &q) const
{
    // Exactly five parameters, tipo0 to tipo4, are always set. Missing types become 0 and types
    // past the fifth are dropped. For example, three types give tipo3 = tipo4 = 0.
    const QList<int> tipos = ehVGBL() ? m_familia.tipos : TiposListadosPGBL(selecao().MesReferenciaSelecionado());
    for (int i = 0; i < 5; ++i)
        SetaParametroADO(q, QStringLiteral("tipo%1").arg(i), tipos.value(i, 0), db::FieldType::Integer);
}

TfrmPGBL::TfrmPGBL(QWidget *parent)
    : TfrmPlanosFundos(FamiliaPGBL(), parent)
{
    setObjectName(QStringLiteral("frmPGBL"));
    fraFiltroCadastro->setClasseDetalhe<TfrmPGBLDet>();
}

TfrmPGBL *TfrmPGBL::Abre() { return ShowOrCreateForm<TfrmPGBL>(); }

TfrmVGBL::TfrmVGBL(QWidget *parent)
    : TfrmPlanosFundos(FamiliaVGBL(), parent)
{
    setObjectName(QStringLiteral("frmVGBL"));
    fraFiltroCadastro->setClasseDetalhe<TfrmVGBLDet>();
}

TfrmVGBL *TfrmVGBL::Abre() { return ShowOrCreateForm<TfrmVGBL>(); }

// ===========================================================================
// Dialog
// ===========================================================================
TfrmPlanosFundosDet::TfrmPlanosFundosDet(const FamiliaFundos &familia, QWidget *parent)
    : TfrmCadPlanoDet(parent)
    , m_familia(familia)
{
    setWindowTitle(familia.tituloDetalhe);
    resize(980, 640);
    db::Connection &c = conexaoPrincipal();

    auto *raiz = new QWidget(this);
    raiz->setGeometry(8, 44, 964, 588);
    auto *v = new QVBoxLayout(raiz);
    v->setContentsMargins(0, 0, 0, 0);

    auto *topo = new QGridLayout;
    DbrTipo = new QComboBox(raiz);
    DbrTipo->setObjectName(QStringLiteral("DbrTipo"));
    // Item i carries name i and tpCodigo i, so nomes must have at least as many entries as tipos.
    for (int i = 0; i < familia.tipos.size(); ++i)
        DbrTipo->addItem(familia.nomes[i], familia.tipos[i]);
    VinculaCampo(DbrTipo, QStringLiteral("tpCodigo"));
    // Starts empty. carregaTiposBeneficio fills it later, because the benefit types depend on the
    // plan type and the reference month.
    cmbTipoPlanoBeneficio = comboCampo(raiz, "cmbTipoPlanoBeneficio", "tpbSeq", {});
    txtNumProc = textoCampo(raiz, "txtNumProc", "plnNumProc", 21);
    txtCodigo = codigoCampo(raiz);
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
    if (ehPGBL())
        btnIncluiFundo->setToolTip(QStringLiteral("Incluir CNPJ do Fundo"));
    cg->addWidget(pgcFundos, 0, 0, 1, 4);
    cg->addWidget(btnIncluiFundo, 0, 4, Qt::AlignTop);

    auto rotulo = [&](const QString &t, int linha, int coluna) {
        auto *l = new QLabel(t, carac);
        l->setWordWrap(true);
        cg->addWidget(l, linha, coluna);
    };
    auto ref = [&](const char *t, const char *k, const char *x) {
        return Referencia(c, QLatin1String(t), QLatin1String(k), QLatin1String(x));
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
    txtNomeFantasia = textoCampo(carac, "txtNomeFantasia", "plnNomeFantasia", 40);
    cg->addWidget(txtNomeFantasia, 2, 1, 1, 3);

    auto *grpTipo = new QGroupBox(QStringLiteral("[ Tipo do Plano ]"), carac);
    auto *gt = new QHBoxLayout(grpTipo);
    pnlTipo = comboCampo(grpTipo, "pnlTipo", "plnTipo",
                         {{QStringLiteral("S"), QStringLiteral("Soberano")},
                          {QStringLiteral("F"), QStringLiteral("Renda Fixa")},
                          {QStringLiteral("C"), QStringLiteral("Composto")}});
    gt->addWidget(pnlTipo);
    cg->addWidget(grpTipo, 3, 0, 1, 2);
    auto *grpPerc = new QGroupBox(QStringLiteral("[ Perc. Renda Variável ]"), carac);
    auto *gp = new QHBoxLayout(grpPerc);
    lblMinimo = new QLabel(QStringLiteral("Mínimo:"), grpPerc);
    txtPercRendaMin = numeroCampo(grpPerc, "txtPercRendaMin", "plnPercRendaMin");
    lblPercMin = new QLabel(QStringLiteral("%"), grpPerc);
    lblMaximo = new QLabel(QStringLiteral("Máximo:"), grpPerc);
    // Only the PGBL family creates a separate maximum edit. Both it and txtPartRV write plnPartRV.
    // In the VGBL family the pointer stays null, and later code checks it before use.
    if (ehPGBL())
        txtPercRendaMax = numeroCampo(grpPerc, "txtPercRendaMax", "plnPartRV");
    txtPartRV = numeroCampo(grpPerc, "txtPartRV", "plnPartRV");
    lblPercMax = new QLabel(QStringLiteral("%"), grpPerc);
    gp->addWidget(lblMinimo);
    gp->addWidget(txtPercRendaMin);
    gp->addWidget(lblPercMin);
    gp->addWidget(lblMaximo);
    if (txtPercRendaMax)
        gp->addWidget(txtPercRendaMax);
    gp->addWidget(txtPartRV);
    gp->addWidget(lblPercMax);
    cg->addWidget(grpPerc, 3, 2, 1, 2);

    rotulo(QStringLiteral("Prazo entre Resgates:"), 5, 0);
    txtPrazoResgates = inteiroCampo(carac, "txtPrazoResgates", "plnPrazoResgates", QStringLiteral("Prazo entre Resgates"));
    cg->addWidget(txtPrazoResgates, 5, 1);
    rotulo(QStringLiteral("Prazo de carência:"), 5, 2);
    txtPrazoCarencia = inteiroCampo(carac, "txtPrazoCarencia", "plnPrazoCarencia", QStringLiteral("Prazo de carência"));
    cg->addWidget(txtPrazoCarencia, 5, 3);
    rotulo(QStringLiteral("Pagamento de Benefícios:"), 6, 0);
    cbPagamentoBen = comboCampo(carac, "cbPagamentoBen", "tppgid", ref("TiposPagamentos", "tppgid", "tppgnome"));
    cg->addWidget(cbPagamentoBen, 6, 1);
    rotulo(QStringLiteral("Renda:"), 6, 2);
    cbRenda = comboCampo(carac, "cbRenda", "tprenid", ref("tipoRenda", "tprenid", "tprenome"));
    cg->addWidget(cbRenda, 6, 3);
    rotulo(QStringLiteral("Conjugação:"), 7, 0);
    cbConjugacao = comboCampo(carac, "cbConjugacao", "tpcid", ref("TiposPlanosConjugacao", "tpcid", "tpcnome"));
    cg->addWidget(cbConjugacao, 7, 1);
    rotulo(QStringLiteral("Diferimento:"), 7, 2);
    cbDiferimento = comboCampo(carac, "cbDiferimento", "tpdid", ref("TiposPlanosDiferimento", "tpdid", "tpdnome"));
    cg->addWidget(cbDiferimento, 7, 3);
    rotulo(QStringLiteral("Regime Financeiro:"), 8, 0);
    cbRegime = comboCampo(carac, "cbRegime", "trgCodigo", ref("TiposRegimes", "trgCodigo", "trgDescricao"));
    cg->addWidget(cbRegime, 8, 1);
    rotulo(QStringLiteral("Indexador"), 8, 2);
    DBIndexador = comboCampo(carac, "DBIndexador", "indID", ref("Indexadores", "indid", "indnome"));
    cg->addWidget(DBIndexador, 8, 3);
    rotulo(QStringLiteral("Taxa de Juros(%):"), 9, 0);
    dbTaxaJuros = numeroCampo(carac, "dbTaxaJuros", "plnTaxaJuros");
    cg->addWidget(dbTaxaJuros, 9, 1);
    rotulo(QStringLiteral("Carregamento Máximo(%):"), 9, 2);
    DbCarregamento = numeroCampo(carac, "DbCarregamento", "pnlCarregamento");
    cg->addWidget(DbCarregamento, 9, 3);
    rotulo(QStringLiteral("Reversão de Excedente Financeiro no Diferimento"), 10, 0);
    // Both reversal combos start empty. carregaReversaoExcedente fills them while editing, and
    // FormShow fills them for viewing.
    cdFinancDif = comboCampo(carac, "cdFinancDif", "tiposRevFinDifid", {});
    cg->addWidget(cdFinancDif, 10, 1);
    rotulo(QStringLiteral("Reversão de Excedente Financeiro na Concessão"), 10, 2);
    cdFinancConc = comboCampo(carac, "cdFinancConc", "tiposRevFinConid", {});
    cg->addWidget(cdFinancConc, 10, 3);
    DBRadioGroup3 = marcaCampo(carac, "DBRadioGroup3", "PlnMicrosseguro", QStringLiteral("Microsseguro"));
    cg->addWidget(DBRadioGroup3, 11, 1);
    // Not bound: what the flag becomes when the group is off differs by
    // family, and the post decides it.
    DBRadioGroup2 = new QCheckBox(QStringLiteral("Proponente Qualificado "), carac);
    DBRadioGroup2->setObjectName(QStringLiteral("DBRadioGroup2"));
    cg->addWidget(DBRadioGroup2, 11, 3);
    cg->setRowStretch(12, 1);
    pgcPrincipal->addTab(carac, QStringLiteral("Características"));

    // "Tábuas"
    auto *tabuas = new QWidget;
    auto *tf = new QFormLayout(tabuas);
    const QList<Opcao> tabs = Referencia(
        c, QStringLiteral("TabuaBiometrica"), QStringLiteral("tboid"), QStringLiteral("ttbinome"),
        QStringLiteral("ttbid = 1 AND tboid NOT IN (52, 53, 57, 58, 59, 60, 61, 62, 67, 68, 69, 70, 71, 72, 73, 74)"));
    cbgeralFem = comboCampo(tabuas, "cbgeralFem", "tboidMortFem", tabs);
    cbgeralMasc = comboCampo(tabuas, "cbgeralMasc", "tboidMortMasc", tabs);
    tf->addRow(new QLabel(QStringLiteral("Mortalidade Geral"), tabuas));
    tf->addRow(QStringLiteral("Feminino:"), cbgeralFem);
    tf->addRow(QStringLiteral("Masculino:"), cbgeralMasc);
    DBRadioGroup1 = marcaCampo(tabuas, "DBRadioGroup1", "pnltabsecessao", QStringLiteral("Tábua de Secessão:"));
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
                     {"txtPartRV", "plnPartRV", "Máximo:"},
                     {"txtPercRendaMax", "plnPartRV", "Máximo:"}};
    for (const auto &r : registros)
        RegisterControlInfo(QLatin1String(r.controle), QStringLiteral("planos"), QLatin1String(r.campo),
                            QString::fromUtf8(r.titulo), 0);

    // Acts only while editing. The chosen tpCodigo is written into the row first, because
    // DbrTipoChange reads the type back through tipoAtual.
    connect(DbrTipo, &QComboBox::activated, this, [this](int) {
        if (!editando())
            return;
        define(QStringLiteral("tpCodigo"), DbrTipo->currentData());
        DbrTipoChange();
    });
    connect(pnlTipo, &QComboBox::activated, this, [this](int) {
        if (editando())
            pnlTipoChange();
    });
    connect(cbPagamentoBen, &QComboBox::activated, this, [this](int) {
        if (editando())
            cbPagamentoBenClick();
    });
    connect(txtNumProc, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { txtNumProcExit(); }); });
    connect(btnIncluiFundo, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluiFundoClick(); }); });
    connect(DBNavigatorQor1, &TDBNavigatorQor::navClick, this, [this](NavigateBtn b) {
        ExecutaProtegido([this, b] { DBNavigatorQor1Click(b); });
    });
}

// A row with no tpCodigo yet reads as the family's first type, which assumes the family has at
// least one type.
int TfrmPlanosFundosDet::tipoAtual() const
{
    const QVariant t = valor(QStringLiteral("tpCodigo"));
    return t.isNull() ? m_familia.tipos.first() : t.toInt();
}

// These are the edits that show the variable-income share. VGBL uses a minimum plus txtPartRV.
// PGBL uses a minimum plus the separate maximum from the 03/2002 reference month on, and only
// txtPartRV before that.
QList<TZORPAFloatEdit *> TfrmPlanosFundosDet::percentuais() const
{
    if (!ehPGBL())
        return {txtPercRendaMin, txtPartRV};
    if (ReferenciaDesdeMarco2002(selecao().MesReferenciaSelecionado()))
        return {txtPercRendaMin, txtPercRendaMax};
    return {txtPartRV};
}

void TfrmPlanosFundosDet::habilitaPercentuais(bool sim)
{
    const QList<TZORPAFloatEdit *> mostrados = percentuais();
    // A hidden edit stays read-only: two edits share the maximum's column
    // and only the one shown may write it.
    for (TZORPAFloatEdit *e : {txtPercRendaMin, txtPercRendaMax, txtPartRV})
        if (e)
            habilita(e, sim && mostrados.contains(e));
}

void TfrmPlanosFundosDet::mostraTipoPlano()
{
    // A null PlnPropQualificado reads as unchecked. This method changes only what is shown, never
    // the row.
    DBRadioGroup2->setChecked(valor(QStringLiteral("PlnPropQualificado")).toBool());
    // An empty plan type reads "Soberano" (also the VGBL family's VRSA and
    // PRI); the column gets it when posted.
    const bool soberano = primeiroTipo() || (!ehPGBL() && (tipoAtual() == 17 || tipoAtual() == 18));
    if (soberano && valor(QStringLiteral("plnTipo")).toString().isEmpty())
        pnlTipo->setCurrentIndex(pnlTipo->findData(QStringLiteral("S")));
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
    // item is the position of the current type in the family's list, or -1 when the type is not
    // listed. Positions 0 and 4 allow only reversal 1. Every other position, including -1, allows
    // 2 or 3. For example, a type at position 2 is filtered to IN (2, 3) and gets 2 as its default
    // on insert.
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
    // Reloads the two edits after their option lists were replaced, so the stored ids show in the
    // new lists.
    CarregaCampos(QStringLiteral("tiposRevFinDifid"));
    CarregaCampos(QStringLiteral("tiposRevFinConid"));
}

void TfrmPlanosFundosDet::DbrTipoChange()
{
    // Skipped while fields are being set in bulk (process copy, insert defaults), so that one type
    // change does not redo the dependent setup halfway through.
    if (m_ajustando)
        return;
    const int tipo = tipoAtual();
    carregaTiposBeneficio(tipo);
    if (inserindo()) {
        // On insert, only the family's first type allows a plan type and the qualified-proponent
        // flag, with "S" and false as defaults. Any other type clears both and disables them.
        const bool primeiro = primeiroTipo();
        habilita(pnlTipo, primeiro);
        habilita(DBRadioGroup2, primeiro);
        if (primeiro) {
            define(QStringLiteral("plnTipo"), QStringLiteral("S"));
            define(QStringLiteral("PlnPropQualificado"), false);
        } else {
            define(QStringLiteral("plnTipo"), QVariant());
            define(QStringLiteral("PlnPropQualificado"), QVariant());
        }
        mostraTipoPlano();
        carregaReversaoExcedente();
        // Runs last because it reads pnlTipo->isEnabled(), which was set just above.
        pnlTipoChange();
    } else {
        carregaReversaoExcedente();
    }
}

void TfrmPlanosFundosDet::pnlTipoChange()
{
    // On insert every plan-type change starts the percentages from empty.
    if (inserindo()) {
        define(QStringLiteral("plnPercRendaMin"), QVariant());
        define(QStringLiteral("plnPercRendaMax"), QVariant());
        define(QStringLiteral("plnPartRV"), QVariant());
    }
    if (!editando()) {
        habilitaPercentuais(false);
        return;
    }
    // Percentages are open only for "Composto" on a type that allows a plan type. Otherwise the
    // minimum and plnPartRV, the column both maximum edits write, are cleared.
    const bool composto = pnlTipo->isEnabled() && valor(QStringLiteral("plnTipo")).toString() == QLatin1String("C");
    if (!composto) {
        define(QStringLiteral("plnPercRendaMin"), QVariant());
        define(QStringLiteral("plnPartRV"), QVariant());
    }
    habilitaPercentuais(composto);
}

void TfrmPlanosFundosDet::cbPagamentoBenClick()
{
    // Payment type 2 is the only one that opens the income combo, and only while editing.
    const bool renda = valor(QStringLiteral("tppgid")).toInt() == 2;
    habilita(cbRenda, renda && editando());
    if (renda) {
        // An income type picked before stays picked.
        if (inserindo() && valor(QStringLiteral("tprenid")).toString().isEmpty())
            define(QStringLiteral("tprenid"), QStringLiteral("01"));
    } else if (editando()) {
        // Any other payment clears the income chosen before.
        define(QStringLiteral("tprenid"), QVariant());
    }
}

void TfrmPlanosFundosDet::txtNumProcExit()
{
    // Whitespace-only text or a dialog that is not editing changes nothing.
    const QString numProc = txtNumProc->text().trimmed();
    if (numProc.isEmpty() || !editando())
        return;
    DataSource1()->setValue(QStringLiteral("plnNumProc"), txtNumProc->text());
    // Looks for a plan of the same process among the family's types for the company, and copies
    // its fields into the row. What is copied depends on whether the current type is the family's
    // first.
    const QVariantMap copia = CopiaDoProcesso(
        PlanoDoProcesso(conexaoPrincipal(), selecao().EmpresaSelecionada(), m_familia.tipos, txtNumProc->text()), primeiroTipo());
    // The copied fields are set with m_ajustando raised so that a copied tpCodigo does not trigger
    // DbrTipoChange.
    m_ajustando = true;
    for (auto it = copia.cbegin(); it != copia.cend(); ++it)
        DataSource1()->setValue(it.key(), it.value());
    m_ajustando = false;
    // Refreshes every edit from the row, then re-applies the income rule for the copied payment
    // type.
    CarregaCampos();
    cbPagamentoBenClick();
    // The copied percentages stay for a copied "Composto" plan.
    habilitaPercentuais(pnlTipo->isEnabled() && valor(QStringLiteral("plnTipo")).toString() == QLatin1String("C"));
}

void TfrmPlanosFundosDet::preencheFundos(bool marcarVinculos)
{
    db::Connection &c = conexaoPrincipal();
    const QString empresa = selecao().EmpresaSelecionada();
    // Kept as the offered list that GravaVinculosFundos receives on post.
    m_oferecidos = FundosDaEmpresa(c, empresa);
    // A plan without a code reads as 0.
    const int plano = valor(QStringLiteral("plnCodigo")).toInt();
    // With a row shown and no edit in progress, both lists show only the plan's own links, checked
    // and not checkable. Otherwise both offer all of the company's funds as checkable items.
    const bool soVinculos = DataSource1() && !editando();
    // Index 0 holds the ordinary fund links. Index 1 holds the links for the benefit-phase excess,
    // matching the two tabs.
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
            // In the offered mode, an item is checked only when marcarVinculos is set and the plan
            // already links that fund.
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
    // A plan being inserted has no stored links, so the refreshed lists start unchecked. An
    // existing plan gets its stored links checked again.
    preencheFundos(!inserindo());
    QListWidget *listas[2] = {chklstCNPJFundos, chklstCNPJFBen};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < listas[i]->count(); ++j)
            if (antes[i].contains(listas[i]->item(j)->data(Qt::UserRole).toString()))
                listas[i]->item(j)->setCheckState(Qt::Checked);
}

void TfrmPlanosFundosDet::DBNavigatorQor1Click(NavigateBtn button)
{
    // Runs only after the navigator moves to another row: not while editing, and not for post or
    // cancel.
    if (editando() || button == NavigateBtn::nbPost || button == NavigateBtn::nbCancel)
        return;
    // Another plan is shown: its kind's benefit types, its funds, its flags.
    carregaTiposBeneficio(tipoAtual());
    CarregaCampos();
    mostraTipoPlano();
    pnlTipoChange();
    preencheFundos(true);
}

void TfrmPlanosFundosDet::FormShow()
{
    db::Query *q = DataSource1();
    // Without a data source, the dialog keeps its empty layout.
    if (!q)
        return;
    pgcFundos->setCurrentIndex(0);
    pgcPrincipal->setCurrentIndex(0);
    // The variable-income share: a minimum and a maximum from 03/2002 in the
    // PGBL family (always in the VGBL family), a single value before.
    const bool doisValores = !ehPGBL() || ReferenciaDesdeMarco2002(selecao().MesReferenciaSelecionado());
    // The minimum and its labels show only when the share has two values.
    for (QWidget *w : {static_cast<QWidget *>(lblMinimo), static_cast<QWidget *>(txtPercRendaMin),
                       static_cast<QWidget *>(lblPercMin)})
        w->setVisible(doisValores);
    if (txtPercRendaMax) {
        // PGBL shows the separate maximum from 03/2002 and txtPartRV before it. VGBL has no
        // separate maximum, so txtPartRV stays visible.
        txtPercRendaMax->setVisible(doisValores);
        txtPartRV->setVisible(!doisValores);
    }
    if (inserindo()) {
        db::Connection &c = conexaoPrincipal();
        const QString empresa = selecao().EmpresaSelecionada();
        // Defaults are written with m_ajustando raised, so DbrTipoChange runs once, below, after
        // every field is set.
        m_ajustando = true;
        q->setValue(QStringLiteral("plnCodigo"), NovoCodigoPlano(c, empresa));
        q->setValue(QStringLiteral("entCodigo"), empresa);
        // A new plan starts as the family's first type.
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
        // A new plan has no links, so every offered fund starts unchecked.
        preencheFundos(false);
    } else {
        // The type of an existing plan cannot be changed.
        DbrTipo->setEnabled(false);
        carregaTiposBeneficio(tipoAtual());
        const bool primeiro = primeiroTipo();
        habilita(pnlTipo, primeiro && editando());
        habilita(DBRadioGroup2, primeiro && editando());
        // An existing PGBL plan of the first type with no plan type and a null flag gets false for
        // the flag.
        if (ehPGBL() && primeiro && valor(QStringLiteral("plnTipo")).toString().isEmpty()
            && valor(QStringLiteral("PlnPropQualificado")).isNull())
            define(QStringLiteral("PlnPropQualificado"), false);
        if (editando()) {
            carregaReversaoExcedente();
        } else {
            // While viewing, both reversal combos list every option unfiltered, so any stored id
            // can be shown.
            db::Connection &c = conexaoPrincipal();
            preencheCombo(cdFinancDif, Referencia(c, QStringLiteral("tiposRevFinDif"), QStringLiteral("tiposRevFinDifid"), QStringLiteral("descricao")));
            preencheCombo(cdFinancConc, Referencia(c, QStringLiteral("tiposRevFinCon"), QStringLiteral("tiposRevFinConid"), QStringLiteral("descricao")));
            CarregaCampos();
        }
        mostraTipoPlano();
        pnlTipoChange();
        preencheFundos(true);
    }
    // The income combo opens only through the payment rule while editing, and stays closed
    // otherwise.
    if (editando())
        cbPagamentoBenClick();
    else
        habilita(cbRenda, false);
}

void TfrmPlanosFundosDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // What is typed is checked before it reaches the row.
    if (button == NavigateBtn::nbPost && editando())
        confereInteiros();
    // Checks after the base action run only for a post while editing. Each throw below stops the
    // post at the first missing or invalid field.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost || !editando())
        return;
    db::Query *q = DataSource1();
    if (cmbTipoPlanoBeneficio->currentIndex() < 0) {
        cmbTipoPlanoBeneficio->setFocus();
        throw EQorError(QStringLiteral("É obrigatório o preenchimento do campo \"Tipo de Plano/Benefício\""));
    }
    if (q->value(QStringLiteral("plnNumProc")).toString().trimmed().isEmpty()) {
        txtNumProc->setFocus();
        throw EQorError(QStringLiteral("É obrigatório o preenchimento do campo \"Processo\""));
    }
    // An empty list gets a different message from a list with nothing checked.
    if (chklstCNPJFundos->count() == 0 || marcados(chklstCNPJFundos).isEmpty()) {
        pgcPrincipal->setCurrentIndex(0);
        pgcFundos->setCurrentIndex(0);
        chklstCNPJFundos->setFocus();
        throw EQorError(chklstCNPJFundos->count() == 0
                            ? QStringLiteral("É obrigatório incluir \"CNPJ do Fundo\"")
                            : QStringLiteral("É obrigatório selecionar pelo menos um \"CNPJ do Fundo\""));
    }
    if (q->value(QStringLiteral("plnTaxaJuros")).isNull())
        throw EQorError(QStringLiteral("Preenchimento Obrigatório para o campo \"Taxa de Juros(%)\""));
    if (q->value(QStringLiteral("pnlCarregamento")).isNull())
        throw EQorError(QStringLiteral("Preenchimento Obrigatório para o campo \"Carregamento Máximo(%)\""));
    const QString datas = ConfereDatasPlano(q->value(QStringLiteral("plnDataAprovacao")).toDate(),
                                            q->value(QStringLiteral("plnDataComercializacao")).toDate());
    if (!datas.isEmpty()) {
        pgcPrincipal->setCurrentIndex(0);
        recusa(txtDataComercializacao, datas);
    }
    // An enabled but empty plan type is posted as "S".
    if (pnlTipo->isEnabled() && q->value(QStringLiteral("plnTipo")).toString().isEmpty())
        q->setValue(QStringLiteral("plnTipo"), QStringLiteral("S"));
    // An enabled flag takes the checkbox. A disabled flag becomes false only in the PGBL family.
    // In the VGBL family the row keeps what it had.
    if (DBRadioGroup2->isEnabled())
        q->setValue(QStringLiteral("PlnPropQualificado"), DBRadioGroup2->isChecked());
    else if (ehPGBL())
        q->setValue(QStringLiteral("PlnPropQualificado"), false);
    // Any plan type other than "Composto" is posted with all three percentage columns empty.
    if (q->value(QStringLiteral("plnTipo")).toString() != QLatin1String("C")) {
        q->setValue(QStringLiteral("plnPercRendaMin"), QVariant());
        q->setValue(QStringLiteral("plnPercRendaMax"), QVariant());
        q->setValue(QStringLiteral("plnPartRV"), QVariant());
    }
    // Values are read from the row after the normalisation above, so the duplicate check and the
    // links use what is about to be posted.
    const QString numProc = q->value(QStringLiteral("plnNumProc")).toString();
    const QVariant pagamento = q->value(QStringLiteral("tppgid")), renda = q->value(QStringLiteral("tprenid")),
                   indice = q->value(QStringLiteral("indID"));
    const QStringList fundos = marcados(chklstCNPJFundos), fundosEfBen = marcados(chklstCNPJFBen);
    // The plan row and its fund links are one change.
    gravaPlano(
        [&](db::Connection &c, const QString &empresa, int exceto) {
            // Looks for another plan of the family's types with the same process, payment, income
            // and index, leaving out the plan code passed as exceto.
            return PlanoFundoDuplicado(c, empresa, m_familia.tipos, numProc, pagamento, renda, indice, exceto);
        },
        txtNumProc, m_familia.mensagemDuplicado,
        [&](db::Connection &c, const QString &empresa, int codigo) {
            // The links are written from the offered funds and the two checked lists, for the
            // reference month.
            GravaVinculosFundos(c, empresa, codigo, selecao().MesReferenciaSelecionado(), m_oferecidos, fundos, fundosEfBen);
        });
}

TfrmPGBLDet::TfrmPGBLDet(QWidget *parent)
    : TfrmPlanosFundosDet(FamiliaPGBL(), parent)
{
    // Only the family and the object name set this dialog apart from the VGBL one.
    setObjectName(QStringLiteral("frmPGBLDet"));
}

TfrmVGBLDet::TfrmVGBLDet(QWidget *parent)
    : TfrmPlanosFundosDet(FamiliaVGBL(), parent)
{
    setObjectName(QStringLiteral("frmVGBLDet"));
}

} // namespace qor
