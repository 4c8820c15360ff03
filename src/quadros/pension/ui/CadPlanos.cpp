/*
 * Drives the registry of traditional plans, with a list window and its detail dialog. Kind 2 is
 * individual life, and any other value is the traditional pension list; the kind changes titles,
 * base board and validation list. The filter frame creates the dialog without arguments, so
 * antesDoDetalhe hands the kind over through a file-level variable that the dialog reads in its
 * constructor. The dialog builds two tabs of data-bound controls, records each under its column in
 * m_controles, and reruns the traditional-plan rules when the event, payment or income combo is
 * picked. Before a post it checks required fields and rejects a duplicate plan key.
 */
#include "quadros/pension/ui/CadPlanos.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "quadros/pension/ui/Comum.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/pension/CadPlanos.h"
#include "quadros/pension/Planos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// Kind of the last list that opened a detail. It starts at 1, so a dialog built before any list
// has set it uses the traditional kind.
int g_tipoPlano = 1;

const QString kTituloVida = QStringLiteral(
    "Cadastro de planos de Seguros de Pessoas - Individual (Vida , Dotais e Universal) e EFPC (Sobrevivência de assistido)");

} // namespace

// ===========================================================================
// List
// ===========================================================================
TfrmCadPlanos::TfrmCadPlanos(int tipo, QWidget *parent)
    : TfrmCadPlanosLista(CascataPlano::Tradicional, SqlInserePlanoTradicional(), SqlAlteraPlanoTradicional(),
                         {{"plnCodigo", "PlnCodigo", 70},
                          {"plnNumProc", "Nº do Processo ", 150},
                          {"tpbDescricao", "Tipo do Plano/Benefício", 305},
                          {"trgDescricao", "Regime", 222}},
                         parent)
    , m_tipo(tipo)
{
    // Kind 2 selects the individual-life names, board 212 and validation list "212". Every other
    // kind uses the traditional ones with board 2.
    setObjectName(tipo == 2 ? QStringLiteral("frmCadPlanosVidaIndividual") : QStringLiteral("frmCadPlanos"));
    setWindowTitle(tipo == 2 ? kTituloVida : QStringLiteral("Cadastro de Planos de Previdência Tradicional"));
    setQuadroBase(tipo == 2 ? 212 : 2);
    setValidaQuadros(tipo == 2 ? QStringLiteral("212") : QStringLiteral("2"));
    resize(720, 400);
    // The filter frame validates with the same boards as the list and creates TfrmCadPlanosDet as
    // its detail.
    fraFiltroCadastro->QuadrosValidacao = ValidaQuadros();
    fraFiltroCadastro->setClasseDetalhe<TfrmCadPlanosDet>();
}

TfrmCadPlanos *TfrmCadPlanos::Abre() { return ShowOrCreateForm<TfrmCadPlanos>(); }

// The individual-life list goes through its own form class, so each kind gets its own window.
TfrmCadPlanos *TfrmCadPlanos::AbreVidaIndividual() { return ShowOrCreateForm<TfrmCadPlanosVidaIndividual>(); }

// Reads the kind last stored by antesDoDetalhe.
int TfrmCadPlanos::TipoPlano() { return g_tipoPlano; }

QString TfrmCadPlanos::sqlLista() const { return SqlListaPlanosTradicionais(); }

void TfrmCadPlanos::parametrosLista(db::Query &q) const
{
    // The list shows only the plans whose tpCodigo equals the kind of this list.
    SetaParametroADO(q, QStringLiteral("tpCodigo"), m_tipo, db::FieldType::Integer);
}

// The dialog is created by the frame without arguments: it takes the kind
// of the list that opens it.
void TfrmCadPlanos::antesDoDetalhe() { g_tipoPlano = m_tipo; }

// ===========================================================================
// Dialog
// ===========================================================================
TfrmCadPlanosDet::TfrmCadPlanosDet(QWidget *parent)
    : TfrmCadPlanoDet(parent)
    , m_tipo(TfrmCadPlanos::TipoPlano())
{
    setObjectName(QStringLiteral("frmCadPlanosDet"));
    setWindowTitle(m_tipo == 2 ? kTituloVida : QStringLiteral("Cadastro de Planos de Previdência Tradicionais"));
    resize(980, 560);
    db::Connection &c = conexaoPrincipal();
    auto *raiz = new QWidget(this);
    // The tab container is placed at a fixed position and size inside the dialog rather than in a
    // layout.
    raiz->setGeometry(8, 44, 964, 508);
    auto *v = new QVBoxLayout(raiz);
    v->setContentsMargins(0, 0, 0, 0);
    auto *abas = new QTabWidget(raiz);
    v->addWidget(abas);
    auto *carac = new QWidget;
    auto *g = new QGridLayout(carac);
    int linha = 0, coluna = 0;
    // Places a label and its control side by side, two pairs per grid row. The column goes 0, then
    // 2, then wraps to 0 on the next row.
    auto poe = [&](const QString &rotulo, QWidget *w) {
        g->addWidget(new QLabel(rotulo, carac), linha, coluna);
        g->addWidget(w, linha, coluna + 1);
        coluna += 2;
        if (coluna == 4) {
            coluna = 0;
            ++linha;
        }
    };
    // combo and numero record each control under its column name, so regras can enable or disable
    // it by column.
    auto combo = [&](const char *nome, const char *campo, const QList<Opcao> &itens) {
        QComboBox *cb = comboCampo(carac, nome, campo, itens);
        m_controles[QLatin1String(campo)] << cb;
        return cb;
    };
    auto numero = [&](const char *nome, const char *campo) {
        TZORPAFloatEdit *e = numeroCampo(carac, nome, campo);
        m_controles[QLatin1String(campo)] << e;
        return e;
    };
    auto ref = [&](const char *t, const char *k, const char *x) {
        return Referencia(c, QLatin1String(t), QLatin1String(k), QLatin1String(x));
    };
    txtCodigo = codigoCampo(carac);
    poe(QStringLiteral("PlnCodigo:"), txtCodigo);
    txtNumeroProcesso = textoCampo(carac, "txtNumeroProcesso", "plnNumProc", 21);
    poe(QStringLiteral("Processo:"), txtNumeroProcesso);
    // The plan/benefit types offered depend on the dialog's kind and the selected reference month.
    dbTipoPlano = combo("dbTipoPlano", "tpbSeq", TiposBeneficio(c, m_tipo, selecao().MesReferenciaSelecionado()));
    poe(QStringLiteral("Tipo de Plano/Benefício:"), dbTipoPlano);
    dbEvento = combo("dbEvento", "Tpevid", ref("TiposEventosPrev", "Tpevid", "tpevnome"));
    poe(QStringLiteral("Evento:"), dbEvento);
    cbCobertura = combo("cbCobertura", "Tpcbid", ref("tiposCoberturas", "Tpcbid", "tpcbnome"));
    poe(QStringLiteral("Cobertura:"), cbCobertura);
    cbPagamentoBen = combo("cbPagamentoBen", "tppgid", ref("TiposPagamentos", "tppgid", "tppgnome"));
    poe(QStringLiteral("Pagamento de Benefícios:"), cbPagamentoBen);
    cbRenda = combo("cbRenda", "tprenid", ref("tipoRenda", "tprenid", "tprenome"));
    poe(QStringLiteral("Renda:"), cbRenda);
    cbPlanos = combo("cbPlanos", "tppsid", ref("TiposPlanosSobrevivencia", "tppsid", "tppsnome"));
    poe(QStringLiteral("Planos:"), cbPlanos);
    cbConjugacao = combo("cbConjugacao", "tpcid", ref("TiposPlanosConjugacao", "tpcid", "tpcnome"));
    poe(QStringLiteral("Conjugação:"), cbConjugacao);
    cbDiferimento = combo("cbDiferimento", "tpdid", ref("TiposPlanosDiferimento", "tpdid", "tpdnome"));
    poe(QStringLiteral("Diferimento:"), cbDiferimento);
    cbRegime = combo("cbRegime", "trgCodigo", ref("TiposRegimes", "trgCodigo", "trgDescricao"));
    poe(QStringLiteral("Regime Financeiro:"), cbRegime);
    DBIndexador = combo("DBIndexador", "indID", ref("Indexadores", "indid", "indnome"));
    poe(QStringLiteral("Indexador:"), DBIndexador);
    dbTaxaJuros = numero("dbTaxaJuros", "plnTaxaJuros");
    poe(QStringLiteral("Taxa de Juros(%):"), dbTaxaJuros);
    DbCarregamento = numero("DbCarregamento", "pnlCarregamento");
    poe(QStringLiteral("Carregamento Máximo(%):"), DbCarregamento);
    // The limit is placed by hand instead of through poe so that its label is kept in lblLimite,
    // letting FormShow hide both. The wrap step repeats poe's rule.
    DbLimite = numero("DbLimite", "PlnLimRet");
    lblLimite = new QLabel(QStringLiteral("Limite de Retenção (Valor):"), carac);
    g->addWidget(lblLimite, linha, coluna);
    g->addWidget(DbLimite, linha, coluna + 1);
    coluna += 2;
    if (coluna == 4) {
        coluna = 0;
        ++linha;
    }
    DBRadioGroup2 = combo("DBRadioGroup2", "plnAtivo", {{QStringLiteral("A"), QStringLiteral("Ativo")}, {QStringLiteral("I"), QStringLiteral("Inativo")}});
    poe(QStringLiteral("Situação:"), DBRadioGroup2);
    pnlComercializacao = combo("pnlComercializacao", "plnSituPlano",
                               {{QStringLiteral("N"), QStringLiteral("Novo")}, {QStringLiteral("B"), QStringLiteral("Bloqueado")}});
    poe(QStringLiteral("Comercialização"), pnlComercializacao);
    cdFinancDif = combo("cdFinancDif", "tiposRevFinDifid", ref("tiposRevFinDif", "tiposRevFinDifid", "descricao"));
    poe(QStringLiteral("Reversão de Excedente Financeiro no Diferimento"), cdFinancDif);
    cdFinancConc = combo("cdFinancConc", "tiposRevFinConid", ref("tiposRevFinCon", "tiposRevFinConid", "descricao"));
    poe(QStringLiteral("Reversão de Excedente Financeiro na Concessão"), cdFinancConc);
    // The microsseguro check goes one row below the last grid row, in the control column. The row
    // after it takes the stretch.
    DBRadioGroup3 = marcaCampo(carac, "DBRadioGroup3", "PlnMicrosseguro", QStringLiteral("Microsseguro"));
    g->addWidget(DBRadioGroup3, linha + 1, 1);
    g->setRowStretch(linha + 2, 1);
    abas->addTab(carac, QStringLiteral("Características"));

    auto *tabuas = new QWidget;
    auto *tf = new QFormLayout(tabuas);
    // The exclusion list is left open so that each query appends its own closing. The general and
    // invalid-mortality lists also exclude 71 to 74, and the entry-into-invalidity list does not.
    const QString sem = QStringLiteral(" AND tboid NOT IN (52, 53, 57, 58, 59, 60, 61, 62, 67, 68, 69, 70");
    // ttbid 1 feeds both the general and the beneficiary mortality combos, ttbid 2 feeds invalid
    // mortality, and ttbid 3 feeds entry into invalidity.
    const QList<Opcao> geral = Referencia(c, QStringLiteral("TabuaBiometrica"), QStringLiteral("tboid"), QStringLiteral("ttbinome"),
                                          QStringLiteral("ttbid = 1") + sem + QStringLiteral(", 71, 72, 73, 74)"));
    const QList<Opcao> invalidos = Referencia(c, QStringLiteral("TabuaBiometrica"), QStringLiteral("tboid"), QStringLiteral("ttbinome"),
                                              QStringLiteral("ttbid = 2") + sem + QStringLiteral(", 71, 72, 73, 74)"));
    const QList<Opcao> entrada = Referencia(c, QStringLiteral("TabuaBiometrica"), QStringLiteral("tboid"), QStringLiteral("ttbinome"),
                                            QStringLiteral("ttbid = 3") + sem + QStringLiteral(")"));
    auto tabua = [&](const char *nome, const char *campo, const QList<Opcao> &itens, const QString &rotulo) {
        QComboBox *cb = comboCampo(tabuas, nome, campo, itens);
        m_controles[QLatin1String(campo)] << cb;
        tf->addRow(rotulo, cb);
        return cb;
    };
    tf->addRow(new QLabel(QStringLiteral("Mortalidade Geral"), tabuas));
    cbgeralFem = tabua("cbgeralFem", "tboidMortFem", geral, QStringLiteral("Feminino:"));
    cbgeralMasc = tabua("cbgeralMasc", "tboidMortMasc", geral, QStringLiteral("Masculino:"));
    tf->addRow(new QLabel(QStringLiteral("Mortalidade Beneficiário:"), tabuas));
    cbMortFem = tabua("cbMortFem", "tboidBenFem", geral, QStringLiteral("Feminino:"));
    cbMortMasc = tabua("cbMortMasc", "tboidBenMasc", geral, QStringLiteral("Masculino:"));
    cbMortInv = tabua("cbMortInv", "tboidMortInv", invalidos, QStringLiteral("Mortalidade Inválidos:"));
    cbEntrInv = tabua("cbEntrInv", "tboidEntrInv", entrada, QStringLiteral("Entrada em Invalidez:"));
    DBRadioGroup1 = marcaCampo(tabuas, "DBRadioGroup1", "pnltabsecessao", QStringLiteral("Tábua de Secessão:"));
    tf->addRow(DBRadioGroup1);
    abas->addTab(tabuas, QStringLiteral("Tábuas"));

    const struct {
        const char *controle, *campo, *titulo;
    } registros[] = {{"cbDiferimento", "tpdid", "Diferimento:"},
                     {"cdFinancDif", "tiposRevFinDifid", "Reversão de Excedente Financeiro no Diferimento"},
                     {"cdFinancConc", "tiposRevFinConid", "Reversão de Excedente Financeiro na Concessão"},
                     {"dbEvento", "Tpevid", "Evento:"},
                     {"cbPagamentoBen", "tppgid", "Pagamento de Benefícios:"},
                     {"cbPlanos", "tppsid", "Planos:"},
                     {"DBIndexador", "indid", "Indexador:"}};
    // Each listed control is registered for help under the "planos" table with section 0.
    for (const auto &r : registros)
        RegisterControlInfo(QLatin1String(r.controle), QStringLiteral("planos"), QLatin1String(r.campo), QString::fromUtf8(r.titulo), 0);

    // activated is emitted only for user picks, so values written by regras through CarregaCampos
    // do not rerun the rules.
    connect(dbEvento, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { dbEventoClick(); }); });
    connect(cbPagamentoBen, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cbPagamentoBenClick(); }); });
    connect(cbRenda, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cbRendaClick(); }); });
}

// Copies the six columns the rules read from the current row, and the last argument tells the
// rules whether the dialog is kind 1. Each value the outcome returns is written to the row, and
// its controls are refreshed. Controls named in the outcome are then enabled only if the rule
// allows it and the dialog is editing. Columns absent from the outcome keep their current state.
void TfrmCadPlanosDet::regras(int gatilho)
{
    db::Query *q = DataSource1();
    // Without a bound query there is no row to read the rules from.
    if (!q)
        return;
    QVariantMap linha;
    for (const char *c : {"Tpevid", "tppgid", "tprenid", "tpdid", "Tpcbid", "tppsid"})
        linha[QLatin1String(c)] = q->value(QLatin1String(c));
    const RegrasTradicional r = AplicaRegrasTradicional(GatilhoTradicional(gatilho), linha, inserindo(), editando(), m_tipo == 1);
    for (auto it = r.valores.cbegin(); it != r.valores.cend(); ++it) {
        q->setValue(it.key(), it.value());
        CarregaCampos(it.key());
    }
    for (auto it = r.habilitado.cbegin(); it != r.habilitado.cend(); ++it)
        for (QWidget *w : m_controles.value(it.key()))
            habilita(w, it.value() && editando());
}

void TfrmCadPlanosDet::dbEventoClick() { regras(int(GatilhoTradicional::Evento)); }
void TfrmCadPlanosDet::cbPagamentoBenClick() { regras(int(GatilhoTradicional::Pagamento)); }
void TfrmCadPlanosDet::cbRendaClick() { regras(int(GatilhoTradicional::Renda)); }

void TfrmCadPlanosDet::FormShow()
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    // The limit and commercialisation controls are visible only for kind 1.
    lblLimite->setVisible(m_tipo == 1);
    DbLimite->setVisible(m_tipo == 1);
    pnlComercializacao->setVisible(m_tipo == 1);
    // Commercialisation can be changed only when previdência is blocked for the selection and the
    // dialog is editing.
    const bool comercializa = selecao().PrevidenciaBloqueada() && editando();
    pnlComercializacao->setEnabled(comercializa);
    DefineCorControle(pnlComercializacao, comercializa);
    // A new plan gets the listed defaults, the selected company, this dialog's kind and the next
    // plan code for that company. CarregaCampos then shows these values in the controls.
    if (inserindo()) {
        const QString empresa = selecao().EmpresaSelecionada();
        const struct {
            const char *campo;
            QVariant v;
        } padroes[] = {{"plnSituPlano", QStringLiteral("N")}, {"plnAtivo", QStringLiteral("A")}, {"trgCodigo", 1},
                       {"pnltabsecessao", false}, {"PlnMicrosseguro", false}, {"Tpevid", 3}, {"tppgid", 1}, {"tpcid", 1},
                       {"tpdid", 1}, {"tiposRevFinDifid", 1}, {"tiposRevFinConid", 1}};
        for (const auto &p : padroes)
            q->setValue(QLatin1String(p.campo), p.v);
        q->setValue(QStringLiteral("entCodigo"), empresa);
        q->setValue(QStringLiteral("tpCodigo"), m_tipo);
        q->setValue(QStringLiteral("plnCodigo"), NovoCodigoPlano(conexaoPrincipal(), empresa));
        CarregaCampos();
    }
    // On show, the event and payment rules run so that enabled states match the row. The income
    // rule is not run here.
    if (editando()) {
        dbEventoClick();
        cbPagamentoBenClick();
    }
}

void TfrmCadPlanosDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // The base handler runs first. The checks below apply only to a post made while editing.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost || !editando())
        return;
    db::Query *q = DataSource1();
    // Missing interest or loading raises EQorError directly. The later checks go through recusa,
    // with the control concerned, or none for commercialisation.
    if (q->value(QStringLiteral("plnTaxaJuros")).isNull())
        throw EQorError(QStringLiteral("Preenchimento Obrigatório para o campo \"Taxa de Juros(%)\""));
    if (q->value(QStringLiteral("pnlCarregamento")).isNull())
        throw EQorError(QStringLiteral("Preenchimento Obrigatório para o campo \"Carregamento Máximo(%)\""));
    // A plan/benefit type of -1 counts as unset, the same as null.
    if (q->value(QStringLiteral("tpbSeq")).isNull() || q->value(QStringLiteral("tpbSeq")).toInt() == -1)
        recusa(dbTipoPlano, QStringLiteral("Tipo de Plano/Benefício deve ser preenchido."));
    if (q->value(QStringLiteral("plnNumProc")).toString().trimmed().isEmpty())
        recusa(txtNumeroProcesso, QStringLiteral("O campo \"Número de Processo\" deve ser preenchido."));
    // Commercialisation is required only for kind 1, where its control is shown.
    if (m_tipo == 1 && q->value(QStringLiteral("plnSituPlano")).toString().trimmed().isEmpty())
        recusa(nullptr, QStringLiteral("O campo \"Comercialização\" deve ser preenchido."));
    // An inserted plan is stamped with this dialog's kind before the duplicate check and the save.
    if (inserindo())
        q->setValue(QStringLiteral("tpCodigo"), m_tipo);
    // The duplicate key is kind, process number, regime, commercialisation situation, event,
    // payment, income and indexer. gravaPlano supplies the connection, company and exclusion value
    // to the check, along with txtNumeroProcesso and the duplicate message.
    ChavePlanoTradicional k;
    k.tpCodigo = m_tipo;
    k.numProc = q->value(QStringLiteral("plnNumProc")).toString();
    k.trgCodigo = q->value(QStringLiteral("trgCodigo"));
    k.plnSituPlano = q->value(QStringLiteral("plnSituPlano"));
    k.tpevid = q->value(QStringLiteral("Tpevid"));
    k.tppgid = q->value(QStringLiteral("tppgid"));
    k.tprenid = q->value(QStringLiteral("tprenid"));
    k.indID = q->value(QStringLiteral("indID"));
    gravaPlano([&](db::Connection &c, const QString &empresa, int exceto) { return PlanoTradicionalDuplicado(c, empresa, k, exceto); },
               txtNumeroProcesso, QStringLiteral("Plano já cadastrado"));
}

} // namespace qor
