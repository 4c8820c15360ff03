/*
 * Lists and edits the month's portability transfers for the selected company, either internal
 * (quadro 44A) or external (44B). The list window queries by company and month and keys rows by
 * company, month and sequence. It reopens its query after an insert, edit or view, and after a
 * delete that succeeds. The dialogs bind the value edits and plan boxes to the current row and
 * give a new row its key when shown. On Post they check the typed values, write the chosen plan
 * codes and types derived from them, post the row, close and end the navigator action.
 */
#include "quadros/pension/ui/Transferencias.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/pension/Transferencias.h"
#include "quadros/pension/ui/Comum.h"
#include "validation/ProcessaValidacao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

// ===========================================================================
// Lists
// ===========================================================================
TfrmTransferenciasBase::TfrmTransferenciasBase(bool externas, QWidget *parent)
    : TfrmNovoModelCad(parent)
    , m_externas(externas)
{
    resize(640, 380);
    // Each kind writes to its own update table, chosen by the flag.
    sqlCadastro->setUpdateTable(TabelaTransferencias(externas));
    // These fields identify a row for update and delete; traSeq tells apart several transfers of
    // one company and month.
    sqlCadastro->setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("traSeq")});
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    if (externas) {
        // External rows show their kind as text computed from traTipoTransf, not as the stored
        // code.
        sqlCadastro->addCalculatedField(QStringLiteral("TipoTransferenciaSTR"), db::FieldType::String, [](const db::Query &q) {
            return QVariant(TextoTipoTransferencia(q.value(QStringLiteral("traTipoTransf")).toString()));
        });
        g->addColumn(QStringLiteral("TipoTransferenciaSTR"), QStringLiteral("Tipo da Transferência"), 140);
        g->addColumn(QStringLiteral("traValor"), QStringLiteral("Valor Transferido"), 120);
        g->addColumn(QStringLiteral("traQtd"), QStringLiteral("Nº de Transferidos"), 120);
        g->addColumn(QStringLiteral("traEntCodigo"), QStringLiteral("Entidade de Transf."), 125);
        g->addColumn(QStringLiteral("traCarregPost"), QStringLiteral("Carregamento"), 100);
        g->addColumn(QStringLiteral("plnCodigo"), QStringLiteral("PlnCodigo"), 70);
    } else {
        g->addColumn(QStringLiteral("plnCodigo"), QStringLiteral("PlnCodigo (Destino)"), 135);
        g->addColumn(QStringLiteral("plnCodigoOrigem"), QStringLiteral("PlnCodigo (Origem)"), 135);
        g->addColumn(QStringLiteral("traValor"), QStringLiteral("Valor"), 110);
        g->addColumn(QStringLiteral("traQtd"), QStringLiteral("Nº Transferidos"), 100);
        g->addColumn(QStringLiteral("traCarregPost"), QStringLiteral("Carregamento"), 100);
    }
}

bool TfrmTransferenciasBase::podeAbrir(bool externas)
{
    // Both windows need a company with a portability plan. On refusal the message gains a final
    // period only for the internal window.
    if (HaPlanosPortabilidade(conexaoPrincipal(), selecao().EmpresaSelecionada()))
        return true;
    showError(QString::fromUtf8(kMsgSemPlanoPortabilidade) + (externas ? QString() : QStringLiteral(".")));
    return false;
}

void TfrmTransferenciasBase::AbreTransferencia()
{
    // A pending insert or edit is cancelled, not posted, before the query closes, so reopening
    // never saves a half-typed row.
    if (sqlCadastro->state() == db::DatasetState::Insert || sqlCadastro->state() == db::DatasetState::Edit)
        sqlCadastro->cancel();
    sqlCadastro->close();
    sqlCadastro->setConnection(&conexaoPrincipal());
    sqlCadastro->setSql(SqlListaTransferencias(m_externas));
    // Parameters come from the current selection, so each reopen follows the company and month now
    // chosen.
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    SetaParametroADO(*sqlCadastro, QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado(), ftDateTime);
    sqlCadastro->open();
    // Money columns show two decimals with thousands separators; a field the query lacks is
    // skipped.
    for (const char *c : {"traValor", "traCarregPost"})
        if (db::Field *f = sqlCadastro->findField(QLatin1String(c)))
            f->setDisplayFormat(QStringLiteral("###,##0.00"));
}

void TfrmTransferenciasBase::DoChangeFilter()
{
    AbreTransferencia();
    // Required fields are marked after the reopen, so the marking applies to the dataset just
    // opened.
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*sqlCadastro, QuadroBase());
}

void TfrmTransferenciasBase::fraFiltroCadastrobtnInsereClick()
{
    // The scope guard reopens the list whether the base handler returns or throws.
    const auto volta = qScopeGuard([this] { AbreTransferencia(); });
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
}

void TfrmTransferenciasBase::fraFiltroCadastrobtnEditaClick()
{
    const auto volta = qScopeGuard([this] { AbreTransferencia(); });
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
}

void TfrmTransferenciasBase::fraFiltroCadastrobtnVisualizaClick()
{
    const auto volta = qScopeGuard([this] { AbreTransferencia(); });
    TfrmNovoModelCad::fraFiltroCadastrobtnVisualizaClick();
}

void TfrmTransferenciasBase::fraFiltroCadastrobtnDeletaClick()
{
    // The row goes by its company, month and sequence (the dataset's key).
    TfrmNovoModelCad::fraFiltroCadastrobtnDeletaClick();
    // Reached only when the base handler returns; an exception from the delete skips the reopen.
    AbreTransferencia();
}

TfrmTransferencias::TfrmTransferencias(QWidget *parent)
    : TfrmTransferenciasBase(false, parent)
{
    setObjectName(QStringLiteral("frmTransferencias"));
    setWindowTitle(QStringLiteral("Quadro 44A - Portabilidades Internas"));
    setQuadroBase(kQuadro44A);
    fraFiltroCadastro->QuadrosValidacao = ValidaQuadros();
    // The filter frame opens TfrmCadTransferenciaDet for a row and validates against the quadros
    // taken from ValidaQuadros().
    fraFiltroCadastro->setClasseDetalhe<TfrmCadTransferenciaDet>();
}

TfrmTransferencias *TfrmTransferencias::Abre()
{
    // When podeAbrir refuses, it has already shown its error, so the caller just gets null.
    if (!podeAbrir(false))
        return nullptr;
    return ShowOrCreateForm<TfrmTransferencias>();
}

TfrmPortaExternas::TfrmPortaExternas(QWidget *parent)
    : TfrmTransferenciasBase(true, parent)
{
    setObjectName(QStringLiteral("frmPortaExternas"));
    setWindowTitle(QStringLiteral("Quadro 44B - Portabilidades Externas"));
    setQuadroBase(kQuadro44B);
    setValidaQuadros(QString::number(kQuadro44B));
    fraFiltroCadastro->QuadrosValidacao = ValidaQuadros();
    fraFiltroCadastro->setClasseDetalhe<TfrmPortaExternasDet>();
}

TfrmPortaExternas *TfrmPortaExternas::Abre()
{
    if (!podeAbrir(true))
        return nullptr;
    return ShowOrCreateForm<TfrmPortaExternas>();
}

// ===========================================================================
// Dialogs
// ===========================================================================
TfrmTransferenciaDetBase::TfrmTransferenciaDetBase(bool externas, QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
    , m_externas(externas)
{
    // Each value edit is bound to its column with fixed decimals: the value and the loading take
    // 2, the count takes 0.
    const auto valor = [this](const char *nome, const char *campo, int casas) {
        auto *e = new TZORPAFloatEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setDecimalPlaces(casas);
        VinculaCampo(e, QLatin1String(campo));
        return e;
    };
    txtValor = valor("txtValor", "traValor", 2);
    txtQtd = valor("txtQtd", "traQtd", 0);
    txtCarregPost = valor("txtCarregPost", "traCarregPost", 2);
}

bool TfrmTransferenciaDetBase::editando() const
{
    // Returns false without a data source. Only the insert and edit states count, so the Post
    // checks below skip a row that is only being viewed.
    return DataSource1() && (DataSource1()->state() == db::DatasetState::Insert || DataSource1()->state() == db::DatasetState::Edit);
}

QComboBox *TfrmTransferenciaDetBase::caixaPlano(const char *nome, const char *campo, QWidget *pai)
{
    auto *cb = new QComboBox(pai);
    cb->setObjectName(QLatin1String(nome));
    // Items show the plan code and carry it as data. The box starts with nothing chosen before it
    // is bound to its column.
    for (const PlanoTransferencia &p : PlanosTransferencia(conexaoPrincipal(), selecao().EmpresaSelecionada()))
        cb->addItem(QString::number(p.plnCodigo), p.plnCodigo);
    cb->setCurrentIndex(-1);
    VinculaCampo(cb, QLatin1String(campo));
    m_planos << cb;
    return cb;
}

int TfrmTransferenciaDetBase::tipoDoPlano(QComboBox *cb) const
{
    // An empty box gives 0, which usually matches no plan, and then 0 is returned. Example: plan
    // 12 of type 3 chosen gives 3.
    const int plano = cb->currentData().toInt();
    for (const PlanoTransferencia &p : PlanosTransferencia(conexaoPrincipal(), selecao().EmpresaSelecionada()))
        if (p.plnCodigo == plano)
            return p.tpCodigo;
    return 0;
}

void TfrmTransferenciaDetBase::FormShow()
{
    db::Query *q = DataSource1();
    // Only a new row gets its key here; an edited or viewed row keeps its own.
    if (!q || q->state() != db::DatasetState::Insert)
        return;
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    q->setValue(QStringLiteral("entCodigo"), empresa);
    q->setValue(QStringLiteral("mrfMesAno"), mes);
    // The sequence is the next one for this kind, company and month, read when the dialog shows.
    q->setValue(QStringLiteral("traSeq"), ProximaSeqTransferencia(conexaoPrincipal(), m_externas, empresa, mes));
}

TfrmCadTransferenciaDet::TfrmCadTransferenciaDet(QWidget *parent)
    : TfrmTransferenciaDetBase(false, parent)
{
    setObjectName(QStringLiteral("frmCadTransferenciaDet"));
    setWindowTitle(QStringLiteral("Quadro 44A - Portabilidades Internas"));
    setQuadroBase(kQuadro44A);
    resize(420, 300);
    auto *raiz = new QWidget(this);
    raiz->setGeometry(8, 44, 404, 250);
    auto *v = new QVBoxLayout(raiz);
    auto *destino = new QGroupBox(QStringLiteral("Plano de Destino"), raiz);
    auto *fd = new QFormLayout(destino);
    cmbProcPlanBen = caixaPlano("cmbProcPlanBen", "plnCodigo", destino);
    fd->addRow(QStringLiteral("PlnCodigo:"), cmbProcPlanBen);
    v->addWidget(destino);
    auto *origem = new QGroupBox(QStringLiteral("Plano Origem"), raiz);
    auto *fo = new QFormLayout(origem);
    fo->addRow(QStringLiteral("Valor Transferido:"), txtValor);
    fo->addRow(QStringLiteral("Nº de Transferidos:"), txtQtd);
    fo->addRow(QStringLiteral("Carregamento:"), txtCarregPost);
    cmbProcPlanBenOrigem = caixaPlano("cmbProcPlanBenOrigem", "plnCodigoOrigem", origem);
    fo->addRow(QStringLiteral("PlnCodigo:"), cmbProcPlanBenOrigem);
    v->addWidget(origem);
}

void TfrmCadTransferenciaDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    // The base handler runs first. Only a Post while inserting or editing goes on to check and
    // write the row.
    if (button != NavigateBtn::nbPost || !editando())
        return;
    db::Query *q = DataSource1();
    TransferenciaDigitada t;
    t.plano = cmbProcPlanBen->currentData();
    t.planoOrigem = cmbProcPlanBenOrigem->currentData();
    t.valor = q->value(QStringLiteral("traValor"));
    t.quantidade = q->value(QStringLiteral("traQtd"));
    t.carregamento = q->value(QStringLiteral("traCarregPost"));
    // A non-empty refusal message aborts the Post before anything is written to the row.
    if (const QString m = MotivoRecusaInterna(t); !m.isEmpty())
        throw EQorError(m);
    // The transfer type comes from the destination plan, and the type codes of both plans are
    // stored.
    const int tipo = tipoDoPlano(cmbProcPlanBen);
    q->setValue(QStringLiteral("plnCodigo"), t.plano);
    q->setValue(QStringLiteral("plnCodigoOrigem"), t.planoOrigem);
    q->setValue(QStringLiteral("traTipoPlanoTransf"), TipoPlanoTransferencia(tipo));
    q->setValue(QStringLiteral("tpCodigo"), tipo);
    q->setValue(QStringLiteral("tpCodigoOrigem"), tipoDoPlano(cmbProcPlanBenOrigem));
    // The row is posted and the dialog closed here; EAbortNavegacao then ends the navigator
    // action.
    q->post();
    Close();
    throw EAbortNavegacao();
}

TfrmPortaExternasDet::TfrmPortaExternasDet(QWidget *parent)
    : TfrmTransferenciaDetBase(true, parent)
{
    setObjectName(QStringLiteral("frmPortaExternasDet"));
    setWindowTitle(QStringLiteral("Quadro 44B - Portabilidades Externas"));
    setQuadroBase(kQuadro44B);
    setValidaQuadros(QString::number(kQuadro44B));
    resize(420, 330);
    auto *raiz = new QWidget(this);
    raiz->setGeometry(8, 44, 404, 280);
    auto *v = new QVBoxLayout(raiz);
    pnlTipo = new QGroupBox(QStringLiteral("Tipo da Portabilidade"), raiz);
    pnlTipo->setObjectName(QStringLiteral("pnlTipo"));
    auto *ht = new QHBoxLayout(pnlTipo);
    rbAceitacao = new QRadioButton(QStringLiteral("Aceitação"), pnlTipo);
    rbCessao = new QRadioButton(QStringLiteral("Cessão"), pnlTipo);
    ht->addWidget(rbAceitacao);
    ht->addWidget(rbCessao);
    v->addWidget(pnlTipo);
    auto *he = new QHBoxLayout;
    lblcodempresa = new QLabel(QStringLiteral("Cód. da Empresa de Origem:"), raiz);
    lblcodempresa->setObjectName(QStringLiteral("lblcodempresa"));
    mskCodEmpresa = new QLineEdit(raiz);
    mskCodEmpresa->setObjectName(QStringLiteral("mskCodEmpresa"));
    // Up to five digits, laid out as 0000-0, with underscore shown for blanks.
    mskCodEmpresa->setInputMask(QStringLiteral("0000-0;_"));
    // The filter lets the dialog refuse non-digit keys with a warning.
    mskCodEmpresa->installEventFilter(this);
    he->addWidget(lblcodempresa);
    he->addWidget(mskCodEmpresa);
    v->addLayout(he);
    PanelDados = new QGroupBox(QStringLiteral("Plano Destino"), raiz);
    PanelDados->setObjectName(QStringLiteral("PanelDados"));
    auto *fd = new QFormLayout(PanelDados);
    fd->addRow(QStringLiteral("Valor Transferido :"), txtValor);
    fd->addRow(QStringLiteral("Nº de Transferidos :"), txtQtd);
    fd->addRow(QStringLiteral("Carregamento :"), txtCarregPost);
    cmbProcPlanBen = caixaPlano("cmbProcPlanBen", "plnCodigo", PanelDados);
    fd->addRow(QStringLiteral("PlnCodigo:"), cmbProcPlanBen);
    v->addWidget(PanelDados);
    for (QRadioButton *rb : {rbAceitacao, rbCessao})
        connect(rb, &QRadioButton::clicked, this, [this] { pnlTipoClick(); });
}

void TfrmPortaExternasDet::pnlTipoClick()
{
    // With neither button checked, the labels read as for acceptance.
    const bool aceitacao = !rbCessao->isChecked();
    PanelDados->setTitle(aceitacao ? QStringLiteral("Plano Destino") : QStringLiteral("Plano Origem"));
    lblcodempresa->setText(aceitacao ? QStringLiteral("Cód. da Empresa de Origem:") : QStringLiteral("Cód. da Empresa de Destino:"));
}

void TfrmPortaExternasDet::FormShow()
{
    TfrmTransferenciaDetBase::FormShow();
    db::Query *q = DataSource1();
    if (!q)
        return;
    const QString tipo = q->value(QStringLiteral("traTipoTransf")).toString();
    // "R" checks acceptance and "D" checks cession; any other stored value leaves both unchecked.
    rbAceitacao->setChecked(tipo == QLatin1String("R"));
    rbCessao->setChecked(tipo == QLatin1String("D"));
    mskCodEmpresa->setText(q->value(QStringLiteral("traEntCodigo")).toString());
    // The company code and the kind can be changed only while inserting or editing.
    mskCodEmpresa->setEnabled(editando());
    pnlTipo->setEnabled(editando());
    pnlTipoClick();
}

bool TfrmPortaExternasDet::eventFilter(QObject *o, QEvent *e)
{
    if (o == mskCodEmpresa && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        // Printable non-digit keys are swallowed with a warning. Keys with empty or non-printable
        // text, such as arrows and Backspace, go on to the mask.
        if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) {
            showWarning(QStringLiteral("Preencha esse campo apenas com números."));
            return true;
        }
    }
    return TfrmTransferenciaDetBase::eventFilter(o, e);
}

void TfrmPortaExternasDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost || !editando())
        return;
    db::Query *q = DataSource1();
    TransferenciaDigitada t;
    // With neither button checked, the kind goes to the check as null.
    t.tipo = rbAceitacao->isChecked() ? QVariant(QStringLiteral("R")) : rbCessao->isChecked() ? QVariant(QStringLiteral("D")) : QVariant();
    // The mask's dash and blanks are dropped: "1234-5" gives "12345", and an untouched box gives
    // an empty string.
    t.empresaOutra = mskCodEmpresa->text().remove(QLatin1Char('-')).remove(QLatin1Char('_')).trimmed();
    t.plano = cmbProcPlanBen->currentData();
    t.valor = q->value(QStringLiteral("traValor"));
    t.quantidade = q->value(QStringLiteral("traQtd"));
    t.carregamento = q->value(QStringLiteral("traCarregPost"));
    if (const QString m = MotivoRecusaExterna(t); !m.isEmpty())
        throw EQorError(m);
    // Only the destination plan's type is stored, since this dialog has no origin plan box.
    const int tipo = tipoDoPlano(cmbProcPlanBen);
    q->setValue(QStringLiteral("traTipoTransf"), t.tipo);
    q->setValue(QStringLiteral("plnCodigo"), t.plano);
    q->setValue(QStringLiteral("traTipoPlanoTransf"), TipoPlanoTransferencia(tipo));
    q->setValue(QStringLiteral("traEntCodigo"), t.empresaOutra);
    q->setValue(QStringLiteral("tpCodigo"), tipo);
    q->post();
    Close();
    throw EAbortNavegacao();
}

} // namespace qor
