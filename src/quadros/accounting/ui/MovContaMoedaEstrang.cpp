/*
 * Shows, for the selected company and reference month, the foreign-currency movements of one
 * linked account on one chosen day, with that day's opening and closing balances and the month's
 * no-movement mark. Changing the account, the day or the mark all lead back to DoChangeFilter. It
 * reloads the accounts and days when the month or company differs from the one stored in the
 * window's qorMes and qorEmpresa properties, then reopens sqlCadastro for that account and day and
 * refreshes the balances and the mark. The detail dialog reads the account and day from this open
 * list form and fills a new row's key fields from them. Its value edit is written into the row
 * only when the row is posted.
 */
#include "quadros/accounting/ui/MovContaMoedaEstrang.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/QuadroCampos.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/accounting/MovContaMoedaEstrang.h"
#include "quadros/accounting/ui/AtivacaoMDI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor {

using namespace contabil;

namespace {

// Height in pixels of the selection panel at the top; resizeEvent places the grid frame and the
// exit button below it.
const int kAlturaTopo = 96;

} // namespace

// ===========================================================================
// List
// ===========================================================================
TfrmMovContaMoedaEstrang::TfrmMovContaMoedaEstrang(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("frmMovContaMoedaEstrang"));
    setWindowTitle(QStringLiteral("Q83 - Movimentação de Conta de Moeda Estrangeira Vinculada à ZORPA"));
    setQuadroBase(kQuadroMovMoeda);
    setValidaQuadros(QString::number(kQuadroMovMoeda));
    resize(720, 460);

    // Rows are written to MovContMoedaEstrang and identified by company, month and movement id
    // together.
    sqlCadastro->setUpdateTable(QStringLiteral("MovContMoedaEstrang"));
    sqlCadastro->setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("mcmeID")});
    sqlCadastro->setInsertSql(SqlInsereMovimento());
    sqlCadastro->setUpdateSql(SqlAlteraMovimento());
    // Tipo_Mov is computed per row from tmcTipo through TextoTipoMovimento, so the Tipo column has
    // no stored field behind it.
    sqlCadastro->addCalculatedField(QStringLiteral("Tipo_Mov"), db::FieldType::String, [](const db::Query &q) {
        return QVariant(TextoTipoMovimento(q.value(QStringLiteral("tmcTipo")).toString()));
    });

    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("mcmeDataDia"), QStringLiteral("Data"), 90);
    g->addColumn(QStringLiteral("tmcDesc"), QStringLiteral("Movimentação"), 330);
    g->addColumn(QStringLiteral("Tipo_Mov"), QStringLiteral("Tipo"), 80);
    g->addColumn(QStringLiteral("mcmeValor"), QStringLiteral("Valor - US$"), 130);
    fraFiltroCadastro->setClasseDetalhe<TfrmMovContaMoedaEstrangDet>();
    fraFiltroCadastro->QuadrosValidacao = ValidaQuadros();
    fraFiltroCadastro->SpeedButton1->hide();

    // The selection panel is not in a layout with the filter frame; resizeEvent positions both by
    // hand.
    m_topo = new QWidget(this);
    m_topo->setObjectName(QStringLiteral("pnlSelecao"));
    auto *v = new QVBoxLayout(m_topo);
    v->setContentsMargins(8, 6, 8, 2);
    auto *l1 = new QHBoxLayout;
    l1->addWidget(new QLabel(QStringLiteral("Instituição Bancária - Agência / Conta Corrente:"), m_topo));
    dblkcbxInstBanc = new QComboBox(m_topo);
    dblkcbxInstBanc->setObjectName(QStringLiteral("dblkcbxInstBanc"));
    l1->addWidget(dblkcbxInstBanc, 1);
    v->addLayout(l1);
    auto *l2 = new QHBoxLayout;
    l2->addWidget(new QLabel(QStringLiteral("Selecione o Dia:"), m_topo));
    cbxDia = new QComboBox(m_topo);
    cbxDia->setObjectName(QStringLiteral("cbxDia"));
    l2->addWidget(cbxDia);
    l2->addSpacing(20);
    chkMarcaMes = new QCheckBox(QStringLiteral("Sem movimentação no Mês"), m_topo);
    chkMarcaMes->setObjectName(QStringLiteral("chkMarcaMes"));
    l2->addWidget(chkMarcaMes);
    l2->addStretch();
    v->addLayout(l2);
    auto *l3 = new QHBoxLayout;
    lblSaldoAbertura = new QLabel(m_topo);
    lblSaldoAbertura->setObjectName(QStringLiteral("lblSaldoAbertura"));
    lblSaldoAbertura->setToolTip(QStringLiteral("Saldo de Abertura é Igual ao Saldo de Fechamento do Último Dia Útil"));
    lblSaldoFechamDia = new QLabel(m_topo);
    lblSaldoFechamDia->setObjectName(QStringLiteral("lblSaldoFechamDia"));
    // Both balance labels share the same sunken, bold look and split the third row equally.
    for (QLabel *s : {lblSaldoAbertura, lblSaldoFechamDia}) {
        s->setFrameShape(QFrame::Panel);
        s->setFrameShadow(QFrame::Sunken);
        s->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px;"));
        l3->addWidget(s, 1);
    }
    v->addLayout(l3);

    // Each user action runs through the filter frame's executaComando. activated fires only on a
    // user choice, so items set by recarregaContas do not trigger a reload.
    connect(dblkcbxInstBanc, &QComboBox::activated, this, [this] {
        fraFiltroCadastro->executaComando([this] { dblkcbxInstBancClick(); });
    });
    connect(cbxDia, &QComboBox::activated, this, [this] { fraFiltroCadastro->executaComando([this] { cbxDiaChange(); }); });
    connect(chkMarcaMes, &QCheckBox::clicked, this, [this] {
        fraFiltroCadastro->executaComando([this] { chkMarcaMesClick(); });
    });
    // On every activation the accounts are reloaded from the selection, so the chosen account and
    // day go back to the first ones.
    AoAtivarJanela(this, [this] { FormQORMDIActivate(); });
}

void TfrmMovContaMoedaEstrang::FormQORMDIActivate()
{
    // Without a main connection nothing is checked or reloaded.
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    // A company with no linked account for the month gets a warning and the window closes.
    if (!ExisteContaVinculada(*c, empresa, mes)) {
        showWarning(QString::fromUtf8(kMsgSemContaVinculada));
        Close();
        return;
    }
    // Storing month and company before reloading lets the following DoChangeFilter find them
    // unchanged and skip a second reload.
    setProperty("qorMes", mes);
    setProperty("qorEmpresa", empresa);
    recarregaContas();
    DoChangeFilter();
}

TfrmMovContaMoedaEstrang *TfrmMovContaMoedaEstrang::Abre()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    // Here a missing connection is an error raised to the caller, while a missing linked account
    // only warns and yields nullptr.
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    if (!ExisteContaVinculada(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado())) {
        showWarning(QString::fromUtf8(kMsgSemContaVinculada));
        return nullptr;
    }
    auto *f = ShowOrCreateForm<TfrmMovContaMoedaEstrang>();
    // The detail class is set again on the form that ShowOrCreateForm returns, which may be one
    // already open.
    if (f)
        f->fraFiltroCadastro->setClasseDetalhe<TfrmMovContaMoedaEstrangDet>();
    return f;
}

void TfrmMovContaMoedaEstrang::resizeEvent(QResizeEvent *e)
{
    TfrmNovoModelCad::resizeEvent(e);
    m_topo->setGeometry(0, 0, width(), kAlturaTopo);
    // Clamped at zero so a window shorter than the panel gives the frame no negative height.
    fraFiltroCadastro->setGeometry(0, kAlturaTopo, width(), std::max(0, height() - kAlturaTopo));
    // The exit button sits at the right, just below the panel; raise keeps it above the frame that
    // covers that area.
    btnSair->move(width() - btnSair->width() - 4, kAlturaTopo + 4);
    btnSair->raise();
}

int TfrmMovContaMoedaEstrang::conta() const
{
    const QVariant v = dblkcbxInstBanc->currentData();
    // With no account selected, currentData is invalid and -1 is returned; callers test conta() <
    // 0 for that case.
    return v.isValid() ? v.toInt() : -1;
}

QString TfrmMovContaMoedaEstrang::textoConta() const { return dblkcbxInstBanc->currentText(); }

QDate TfrmMovContaMoedaEstrang::dia() const
{
    const QDate mes = selecao().MesReferenciaSelecionado();
    // The day comes from the combo's text, so an empty combo gives 0 and an invalid date. Example:
    // text "15" gives the 15th of the reference month and year.
    const int d = cbxDia->currentText().toInt();
    return d > 0 ? QDate(mes.year(), mes.month(), d) : QDate();
}

void TfrmMovContaMoedaEstrang::PreencheComboDia()
{
    cbxDia->clear();
    cbxDia->addItems(DiasDoMes(selecao().MesReferenciaSelecionado()));
    // The first day is selected, or none if the list is empty.
    cbxDia->setCurrentIndex(cbxDia->count() > 0 ? 0 : -1);
}

void TfrmMovContaMoedaEstrang::recarregaContas()
{
    // While true, DoChangeFilter returns at once, so nothing is queried against half-filled
    // combos.
    m_atualizando = true;
    PreencheComboDia();
    dblkcbxInstBanc->clear();
    if (db::Connection *c = selecao().ConexaoPrincipal())
        for (const ContaVinculada &k : ContasVinculadas(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()))
            dblkcbxInstBanc->addItem(k.texto, k.seq);
    // Each item stores the account's seq as data, which conta() reads back; the first account is
    // preselected.
    dblkcbxInstBanc->setCurrentIndex(dblkcbxInstBanc->count() > 0 ? 0 : -1);
    m_atualizando = false;
}

void TfrmMovContaMoedaEstrang::FormShow()
{
    TfrmNovoModelCad::FormShow();
    // Every showing starts at the first account and day.
    recarregaContas();
    DoChangeFilter();
}

void TfrmMovContaMoedaEstrang::DoChangeFilter()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    // Also returns during recarregaContas, not only without a connection.
    if (!c || m_atualizando)
        return;
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    // Another company or month: its accounts and days.
    if (cbxDia->count() != mes.daysInMonth() || property("qorMes").toDate() != mes
        || property("qorEmpresa").toString() != empresa) {
        // The day-count test also catches a combo filled for a month of another length, e.g. 31
        // days listed while the month now has 30.
        setProperty("qorMes", mes);
        setProperty("qorEmpresa", empresa);
        recarregaContas();
        if (dblkcbxInstBanc->count() == 0) {
            // The warning and Close are deferred to the event loop, so the window is not closed
            // while DoChangeFilter and its caller are still running.
            QTimer::singleShot(0, this, [this] {
                showWarning(QString::fromUtf8(kMsgSemContaVinculada));
                Close();
            });
            return;
        }
    }
    // A row still being inserted or edited is cancelled, its changes dropped, before the query is
    // closed and reopened with new parameters.
    if (sqlCadastro->isActive()) {
        const auto s = sqlCadastro->state();
        if (s == db::DatasetState::Insert || s == db::DatasetState::Edit)
            sqlCadastro->cancel();
    }
    sqlCadastro->close();
    sqlCadastro->setConnection(c);
    sqlCadastro->setSql(SqlMovimentosDoDia());
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), empresa, ftString);
    SetaParametroADO(*sqlCadastro, QStringLiteral("mrfMesAno"), mes, ftDateTime);
    // The day and account come from the combos; an invalid day or an account of -1 are passed as
    // they are.
    SetaParametroADO(*sqlCadastro, QStringLiteral("DataDia"), dia(), ftDateTime);
    SetaParametroADO(*sqlCadastro, QStringLiteral("Banco"), conta(), ftInteger);
    sqlCadastro->open();
    // The format is set after open because the field exists only once the query is open.
    if (db::Field *f = sqlCadastro->findField(QStringLiteral("mcmeValor")))
        f->setDisplayFormat(QStringLiteral("###,##0.00"));
    MostraSaldos();
    mostraMarca();
}

void TfrmMovContaMoedaEstrang::MostraSaldos()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    // Without a valid day the labels keep whatever text they had.
    if (!c || !dia().isValid())
        return;
    const SaldosDia s = CalculaSaldos(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), conta(), dia());
    lblSaldoAbertura->setText(QStringLiteral("Saldo de Abertura do Dia: US$ ") + FormataValor(s.abertura, QStringLiteral("#,##0.00")));
    lblSaldoFechamDia->setText(QStringLiteral("Saldo de Fechamento do Dia: US$ ")
                               + FormataValor(s.fechamento, QStringLiteral("#,##0.00")));
}

void TfrmMovContaMoedaEstrang::mostraMarca()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    // The checkbox's signals are blocked while its state is set from the database, so this refresh
    // is not taken as a user action.
    const QSignalBlocker b(chkMarcaMes);
    // Unchecked when there is no connection or no account; otherwise it reflects MesSemMovimento
    // for the account's month.
    chkMarcaMes->setChecked(c && conta() >= 0
                            && MesSemMovimento(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), conta()));
}

void TfrmMovContaMoedaEstrang::dblkcbxInstBancClick() { DoChangeFilter(); }

void TfrmMovContaMoedaEstrang::cbxDiaChange() { DoChangeFilter(); }

void TfrmMovContaMoedaEstrang::chkMarcaMesClick()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c || conta() < 0)
        return;
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    // Fim's destructor calls DoChangeFilter on every way out, including an exception from the
    // marking calls, so grid, balances and checkbox are reread. Example: the user unchecks and
    // answers no; nothing is removed, and mostraMarca checks the box again.
    struct Fim {
        TfrmMovContaMoedaEstrang *f;
        ~Fim() { f->DoChangeFilter(); }
    } fim{this};
    // Checking marks the month from the chosen day; unchecking removes the mark only after a yes.
    if (chkMarcaMes->isChecked())
        MarcaSemMovimento(*c, empresa, mes, conta(), dia());
    else if (askYesNo(QString::fromUtf8(kMsgDesmarcaMes)))
        DesmarcaSemMovimento(*c, empresa, mes, conta());
}

void TfrmMovContaMoedaEstrang::fraFiltroCadastrobtnInsereClick()
{
    // The day is checked before the account, so with both missing only the day message appears.
    if (!dia().isValid()) {
        messages().show(MsgKind::Error, QStringLiteral("Selecione o dia"), MsgButtons::Ok, QStringLiteral("Atenção"));
        cbxDia->setFocus();
        return;
    }
    if (conta() < 0) {
        messages().show(MsgKind::Error, QStringLiteral("Não existe Banco, Agência e Conta"), MsgButtons::Ok, QStringLiteral("Atenção"));
        dblkcbxInstBanc->setFocus();
        return;
    }
    // After the base insert the query is reopened, so the new row and balances show.
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    DoChangeFilter();
}

void TfrmMovContaMoedaEstrang::fraFiltroCadastrobtnEditaClick()
{
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
}

void TfrmMovContaMoedaEstrang::fraFiltroCadastrobtnDeletaClick()
{
    // Nothing happens on a closed or empty query.
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    // The row is removed in the database by its mcmeID for the company and month, not through the
    // dataset, so the reopen after it is what drops it from the grid.
    ExcluiMovimento(*selecao().ConexaoPrincipal(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                    sqlCadastro->value(QStringLiteral("mcmeID")).toInt());
    DoChangeFilter();
}

// ===========================================================================
// Detail
// ===========================================================================
TfrmMovContaMoedaEstrangDet::TfrmMovContaMoedaEstrangDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmMovContaMoedaEstrangDet"));
    setWindowTitle(QStringLiteral("Movimentação de Contas de Moedas Estrangeiras"));
    setValidaQuadros(QString::number(kQuadroMovMoeda));
    resize(520, 180);
    lblBancoAgCC = new QLabel(this);
    lblBancoAgCC->setObjectName(QStringLiteral("lblBancoAgCC"));
    lblBancoAgCC->setGeometry(12, 46, 496, 21);
    lblBancoAgCC->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblDiaMesAno = new QLabel(this);
    lblDiaMesAno->setObjectName(QStringLiteral("lblDiaMesAno"));
    lblDiaMesAno->setGeometry(12, 70, 200, 21);
    auto *l1 = new QLabel(QStringLiteral("Movimentação:"), this);
    l1->setGeometry(12, 100, 100, 22);
    dblkcbxDescMov = new QComboBox(this);
    dblkcbxDescMov->setObjectName(QStringLiteral("dblkcbxDescMov"));
    dblkcbxDescMov->setGeometry(112, 100, 396, 22);
    // Movement types are loaded once, when the dialog is built, for the month selected at that
    // moment.
    if (db::Connection *c = selecao().ConexaoPrincipal())
        for (const TipoMovimento &t : TiposMovimento(*c, selecao().MesReferenciaSelecionado()))
            dblkcbxDescMov->addItem(t.texto, t.id);
    // No type is preselected; the row's tmcID decides through VinculaCampo.
    dblkcbxDescMov->setCurrentIndex(-1);
    VinculaCampo(dblkcbxDescMov, QStringLiteral("tmcID"));
    auto *l2 = new QLabel(QStringLiteral("Valor - US$:"), this);
    l2->setGeometry(12, 130, 100, 22);
    // edtValor is not bound to a field; FormShow fills it from mcmeValor and
    // DBNavigatorQor1BeforeAction writes it back.
    edtValor = new TZORPAFloatEdit(this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setDecimalPlaces(2);
    edtValor->setGeometry(112, 130, 150, 22);
    // A movement written closes the dialog.
    connect(DBNavigatorQor1, &TDBNavigatorQor::navClick, this, [this](NavigateBtn b) {
        // Only nbPost closes the dialog.
        if (b == NavigateBtn::nbPost)
            Close();
    });
}

void TfrmMovContaMoedaEstrangDet::FormShow()
{
    TfrmNovoModelCadDetalhe::FormShow();
    // The list form is found by class name and this dialog's instance key. Without it, or without
    // a dataset, labels and defaults are left as they are.
    auto *lista = qobject_cast<TfrmMovContaMoedaEstrang *>(FindOpenForm(QStringLiteral("qor::TfrmMovContaMoedaEstrang"),
                                                                       TFormQOR::ChaveInstancia()));
    db::Query *q = DataSource1();
    if (!lista || !q)
        return;
    lblBancoAgCC->setText(lista->textoConta());
    lblDiaMesAno->setText(lista->dia().toString(QStringLiteral("dd/MM/yyyy")));
    // Raised after the labels are set, so the dialog already shows the account text.
    if (lista->conta() < 0)
        throw EQorError(QStringLiteral("Não existe nenhuma Conta selecionada"));
    // A new row gets its key and account from the list: a fresh mcmeID from ProximoIdMovimento,
    // the company, the month, the selected day and the account seq.
    if (q->state() == db::DatasetState::Insert) {
        const QString empresa = selecao().EmpresaSelecionada();
        const QDate mes = selecao().MesReferenciaSelecionado();
        q->setValue(QStringLiteral("mcmeID"), ProximoIdMovimento(*selecao().ConexaoPrincipal(), empresa, mes));
        q->setValue(QStringLiteral("entCodigo"), empresa);
        q->setValue(QStringLiteral("mrfMesAno"), mes);
        q->setValue(QStringLiteral("mcmeDataDia"), lista->dia());
        q->setValue(QStringLiteral("cmeSeq"), lista->conta());
        edtValor->clear();
    } else {
        const QVariant v = q->value(QStringLiteral("mcmeValor"));
        // A null stored value shows as an empty edit, not as zero.
        if (v.isNull())
            edtValor->clear();
        else
            edtValor->setValue(v.toDouble());
    }
    // The value can be typed only while the row is being inserted or edited.
    edtValor->setReadOnly(q->state() != db::DatasetState::Insert && q->state() != db::DatasetState::Edit);
}

void TfrmMovContaMoedaEstrangDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    // Only posting is checked; other buttons pass after the base handler.
    if (button != NavigateBtn::nbPost)
        return;
    db::Query *q = DataSource1();
    if (!q)
        return;
    QVariant valor;
    try {
        // Any conversion or check failure moves focus to the field at fault and is rethrown, so
        // nothing below runs and the row gets neither type nor value.
        valor = QuadroCampos::ConverteTexto(edtValor->text(), QStringLiteral("Valor - US$"));
        VerificaMovimento(q->value(QStringLiteral("cmeSeq")), edtValor->text(), valor, dblkcbxDescMov->currentData());
    } catch (const EQorError &e) {
        // Messages starting with "Selecione" are taken as about the movement type, all others as
        // about the value.
        if (e.message().startsWith(QStringLiteral("Selecione")))
            dblkcbxDescMov->setFocus();
        else
            edtValor->setFocus();
        throw;
    }
    // The month must be open for the row's company before type and value are written into it.
    ExigeMesAberto(*selecao().ConexaoPrincipal(), q->value(QStringLiteral("entCodigo")).toString(), q->value(QStringLiteral("mrfMesAno")).toDate());
    q->setValue(QStringLiteral("tmcID"), dblkcbxDescMov->currentData());
    q->setValue(QStringLiteral("mcmeValor"), valor);
}

} // namespace qor
