/*
 * Maintains the company's eventual reinsurers through a list form and a detail dialog that edits
 * one reinsurer. The list's dataset is reopened for the selected company. The dialog does not post
 * through the dataset: on the navigator's post it checks its controls and writes the record with
 * GravaResseguradora. It then passes the returned id to the list through gravou, cancels the
 * dataset and aborts the navigator action. The list's insert and edit handlers then reload and
 * move the cursor to that id.
 */
#include "quadros/reinsurance/ui/CadResseguradora.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/reinsurance/CadResseguradora.h"
#include "validation/ProcessaValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace resseguro;

namespace {

// Dereferences the main connection without a check, so callers may only use it once
// ConexaoPrincipal is known to be non-null, as DoChangeFilter ensures before its first call.
db::Connection &conexaoEventuais() { return *selecao().ConexaoPrincipal(); }

// Each item's name becomes the text and its key the item data. The index is left at -1 so nothing
// is chosen unless loading the record selects a value; DBNavigatorQor1BeforeAction saves an index
// below zero as null.
void opcoesEventuais(QComboBox *cb, const QList<ItemMarcado> &itens)
{
    cb->clear();
    for (const ItemMarcado &i : itens)
        cb->addItem(i.nome, i.chave);
    cb->setCurrentIndex(-1);
}

} // namespace

TfrmCadResseguradora::TfrmCadResseguradora(QWidget *parent)
    : TfrmNovoModelCad(parent)
{
    setObjectName(QStringLiteral("frmCadResseguradora"));
    setWindowTitle(QStringLiteral("Cadastro de Resseguradoras Eventuais"));
    setQuadroBase(125);
    resize(680, 380);
    TZORPADBGrid *g = fraFiltroCadastro->grdCadastro;
    g->addColumn(QStringLiteral("rseNome"), QStringLiteral("Resseguradora"), 486);
    g->addColumn(QStringLiteral("paisNome"), QStringLiteral("País de Origem"), 130);
    fraFiltroCadastro->SpeedButton1->setVisible(false);
    // Registers the detail dialog class that the filter frame opens for insert and edit.
    fraFiltroCadastro->setClasseDetalhe<TfrmCadResseguradoraDet>();
}

TfrmCadResseguradora *TfrmCadResseguradora::Abre() { return ShowOrCreateForm<TfrmCadResseguradora>(); }

// A pending insert or edit is cancelled before the close. Without a main connection the dataset
// stays closed and the list empty. The selected company is bound to ENTCODIGO, and mandatory-field
// marks are applied only after the open.
void TfrmCadResseguradora::DoChangeFilter()
{
    if (sqlCadastro->state() == db::DatasetState::Insert || sqlCadastro->state() == db::DatasetState::Edit)
        sqlCadastro->cancel();
    sqlCadastro->close();
    if (!selecao().ConexaoPrincipal())
        return;
    sqlCadastro->setConnection(&conexaoEventuais());
    sqlCadastro->setSql(SqlListaResseguradoras());
    SetaParametroADO(*sqlCadastro, QStringLiteral("ENTCODIGO"), selecao().EmpresaSelecionada(), ftString);
    sqlCadastro->open();
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*sqlCadastro, 125);
}

void TfrmCadResseguradora::fraFiltroCadastrobtnInsereClick()
{
    // m_gravado is cleared so that only an id reported through gravou while the base handler runs
    // leads to a locate; a dialog closed without saving leaves it 0 and the reloaded list keeps
    // its default position.
    m_gravado = 0;
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    DoChangeFilter();
    if (m_gravado)
        sqlCadastro->locate(QStringLiteral("rseID"), m_gravado);
}

void TfrmCadResseguradora::fraFiltroCadastrobtnEditaClick()
{
    // Same flow as insert: the list is always reloaded, and relocated only when the dialog
    // reported a save.
    m_gravado = 0;
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
    if (m_gravado)
        sqlCadastro->locate(QStringLiteral("rseID"), m_gravado);
}

// Does nothing on a closed or empty list. The deletion key is the row's own entCodigo plus rseID,
// not the selected company, and the list is reloaded afterwards.
void TfrmCadResseguradora::fraFiltroCadastrobtnDeletaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(QStringLiteral("Confirma a exclusão do registro ?")))
        return;
    ExcluiResseguradora(conexaoEventuais(), sqlCadastro->value(QStringLiteral("entCodigo")).toString(),
                        sqlCadastro->value(QStringLiteral("rseID")).toInt());
    DoChangeFilter();
}

TfrmCadResseguradoraDet::TfrmCadResseguradoraDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    setObjectName(QStringLiteral("frmCadResseguradoraDet"));
    setWindowTitle(QStringLiteral("Resseguradora Eventual"));
    setQuadroBase(125);
    resize(520, 290);
    // The form controls sit on a child widget with fixed geometry below the dialog's top 44
    // pixels, not on a layout of the dialog itself.
    auto *raiz = new QWidget(this);
    raiz->setGeometry(8, 44, 504, 240);
    auto *f = new QFormLayout(raiz);
    txtNome = new QLineEdit(raiz);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setMaxLength(70);
    // VinculaCampo binds each control to a column; txtConstituicao is the one control left
    // unbound, its text being set by mostraConstituicao and read back on post.
    VinculaCampo(txtNome, QStringLiteral("rseNome"));
    f->addRow(QStringLiteral("Ressegurador:"), txtNome);
    cmbPais = new QComboBox(raiz);
    cmbPais->setObjectName(QStringLiteral("cmbPais"));
    VinculaCampo(cmbPais, QStringLiteral("PaisID"));
    f->addRow(QStringLiteral("País de Origem:"), cmbPais);
    cmbMoeda = new QComboBox(raiz);
    cmbMoeda->setObjectName(QStringLiteral("cmbMoeda"));
    VinculaCampo(cmbMoeda, QStringLiteral("moeCodigoPatrimonioLiquido"));
    f->addRow(QStringLiteral("Moeda do patrimônio líquido:"), cmbMoeda);
    txtPatrimonio = new TZORPAFloatEdit(raiz);
    txtPatrimonio->setObjectName(QStringLiteral("txtPatrimonio"));
    txtPatrimonio->setText(QString());
    VinculaCampo(txtPatrimonio, QStringLiteral("rsePatrimonioLiquido"));
    f->addRow(QStringLiteral("Patrimônio líquido:"), txtPatrimonio);
    txtConstituicao = new QLineEdit(raiz);
    txtConstituicao->setObjectName(QStringLiteral("txtConstituicao"));
    // The 99/9999 mask takes a two-digit month and a four-digit year; underscores mark positions
    // not yet typed.
    txtConstituicao->setInputMask(QStringLiteral("99/9999;_"));
    txtConstituicao->setMaximumWidth(80);
    f->addRow(QStringLiteral("Data de Constituição:"), txtConstituicao);
    txtGrupo = new QLineEdit(raiz);
    txtGrupo->setObjectName(QStringLiteral("txtGrupo"));
    txtGrupo->setMaxLength(50);
    VinculaCampo(txtGrupo, QStringLiteral("rseGrupoEmpresarial"));
    f->addRow(QStringLiteral("Grupo Empresarial:"), txtGrupo);
    chkVinculo = new QCheckBox(QStringLiteral("Vínculo acionário"), raiz);
    chkVinculo->setObjectName(QStringLiteral("chkVinculo"));
    VinculaCampo(chkVinculo, QStringLiteral("rseVinculoAcionario"));
    f->addRow(chkVinculo);
}

// Shows the stored constitution date as MM/yyyy to fit the input mask. The field is blank during
// an insert, without a dataset, or when the stored date is null.
void TfrmCadResseguradoraDet::mostraConstituicao()
{
    const db::Query *q = DataSource1();
    const QDate d = q && q->state() != db::DatasetState::Insert ? q->value(QStringLiteral("rseConstituicao")).toDate() : QDate();
    txtConstituicao->setText(d.isValid() ? d.toString(QStringLiteral("MM/yyyy")) : QString());
}

// Options are reloaded before CarregaCampos so the record's country and currency can be selected
// among them. The afterScroll hook keeps the unbound month field in step when the dataset moves.
void TfrmCadResseguradoraDet::FormShow()
{
    opcoesEventuais(cmbPais, PaisesEstrangeiros(conexaoEventuais()));
    opcoesEventuais(cmbMoeda, MoedasPatrimonio(conexaoEventuais()));
    CarregaCampos();
    mostraConstituicao();
    if (DataSource1())
        connect(DataSource1(), &db::Query::afterScroll, this, [this] { mostraConstituicao(); });
    txtNome->setFocus();
}

// Base handling runs first; the rest applies only to a post while the dataset is inserting or
// editing.
void TfrmCadResseguradoraDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    db::Query *q = DataSource1();
    if (button != NavigateBtn::nbPost || !q
        || (q->state() != db::DatasetState::Insert && q->state() != db::DatasetState::Edit))
        return;
    // MesDeConstituicao gives no value for text it cannot read as month/year; the field is then
    // cleared and focused and the post stops with an error before the name is checked.
    const std::optional<QDate> mes = MesDeConstituicao(txtConstituicao->text());
    if (!mes) {
        txtConstituicao->clear();
        txtConstituicao->setFocus();
        throw EQorError(QStringLiteral("Valor inválido. O formato esperado para o dado é Mês/Ano"));
    }
    if (txtNome->text().trimmed().isEmpty()) {
        txtNome->setFocus();
        throw EQorError(QStringLiteral("O campo \"Ressegurador\" deve ser preenchido."));
    }
    // The record is built from the controls, not from dataset fields. rseID 0 marks an insert. An
    // unchosen combo, a blank equity or an empty group becomes null.
    ResseguradoraEventual r;
    r.rseID = q->state() == db::DatasetState::Insert ? 0 : q->value(QStringLiteral("rseID")).toInt();
    r.nome = txtNome->text();
    r.paisID = cmbPais->currentIndex() < 0 ? QVariant() : cmbPais->currentData();
    r.moeda = cmbMoeda->currentIndex() < 0 ? QVariant() : cmbMoeda->currentData();
    r.patrimonio = txtPatrimonio->text().trimmed().isEmpty() ? QVariant() : QVariant(TextoParaValor(txtPatrimonio->text()));
    r.grupo = txtGrupo->text().isEmpty() ? QVariant() : QVariant(txtGrupo->text());
    // A blank month keeps the stored one.
    r.constituicao = mes->isValid() ? *mes : q->value(QStringLiteral("rseConstituicao")).toDate();
    r.vinculoAcionario = chkVinculo->isChecked();
    // The save returns the record's id, which goes to the list form when the dataset's parent is
    // one. The dataset is then cancelled because the write already happened, and EAbortNavegacao
    // ends the navigator action.
    const int id = GravaResseguradora(conexaoEventuais(), selecao().EmpresaSelecionada(), r);
    if (auto *lista = qobject_cast<TfrmCadResseguradora *>(q->parent()))
        lista->gravou(id);
    q->cancel();
    Close();
    throw EAbortNavegacao();
}

} // namespace qor
