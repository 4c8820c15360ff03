#include "quadros/pension/ui/CadPlanosCapit.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "quadros/pension/ui/Comum.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/pension/Planos.h"
#include "validation/ProcessaValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QWidget>

namespace qor {

using namespace previdencia;

// ===========================================================================
// List
// ===========================================================================
TfrmCadPlanosCapit::TfrmCadPlanosCapit(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("frmCadPlanosCapit"));
    setWindowTitle(QStringLiteral("Cadastro de Planos de Capitalização"));
    setQuadroBase(213);
    setValidaQuadros(QStringLiteral("213"));
    resize(700, 380);
    sqlCadastro->setUpdateTable(QStringLiteral("Planos"));
    sqlCadastro->setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("plnCodigo")});
    sqlCadastro->setInsertSql(SqlInserePlanoCapitalizacao());
    sqlCadastro->setUpdateSql(SqlAlteraPlanoCapitalizacao());
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("plnNumProc"), QStringLiteral("Processo"), 150);
    g->addColumn(QStringLiteral("plnCodigo"), QStringLiteral("Cód. Plano"), 70);
    g->addColumn(QStringLiteral("plnNomePlano"), QStringLiteral("Nome do Plano"), 160);
    g->addColumn(QStringLiteral("plnNomeFantasia"), QStringLiteral("Nome Fantasia"), 200);
    g->addColumn(QStringLiteral("plnPeriodo"), QStringLiteral("Período"), 60);
    fraFiltroCadastro->QuadrosValidacao = ValidaQuadros();
    fraFiltroCadastro->setClasseDetalhe<TfrmCadPlanosCapitDet>();
}

TfrmCadPlanosCapit *TfrmCadPlanosCapit::Abre() { return ShowOrCreateForm<TfrmCadPlanosCapit>(); }

void TfrmCadPlanosCapit::DoChangeFilter()
{
    if (sqlCadastro->state() == db::DatasetState::Insert || sqlCadastro->state() == db::DatasetState::Edit)
        sqlCadastro->cancel();
    sqlCadastro->close();
    sqlCadastro->setConnection(&conexaoPrincipal());
    sqlCadastro->setSql(SqlListaPlanosCapitalizacao());
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    SetaParametroADO(*sqlCadastro, QStringLiteral("tpCodigo"), kTipoCapitalizacao, db::FieldType::Integer);
    sqlCadastro->open();
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*sqlCadastro, 213);
}

void TfrmCadPlanosCapit::fraFiltroCadastrobtnInsereClick()
{
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    DoChangeFilter();
}

void TfrmCadPlanosCapit::fraFiltroCadastrobtnEditaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    const int codigo = sqlCadastro->value(QStringLiteral("plnCodigo")).toInt();
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
    sqlCadastro->locate(QStringLiteral("plnCodigo"), codigo);
}

void TfrmCadPlanosCapit::fraFiltroCadastrobtnDeletaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(QString::fromUtf8(kMsgExcluiPlanoCapitalizacao)))
        return;
    try {
        ExcluiPlano(conexaoPrincipal(), sqlCadastro->value(QStringLiteral("entCodigo")).toString(),
                    sqlCadastro->value(QStringLiteral("plnCodigo")).toInt(), CascataPlano::Capitalizacao);
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    DoChangeFilter();
}

// ===========================================================================
// Dialog
// ===========================================================================
TfrmCadPlanosCapitDet::TfrmCadPlanosCapitDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmCadPlanosCapitDet"));
    setWindowTitle(QStringLiteral("Cadastro de Planos de Capitalização"));
    setQuadroBase(213);
    resize(560, 470);
    db::Connection &c = conexaoPrincipal();
    auto *raiz = new QWidget(this);
    raiz->setGeometry(8, 44, 544, 418);
    auto *f = new QFormLayout(raiz);
    auto texto = [&](const char *nome, const char *campo, int max) {
        auto *e = new TZORPADBEdit(raiz);
        e->setObjectName(QLatin1String(nome));
        e->setDataField(QLatin1String(campo));
        if (max > 0)
            e->setMaxLength(max);
        return e;
    };
    auto combo = [&](const char *nome, const char *campo, const QList<Opcao> &itens) {
        auto *cb = new QComboBox(raiz);
        cb->setObjectName(QLatin1String(nome));
        preencheCombo(cb, itens);
        VinculaCampo(cb, QLatin1String(campo));
        const QString col = QLatin1String(campo);
        connect(cb, &QComboBox::activated, this, [this, cb, col](int) {
            if (editando())
                DataSource1()->setValue(col, cb->currentData());
        });
        return cb;
    };
    auto marca = [&](const char *nome, const char *campo, const QString &rotulo) {
        auto *cb = new QCheckBox(rotulo, raiz);
        cb->setObjectName(QLatin1String(nome));
        VinculaCampo(cb, QLatin1String(campo));
        f->addRow(cb);
        return cb;
    };
    txtCodigo = texto("txtCodigo", "plnCodigo", 0);
    txtCodigo->setReadOnly(true);
    DefineCorControle(txtCodigo, false);
    f->addRow(QStringLiteral("Código:"), txtCodigo);
    txtNumProc = texto("txtNumProc", "plnNumProc", 21);
    f->addRow(QStringLiteral("Processo:"), txtNumProc);
    txtNome = texto("txtNome", "plnNomePlano", 20);
    f->addRow(QStringLiteral("Nome do Plano:"), txtNome);
    txtNomeFantasia = texto("txtNomeFantasia", "plnNomeFantasia", 40);
    f->addRow(QStringLiteral("Nome Fantasia:"), txtNomeFantasia);
    txtPeriodo = texto("txtPeriodo", "plnPeriodo", 9);
    f->addRow(QStringLiteral("Período de Capitalização:"), txtPeriodo);
    cmbFormaPagamento = combo("cmbFormaPagamento", "plnFormaPagamento",
                              {{QStringLiteral("PU"), QStringLiteral("PU - Pagamento único")},
                               {QStringLiteral("PM"), QStringLiteral("PM - Pagamento mensal")}});
    f->addRow(QStringLiteral("Forma de Pagamento:"), cmbFormaPagamento);
    dbTiposPlanosModalidades = combo("dbTiposPlanosModalidades", "tpmdID",
                                     Referencia(c, QStringLiteral("TiposPlanosModalidades"), QStringLiteral("tpmdID"), QStringLiteral("tpmdDescricao")));
    f->addRow(QStringLiteral("Tipo de Modalidade:"), dbTiposPlanosModalidades);
    dbTiposPrevisaoBonus = combo("dbTiposPrevisaoBonus", "tpbnid",
                                 Referencia(c, QStringLiteral("TipoPrevisaoBonus"), QStringLiteral("tpbnid"), QStringLiteral("tpbnDescricao")));
    f->addRow(QStringLiteral("Previsão de Bônus:"), dbTiposPrevisaoBonus);
    dbCkBoxContObrig = marca("dbCkBoxContObrig", "plnContObrigatoria", QStringLiteral("Contemplação Obrigatória:"));
    dbCkBoxPremInstant = marca("dbCkBoxPremInstant", "plnPremInstatanea", QStringLiteral("Premiação Instantânea:"));
    dbCkBoxDiferReceitaTit = marca("dbCkBoxDiferReceitaTit", "PlnDifRecTit", QStringLiteral("Diferimento da Receita do Título - PU:"));
    dbCkBoxCessResg = marca("dbCkBoxCessResg", "PlnCessaoResg", QStringLiteral("Cessão de Resgate:"));
    dbPercentualCedido = new TZORPAFloatEdit(raiz);
    dbPercentualCedido->setObjectName(QStringLiteral("dbPercentualCedido"));
    dbPercentualCedido->setText(QString());
    VinculaCampo(dbPercentualCedido, QStringLiteral("PlnPercCedido"));
    f->addRow(QStringLiteral("Percentual Cedido:"), dbPercentualCedido);
    connect(dbCkBoxCessResg, &QCheckBox::clicked, this, [this] { ExecutaProtegido([this] { dbCkBoxCessResgClick(); }); });
}

bool TfrmCadPlanosCapitDet::editando() const
{
    return DataSource1() && (DataSource1()->state() == db::DatasetState::Insert || DataSource1()->state() == db::DatasetState::Edit);
}

void TfrmCadPlanosCapitDet::dbCkBoxCessResgClick()
{
    if (!editando())
        return;
    const bool cede = dbCkBoxCessResg->isChecked();
    DataSource1()->setValue(QStringLiteral("PlnCessaoResg"), cede);
    if (!cede) {
        DataSource1()->setValue(QStringLiteral("PlnPercCedido"), QVariant());
        CarregaCampos(QStringLiteral("PlnPercCedido"));
    }
    dbPercentualCedido->setEnabled(cede);
    dbPercentualCedido->setReadOnly(!cede);
    DefineCorControle(dbPercentualCedido, cede);
}

void TfrmCadPlanosCapitDet::FormShow()
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    if (q->state() == db::DatasetState::Insert) {
        const QString empresa = selecao().EmpresaSelecionada();
        q->setValue(QStringLiteral("plnCodigo"), NovoCodigoPlano(conexaoPrincipal(), empresa));
        q->setValue(QStringLiteral("entCodigo"), empresa);
        q->setValue(QStringLiteral("tpCodigo"), kTipoCapitalizacao);
        q->setValue(QStringLiteral("plnSituPlano"), QStringLiteral("N"));
        q->setValue(QStringLiteral("plnAtivo"), QStringLiteral("A"));
        q->setValue(QStringLiteral("trgCodigo"), 1);
        for (const char *c : {"plnContObrigatoria", "plnPremInstatanea", "PlnDifRecTit", "PlnCessaoResg"})
            q->setValue(QLatin1String(c), false);
        q->setValue(QStringLiteral("tpbnid"), 1);
        CarregaCampos();
    } else if (q->state() == db::DatasetState::Edit && q->value(QStringLiteral("tpbnid")).isNull()) {
        q->setValue(QStringLiteral("tpbnid"), 1);
        CarregaCampos(QStringLiteral("tpbnid"));
    }
    const bool cede = editando() && q->value(QStringLiteral("PlnCessaoResg")).toInt() != 0;
    dbPercentualCedido->setEnabled(cede);
    dbPercentualCedido->setReadOnly(!cede);
    DefineCorControle(dbPercentualCedido, cede);
    txtNumProc->setFocus();
}

void TfrmCadPlanosCapitDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost || !editando())
        return;
    db::Query *q = DataSource1();
    if (q->value(QStringLiteral("plnNumProc")).toString().trimmed().isEmpty()) {
        txtNumProc->setFocus();
        throw EQorError(QStringLiteral("É obrigatório o preenchimento do campo \"Processo\""));
    }
    if (q->value(QStringLiteral("plnNomePlano")).toString().trimmed().isEmpty()) {
        txtNome->setFocus();
        throw EQorError(QStringLiteral("É obrigatório o preenchimento do campo \"Nome do Plano\""));
    }
    db::Connection &c = conexaoPrincipal();
    const QString empresa = selecao().EmpresaSelecionada();
    const bool novo = q->state() == db::DatasetState::Insert;
    if (novo)
        q->setValue(QStringLiteral("plnCodigo"), NovoCodigoPlano(c, empresa));
    if (PlanoCapitalizacaoDuplicado(c, empresa, q->value(QStringLiteral("plnNumProc")).toString(),
                                    q->value(QStringLiteral("plnNomePlano")).toString(),
                                    q->value(QStringLiteral("plnNomeFantasia")).toString(), q->value(QStringLiteral("tpmdID")),
                                    novo ? -1 : q->value(QStringLiteral("plnCodigo")).toInt()))
        throw EQorError(QStringLiteral("Já existe um plano cadastrado com este Número de processo e este nome"));
    q->post();
    Close();
    throw EAbortNavegacao();
}

} // namespace qor
