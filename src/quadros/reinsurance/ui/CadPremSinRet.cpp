/*
 * Keeps Quadro 91, the retained premiums and claims of proportional reinsurance for the selected
 * company and month, by group of lines and, when the company's opening asks for it, by line. The
 * list opens only when VerificaAberturaQ91 returns no message, reads its rows with
 * SqlListaPremSinRet and deletes by psrId through ExcluiPremSinRet. The entry dialog fills its
 * group combo on show, follows the list's current row through afterScroll, and lets the opening
 * read by LeAberturaQ91 decide whether the line and regions 1 and 3 can be typed. On Post it saves
 * through GravaPremSinRet and cancels the dataset instead of posting it.
 */
#include "quadros/reinsurance/ui/CadPremSinRet.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/reinsurance/PremSinRet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace resseguro;

namespace {

db::Connection &conexaoQ91() { return *selecao().ConexaoPrincipal(); }

const QString kTituloQ91 = QStringLiteral("Quadro 91 - Prêmios e Sinistros Retidos - Resseguros Proporcionais");
// The order is premium for regions 1 to 3, premium without RVNE for regions 1 to 3, then retained
// claim; it must match the titles in the constructor and the edit array in mostraLinha, which
// index it by position up to the fixed count of 7.
const char *const kColunasValorQ91[] = {"PSRREG1", "PSRREG2", "PSRREG3", "psrrvnereg1", "psrrvnereg2", "psrrvnereg3", "PSRSINRET"};

} // namespace

TfrmCadPremSinRet::TfrmCadPremSinRet(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("frmCadPremSinRet"));
    setWindowTitle(kTituloQ91);
    setQuadroBase(367);
    setValidaQuadros(QStringLiteral("367"));
    resize(1100, 380);
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("graNome"), QStringLiteral("Grupo"), 140);
    g->addColumn(QStringLiteral("ramNome"), QStringLiteral("Ramo"), 140);
    const QStringList titulos = {QStringLiteral("Prêm. R1"),         QStringLiteral("Prêm. R2"),         QStringLiteral("Prêm. R3"),
                                 QStringLiteral("Prêm. S/ RVNE R1"), QStringLiteral("Prêm. S/ RVNE R2"), QStringLiteral("Prêm. S/ RVNE R3"),
                                 QStringLiteral("Sinistro Retido")};
    // Each amount column as wide as its title.
    for (int i = 0; i < 7; ++i)
        g->addColumn(QLatin1String(kColunasValorQ91[i]), titulos.at(i), i < 3 ? 90 : 125);
    fraFiltroCadastro->SpeedButton1->setVisible(false);
    // Hands the list's validation quadros, "367", to the filter frame.
    fraFiltroCadastro->QuadrosValidacao = ValidaQuadros();
    fraFiltroCadastro->setClasseDetalhe<TfrmCadPremSinRetDet>();
}

TfrmCadPremSinRet *TfrmCadPremSinRet::Abre()
{
    // An empty message means the quadro may open; any other text is shown and nothing opens.
    const QString m = VerificaAberturaQ91(conexaoQ91(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    if (!m.isEmpty()) {
        showWarning(m);
        return nullptr;
    }
    return ShowOrCreateForm<TfrmCadPremSinRet>();
}

void TfrmCadPremSinRet::DoChangeFilter()
{
    if (sqlCadastro->state() == db::DatasetState::Insert || sqlCadastro->state() == db::DatasetState::Edit)
        sqlCadastro->cancel();
    sqlCadastro->close();
    if (!selecao().ConexaoPrincipal())
        return;
    sqlCadastro->setConnection(&conexaoQ91());
    sqlCadastro->setSql(SqlListaPremSinRet());
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    SetaParametroADO(*sqlCadastro, QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado(), db::FieldType::Date);
    sqlCadastro->open();
    // Display formats are set again after every open, since each open yields new fields; a column
    // the query lacks is skipped.
    for (const char *c : kColunasValorQ91)
        if (db::Field *f = sqlCadastro->findField(QLatin1String(c)))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
}

void TfrmCadPremSinRet::fraFiltroCadastrobtnInsereClick()
{
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    DoChangeFilter();
}

void TfrmCadPremSinRet::fraFiltroCadastrobtnEditaClick()
{
    // The current row's id is taken before the dialog and re-read, which move the cursor, so the
    // list can return to that row; with an empty list the id is 0 and no locate is done.
    const int id = sqlCadastro->isActive() && !sqlCadastro->isEmpty() ? sqlCadastro->value(QStringLiteral("psrId")).toInt() : 0;
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
    if (id)
        sqlCadastro->locate(QStringLiteral("psrId"), id);
}

void TfrmCadPremSinRet::fraFiltroCadastrobtnDeletaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(QStringLiteral("Confirma a exclusão do registro ?")))
        return;
    // Deletes the entry by its psrId within the selected company and month.
    ExcluiPremSinRet(conexaoQ91(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                     sqlCadastro->value(QStringLiteral("psrId")).toInt());
    DoChangeFilter();
}

TfrmCadPremSinRetDet::TfrmCadPremSinRetDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmCadPremSinRetDet"));
    setWindowTitle(kTituloQ91);
    setQuadroBase(367);
    resize(520, 400);
    auto *raiz = new QWidget(this);
    raiz->setGeometry(8, 44, 504, 350);
    auto *v = new QVBoxLayout(raiz);
    // This layout has no parent until it is added to the vertical layout below.
    auto *f = new QFormLayout;
    cmbGrupoRamo = new QComboBox(raiz);
    cmbGrupoRamo->setObjectName(QStringLiteral("cmbGrupoRamo"));
    f->addRow(QStringLiteral("Grupo de Ramos"), cmbGrupoRamo);
    cmbRamos = new QComboBox(raiz);
    cmbRamos->setObjectName(QStringLiteral("cmbRamos"));
    lblRamos = new QLabel(QStringLiteral("Ramo de Seguro"), raiz);
    f->addRow(lblRamos, cmbRamos);
    v->addLayout(f);
    auto numero = [&](QWidget *pai, const char *nome) {
        auto *e = new TZORPAFloatEdit(pai);
        e->setObjectName(QLatin1String(nome));
        // New edits show zero in the comma-decimal format.
        e->setText(QStringLiteral("0,00"));
        return e;
    };
    // Builds one box of three region edits and hands each new edit back through the reference
    // arguments into the dialog's members.
    auto grupo = [&](const QString &titulo, const char *n1, const char *n2, const char *n3, TZORPAFloatEdit *&e1,
                     TZORPAFloatEdit *&e2, TZORPAFloatEdit *&e3) {
        auto *g = new QGroupBox(titulo, raiz);
        auto *fg = new QFormLayout(g);
        e1 = numero(g, n1);
        e2 = numero(g, n2);
        e3 = numero(g, n3);
        fg->addRow(QStringLiteral("Região 1"), e1);
        fg->addRow(QStringLiteral("Região 2"), e2);
        fg->addRow(QStringLiteral("Região 3"), e3);
        v->addWidget(g);
    };
    grupo(QStringLiteral("Prêmio Retido"), "EdtReg1", "EdtReg2", "EdtReg3", EdtReg1, EdtReg2, EdtReg3);
    grupo(QStringLiteral("Prêmio Retido sem RVNE"), "EdtRegRvne1", "EdtRegRvne2", "EdtRegRvne3", EdtRegRvne1, EdtRegRvne2, EdtRegRvne3);
    auto *fs = new QFormLayout;
    EdtSinistro = numero(raiz, "EdtSinistro");
    fs->addRow(QStringLiteral("Sinistro Retido"), EdtSinistro);
    v->addLayout(fs);
    // activated fires only on the user's choice, so a group set by code in mostraLinha does not
    // re-fill the lines here; the empty value selects the group's first line.
    connect(cmbGrupoRamo, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { preencheRamos({}); }); });
}

// With no group chosen the line combo stays empty.
void TfrmCadPremSinRetDet::preencheRamos(const QVariant &ramo)
{
    cmbRamos->clear();
    if (cmbGrupoRamo->currentIndex() < 0)
        return;
    for (const ItemMarcado &r : RamosQ91(conexaoQ91(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                                         cmbGrupoRamo->currentData().toString()))
        cmbRamos->addItem(r.nome, r.chave);
    // The given line is chosen when the group lists it; otherwise the first line, or none when the
    // group has no lines. E.g. a row whose line is not in the newly chosen group shows index 0.
    const int i = ramo.isValid() ? cmbRamos->findData(ramo) : -1;
    cmbRamos->setCurrentIndex(i >= 0 ? i : (cmbRamos->count() > 0 ? 0 : -1));
}

void TfrmCadPremSinRetDet::mostraLinha()
{
    db::Query *q = DataSource1();
    const bool novo = q && q->state() == db::DatasetState::Insert;
    // A new row, or no dataset, starts on the first group; an existing row's group is looked up by
    // GRACODIGO and falls back to the first when missing.
    const int g = novo || !q ? -1 : cmbGrupoRamo->findData(q->value(QStringLiteral("GRACODIGO")).toString());
    cmbGrupoRamo->setCurrentIndex(g >= 0 ? g : (cmbGrupoRamo->count() > 0 ? 0 : -1));
    preencheRamos(novo || !q ? QVariant() : q->value(QStringLiteral("RAMCODIGO")));
    TZORPAFloatEdit *edits[] = {EdtReg1, EdtReg2, EdtReg3, EdtRegRvne1, EdtRegRvne2, EdtRegRvne3, EdtSinistro};
    // A new row shows zero in all seven amounts; otherwise each edit takes the column at the same
    // position in kColunasValorQ91.
    for (int i = 0; i < 7; ++i)
        edits[i]->setValue(novo || !q ? 0.0 : q->value(QLatin1String(kColunasValorQ91[i])).toDouble());
}

void TfrmCadPremSinRetDet::FormShow()
{
    const QList<ItemMarcado> grupos = GruposQ91(conexaoQ91(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    cmbGrupoRamo->clear();
    for (const ItemMarcado &g : grupos)
        cmbGrupoRamo->addItem(g.nome, g.chave);
    mostraLinha();
    if (DataSource1())
        connect(DataSource1(), &db::Query::afterScroll, this, [this] { mostraLinha(); });
    const AberturaQ91 a = LeAberturaQ91(conexaoQ91(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado());
    // Any dataset state other than Browse counts as editing.
    const bool editando = DataSource1() && DataSource1()->state() != db::DatasetState::Browse;
    cmbRamos->setVisible(a.porRamo());
    lblRamos->setVisible(a.porRamo());
    cmbGrupoRamo->setEnabled(editando);
    cmbRamos->setEnabled(editando && a.porRamo());
    // Without the opening by region only region 2 is typed.
    for (TZORPAFloatEdit *e : {EdtReg1, EdtReg3, EdtRegRvne1, EdtRegRvne3}) {
        // Regions 1 and 3 are disabled as well as read-only, which also makes them save as zero.
        e->setEnabled(editando && a.porRegiao());
        e->setReadOnly(!editando || !a.porRegiao());
        DefineCorControle(e, editando && a.porRegiao());
    }
    // Region 2 and the claim stay enabled and only turn read-only outside editing.
    for (TZORPAFloatEdit *e : {EdtReg2, EdtRegRvne2, EdtSinistro}) {
        e->setReadOnly(!editando);
        DefineCorControle(e, editando);
    }
}

void TfrmCadPremSinRetDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    db::Query *q = DataSource1();
    if (button != NavigateBtn::nbPost || !q || (q->state() != db::DatasetState::Insert && q->state() != db::DatasetState::Edit))
        return;
    PremioSinistroRetido r;
    // An insert is sent with id 0; an edit carries the row's psrId.
    r.psrId = q->state() == db::DatasetState::Insert ? 0 : q->value(QStringLiteral("psrId")).toInt();
    r.grupo = cmbGrupoRamo->currentData().toString();
    // The line is sent only while its combo is enabled, that is when editing under an opening by
    // line; otherwise it is empty.
    r.ramo = cmbRamos->isEnabled() ? cmbRamos->currentData().toString() : QString();
    // Disabled or blank edits count as 0, so without the opening by region regions 1 and 3 save as
    // 0 even when the row held other values.
    auto valor = [](TZORPAFloatEdit *e) { return e->isEnabled() && !e->text().trimmed().isEmpty() ? TextoParaValor(e->text()) : 0.0; };
    r.premio[0] = valor(EdtReg1);
    r.premio[1] = valor(EdtReg2);
    r.premio[2] = valor(EdtReg3);
    r.semRvne[0] = valor(EdtRegRvne1);
    r.semRvne[1] = valor(EdtRegRvne2);
    r.semRvne[2] = valor(EdtRegRvne3);
    r.sinistro = valor(EdtSinistro);
    GravaPremSinRet(conexaoQ91(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), r);
    // The entry is already saved, so the dataset is cancelled instead of posted, and
    // EAbortNavegacao after Close keeps the Post action from going on.
    q->cancel();
    Close();
    throw EAbortNavegacao();
}

} // namespace qor
