/*
 * Data-aware edit controls that show one field of a db::Query and write it back when the user
 * leaves the control. ligaDataset reloads a control from its field on every dataset notification,
 * and escreveCampo writes a value, first putting a browsing dataset into edit. The m_loading flag
 * separates reloads from writes, so a write's own field notification cannot reload the text
 * mid-write. The CPF/CNPJ edit also picks its masks from its mode and the length of the number.
 * The date edit writes only after its exit check accepts the text.
 */
#include "components/ui/ZORPADBCtrls.h"
#include "framework/Global.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/QorContext.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace qor {

namespace {

// Connects the dataset's notifications to a reload of the control.
template <class Ctrl>
void ligaDataset(Ctrl *ctrl, db::Query *q, std::function<void()> onState = {})
{
    // The control is the context object of each connection, so Qt drops them when the control is
    // destroyed.
    auto reload = [ctrl] { ctrl->loadFromField(); };
    QObject::connect(q, &db::Query::afterOpen, ctrl, reload);
    QObject::connect(q, &db::Query::afterClose, ctrl, reload);
    QObject::connect(q, &db::Query::afterScroll, ctrl, reload);
    QObject::connect(q, &db::Query::rowsReset, ctrl, reload);
    QObject::connect(q, &db::Query::afterCancel, ctrl, reload);
    QObject::connect(q, &db::Query::afterInsert, ctrl, reload);
    QObject::connect(q, &db::Query::fieldChanged, ctrl, reload);
    // A state change reloads first and then runs the optional callback, which TZORPADBEdit uses
    // for datasetStateChanged.
    QObject::connect(q, &db::Query::stateChanged, ctrl, [ctrl, onState] {
        ctrl->loadFromField();
        if (onState)
            onState();
    });
}

void escreveCampo(db::Query *q, db::Field *f, const QVariant &v)
{
    // Only Browse is switched to edit; a dataset already inserting or editing takes the value as
    // it is.
    if (q->state() == db::DatasetState::Browse)
        q->edit();
    f->setValue(v);
}

} // namespace

// ---------------------------------------------------------------------------
// TZORPADBEdit
// ---------------------------------------------------------------------------
TZORPADBEdit::TZORPADBEdit(QWidget *parent) : QLineEdit(parent)
{
    setProperty(kPropDataEdit, true);
}

void TZORPADBEdit::setDataset(db::Query *q)
{
    // Cuts every connection from the previous dataset to this control, so its notifications stop
    // reloading this one.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = q;
    if (q)
        ligaDataset(this, q, [this] { datasetStateChanged(); });
    loadFromField();
}

void TZORPADBEdit::setDataField(const QString &f)
{
    m_field = f;
    setProperty(kPropDataField, f);
    loadFromField();
}

db::Field *TZORPADBEdit::field() const
{
    // Null means nothing is bound: no dataset, an inactive one or no field name. Callers then skip
    // reading or writing.
    if (!m_dataset || !m_dataset->isActive() || m_field.isEmpty())
        return nullptr;
    return m_dataset->findField(m_field);
}

QString TZORPADBEdit::fieldText() const
{
    db::Field *f = field();
    return f ? f->asString() : QString();
}

QVariant TZORPADBEdit::textValue() const
{
    // Empty text becomes a null value, so clearing the edit stores NULL rather than an empty
    // string.
    return text().isEmpty() ? QVariant() : QVariant(text());
}

void TZORPADBEdit::loadFromField()
{
    if (m_loading)
        return;
    m_loading = true;
    setText(fieldText());
    m_loading = false;
}

void TZORPADBEdit::updateRecord()
{
    db::Field *f = field();
    if (!f || isReadOnly())
        return;
    const QVariant v = textValue();
    // Nothing is written when both text and nullness match, so leaving an untouched edit does not
    // start an edit. Example: an empty edit over a NULL field gives "" == "" and both null, so it
    // returns.
    if (v.toString() == f->value().toString() && v.isNull() == f->isNull())
        return;
    m_loading = true;
    try {
        escreveCampo(m_dataset, f, v);
    } catch (...) {
        // The flag is cleared before rethrowing so that a failed write does not block later
        // reloads.
        m_loading = false;
        throw;
    }
    m_loading = false;
}

void TZORPADBEdit::keyPressEvent(QKeyEvent *e)
{
    // Only keys that produce text mark the value as typed; arrows and other navigation keys leave
    // the flag unchanged.
    if (!e->text().isEmpty())
        m_typed = true;
    QLineEdit::keyPressEvent(e);
}

void TZORPADBEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // The value is written only when saidaDoUsuario accepts this focus-out.
    if (!saidaDoUsuario(e))
        return;
    try {
        updateRecord();
    } catch (const std::exception &ex) {
        // On a failed write the text is selected and focus is taken back, so the user can correct
        // it.
        selectAll();
        setFocus();
        showError(qor::TextoErro(ex));
    }
}

// ---------------------------------------------------------------------------
// TZORPADBCPFCNPJ
// ---------------------------------------------------------------------------
namespace {
const QString kMascaraCPF = QStringLiteral("###.###.###-##;0;_");
const QString kMascaraCNPJ = QStringLiteral("AA.AAA.AAA/AAAA-AA;0;_");
// The same masks in the edit's notation.
const QString kEditCPF = QStringLiteral("999.999.999-99;_");
const QString kEditCNPJ = QStringLiteral(">NN.NNN.NNN/NNNN-NN;_");
} // namespace

// Keeps letters and digits only, e.g. "123.456.789-09" gives "12345678909".
QString SemLiterais(const QString &s)
{
    QString out;
    for (QChar c : s)
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

TZORPADBCPFCNPJ::TZORPADBCPFCNPJ(QWidget *parent) : TZORPADBEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Typing keeps the current mask; only text set while m_typed is false re-derives it.
        if (!m_typed)
            AplicaMascara();
    });
}

void TZORPADBCPFCNPJ::SetMode(TPFPJMode m)
{
    m_mode = m;
    AplicaMascara();
}

QString TZORPADBCPFCNPJ::numero() const { return SemLiterais(text()); }

QString TZORPADBCPFCNPJ::fieldText() const
{
    return TZORPADBEdit::fieldText().trimmed();
}

QVariant TZORPADBCPFCNPJ::textValue() const
{
    const QString n = numero();
    return n.isEmpty() ? QVariant() : QVariant(n);
}

void TZORPADBCPFCNPJ::loadFromField()
{
    // Marked as typed during the load so that setText's textChanged does not call AplicaMascara
    // again.
    m_typed = true; // no re-entry through textChanged
    aplicaMascaraPara(SemLiterais(fieldText()));
    TZORPADBEdit::loadFromField();
    // A value read from the dataset is not typed.
    m_typed = false;
}

void TZORPADBCPFCNPJ::AplicaMascara()
{
    // Not typed: the stored number decides (the text may have been cut by the
    // previous mask).
    if (!m_typed && field())
        aplicaMascaraPara(SemLiterais(fieldText()));
    else
        aplicaMascaraPara(numero());
}

void TZORPADBCPFCNPJ::aplicaMascaraPara(const QString &n)
{
    db::Field *f = field();
    if (!f)
        return;
    const int len = int(n.size());
    QString fieldMask;
    QString editMask;
    // mBoth chooses by length: 11 characters take the CPF masks and 14 the CNPJ masks. Any other
    // length leaves both masks empty and m_kind "CPF/CNPJ".
    if (m_mode == TPFPJMode::mCPF || (m_mode == TPFPJMode::mBoth && len == 11)) {
        m_kind = QStringLiteral("CPF");
        fieldMask = kMascaraCPF;
        editMask = kEditCPF;
    } else if (m_mode == TPFPJMode::mCNPJ || (m_mode == TPFPJMode::mBoth && len == 14)) {
        m_kind = QStringLiteral("CNPJ");
        fieldMask = kMascaraCNPJ;
        editMask = kEditCNPJ;
    } else {
        m_kind = QStringLiteral("CPF/CNPJ");
    }
    f->setEditMask(fieldMask);
    // Mask and text are rewritten only when the mask or the digits differ. Otherwise each
    // textChanged would set the text again.
    if (inputMask() != editMask || numero() != n) {
        const bool typed = m_typed;
        m_typed = true; // no re-entry through textChanged
        setInputMask(editMask);
        // The literals given, so that letters of a CNPJ find their places.
        setText(editMask.isEmpty() ? n : FormataCPFCNPJ(n));
        // The caller's m_typed is restored, since this method runs both from loads and from
        // typing.
        m_typed = typed;
    }
}

bool TZORPADBCPFCNPJ::ValidaCPF(const QString &text)
{
    return text.trimmed().size() == 11 && qor::ValidaCPF(text.trimmed());
}

bool TZORPADBCPFCNPJ::ValidaCNPJ(const QString &text)
{
    return text.trimmed().size() == 14 && TCNPJ::IsValidCnpj(text.trimmed());
}

bool TZORPADBCPFCNPJ::ValidaNumero()
{
    // Clearing the flag makes the AplicaMascara that follows a focus-out use the stored number.
    m_typed = false;
    const QString n = numero().trimmed();
    if (n.isEmpty())
        return false;
    bool ok = false;
    // A length the mode does not allow leaves ok false and throws, naming m_kind. Empty text
    // returns false without throwing.
    if ((m_mode == TPFPJMode::mCPF || m_mode == TPFPJMode::mBoth) && n.size() == 11)
        ok = ValidaCPF(n);
    else if ((m_mode == TPFPJMode::mCNPJ || m_mode == TPFPJMode::mBoth) && n.size() == 14)
        ok = ValidaCNPJ(n);
    if (!ok)
        throw Exception(m_kind + QStringLiteral(" inválido."));
    return true;
}

void TZORPADBCPFCNPJ::focusOutEvent(QFocusEvent *e)
{
    // The base handler writes the text first, so the validation and AplicaMascara below already
    // see the stored number.
    TZORPADBEdit::focusOutEvent(e);
    if (!saidaDoUsuario(e))
        return;
    try {
        ValidaNumero();
        AplicaMascara();
    } catch (const std::exception &ex) {
        selectAll();
        setFocus();
        showError(qor::TextoErro(ex));
    }
}

// ---------------------------------------------------------------------------
// TZORPADBDateEdit
// ---------------------------------------------------------------------------
void TZORPADBDateEdit::validaAntesDeGravar()
{
    // EAbortNavegacao stops the save when the exit check is on and refuses the date.
    if (CheckOnExit() && !ValidateDateOnExit(this))
        throw EAbortNavegacao();
}

TZORPADBDateEdit::TZORPADBDateEdit(QWidget *parent) : TZORPADateEditBase(parent)
{
    setCheckOnExit(true);
    connect(this, &TZORPADateEditBase::dateTextChanged, this, [this] {
        // Only user edits mark a pending change; dates set by loadFromField do not.
        if (!m_loading)
            m_pending = true;
    });
}

void TZORPADBDateEdit::setDataset(db::Query *q)
{
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = q;
    if (q)
        ligaDataset(this, q);
    loadFromField();
}

void TZORPADBDateEdit::setDataField(const QString &f)
{
    m_field = f;
    setProperty(kPropDataField, f);
    loadFromField();
}

db::Field *TZORPADBDateEdit::field() const
{
    if (!m_dataset || !m_dataset->isActive() || m_field.isEmpty())
        return nullptr;
    return m_dataset->findField(m_field);
}

void TZORPADBDateEdit::loadFromField()
{
    if (m_loading)
        return;
    m_loading = true;
    db::Field *f = field();
    // A missing or NULL field shows an empty date.
    setDate(f && !f->isNull() ? f->asDate() : QDate());
    m_pending = false;
    m_loading = false;
}

void TZORPADBDateEdit::afterExitCheck(bool ok)
{
    db::Field *f = field();
    // A text that is no date keeps the stored value; the box follows and the
    // user corrects the text.
    if (!ok || !f)
        return;
    QVariant v;
    const QDate d = Date();
    if (d.isValid()) {
        // A DateTime field keeps its stored time of day, e.g. 10:30 on day 1 with day 5 typed
        // becomes 10:30 on day 5. A NULL field gets midnight.
        if (f->type() == db::FieldType::DateTime && !f->isNull())
            v = QDateTime(d, f->asDateTime().time());
        else if (f->type() == db::FieldType::DateTime)
            v = QDateTime(d, QTime(0, 0));
        else
            v = d;
    }
    // An invalid date compares equal only to NULL. Otherwise the day must match and, for DateTime,
    // the whole timestamp.
    const bool same = v.isNull() ? f->isNull()
                                 : (!f->isNull() && f->asDate() == d
                                    && (f->type() != db::FieldType::DateTime
                                        || f->asDateTime() == v.toDateTime()));
    // The pending mark is cleared even when nothing is written, since the text now agrees with the
    // field.
    m_pending = false;
    if (same)
        return;
    m_loading = true;
    try {
        escreveCampo(m_dataset, f, v);
    } catch (const std::exception &ex) {
        m_loading = false;
        selectAll();
        setFocus();
        showError(qor::TextoErro(ex));
        return;
    }
    m_loading = false;
}

} // namespace qor
