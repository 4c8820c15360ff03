/*
 * Lists the monthly patrimony rows of funds for quadros 49C and 49D and edits one row in a dialog.
 * The list window reopens its RENTABILIDADEFUNDOS query for the selected company, month and
 * quadro, and names the dialog class its list frame opens. The dialog fills its fund combo from
 * FundosPatrimonio according to the dataset's state and copies the row's numbers into float edits.
 * On post it writes the edits back into the row before the post goes on. The Dif and Ben
 * subclasses only fix the quadro number, the title and the object name.
 */
#include "quadros/funds/ui/Rentabilidade.h"
#include "quadros/funds/ui/EmEdicao.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/funds/Rentabilidade.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace qor {

using namespace fundos;

namespace {

using fundos::emEdicao;

// Each list and its dialog use the same title.
const char *kTituloDiferimento = "Quadro 49C - Patrimônio em Diferimento";
const char *kTituloBeneficio = "Quadro 49D - Patrimônio em Benefício";

} // namespace

// ===========================================================================
// List
// ===========================================================================
TfrmRentabFundos::TfrmRentabFundos(int quadro, const QString &titulo, const FormClassInfo &dialogo, QWidget *parent)
    : TfrmNovoModelCad(parent)
    , m_quadro(quadro)
{
    setWindowTitle(titulo);
    setQuadroBase(quadro);
    setValidaQuadros(QString::number(quadro));
    resize(640, 380);
    sqlCadastro->setUpdateTable(QStringLiteral("RENTABILIDADEFUNDOS"));
    // A row is identified by company, month, fund and quadro together. DoChangeFilter binds all of
    // these as filter parameters except the fund.
    sqlCadastro->setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("funCGC"), QStringLiteral("QuaID")});
    // The grid shows the CNPJ formatted, computed per row from funCGC; the stored column keeps the
    // raw value.
    sqlCadastro->addCalculatedField(QStringLiteral("funCGCFmt"), ftString, [](const db::Query &q) {
        return QVariant(FormataCPFCNPJ(q.value(QStringLiteral("funCGC")).toString()));
    });
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("funCGCFmt"), QStringLiteral("CGC do Fundo"), 130);
    g->addColumn(QStringLiteral("rtfnValorCota"), QStringLiteral("Valor da Cota"), 140);
    g->addColumn(QStringLiteral("rtfnValorPatrLiq"), QStringLiteral("Valor do Patrimônio Líquido"), 140);
    g->addColumn(QStringLiteral("rtfnRentabMes"), QStringLiteral("Rentab. Mês"), 100);
    g->addColumn(QStringLiteral("rtfnRentabAno"), QStringLiteral("Rentab. Ano"), 100);
    // The list frame opens this dialog class for its rows, so each list gets its matching Dif or
    // Ben dialog.
    fraFiltroCadastro->ClasseDetalhe = dialogo;
}

void TfrmRentabFundos::DoChangeFilter()
{
    // Without a main connection the dataset is left as it was.
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    // A pending insert or edit is cancelled first, so the reopened dataset starts with no pending
    // entry.
    if (emEdicao(sqlCadastro))
        sqlCadastro->cancel();
    sqlCadastro->close();
    sqlCadastro->setConnection(c);
    sqlCadastro->setSql(SqlPatrimonio());
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    SetaParametroADO(*sqlCadastro, QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado(), ftDateTime);
    SetaParametroADO(*sqlCadastro, QStringLiteral("QuaID"), m_quadro, ftInteger);
    sqlCadastro->open();
    // Display formats are set after open, once the fields exist; findField guards against a column
    // the query lacks. The quota value, quota counts and returns show five decimals and the
    // patrimony shows two, as in the dialog's edits.
    const QString cinco = QStringLiteral(",#0.00000");
    for (const char *campo : {"rtfnValorCota", "rtfnRentabMes", "rtfnRentabAno", "rtfnQtdCotas", "rtfnQtdCotasResg"})
        if (db::Field *f = sqlCadastro->findField(QLatin1String(campo)))
            f->setDisplayFormat(cinco);
    if (db::Field *f = sqlCadastro->findField(QStringLiteral("rtfnValorPatrLiq")))
        f->setDisplayFormat(QStringLiteral(",#0.00"));
}

void TfrmRentabFundos::fraFiltroCadastrobtnInsereClick()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        return;
    // This check runs before the base insert, so no dialog opens when FundosPatrimonio, asked for
    // inclusion, returns no fund left to register.
    if (FundosPatrimonio(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_quadro, UsoFundos::Inclusao)
            .isEmpty())
        throw EQorError(QStringLiteral("Não há planos disponíveis para serem cadastrados"));
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    // The rows are reloaded once the base insert returns.
    DoChangeFilter();
}

TfrmRentabDif::TfrmRentabDif(QWidget *parent)
    : TfrmRentabFundos(kQuadroPatrimonioDiferimento, QString::fromUtf8(kTituloDiferimento), formClassInfo<TfrmRentabDifDet>(), parent)
{
    setObjectName(QStringLiteral("frmRentabDif"));
}

TfrmRentabBen::TfrmRentabBen(QWidget *parent)
    : TfrmRentabFundos(kQuadroPatrimonioBeneficio, QString::fromUtf8(kTituloBeneficio), formClassInfo<TfrmRentabBenDet>(), parent)
{
    setObjectName(QStringLiteral("frmRentabBen"));
}

// ===========================================================================
// Detail
// ===========================================================================
TfrmRentabFundosDet::TfrmRentabFundosDet(int quadro, const QString &titulo, QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
    , m_quadro(quadro)
{
    setWindowTitle(titulo);
    setQuadroBase(quadro);
    setValidaQuadros(QString::number(quadro));
    resize(470, 330);

    auto *corpo = new QWidget(this);
    // The body sits at a fixed place in the dialog. The grid inside it holds the fund box, the PL
    // line, the quota and return boxes and the fee.
    corpo->setGeometry(8, 44, 454, 280);
    auto *grade = new QGridLayout(corpo);
    grade->setContentsMargins(0, 0, 0, 0);

    auto *gf = new QGroupBox(QStringLiteral("CNPJ do fundo:"), corpo);
    auto *hf = new QGridLayout(gf);
    cmbCGC = new QComboBox(gf);
    cmbCGC->setObjectName(QStringLiteral("cmbCGC"));
    cmbCGC->setMinimumWidth(170);
    lblFIC = new QLabel(QStringLiteral("FIQE: "), gf);
    lblFIC->setObjectName(QStringLiteral("lblFIC"));
    lblMnemonico = new QLabel(QStringLiteral("Mnemônico:"), gf);
    lblMnemonico->setObjectName(QStringLiteral("lblMnemonico"));
    hf->addWidget(cmbCGC, 0, 0);
    hf->addWidget(lblFIC, 0, 1);
    hf->addWidget(lblMnemonico, 1, 0, 1, 2);
    grade->addWidget(gf, 0, 0, 1, 2);

    // Each numeric edit gets its object name, a limit of 40 characters and its decimals. The PL
    // has two decimals and the rest have five, matching the list's display formats.
    auto numero = [this](const char *nome, int casas) {
        auto *e = new TZORPAFloatEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setDecimalPlaces(casas);
        e->setMaxLength(40);
        return e;
    };
    edtValorPatrLiq = numero("edtValorPatrLiq", 2);
    edtQtdCotas = numero("edtQtdCotas", 5);
    edtValorCota = numero("edtValorCota", 5);
    edtQtdCotasResg = numero("edtQtdCotasResg", 5);
    edtRentabMes = numero("edtRentabMes", 5);
    edtRentabAno = numero("edtRentabAno", 5);
    edtTaxaAdm = numero("edtTaxaAdm", 5);

    auto *pl = new QGridLayout;
    pl->addWidget(new QLabel(QStringLiteral("Valor do PL:"), corpo), 0, 0);
    pl->addWidget(edtValorPatrLiq, 0, 1);
    grade->addLayout(pl, 1, 0, 1, 2);

    auto *gc = new QGroupBox(QStringLiteral("Cotas"), corpo);
    auto *hc = new QGridLayout(gc);
    hc->addWidget(new QLabel(QStringLiteral("Quantidade"), gc), 0, 0);
    hc->addWidget(new QLabel(QStringLiteral("Valor"), gc), 0, 1);
    hc->addWidget(new QLabel(QStringLiteral("Resgatadas"), gc), 0, 2);
    hc->addWidget(edtQtdCotas, 1, 0);
    hc->addWidget(edtValorCota, 1, 1);
    hc->addWidget(edtQtdCotasResg, 1, 2);
    grade->addWidget(gc, 2, 0, 1, 2);

    auto *gr = new QGroupBox(QStringLiteral("Rentabilidade"), corpo);
    auto *hr = new QGridLayout(gr);
    hr->addWidget(new QLabel(QStringLiteral("No mês"), gr), 0, 0);
    hr->addWidget(new QLabel(QStringLiteral("No ano"), gr), 0, 1);
    hr->addWidget(edtRentabMes, 1, 0);
    hr->addWidget(edtRentabAno, 1, 1);
    grade->addWidget(gr, 3, 0);

    auto *ta = new QGridLayout;
    ta->addWidget(new QLabel(QStringLiteral("Taxa de Administração :"), corpo), 0, 0);
    ta->addWidget(edtTaxaAdm, 1, 0);
    grade->addLayout(ta, 3, 1);

    // activated fires only when the user picks an entry, so filling the combo in DoChangeFilter
    // does not call cmbCGCClick by itself.
    connect(cmbCGC, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbCGCClick(); }); });
    // Closes once the row is stored; a refused post leaves it open.
    connect(DBNavigatorQor1, &TDBNavigatorQor::navClick, this, [this](NavigateBtn b) {
        if (b == NavigateBtn::nbPost)
            Close();
    });
}

// True in Insert or Edit; a missing dataset counts as not editing.
bool TfrmRentabFundosDet::editando() const { return emEdicao(DataSource1()); }

void TfrmRentabFundosDet::FormShow()
{
    TfrmNovoModelCadDetalhe::FormShow();
    db::Query *q = DataSource1();
    if (!q)
        return;
    // On a new or edited row, company, month and quadro come from the current selection; the fund
    // comes later from the combo.
    if (editando()) {
        q->setValue(QStringLiteral("entCodigo"), selecao().EmpresaSelecionada());
        q->setValue(QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado());
        q->setValue(QStringLiteral("QuaID"), m_quadro);
    }
    // The combo is filled before the edits, since DoChangeFilter may call cmbCGCClick for the
    // row's fund.
    DoChangeFilter();
    mostraValores();
    // Moving to another row refreshes the edits, except while editing, when reloading would
    // overwrite what was typed.
    connect(q, &db::Query::afterScroll, this, [this] {
        if (!editando())
            mostraValores();
    });
}

void TfrmRentabFundosDet::DoChangeFilter()
{
    db::Query *q = DataSource1();
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!q || !c)
        return;
    // The dataset's state picks which list FundosPatrimonio returns: inclusion for Insert,
    // alteration for Edit, viewing otherwise. The row's own fund is passed as well.
    const UsoFundos uso = q->state() == db::DatasetState::Insert ? UsoFundos::Inclusao
                          : q->state() == db::DatasetState::Edit ? UsoFundos::Alteracao
                                                                  : UsoFundos::Visualizacao;
    const QString proprio = q->value(QStringLiteral("funCGC")).toString();
    const QStringList fundos =
        FundosPatrimonio(*c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_quadro, uso, proprio);
    {
        QSignalBlocker b(cmbCGC);
        cmbCGC->clear();
        for (const QString &f : fundos)
            cmbCGC->addItem(FormataCPFCNPJ(f), f);
        // A row viewed keeps its fund shown even when the era's list no longer has it.
        if (!proprio.isEmpty() && cmbCGC->findData(proprio) < 0)
            cmbCGC->addItem(FormataCPFCNPJ(proprio), proprio);
        // With no fund the combo shows no selection (index -1). Otherwise the row's fund is
        // selected, and the lines above make sure it is listed.
        cmbCGC->setCurrentIndex(proprio.isEmpty() ? -1 : cmbCGC->findData(proprio));
    }
    // Called only when there is a fund, since cmbCGCClick throws on an empty choice.
    if (!proprio.isEmpty())
        cmbCGCClick();
}

void TfrmRentabFundosDet::cmbCGCClick()
{
    const QString fundo = cmbCGC->currentData().toString();
    db::Connection *c = selecao().ConexaoPrincipal();
    // The labels are refreshed only when there is both a connection and a fund.
    if (c && !fundo.isEmpty()) {
        const DadosFundoFIE d = DadosFundo(*c, selecao().EmpresaSelecionada(), fundo);
        lblFIC->setText(d.fundoCotas ? QStringLiteral("FIQE: SIM") : QStringLiteral("FIQE: NÃO"));
        if (!d.mnemonico.isEmpty())
            lblMnemonico->setText(QStringLiteral("Mnemônico: ") + d.mnemonico);
    }
    // The empty-fund check comes after the labels. While editing, the picked fund is then written
    // to funCGC.
    if (fundo.isEmpty())
        throw EQorError(QStringLiteral("Selecione um fundo"));
    if (editando())
        DataSource1()->setValue(QStringLiteral("funCGC"), fundo);
}

void TfrmRentabFundosDet::mostraValores()
{
    db::Query *q = DataSource1();
    // Pairs each edit with its column; the fee edit maps to rtfnTaxaIndexadoraPlano.
    const QList<std::pair<TZORPAFloatEdit *, const char *>> campos{
        {edtValorPatrLiq, "rtfnValorPatrLiq"}, {edtQtdCotas, "rtfnQtdCotas"},     {edtValorCota, "rtfnValorCota"},
        {edtQtdCotasResg, "rtfnQtdCotasResg"}, {edtRentabMes, "rtfnRentabMes"},   {edtRentabAno, "rtfnRentabAno"},
        {edtTaxaAdm, "rtfnTaxaIndexadoraPlano"}};
    for (const auto &[e, campo] : campos) {
        const QVariant v = q ? q->value(QLatin1String(campo)) : QVariant();
        // A null or missing value clears the edit, so an unset value shows blank rather than 0.
        if (v.isNull() || !v.isValid())
            e->clear();
        else
            e->setValue(v.toDouble());
        // The edits are writable only while the row is in Insert or Edit.
        e->setReadOnly(!editando());
    }
}

void TfrmRentabFundosDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // The base action runs first; the checks below apply only to a post made while editing.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost || !editando())
        return;
    db::Query *q = DataSource1();
    // Without a fund the row could not be stored: say so and keep the entry.
    if (cmbCGC->currentData().toString().isEmpty()) {
        cmbCGC->setFocus();
        throw EQorError(QStringLiteral("Selecione um fundo"));
    }
    // All seven texts are converted together before any field of the row is written.
    const ValoresConvertidos v = ConvertePatrimonio({edtValorPatrLiq->text(), edtQtdCotas->text(), edtValorCota->text(),
                                                     edtQtdCotasResg->text(), edtRentabMes->text(), edtRentabAno->text(),
                                                     edtTaxaAdm->text()});
    // The fund is written again from the combo, so the stored key matches the final choice.
    q->setValue(QStringLiteral("funCGC"), cmbCGC->currentData().toString());
    q->setValue(QStringLiteral("rtfnValorPatrLiq"), v.valorPL);
    q->setValue(QStringLiteral("rtfnQtdCotas"), v.qtdCotas);
    q->setValue(QStringLiteral("rtfnValorCota"), v.valorCota);
    q->setValue(QStringLiteral("rtfnQtdCotasResg"), v.qtdCotasResgatadas);
    q->setValue(QStringLiteral("rtfnRentabMes"), v.rentabMes);
    q->setValue(QStringLiteral("rtfnRentabAno"), v.rentabAno);
    q->setValue(QStringLiteral("rtfnTaxaIndexadoraPlano"), v.taxaAdministracao);
}

TfrmRentabDifDet::TfrmRentabDifDet(QWidget *parent)
    : TfrmRentabFundosDet(kQuadroPatrimonioDiferimento, QString::fromUtf8(kTituloDiferimento), parent)
{
    setObjectName(QStringLiteral("frmRentabDifDet"));
}

TfrmRentabBenDet::TfrmRentabBenDet(QWidget *parent)
    : TfrmRentabFundosDet(kQuadroPatrimonioBeneficio, QString::fromUtf8(kTituloBeneficio), parent)
{
    setObjectName(QStringLiteral("frmRentabBenDet"));
}

} // namespace qor
