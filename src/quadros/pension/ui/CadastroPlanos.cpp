/*
 * Binds the list query to the Planos table keyed by company and plan code, re-reads it with the
 * subclass's statement and parameters for the selected company whenever the filter changes or an
 * insert or edit dialog returns, and deletes a plan through ExcluiPlano with the window's cascade.
 * The dialog base gives controls bound to the row, checks of the row's state, and a post that
 * always ends by throwing EAbortNavegacao. recusa throws it after showing a refusal, and
 * gravaPlano throws it after writing and closing.
 */
#include "quadros/pension/ui/CadastroPlanos.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/pension/ui/Comum.h"
#include "validation/ProcessaValidacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>

namespace qor {

using namespace previdencia;

// ===========================================================================
// List
// ===========================================================================
TfrmCadPlanosLista::TfrmCadPlanosLista(CascataPlano cascata, const QString &insere, const QString &altera,
                                       std::initializer_list<Coluna> colunas, QWidget *parent)
    : TfrmNovoModelCad(parent)
    , m_cascata(cascata)
{
    sqlCadastro->setUpdateTable(QStringLiteral("Planos"));
    // Both key fields are needed because plan codes are numbered per company.
    sqlCadastro->setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("plnCodigo")});
    sqlCadastro->setInsertSql(insere);
    sqlCadastro->setUpdateSql(altera);
    for (const Coluna &c : colunas)
        fraFiltroCadastro->grdCadastro->addColumn(QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.largura);
}

QString TfrmCadPlanosLista::mensagemExclusao() const { return TFrameFiltroCadastro::MensagemExclusaoPadrao(); }

void TfrmCadPlanosLista::DoChangeFilter()
{
    // When podeListar refuses, the query is left exactly as it was.
    if (!podeListar())
        return;
    // A pending insert or edit is dropped before the close, so unsaved changes are discarded
    // rather than carried into the re-read.
    if (sqlCadastro->state() == db::DatasetState::Insert || sqlCadastro->state() == db::DatasetState::Edit)
        sqlCadastro->cancel();
    sqlCadastro->close();
    sqlCadastro->setConnection(&conexaoPrincipal());
    sqlCadastro->setSql(sqlLista());
    // The company parameter is set after the statement and before parametrosLista, so a subclass
    // only adds the parameters of its own statement.
    SetaParametroADO(*sqlCadastro, QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    parametrosLista(*sqlCadastro);
    sqlCadastro->open();
    // Marking runs after open, on the fields of the freshly opened query.
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*sqlCadastro, quadroObrigatorios());
}

void TfrmCadPlanosLista::fraFiltroCadastrobtnInsereClick()
{
    antesDoDetalhe();
    TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick();
    // The joined descriptions of the new row show only after a re-read.
    DoChangeFilter();
}

void TfrmCadPlanosLista::fraFiltroCadastrobtnEditaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    antesDoDetalhe();
    // The code is read before the dialog because the re-read afterwards moves the cursor; locate
    // returns the list to the same plan, and the code alone is enough since the list holds one
    // company.
    const int codigo = sqlCadastro->value(QStringLiteral("plnCodigo")).toInt();
    TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
    sqlCadastro->locate(QStringLiteral("plnCodigo"), codigo);
}

void TfrmCadPlanosLista::fraFiltroCadastrobtnVisualizaClick()
{
    antesDoDetalhe();
    // Viewing changes nothing, so no re-read follows.
    TfrmNovoModelCad::fraFiltroCadastrobtnVisualizaClick();
}

void TfrmCadPlanosLista::fraFiltroCadastrobtnDeletaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!askYesNo(mensagemExclusao()))
        return;
    // A failed deletion shows its message and returns without re-reading, so the list still shows
    // the plan.
    try {
        ExcluiPlano(conexaoPrincipal(), sqlCadastro->value(QStringLiteral("entCodigo")).toString(),
                    sqlCadastro->value(QStringLiteral("plnCodigo")).toInt(), m_cascata);
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    DoChangeFilter();
}

// ===========================================================================
// Dialog
// ===========================================================================
TfrmCadPlanoDet::TfrmCadPlanoDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
}

bool TfrmCadPlanoDet::inserindo() const
{
    // False when no query is attached.
    return DataSource1() && DataSource1()->state() == db::DatasetState::Insert;
}

bool TfrmCadPlanoDet::editando() const
{
    // True in both insert and edit, unlike inserindo.
    return DataSource1()
        && (DataSource1()->state() == db::DatasetState::Insert || DataSource1()->state() == db::DatasetState::Edit);
}

QVariant TfrmCadPlanoDet::valor(const QString &campo) const
{
    return DataSource1() ? DataSource1()->value(campo) : QVariant();
}

void TfrmCadPlanoDet::define(const QString &campo, const QVariant &v)
{
    // In browse mode the call does nothing, so the row is never written outside an insert or edit.
    if (!editando())
        return;
    DataSource1()->setValue(campo, v);
    CarregaCampos(campo);
}

void TfrmCadPlanoDet::habilita(QWidget *w, bool sim)
{
    w->setEnabled(sim);
    // A line edit also turns read-only, so a disabled one cannot be typed into.
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->setReadOnly(!sim);
    DefineCorControle(w, sim);
}

QComboBox *TfrmCadPlanoDet::comboCampo(QWidget *pai, const char *nome, const char *campo, const QList<Opcao> &itens)
{
    auto *cb = new QComboBox(pai);
    cb->setObjectName(QLatin1String(nome));
    preencheCombo(cb, itens);
    const QString col = QLatin1String(campo);
    VinculaCampo(cb, col);
    // activated fires only on a user's pick; the value is written to the row only while editing.
    connect(cb, &QComboBox::activated, this, [this, cb, col](int) {
        if (editando())
            DataSource1()->setValue(col, cb->currentData());
    });
    return cb;
}

TZORPADBEdit *TfrmCadPlanoDet::textoCampo(QWidget *pai, const char *nome, const char *campo, int tamanho)
{
    auto *e = new TZORPADBEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDataField(QLatin1String(campo));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

TZORPAFloatEdit *TfrmCadPlanoDet::numeroCampo(QWidget *pai, const char *nome, const char *campo)
{
    auto *e = new TZORPAFloatEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setText(QString());
    VinculaCampo(e, QLatin1String(campo));
    return e;
}

QCheckBox *TfrmCadPlanoDet::marcaCampo(QWidget *pai, const char *nome, const char *campo, const QString &rotulo)
{
    auto *cb = new QCheckBox(rotulo, pai);
    cb->setObjectName(QLatin1String(nome));
    VinculaCampo(cb, QLatin1String(campo));
    return cb;
}

TZORPADBEdit *TfrmCadPlanoDet::inteiroCampo(QWidget *pai, const char *nome, const char *campo, const QString &titulo)
{
    TZORPADBEdit *e = textoCampo(pai, nome, campo, 9);
    // The validator's upper bound and the nine-character limit keep the text within int range, for
    // example 999999999 against an int maximum of 2147483647.
    e->setValidator(new QIntValidator(0, 999999999, e));
    m_inteiros.append({e, titulo});
    return e;
}

void TfrmCadPlanoDet::confereInteiros()
{
    for (const auto &[e, titulo] : std::as_const(m_inteiros)) {
        const QString t = e->text().trimmed();
        bool ok = true;
        // Empty text passes. Because recusa throws, only the first field that fails is reported
        // and focused.
        if (!t.isEmpty())
            t.toInt(&ok);
        if (!ok)
            recusa(e, QStringLiteral("O campo \"%1\" aceita somente números inteiros: \"%2\" não é um deles.").arg(titulo, t));
    }
}

TZORPADBEdit *TfrmCadPlanoDet::codigoCampo(QWidget *pai)
{
    // A size of 0 sets no length limit.
    TZORPADBEdit *e = textoCampo(pai, "txtCodigo", "plnCodigo", 0);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    DefineCorControle(e, false);
    return e;
}

void TfrmCadPlanoDet::recusa(QWidget *foco, const QString &mensagem)
{
    if (foco)
        foco->setFocus();
    showError(mensagem);
    throw EAbortNavegacao();
}

void TfrmCadPlanoDet::gravaPlano(const std::function<bool(db::Connection &, const QString &, int)> &duplicado,
                                 QWidget *focoDuplicado, const QString &mensagemDuplicado,
                                 const std::function<void(db::Connection &, const QString &, int)> &junto)
{
    db::Query *q = DataSource1();
    db::Connection &c = conexaoPrincipal();
    const QString empresa = selecao().EmpresaSelecionada();
    const bool novo = inserindo();
    if (novo) {
        q->setValue(QStringLiteral("entCodigo"), empresa);
        // The new code is written before the duplicate check, so codigo below is the new plan's.
        q->setValue(QStringLiteral("plnCodigo"), NovoCodigoPlano(c, empresa));
    }
    const int codigo = q->value(QStringLiteral("plnCodigo")).toInt();
    // An edited plan passes its own code so that it is not matched against itself; -1 leaves no
    // existing plan out.
    if (duplicado(c, empresa, novo ? -1 : codigo))
        recusa(focoDuplicado, mensagemDuplicado);
    {
        // commit is reached only when both the post and junto succeed.
        db::Transaction t(c, db::TransactionMode::Immediate);
        q->post();
        if (junto)
            junto(c, empresa, codigo);
        t.commit();
    }
    // Throwing after Close stops the navigator's own post from running again.
    Close();
    throw EAbortNavegacao();
}

} // namespace qor
