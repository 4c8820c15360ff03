/*
 * Implements the register window and its modal detail dialog. TfrmNovoModelCad owns the list
 * dataset and the frame over it, and routes the frame's buttons through its own handlers. Executa
 * creates the dialog, binds it to the dataset and sets controls editable or read-only from the
 * dataset's state. It shows the dialog modally, then deletes it. Controls bound by VinculaCampo
 * load from the current row on dataset events and are written back when the navigator posts, after
 * which text lengths are checked against their columns.
 */
#include "framework/ui/NovoModelCad.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/TamanhoTexto.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/ControleCadastro.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>

namespace qor {

namespace {

// Holds a control's designed read-only state once somenteLeituraProjeto has recorded it; the
// property is absent before that.
constexpr const char *kPropDesignReadOnly = "qorDesignReadOnly";

bool vinculado(const QWidget *w)
{
    return !w->property(kPropDataField).toString().isEmpty() || w->property(kPropDataEdit).toBool();
}

// Read-only state as designed: taken the first time the dialog's state is set.
bool somenteLeituraProjeto(QWidget *w, bool agora)
{
    // The first call records `agora` and every later call returns that record. This way switching
    // the dialog to read-only and back cannot make a designed read-only edit editable.
    const QVariant v = w->property(kPropDesignReadOnly);
    if (v.isValid())
        return v.toBool();
    w->setProperty(kPropDesignReadOnly, agora);
    return agora;
}

using Tipo = IControleCadastro::Tipo;

bool edicaoDeDados(const QObject *w) { return ehControle(w, Tipo::EdicaoDados) || ehControle(w, Tipo::CpfCnpj); }

// What the user reads beside a control: its buddy label or its form row's
// label, without the accelerator and the colon; empty when it has none.
QString rotuloDoControle(QWidget *w)
{
    QWidget *janela = w->window();
    const QLabel *rotulo = nullptr;
    // A buddy label anywhere in the window wins; the form layouts are asked for a row label only
    // when there is none.
    for (const QLabel *l : janela->findChildren<QLabel *>())
        if (l->buddy() == w) {
            rotulo = l;
            break;
        }
    if (!rotulo)
        for (const QFormLayout *f : janela->findChildren<QFormLayout *>())
            if ((rotulo = qobject_cast<const QLabel *>(f->labelForField(w))))
                break;
    if (!rotulo)
        return QString();
    // Example: "&Nome do fundo:" becomes "Nome do fundo".
    QString t = rotulo->text();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// Brings the page holding `w` to the front (tabs and stacked pages) and
// focuses it.
void mostraControle(QWidget *w)
{
    // Every stacked ancestor is switched to the page on the path to `w`, outermost included, so
    // nested pages all come forward before the focus.
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto *pilha = qobject_cast<QStackedWidget *>(p->parentWidget()))
            pilha->setCurrentWidget(p);
    w->setFocus();
}

// Refuses a post whose bound or data-aware text is longer than its column
// holds, naming the control's label (the field's title without one) and
// showing it.
void verificaTamanhosTexto(db::Query &q, const QList<QPair<QWidget *, QString>> &controles)
{
    for (const auto &[w, campo] : controles) {
        // Only text columns with a positive declared size are checked. An empty or unknown field
        // name is skipped.
        const db::Field *f = campo.isEmpty() ? nullptr : q.findField(campo);
        if (!f || f->size() <= 0 || !db::isTextType(f->type()))
            continue;
        // Example: 12 characters in a column of size 10 refuse the post with both numbers in the
        // message.
        const int tamanho = int(f->asString().size());
        if (tamanho <= f->size())
            continue;
        QString titulo = rotuloDoControle(w);
        if (titulo.isEmpty())
            titulo = f->displayLabel();
        // Only the first control that is too long is shown; the throw ends the loop.
        mostraControle(w);
        throw EQorError(MensagemTextoLongo(titulo, f->size(), tamanho));
    }
}

// Controls whose insides are theirs, not the dialog's.
bool controleComposto(const QWidget *w)
{
    // The walk treats these controls as leaves and does not visit their inner widgets.
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const TDBNavigatorQor *>(w)
        || ehControle(w, Tipo::GradeControles) || ehControle(w, Tipo::DataDados) || ehControle(w, Tipo::Data)
        || ehControle(w, Tipo::GradeTexto) || ehControle(w, Tipo::GradeColunas);
}

// Several blocks can match one widget, and later blocks override earlier ones. For example, the
// CPF/CNPJ block runs after the data-edit block, and the masked-edit block after the plain-edit
// block.
void aplicaEstado(QWidget *w, bool editable)
{
    auto *le = qobject_cast<QLineEdit *>(w);
    const bool dataEdit = le && vinculado(w);
    const bool floatEdit = ehControle(w, Tipo::Numero);
    const bool cpfCnpj = ehControle(w, Tipo::CpfCnpj);
    const bool dbDateEdit = ehControle(w, Tipo::DataDados) || (qobject_cast<QDateEdit *>(w) && vinculado(w));

    // A data-aware edit (the CPF/CNPJ edit included).
    if (dataEdit || cpfCnpj) {
        // A data edit designed read-only stays grey and read-only in every mode; the others follow
        // `editable`.
        if (le && somenteLeituraProjeto(w, le->isReadOnly())) {
            DefineCorControle(w, false);
        } else if (le) {
            DefineCorControle(w, editable);
            le->setReadOnly(!editable);
        }
    }
    if (auto *g = qobject_cast<TZORPADBGrid *>(w))
        g->setReadOnly(!editable);
    // A data date control that is not a spin box is switched through its readOnly property.
    if (dbDateEdit) {
        auto *sb = qobject_cast<QAbstractSpinBox *>(w);
        const bool ro = sb ? sb->isReadOnly() : w->property("readOnly").toBool();
        if (somenteLeituraProjeto(w, ro)) {
            DefineCorControle(w, false);
        } else {
            DefineCorControle(w, editable);
            if (sb)
                sb->setReadOnly(!editable);
            else
                w->setProperty("readOnly", !editable);
        }
    }
    // The CPF/CNPJ edit follows the dialog whatever its designed state.
    if (cpfCnpj && le) {
        DefineCorControle(w, editable);
        le->setReadOnly(!editable);
    }
    auto *combo = qobject_cast<QComboBox *>(w);
    // An unbound combo is enabled or disabled, since QComboBox has no read-only state.
    if (combo && !vinculado(w)) {
        DefineCorControle(w, editable);
        w->setEnabled(editable);
    }
    // A plain edit (the number edit included).
    if (le && !dataEdit && !cpfCnpj) {
        // Plain edits are enabled or disabled, not made read-only. One designed read-only stays
        // grey unless it is a number edit.
        if (somenteLeituraProjeto(w, le->isReadOnly()) && !floatEdit) {
            DefineCorControle(w, false);
        } else {
            DefineCorControle(w, editable);
            w->setEnabled(editable);
        }
    }
    if (qobject_cast<QCheckBox *>(w) && vinculado(w))
        w->setEnabled(editable);
    if ((qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)) && vinculado(w)) {
        DefineCorControle(w, editable);
        w->setEnabled(editable);
    }
    // Masked edits that are not data-aware follow the dialog regardless of their designed state.
    if (le && !dataEdit && !le->inputMask().isEmpty()) {
        DefineCorControle(w, editable);
        w->setEnabled(editable);
    }
    if (qobject_cast<QListWidget *>(w)) {
        DefineCorControle(w, editable);
        w->setEnabled(editable);
    }
    if (combo && vinculado(w)) {
        DefineCorControle(w, editable);
        w->setEnabled(editable);
    }
    // The number edit becomes editable in an editable dialog whatever its design.
    if (floatEdit && le) {
        DefineCorControle(w, editable);
        le->setReadOnly(!editable);
        // The number edit is re-enabled in an editable dialog. In a read-only one it stays as the
        // plain-edit block left it.
        if (editable)
            w->setEnabled(true);
    }
    if (qobject_cast<QGroupBox *>(w) && vinculado(w))
        w->setEnabled(editable);
    if (qobject_cast<QRadioButton *>(w))
        w->setEnabled(editable);
    if (ehControle(w, Tipo::GradeControles))
        controleCadastro(w)->habilitaEdicao(editable);
    if (ehControle(w, Tipo::GradeTexto)) {
        w->setEnabled(editable);
        DefineCorControle(w, editable);
    }
}

// Walks depth-first over child widgets and runs fn on a parent before its children. Separate
// windows, the widgets in `fora` with everything under them, and the insides of composite controls
// are skipped.
void percorre(QWidget *pai, const std::function<void(QWidget *)> &fn, const QSet<QWidget *> &fora)
{
    for (QObject *o : pai->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || fora.contains(w))
            continue;
        fn(w);
        if (!controleComposto(w))
            percorre(w, fn, fora);
    }
}

} // namespace

// ===========================================================================
// TfrmNovoModelCad
// ===========================================================================
TfrmNovoModelCad::TfrmNovoModelCad(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmNovoModelCad"));
    resize(687, 411);

    // The list dataset uses the main connection and is owned by the window.
    sqlCadastro = new db::Query(selecao().ConexaoPrincipal(), this);
    sqlCadastro->setObjectName(QStringLiteral("sqlCadastro"));

    fraFiltroCadastro = new TFrameFiltroCadastro(this);
    fraFiltroCadastro->setObjectName(QStringLiteral("fraFiltroCadastro"));
    fraFiltroCadastro->grdCadastro->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The list is never edited in place; changes go through the detail dialog.
    fraFiltroCadastro->grdCadastro->setReadOnly(true);
    fraFiltroCadastro->SpeedButton1->setToolTip(QStringLiteral("Valida os quadros deste formulário"));
    fraFiltroCadastro->setDataset(sqlCadastro);

    btnSair = new QToolButton(this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Sair"));
    btnSair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    btnSair->setAutoRaise(true);
    btnSair->resize(29, 29);

    // The window's handlers add an empty-list check and a paint freeze before calling the frame's
    // own click methods. onValidar is left as the frame set it.
    fraFiltroCadastro->onInsere = [this] { fraFiltroCadastrobtnInsereClick(); };
    fraFiltroCadastro->onEdita = [this] { fraFiltroCadastrobtnEditaClick(); };
    fraFiltroCadastro->onVisualiza = [this] { fraFiltroCadastrobtnVisualizaClick(); };
    fraFiltroCadastro->onDeleta = [this] { fraFiltroCadastrobtnDeletaClick(); };
    connect(btnSair, &QToolButton::clicked, this, [this] { btnSairClick(); });
}

TfrmNovoModelCad::~TfrmNovoModelCad() = default;

void TfrmNovoModelCad::resizeEvent(QResizeEvent *e)
{
    TFormQORMDI::resizeEvent(e);
    // The frame fills the window. The close button is placed over its top-right corner and raised
    // so the frame does not cover it.
    fraFiltroCadastro->setGeometry(rect());
    btnSair->move(width() - btnSair->width() - 4, 4);
    btnSair->raise();
}

void TfrmNovoModelCad::Loaded()
{
    TFormQORMDI::Loaded();
    FormQORMDICreate();
}

void TfrmNovoModelCad::FormQORMDICreate()
{
    fraFiltroCadastro->ConfiguraFrame(IsTRELVIK());
}

void TfrmNovoModelCad::FormClose(CloseAction &action)
{
    // A pending insert or edit is cancelled before the dataset closes; the close action is always
    // Free.
    if (sqlCadastro->isActive()) {
        const auto s = sqlCadastro->state();
        if (s == db::DatasetState::Insert || s == db::DatasetState::Edit)
            sqlCadastro->cancel();
        sqlCadastro->close();
    }
    action = CloseAction::Free;
}

void TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick()
{
    // Painting stops while the frame works. The local struct's destructor turns it back on even
    // when the handler throws.
    setUpdatesEnabled(false);
    struct Libera {
        QWidget *w;
        ~Libera() { w->setUpdatesEnabled(true); }
    } libera{this};
    fraFiltroCadastro->btnInsereClick();
}

void TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick()
{
    // Edit, view and delete need a current row, so they do nothing on a closed or empty list;
    // insert has no such check.
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    setUpdatesEnabled(false);
    struct Libera {
        QWidget *w;
        ~Libera() { w->setUpdatesEnabled(true); }
    } libera{this};
    fraFiltroCadastro->btnEditaClick();
}

void TfrmNovoModelCad::fraFiltroCadastrobtnVisualizaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    setUpdatesEnabled(false);
    struct Libera {
        QWidget *w;
        ~Libera() { w->setUpdatesEnabled(true); }
    } libera{this};
    fraFiltroCadastro->btnVisualizaClick();
}

void TfrmNovoModelCad::fraFiltroCadastrobtnDeletaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    fraFiltroCadastro->btnDeletaClick();
}

void TfrmNovoModelCad::btnSairClick() { Close(); }

void TfrmNovoModelCad::btnValidarClick() { TfrmConfigValidacao::Executa(ValidaQuadros()); }

// ===========================================================================
// TfrmNovoModelCadDetalhe
// ===========================================================================
TfrmNovoModelCadDetalhe::TfrmNovoModelCadDetalhe(QWidget *parent)
    : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmNovoModelCadDetalhe"));
    setQuadroBase(0);
    resize(468, 224);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Raised);
    Bevel1->setGeometry(0, 0, width(), 37);

    DBNavigatorQor1 = new TDBNavigatorQor(this);
    DBNavigatorQor1->setObjectName(QStringLiteral("DBNavigatorQor1"));
    DBNavigatorQor1->move(8, 8);
    DBNavigatorQor1->ConfirmDelete = true;
    DBNavigatorQor1->BeforeAction = [this](NavigateBtn b) { DBNavigatorQor1BeforeAction(b); };

    btnSair = new QToolButton(this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Sair"));
    btnSair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    btnSair->setAutoRaise(true);
    btnSair->resize(29, 29);
    connect(btnSair, &QToolButton::clicked, this, [this] { btnSairClick(); });
}

TfrmNovoModelCadDetalhe::~TfrmNovoModelCadDetalhe() = default;

void TfrmNovoModelCadDetalhe::resizeEvent(QResizeEvent *e)
{
    TFormQOR::resizeEvent(e);
    Bevel1->setGeometry(0, 0, width(), 37);
    btnSair->move(width() - btnSair->width() - 4, 4);
}

void TfrmNovoModelCadDetalhe::setDataSource1(db::Query *q)
{
    // Connections to the previous dataset are dropped first, so an old dataset no longer reloads
    // this dialog.
    for (const auto &c : m_links)
        disconnect(c);
    m_links.clear();
    m_dataset = q;
    DBNavigatorQor1->setDataset(q);
    // The dialog's data-aware edits follow its data source.
    const QList<QWidget *> filhos = findChildren<QWidget *>();
    for (QWidget *w : filhos)
        if (edicaoDeDados(w))
            controleCadastro(w)->defineFonteDados(q);
    for (QWidget *w : filhos)
        if (ehControle(w, Tipo::DataDados))
            controleCadastro(w)->defineFonteDados(q);
    if (q) {
        // Every scroll, cancel, open and post reloads all bound controls from the current row.
        m_links << connect(q, &db::Query::afterScroll, this, [this] { CarregaCampos(); });
        m_links << connect(q, &db::Query::afterCancel, this, [this] { CarregaCampos(); });
        m_links << connect(q, &db::Query::afterOpen, this, [this] { CarregaCampos(); });
        m_links << connect(q, &db::Query::afterPost, this, [this] { CarregaCampos(); });
        // A field written by another control: only the controls of that field
        // follow, so values typed elsewhere are kept.
        m_links << connect(q, &db::Query::fieldChanged, this, [this](const QString &campo) {
            // The reload is skipped while the dialog itself loads or writes, so its own setValue
            // calls do not feed back into the controls.
            if (!m_carregando)
                CarregaCampos(campo);
        });
    }
    CarregaCampos();
}

void TfrmNovoModelCadDetalhe::VinculaCampo(QWidget *control, const QString &fieldName)
{
    control->setProperty(kPropDataField, fieldName);
    // Duplicates are not checked, so a control bound twice is loaded and written twice.
    m_vinculos.append(Vinculo{control, fieldName});
    CarregaCampos();
}

void TfrmNovoModelCadDetalhe::CarregaCampos() { CarregaCampos(QString()); }

void TfrmNovoModelCadDetalhe::CarregaCampos(const QString &soCampo)
{
    // This guard stops a control change fired during a load from starting another load. The Fim
    // destructor clears the flag on every exit.
    if (m_carregando)
        return;
    m_carregando = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_carregando};
    // A row exists when the dataset is open and positioned, or holds a new record. Without a row,
    // every bound control is cleared.
    const bool temLinha = m_dataset && m_dataset->isActive()
        && (m_dataset->recNo() >= 0 || m_dataset->state() == db::DatasetState::Insert);
    for (const Vinculo &v : std::as_const(m_vinculos)) {
        QWidget *w = v.control;
        // With a field name, only bindings of that field (compared without case) are reloaded;
        // null controls are skipped.
        if (!w || (!soCampo.isEmpty() && v.field.compare(soCampo, Qt::CaseInsensitive) != 0))
            continue;
        db::Field *f = temLinha ? m_dataset->findField(v.field) : nullptr;
        const QVariant valor = f ? f->value() : QVariant();
        const QString texto = f ? f->asString() : QString();
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->setText(texto);
        else if (auto *cb = qobject_cast<QCheckBox *>(w))
            cb->setChecked(f && f->asBoolean());
        else if (auto *de = qobject_cast<QDateEdit *>(w))
            de->setDate(f && !f->isNull() ? f->asDate() : de->minimumDate());
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Item data is matched first, then the visible text. No match gives index -1, an empty
            // selection.
            int i = combo->findData(valor);
            if (i < 0)
                i = combo->findText(texto);
            combo->setCurrentIndex(i);
        } else if (auto *pt = qobject_cast<QPlainTextEdit *>(w))
            pt->setPlainText(texto);
        else if (auto *te = qobject_cast<QTextEdit *>(w))
            te->setPlainText(texto);
    }
}

void TfrmNovoModelCadDetalhe::GravaCampos()
{
    // Fields are written only in insert or edit state; otherwise nothing changes.
    if (!m_dataset)
        return;
    const auto s = m_dataset->state();
    if (s != db::DatasetState::Insert && s != db::DatasetState::Edit)
        return;
    // The flag also silences the fieldChanged handler, so writing one field does not reload the
    // other controls.
    m_carregando = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_carregando};
    for (const Vinculo &v : std::as_const(m_vinculos)) {
        QWidget *w = v.control;
        if (!w)
            continue;
        QVariant valor;
        if (auto *le = qobject_cast<QLineEdit *>(w)) {
            // Read-only edits are not written, so their fields keep the dataset's value.
            if (le->isReadOnly())
                continue;
            const QString t = le->text().trimmed();
            // Blank or space-only text writes null, and a number edit converts through
            // TextoParaValor. Other edits write their text untrimmed.
            if (t.isEmpty())
                valor = QVariant();
            else if (ehControle(w, Tipo::Numero))
                valor = TextoParaValor(t);
            else
                valor = le->text();
        } else if (auto *cb = qobject_cast<QCheckBox *>(w)) {
            // Check boxes always write true or false, never null.
            valor = cb->isChecked();
        } else if (auto *de = qobject_cast<QDateEdit *>(w)) {
            if (de->isReadOnly())
                continue;
            valor = de->date() == de->minimumDate() ? QVariant() : QVariant(de->date());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Combo data wins over the caption; an item without data writes its text.
            valor = combo->currentData().isValid() ? combo->currentData() : QVariant(combo->currentText());
        } else if (auto *pt = qobject_cast<QPlainTextEdit *>(w)) {
            valor = pt->toPlainText();
        } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
            valor = te->toPlainText();
        } else {
            continue;
        }
        m_dataset->setValue(v.field, valor);
    }
}

void TfrmNovoModelCadDetalhe::Executa(db::Query *dataset, const FormClassInfo &classe, TfrmNovoModelCadDetalhe *&ref,
                                      QPointer<TfrmNovoModelCadDetalhe> *frameRef)
{
    // Without a create function in the class description, no dialog can be made.
    if (!classe.create)
        throw EQorError(QStringLiteral("O cadastro não tem um diálogo de detalhe definido."));
    // The caller's description holds, also over an earlier one of the same
    // name: a register's dialog may carry the register's current choice (the
    // fund a new position belongs to).
    RegisterFormClass(classe);
    TFormQOR *f = ShowOrCreateForm(classe.className);
    auto *dlg = qobject_cast<TfrmNovoModelCadDetalhe *>(f);
    // A form of another class is deleted before the error, so nothing is left open.
    if (!dlg) {
        delete f;
        throw EQorError(QStringLiteral("O diálogo de detalhe do cadastro não é válido."));
    }
    // `ref` and `frameRef` point at the dialog while it is shown. Libera deletes it and nulls both
    // when Executa leaves, including on an exception.
    QPointer<TfrmNovoModelCadDetalhe> guarda(dlg);
    ref = dlg;
    if (frameRef)
        *frameRef = dlg;
    struct Libera {
        QPointer<TfrmNovoModelCadDetalhe> &g;
        TfrmNovoModelCadDetalhe *&r;
        QPointer<TfrmNovoModelCadDetalhe> *fr;
        ~Libera()
        {
            // If the dialog was destroyed while shown, the guard is null and deleting it does
            // nothing.
            delete g.data();
            r = nullptr;
            if (fr)
                *fr = nullptr;
        }
    } libera{guarda, ref, frameRef};

    dlg->setDataSource1(dataset);
    const auto s = dataset ? dataset->state() : db::DatasetState::Inactive;
    // The dialog is editable only when the caller put the dataset in insert or edit state; a
    // browsing dataset gives a read-only view.
    const bool editable = s == db::DatasetState::Insert || s == db::DatasetState::Edit;
    HabilitaEdicao(editable, dlg);
    // The navigator width is 38 pixels per button: two buttons (post, cancel) take 76 and four
    // navigation buttons take 152.
    dlg->DBNavigatorQor1->setFixedWidth(editable ? 76 : 152);
    dlg->ShowModal();
}

void TfrmNovoModelCadDetalhe::HabilitaEdicao(bool editable, TfrmNovoModelCadDetalhe *dialog)
{
    if (!dialog)
        return;
    if (editable)
        dialog->DBNavigatorQor1->setVisibleButtons({NavigateBtn::nbPost, NavigateBtn::nbCancel});
    else
        dialog->DBNavigatorQor1->setVisibleButtons(
            {NavigateBtn::nbFirst, NavigateBtn::nbPrior, NavigateBtn::nbNext, NavigateBtn::nbLast});
    // The top strip, the navigator and the close button are kept out of the walk so they work in
    // both modes.
    const QSet<QWidget *> fora{dialog->Bevel1, dialog->DBNavigatorQor1, dialog->btnSair};
    percorre(dialog, [editable](QWidget *w) { aplicaEstado(w, editable); }, fora);
}

void TfrmNovoModelCadDetalhe::ValidaControles(QWidget *control)
{
    if (!control)
        return;
    // The walk recurses over child widgets and skips separate windows. Date and CPF/CNPJ controls
    // are checked but not entered.
    for (QObject *o : control->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        // The data-aware date and CPF/CNPJ edits check what was typed again.
        if (ehControle(w, Tipo::DataDados) || ehControle(w, Tipo::CpfCnpj)) {
            controleCadastro(w)->validaAntesDeGravar();
            continue;
        }
        ValidaControles(w);
    }
}

void TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    if (button == NavigateBtn::nbCancel) {
        Close();
        return;
    }
    if (button == NavigateBtn::nbPost) {
        // Post runs in this order: recheck dates and CPF/CNPJ, move focus so the focused editor
        // commits, push data-aware text, write bound controls, then check lengths. An exception at
        // any step skips the steps after it.
        ValidaControles(this);
        // The value being typed reaches its field before the post.
        if (QWidget *foco = QApplication::focusWidget(); foco && isAncestorOf(foco))
            focusNextChild();
        for (QWidget *w : findChildren<QWidget *>())
            if (edicaoDeDados(w))
                controleCadastro(w)->gravaDigitado();
        GravaCampos();
        if (m_dataset) {
            QList<QPair<QWidget *, QString>> controles;
            for (const Vinculo &v : std::as_const(m_vinculos))
                if (v.control)
                    controles.append({v.control, v.field});
            for (QWidget *w : findChildren<QWidget *>())
                if (edicaoDeDados(w))
                    controles.append({w, w->property("DataField").toString()});
            verificaTamanhosTexto(*m_dataset, controles);
        }
    }
}

void TfrmNovoModelCadDetalhe::btnSairClick() { Close(); }

void TfrmNovoModelCadDetalhe::FormClose(CloseAction &action) { action = CloseAction::Free; }

} // namespace qor
