/*
 * Keeps Q100, the reinsurance movements by cedent of the selected company and month, in two
 * generations chosen by GeracaoQ100: one row per cedent (quadro 325) or per cedent and currency
 * (quadro 336). The list reads its rows with SqlListaQ100 and deletes through
 * ExcluiMovimentoCedente, re-reading after every action. Both generations share
 * TfrmCadMovRessegDet, which learns its generation from the list that owns its data source. On
 * Post the dialog saves through GravaMovimentoCedente itself, then cancels the dataset and closes
 * it, so the dataset never posts the row.
 */
#include "quadros/reinsurance/ui/CadMovResseg.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace resseguro;

namespace {

// Assumes the selection has a main connection; only DoChangeFilter tests for one before calling
// this.
db::Connection &conexaoQ100() { return *selecao().ConexaoPrincipal(); }

// Names are shown and keys kept as item data.
void opcoesQ100(QComboBox *cb, const QList<ItemMarcado> &itens)
{
    cb->clear();
    for (const ItemMarcado &i : itens)
        cb->addItem(i.nome, i.chave);
    // Index -1 leaves nothing chosen, so a combo the user never touches reads as null when the
    // dialog posts.
    cb->setCurrentIndex(-1);
}

const QString kTituloQ100 = QStringLiteral("Q100 - Movimentação de Resseguros por Cedente");

} // namespace

TfrmCadMovResseg::TfrmCadMovResseg(GeracaoQ100 g, QWidget *parent)
    : TfrmNovoModelCad(parent)
    , m_geracao(g)
{
    const bool porMoeda = g == GeracaoQ100::PorMoeda;
    setObjectName(porMoeda ? QStringLiteral("frmCadMovRessegM") : QStringLiteral("frmCadMovResseg"));
    setWindowTitle(kTituloQ100);
    setQuadroBase(porMoeda ? 336 : 325);
    setValidaQuadros(porMoeda ? QStringLiteral("336") : QStringLiteral("325"));
    resize(640, 360);
    TZORPADBGrid *grade = fraFiltroCadastro->grdCadastro;
    grade->addColumn(QStringLiteral("rssnome"), QStringLiteral("Cedente"), 220);
    // Only the per-currency generation shows a currency column.
    if (porMoeda)
        grade->addColumn(QStringLiteral("moeSimbolo"), QStringLiteral("Moeda"), 60);
    grade->addColumn(QStringLiteral("MrcPremios"), QStringLiteral("Prêmios"), 100);
    grade->addColumn(QStringLiteral("MrcIndenizacao"), QStringLiteral("Indenização"), 100);
    grade->addColumn(QStringLiteral("MrcComissao"), QStringLiteral("Comissão"), 100);
    fraFiltroCadastro->SpeedButton1->setVisible(false);
    // The same dialog class serves both generations; it picks its generation when shown.
    fraFiltroCadastro->setClasseDetalhe<TfrmCadMovRessegDet>();
}

// Refuses to open when the company has no cedent in the month, warning with the generation's
// message; otherwise shows the existing form of type T or creates one.
template <class T>
T *TfrmCadMovResseg::abreGeracao(GeracaoQ100 g)
{
    const QDate mes = selecao().MesReferenciaSelecionado();
    if (Cedentes(conexaoQ100(), selecao().EmpresaSelecionada(), mes).isEmpty()) {
        showWarning(MensagemSemCedentes(g, mes));
        return nullptr;
    }
    return ShowOrCreateForm<T>();
}

TfrmCadMovResseg *TfrmCadMovResseg::Abre() { return abreGeracao<TfrmCadMovResseg>(GeracaoQ100::PorCedente); }
TfrmCadMovRessegM *TfrmCadMovRessegM::Abre() { return abreGeracao<TfrmCadMovRessegM>(GeracaoQ100::PorMoeda); }

void TfrmCadMovResseg::DoChangeFilter()
{
    // A pending insert or edit is dropped before the query closes and re-reads.
    if (sqlCadastro->state() == db::DatasetState::Insert || sqlCadastro->state() == db::DatasetState::Edit)
        sqlCadastro->cancel();
    sqlCadastro->close();
    // Without a connection the list stays closed and empty.
    if (!selecao().ConexaoPrincipal())
        return;
    sqlCadastro->setConnection(&conexaoQ100());
    sqlCadastro->setSql(SqlListaQ100(m_geracao));
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    SetaParametroADO(*sqlCadastro, QStringLiteral("mrfmesano"), selecao().MesReferenciaSelecionado(), db::FieldType::Date);
    sqlCadastro->open();
}

void TfrmCadMovResseg::fraFiltroCadastrobtnInsereClick()
{
    // The dialog saves through the engine instead of the dataset, so the list must re-read
    // afterwards to show what was saved.
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    DoChangeFilter();
}

void TfrmCadMovResseg::fraFiltroCadastrobtnEditaClick()
{
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
}

void TfrmCadMovResseg::fraFiltroCadastrobtnDeletaClick()
{
    // A closed or empty list has nothing to delete.
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(QStringLiteral("Confirma a exclusão do registro ?")))
        return;
    // The key is the cedent id plus, in the per-currency generation only, the row's currency; the
    // per-cedent one passes a null currency.
    ExcluiMovimentoCedente(conexaoQ100(), m_geracao, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(),
                           sqlCadastro->value(QStringLiteral("Rssid")).toInt(),
                           m_geracao == GeracaoQ100::PorMoeda ? sqlCadastro->value(QStringLiteral("moeCodigo")) : QVariant());
    DoChangeFilter();
}

TfrmCadMovRessegDet::TfrmCadMovRessegDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmCadMovRessegDet"));
    setWindowTitle(kTituloQ100);
    resize(460, 250);
    auto *raiz = new QWidget(this);
    raiz->setGeometry(8, 44, 444, 200);
    auto *v = new QVBoxLayout(raiz);
    // The period is worked out once, from the month selected when the dialog is built.
    lblPeriodo = new QLabel(PeriodoTrimestre(selecao().MesReferenciaSelecionado()), raiz);
    lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    v->addWidget(lblPeriodo);
    auto *g = new QGroupBox(raiz);
    auto *f = new QFormLayout(g);
    cmbCedente = new QComboBox(g);
    cmbCedente->setObjectName(QStringLiteral("cmbCedente"));
    VinculaCampo(cmbCedente, QStringLiteral("Rssid"));
    f->addRow(QStringLiteral("Cedente:"), cmbCedente);
    cmbMoedas = new QComboBox(g);
    cmbMoedas->setObjectName(QStringLiteral("cmbMoedas"));
    VinculaCampo(cmbMoedas, QStringLiteral("moeCodigo"));
    f->addRow(QStringLiteral("Moeda:"), cmbMoedas);
    auto numero = [&](const char *nome, const char *campo, const QString &rotulo) {
        auto *e = new TZORPAFloatEdit(g);
        e->setObjectName(QLatin1String(nome));
        // Edits start empty so a field left blank reaches the engine as null.
        e->setText(QString());
        VinculaCampo(e, QLatin1String(campo));
        f->addRow(rotulo, e);
        return e;
    };
    edtPremios = numero("edtPremios", "MrcPremios", QStringLiteral("Prêmios:"));
    edtComissao = numero("edtComissao", "MrcComissao", QStringLiteral("Comissão:"));
    edtIndenizacao = numero("edtIndenizacao", "MrcIndenizacao", QStringLiteral("Indenização:"));
    v->addWidget(g);
}

GeracaoQ100 TfrmCadMovRessegDet::geracao() const
{
    // With no data source, or one not parented by a TfrmCadMovResseg, the dialog falls back to the
    // per-cedent generation.
    auto *lista = DataSource1() ? qobject_cast<TfrmCadMovResseg *>(DataSource1()->parent()) : nullptr;
    return lista ? lista->geracao() : GeracaoQ100::PorCedente;
}

void TfrmCadMovRessegDet::FormShow()
{
    const bool porMoeda = geracao() == GeracaoQ100::PorMoeda;
    // The quadro is set here rather than in the constructor because the generation is only known
    // once the data source is attached.
    setQuadroBase(porMoeda ? 336 : 325);
    opcoesQ100(cmbCedente, Cedentes(conexaoQ100(), selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado()));
    // In the per-cedent generation the currency combo gets no options, so its value is always null
    // there.
    opcoesQ100(cmbMoedas, porMoeda ? MoedasComSimbolo(conexaoQ100()) : QList<ItemMarcado>{});
    cmbMoedas->setVisible(porMoeda);
    // Hiding the combo alone would leave the "Moeda:" label; hiding the form row removes both.
    if (auto *f = qobject_cast<QFormLayout *>(cmbMoedas->parentWidget()->layout()))
        f->setRowVisible(cmbMoedas, porMoeda);
    // Both combos are filled before CarregaCampos, so the bound combos have entries to load the
    // row's values into.
    CarregaCampos();
    cmbCedente->setFocus();
}

void TfrmCadMovRessegDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // The base action runs first; only Post while inserting or editing is handled here.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    db::Query *q = DataSource1();
    if (button != NavigateBtn::nbPost || !q
        || (q->state() != db::DatasetState::Insert && q->state() != db::DatasetState::Edit))
        return;
    const GeracaoQ100 g = geracao();
    auto numero = [](TZORPAFloatEdit *e) {
        // A blank edit gives null; anything typed goes through TextoParaValor.
        return e->text().trimmed().isEmpty() ? QVariant() : QVariant(TextoParaValor(e->text()));
    };
    MovimentoCedente m{cmbCedente->currentIndex() < 0 ? QVariant() : cmbCedente->currentData(),
                       cmbMoedas->currentIndex() < 0 ? QVariant() : cmbMoedas->currentData(), numero(edtPremios), numero(edtComissao),
                       numero(edtIndenizacao)};
    std::optional<MovimentoCedente> anterior;
    // On edit the row's old key (cedent, and currency in the per-currency generation) is passed
    // with empty amounts; on insert no previous key is passed.
    if (q->state() == db::DatasetState::Edit)
        anterior = MovimentoCedente{q->value(QStringLiteral("Rssid")),
                                    g == GeracaoQ100::PorMoeda ? q->value(QStringLiteral("moeCodigo")) : QVariant(), {}, {}, {}};
    try {
        GravaMovimentoCedente(conexaoQ100(), g, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m,
                              anterior ? &*anterior : nullptr);
    } catch (const EQorError &) {
        // On an engine error focus goes to the first null field in the order cedent, currency (per
        // currency only), premiums, commission, otherwise indemnity; e.g. a chosen cedent with
        // blank premiums puts focus on edtPremios. The error is then rethrown unchanged.
        QWidget *foco = m.rssID.isNull() ? static_cast<QWidget *>(cmbCedente)
            : (g == GeracaoQ100::PorMoeda && m.moeda.isNull()) ? static_cast<QWidget *>(cmbMoedas)
            : m.premios.isNull()                               ? static_cast<QWidget *>(edtPremios)
            : m.comissao.isNull()                              ? static_cast<QWidget *>(edtComissao)
                                                               : static_cast<QWidget *>(edtIndenizacao);
        foco->setFocus();
        throw;
    }
    // The row is already saved, so the dataset's own insert or edit is cancelled rather than
    // posted; EAbortNavegacao is thrown after Close so the Post action goes no further.
    q->cancel();
    Close();
    throw EAbortNavegacao();
}

} // namespace qor
