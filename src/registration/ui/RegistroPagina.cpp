/*
 * Gives each register page of the registration window a filtered list and a detail-dialog base.
 * RegistroPagina owns a query, puts a TFrameFiltroCadastro into the host widget, and routes the
 * frame's insert, edit, view and delete through handlers. Insert and edit reload the list through
 * comRecarga even when they fail, and the delete reloads it on every outcome. TfrmRegistroDet lays
 * out bound controls row by row on a grid. It keeps numeric fields and combos in lists, and in
 * DBNavigatorQor1BeforeAction on post it writes those back into the row, calls completaLinha, runs
 * verifica, and finally fills company, month and the next sequence number for a new row.
 */
#include "registration/ui/RegistroPagina.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "platform/Database.h"
#include "registration/Pessoas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

// ===========================================================================
// List
// ===========================================================================
RegistroPagina::RegistroPagina(QWidget *pai, const DescritorRegistro &d, const FormClassInfo &detalhe,
                               const QList<Coluna> &colunas, const QString &nome)
    : QObject(pai)
    , descritor(d)
{
    // The query is a child of this object, so it lives as long as the page. Its connection is set
    // again on every carrega.
    dataset = new db::Query(selecao().ConexaoPrincipal(), this);
    dataset->setObjectName(QStringLiteral("cds") + nome);
    frame = new TFrameFiltroCadastro(pai);
    frame->setObjectName(nome);
    frame->setDataset(dataset);
    // The grid is read-only and selects whole rows. All editing goes through the detail dialog
    // named by ClasseDetalhe.
    frame->SpeedButton1->hide();
    frame->grdCadastro->setSelectionBehavior(QAbstractItemView::SelectRows);
    frame->grdCadastro->setReadOnly(true);
    // Columns are added in the given order. Each one binds a field name to its caption and width.
    for (const Coluna &c : colunas)
        frame->grdCadastro->addColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
    frame->ClasseDetalhe = detalhe;
    // A host widget without a layout gets a margin-free vertical one, so the frame can always be
    // added to pai->layout().
    if (!pai->layout()) {
        auto *lay = new QVBoxLayout(pai);
        lay->setContentsMargins(0, 0, 0, 0);
    }
    pai->layout()->addWidget(frame);

    // antesIncluir runs inside the same comRecarga as the insert. If it throws, the insert is
    // skipped, the list is still reloaded and the error goes on.
    frame->onInsere = [this] {
        comRecarga(
            [this] {
                if (antesIncluir)
                    antesIncluir();
                frame->btnInsereClick();
            },
            [this] { recarrega(); });
    };
    // Edit and view on an inactive or empty list do nothing. Delete has its own check in
    // excluiAtual.
    frame->onEdita = [this] {
        if (dataset->isActive() && !dataset->isEmpty())
            comRecarga([this] { frame->btnEditaClick(); }, [this] { recarrega(); });
    };
    frame->onVisualiza = [this] {
        if (dataset->isActive() && !dataset->isEmpty())
            frame->btnVisualizaClick();
    };
    frame->onDeleta = [this] { excluiAtual(); };
}

// When the action fails, an error thrown by the reload is swallowed so that the original exception
// is the one rethrown. When the action succeeds, an error from the reload propagates.
void RegistroPagina::comRecarga(const std::function<void()> &acao, const std::function<void()> &recarga)
{
    try {
        acao();
    } catch (...) {
        try {
            recarga();
        } catch (...) {
        }
        throw;
    }
    recarga();
}

void RegistroPagina::carrega(const QString &empresa, const QDate &mes)
{
    m_empresa = empresa;
    m_mes = mes;
    // The connection is taken from selecao() again, so the list follows whatever main connection
    // is current when it is loaded.
    dataset->setConnection(selecao().ConexaoPrincipal());
    AbreLista(*dataset, descritor, empresa, mes);
}

void RegistroPagina::excluiAtual()
{
    if (!dataset->isActive() || dataset->isEmpty())
        return;
    // The row is captured before the confirmation question, so the delete acts on the row that was
    // current when delete was pressed.
    const QVariantMap linha = LinhaAtual(*dataset);
    if (!askYesNo(TFrameFiltroCadastro::MensagemExclusaoPadrao()))
        return;
    db::Connection &c = *selecao().ConexaoPrincipal();
    try {
        // A page-specific exclui gets the connection, company, month and whole row. Otherwise one
        // row is deleted by company, sequence number (the descriptor's colSeq) and month, inside a
        // TransacaoPropria that is committed at the end.
        if (exclui) {
            exclui(c, m_empresa, m_mes, linha);
        } else {
            TransacaoPropria t(c);
            c.execute(SqlExclui(descritor), {db::Param(QStringLiteral("entCodigo"), ftString, m_empresa),
                                             db::Param(QStringLiteral("seq"), valorDe(linha, descritor.colSeq)),
                                             db::Param(QStringLiteral("mrfMesAno"), ftDateTime, m_mes)});
            t.commit();
        }
    } catch (const EQorError &) {
        recarrega();
        throw;
    } catch (const std::exception &e) {
        recarrega();
        throw EQorError(QStringLiteral("Não foi possível excluir o registro; nenhuma alteração foi gravada.\n") + TextoErro(e));
    }
    recarrega();
}

// ===========================================================================
// Detail
// ===========================================================================
TfrmRegistroDet::TfrmRegistroDet(QWidget *parent)
    : TfrmNovoModelCadDetalhe(parent)
{
    corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("pnlCampos"));
    grade = new QGridLayout(corpo);
    grade->setContentsMargins(10, 6, 10, 10);
    grade->setColumnStretch(1, 1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 40, 0, 0);
    lay->addWidget(corpo);
    lay->addStretch(1);
    // A post closes the dialog. Any move reloads the numeric fields, which are not bound through
    // VinculaCampo, and calls atualiza so subclass-derived controls follow the new row.
    connect(DBNavigatorQor1, &TDBNavigatorQor::navClick, this, [this](NavigateBtn b) {
        if (b == NavigateBtn::nbPost)
            Close();
        else if (b == NavigateBtn::nbFirst || b == NavigateBtn::nbPrior || b == NavigateBtn::nbNext || b == NavigateBtn::nbLast) {
            carregaNumeros();
            atualiza();
        }
    });
}

bool TfrmRegistroDet::editando() const
{
    db::Query *q = DataSource1();
    // True only in Insert or Edit state. A missing DataSource1 counts as not editing.
    return q && (q->state() == db::DatasetState::Insert || q->state() == db::DatasetState::Edit);
}

bool TfrmRegistroDet::inserindo() const
{
    db::Query *q = DataSource1();
    return q && q->state() == db::DatasetState::Insert;
}

QString TfrmRegistroDet::empresa() const { return selecao().EmpresaSelecionada(); }
QDate TfrmRegistroDet::mes() const { return selecao().MesReferenciaSelecionado(); }

void TfrmRegistroDet::FormShow()
{
    carregaNumeros();
    atualiza();
}

QLineEdit *TfrmRegistroDet::numero(const char *nome, const char *campo, const QString &titulo)
{
    auto *e = new QLineEdit(corpo);
    e->setObjectName(QLatin1String(nome));
    e->setAlignment(Qt::AlignRight);
    // The field name and the caption go on the control as properties. Example: "Valor Segurado:"
    // becomes "Valor Segurado", which the invalid-value message names.
    e->setProperty("campoNumero", QLatin1String(campo));
    e->setProperty("tituloNumero", QString(titulo).remove(QLatin1Char(':')).trimmed());
    linha(titulo, e);
    m_numeros << e;
    return e;
}

void TfrmRegistroDet::carregaNumeros()
{
    db::Query *q = DataSource1();
    const bool ed = editando();
    for (QLineEdit *e : std::as_const(m_numeros)) {
        // With no active query every numeric field is blank. An empty value also shows as blank,
        // and otherwise the value is formatted with "#,##0.00".
        const QVariant v = q && q->isActive() ? q->value(e->property("campoNumero").toString()) : QVariant();
        e->setText(vazio(v) ? QString() : FormataValor(v.toDouble(), QStringLiteral("#,##0.00")));
        // Numeric fields are editable only while inserting or editing, and their colour follows
        // that state.
        e->setReadOnly(!ed);
        DefineCorControle(e, ed);
    }
}

void TfrmRegistroDet::linha(const QString &titulo, QWidget *w)
{
    // Each call adds the next grid row. An empty caption leaves column 0 of that row empty, as
    // caixa does because the check box carries its own text.
    const int r = grade->rowCount();
    if (!titulo.isEmpty())
        grade->addWidget(new QLabel(titulo, corpo), r, 0);
    grade->addWidget(w, r, 1);
}

void TfrmRegistroDet::preenche(QComboBox *c, const QList<ItemLista> &itens)
{
    QSignalBlocker b(c);
    // The selected key is kept when it is in the new list. Otherwise, or when nothing was
    // selected, the selection becomes -1, because findData returns -1 for a missing key. Signals
    // are blocked meanwhile.
    const QVariant atual = c->currentData();
    c->clear();
    for (const ItemLista &i : itens)
        c->addItem(i.texto, i.chave);
    c->setCurrentIndex(atual.isValid() ? c->findData(atual) : -1);
}

QLineEdit *TfrmRegistroDet::texto(const char *nome, const char *campo, const QString &titulo, int tamanho)
{
    auto *e = new QLineEdit(corpo);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    linha(titulo, e);
    VinculaCampo(e, QLatin1String(campo));
    return e;
}

QComboBox *TfrmRegistroDet::combo(const char *nome, const char *campo, const QString &titulo, const QList<ItemLista> &itens)
{
    auto *c = new QComboBox(corpo);
    c->setObjectName(QLatin1String(nome));
    preenche(c, itens);
    linha(titulo, c);
    VinculaCampo(c, QLatin1String(campo));
    m_combos << c;
    // What the user picks is in the row at once, so rules that follow the
    // row see it.
    connect(c, &QComboBox::activated, this, [this, c, campo = QLatin1String(campo)] {
        if (editando())
            DataSource1()->setValue(campo, c->currentData());
    });
    return c;
}

QDateEdit *TfrmRegistroDet::data(const char *nome, const char *campo, const QString &titulo)
{
    auto *d = new QDateEdit(corpo);
    d->setObjectName(QLatin1String(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The minimum date, 01/01/1900, is shown as the blank special text, so a new control starts
    // blank.
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(d->minimumDate());
    linha(titulo, d);
    VinculaCampo(d, QLatin1String(campo));
    return d;
}

QCheckBox *TfrmRegistroDet::caixa(const char *nome, const char *campo, const QString &titulo)
{
    auto *c = new QCheckBox(titulo, corpo);
    c->setObjectName(QLatin1String(nome));
    linha(QString(), c);
    VinculaCampo(c, QLatin1String(campo));
    return c;
}

// The control is not bound to a field. The caller sets its text.
QLineEdit *TfrmRegistroDet::somenteLeitura(const char *nome, const QString &titulo)
{
    auto *e = new QLineEdit(corpo);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    DefineCorControle(e, false);
    linha(titulo, e);
    return e;
}

// EAbortNavegacao is swallowed silently because whoever threw it has already informed the user.
// Any other std::exception is shown through TextoErro.
void TfrmRegistroDet::executa(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const EAbortNavegacao &) {
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
}

// The default returns a default ErroCampo, which posts with no checks.
ErroCampo TfrmRegistroDet::verifica(const QVariantMap &, bool) { return {}; }

void TfrmRegistroDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    // The base runs for every button first. Everything after it applies only to post.
    TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
    if (button != NavigateBtn::nbPost)
        return;
    db::Query *q = DataSource1();
    if (!q)
        return;
    // An empty choice is no value.
    for (QComboBox *c : std::as_const(m_combos)) {
        // A combo with no selection, or one whose item has no data, writes null into its field,
        // but only when the query has that field.
        const QString campo = c->property(kPropDataField).toString();
        if (!campo.isEmpty() && (c->currentIndex() < 0 || !c->currentData().isValid()) && q->findField(campo))
            q->setValue(campo, QVariant());
    }
    for (QLineEdit *e : std::as_const(m_numeros)) {
        const QString t = e->text().trimmed();
        QVariant v;
        // An empty amount is stored as null. Text that TextoParaValor cannot parse shows the
        // field's caption, focuses the field and aborts the post.
        if (!t.isEmpty()) {
            try {
                v = TextoParaValor(t);
            } catch (const std::exception &) {
                showError(QStringLiteral("\"%1\" não é um valor válido para %2.").arg(t, e->property("tituloNumero").toString()));
                e->setFocus();
                throw EAbortNavegacao();
            }
        }
        q->setValue(e->property("campoNumero").toString(), v);
    }
    // The order matters: combos and numbers are written first, then completaLinha, so verifica
    // sees the final row.
    completaLinha();
    const bool novo = q->state() == db::DatasetState::Insert;
    const ErroCampo e = verifica(LinhaAtual(*q), novo);
    if (!e.ok()) {
        showError(e.mensagem);
        // On a failed check, every child whose bound field matches e.campo, ignoring case, gets
        // the focus. An empty e.campo focuses nothing.
        for (QWidget *w : findChildren<QWidget *>())
            if (!e.campo.isEmpty() && w->property(kPropDataField).toString().compare(e.campo, Qt::CaseInsensitive) == 0)
                w->setFocus();
        throw EAbortNavegacao();
    }
    // Company, month and the next number from ProximoNumero are filled only for a new row, and
    // only after every check has passed.
    if (novo) {
        const DescritorRegistro d = descritor();
        q->setValue(d.colEmpresa, empresa());
        q->setValue(d.colMes, mes());
        q->setValue(d.colSeq, ProximoNumero(*selecao().ConexaoPrincipal(), d, empresa(), mes()));
    }
}

} // namespace qor
