/*
 * Implements the numeric, plain and date edits. The numeric edit filters keys, reads numbers
 * written with Brazilian separators and reformats its text after program writes and when the user
 * leaves. The date edits carry a digit mask and a calendar popup, and they run ValidateDateOnExit
 * when the user leaves. All three set their background colour on each paint through
 * aplicaCorEstado and repaint when enabled state changes. Errors found on exit are posted to the
 * event queue, so the message opens after the focus change has finished.
 */
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/QorContext.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>
#include <QStyle>

namespace qor {

namespace {

// Button face while disabled or read-only, white otherwise, on every paint.
void aplicaCorEstado(QLineEdit *e)
{
    // The wanted colour is compared with the current one first, so the palette is rewritten only
    // when the state has changed and not on every paint.
    const QColor wanted = (!e->isEnabled() || e->isReadOnly())
                              ? QApplication::palette().color(QPalette::Button)
                              : QColor(Qt::white);
    if (e->palette().color(QPalette::Base) != wanted) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, wanted);
        e->setPalette(p);
    }
}

} // namespace

bool saidaDoUsuario(const QFocusEvent *e)
{
    // Window activation and popups (the calendar, a message box) return focus to the edit
    // afterwards. Counting them as leaving would run the exit checks at the wrong moment.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

// ---------------------------------------------------------------------------
// TZORPAFloatEdit
// ---------------------------------------------------------------------------
TZORPAFloatEdit::TZORPAFloatEdit(QWidget *parent) : QLineEdit(parent)
{
    // Enter is handled here (EnterAsTab), not by the window.
    setProperty(kPropOwnEnter, true);
    // The connection is made before setText("0"), so that first text already goes through
    // onTextChanged and gets the decimal places.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, &TZORPAFloatEdit::onTextChanged);
    setText(QStringLiteral("0"));
}

void TZORPAFloatEdit::setDecimalPlaces(int n)
{
    // Keeps the count in the range 0 to 255; for example, -1 becomes 0. This means
    // QString(m_decimalPlaces, '0') never receives a negative size.
    m_decimalPlaces = qBound(0, n, 255);
}

double TZORPAFloatEdit::TextoParaNumero(const QString &text)
{
    // Accepts digits with an optional decimal comma, or a comma followed by digits, then an
    // optional exponent. Dots are removed first as thousands separators. "1.234,5" becomes
    // "1234,5", which matches, then "1234.5", which gives 1234.5. A lone "-" or "1,2,3" fails the
    // pattern.
    static const QRegularExpression re(
        QStringLiteral("^\\s*[-+]?(\\d+(,\\d*)?|,\\d+)([eE][-+]?\\d+)?\\s*$"));
    QString t = text;
    t.remove(QLatin1Char('.'));
    if (!re.match(t).hasMatch())
        throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido.").arg(text));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    // The pattern admits exponents too large for a double, such as "1E999"; isfinite turns those
    // into the same EConvertError.
    if (!ok || !std::isfinite(v))
        throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido.").arg(text));
    return v;
}

double TZORPAFloatEdit::Value() const
{
    // An empty text reads as 0 and raises nothing.
    if (text().isEmpty())
        return 0.0;
    return TextoParaNumero(text());
}

void TZORPAFloatEdit::setValue(double v)
{
    // Clearing m_typing lets the textChanged caused by setText go through onTextChanged like any
    // other program write.
    m_typing = false;
    setText(FormataValor(v, QStringLiteral(",#0.") + QString(m_decimalPlaces, QLatin1Char('0'))));
}

void TZORPAFloatEdit::FormataTexto()
{
    if (text().isEmpty())
        return;
    const double v = TextoParaNumero(text());
    QString mask = QStringLiteral(",#0");
    if (m_decimalPlaces > 0)
        mask += QLatin1Char('.') + QString(m_decimalPlaces, QLatin1Char('0'));
    const QString formatted = FormataValor(v, mask);
    // The text is rewritten only when the formatting changes it. m_formatting makes the
    // textChanged from this setText return at once instead of formatting again.
    if (formatted != text()) {
        m_formatting = true;
        setText(formatted);
        m_formatting = false;
    }
}

void TZORPAFloatEdit::onTextChanged()
{
    // While the user is typing, partial text such as "1," is left as typed. Only program writes
    // are reformatted here; the user's text is reformatted on exit.
    if (m_typing || m_formatting)
        return;
    try {
        FormataTexto();
    } catch (const EConvertError &) {
        // A text the program put that is no number stays as it is; reading
        // Value reports it.
    }
}

void TZORPAFloatEdit::keyPressEvent(QKeyEvent *e)
{
    // Enter is accepted whether or not EnterAsTab is on, so the window never acts on it. It also
    // marks the text as the user's.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        m_typing = true;
        if (m_enterAsTab)
            focusNextChild();
        e->accept();
        return;
    }
    // Keys that type nothing (arrows, Home, End, Delete) and Backspace keep
    // their editing meaning.
    if (e->text().isEmpty() || e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) {
        // Backspace and Delete change the text, so they count as typing. Arrows and Home change
        // nothing.
        if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
            m_typing = true;
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->modifiers() & Qt::ControlModifier) {
        // Copy and select all only: pasted text would pass the filter.
        if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll))
            QLineEdit::keyPressEvent(e);
        else
            e->accept();
        return;
    }

    // Upper-casing lets a typed 'e' be accepted and inserted as 'E'.
    const QChar ch = e->text().at(0).toUpper();
    m_typing = true;
    auto drop = [e] { e->accept(); };

    // A minus sign goes only at the start or over a selection. If the text already has one, a
    // selection is needed, and the whole text is cleared first. For example, "12" with the cursor
    // at 2 drops the '-', while the cursor at 0 gives "-12".
    if (ch == QLatin1Char('-')) {
        if (text().contains(QLatin1Char('-'))) {
            if (!hasSelectedText())
                return drop();
            clear();
        }
        if (!hasSelectedText() && cursorPosition() != 0)
            return drop();
    }
    // A second comma is accepted only over a selection, and like the minus it clears the whole
    // text before it is inserted.
    if (ch == QLatin1Char(',')) {
        if (text().contains(QLatin1Char(','))) {
            if (!hasSelectedText())
                return drop();
            clear();
        }
    }
    const bool allowed = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('-')
                         || ch == QLatin1Char('E') || ch == QLatin1Char(',');
    if (!allowed)
        return drop();

    // The key is passed on as a copy carrying the upper-cased character, so the base edit inserts
    // 'E' rather than 'e'.
    QKeyEvent filtered(e->type(), e->key(), e->modifiers(), QString(ch), e->isAutoRepeat(),
                       ushort(e->count()));
    QLineEdit::keyPressEvent(&filtered);
    e->setAccepted(filtered.isAccepted());
}

void TZORPAFloatEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Selecting everything on entry lets the first key typed replace the shown value.
    selectAll();
}

void TZORPAFloatEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Only a user exit resets m_typing and reformats; focus lost to a popup or to another window
    // leaves the text as typed.
    if (!saidaDoUsuario(e))
        return;
    m_typing = false;
    try {
        FormataTexto();
    } catch (const EConvertError &ex) {
        const QString msg = ex.message();
        // The message is captured by value and shown from the queue, after focusOutEvent has
        // returned.
        QMetaObject::invokeMethod(this, [msg] { showError(msg); }, Qt::QueuedConnection);
    }
}

void TZORPAFloatEdit::paintEvent(QPaintEvent *e)
{
    aplicaCorEstado(this);
    QLineEdit::paintEvent(e);
}

void TZORPAFloatEdit::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    // Enabling or disabling sends no paint by itself, so update() makes aplicaCorEstado apply the
    // matching colour.
    if (e->type() == QEvent::EnabledChange)
        update();
}

// ---------------------------------------------------------------------------
// TZORPAEdit
// ---------------------------------------------------------------------------
TZORPAEdit::TZORPAEdit(QWidget *parent) : QLineEdit(parent) {}

void TZORPAEdit::paintEvent(QPaintEvent *e)
{
    aplicaCorEstado(this);
    QLineEdit::paintEvent(e);
}

void TZORPAEdit::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        update();
}

// ---------------------------------------------------------------------------
// Date edits
// ---------------------------------------------------------------------------
TZORPADateEditBase::TZORPADateEditBase(QWidget *parent) : QLineEdit(parent)
{
    // The mask uses '_' for empty positions, and isBlank treats '_' as blank.
    setInputMask(QStringLiteral("99/99/9999;_"));
    QAction *cal = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    cal->setToolTip(QStringLiteral("Calendário"));
    connect(cal, &QAction::triggered, this, &TZORPADateEditBase::showCalendar);
    // Text rewritten by ValidateDateOnExit sets m_reformatting, so that rewrite does not emit
    // dateTextChanged.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_reformatting)
            emit dateTextChanged();
    });
}

bool TZORPADateEditBase::isBlank() const
{
    // The displayed text includes the mask's '_' blanks and '/' separators, so an untouched edit
    // showing "__/__/____" counts as blank.
    for (QChar c : displayText())
        if (c != QLatin1Char('_') && c != QLatin1Char(' ') && c != QLatin1Char('/'))
            return false;
    return true;
}

QDate TZORPADateEditBase::Date() const
{
    if (isBlank())
        return {};
    try {
        // Spaces are removed before parsing. A conversion error becomes an invalid QDate, so Date
        // never raises.
        return TextoParaData(text().remove(QLatin1Char(' ')));
    } catch (const Exception &) {
        return {};
    }
}

void TZORPADateEditBase::setDate(const QDate &d)
{
    if (d.isValid())
        setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    else
        clear();
}

void TZORPADateEditBase::ShowInvalidDateMessage()
{
    messages().show(MsgKind::Error,
                    QStringLiteral("\"%1\" não é uma data válida").arg(displayText()));
    if (isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
}

void TZORPADateEditBase::showCalendar()
{
    // The calendar is a top-level popup that deletes itself on close. Opening it takes focus with
    // PopupFocusReason, which saidaDoUsuario does not treat as leaving, so no date check runs
    // while it is open.
    auto *cal = new QCalendarWidget;
    cal->setAttribute(Qt::WA_DeleteOnClose);
    cal->setWindowFlags(Qt::Popup);
    cal->setWindowTitle(m_dialogTitle);
    cal->setGridVisible(true);
    const QDate d = Date();
    // An empty or unreadable date opens the calendar on today.
    cal->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    connect(cal, &QCalendarWidget::clicked, this, [this, cal](const QDate &chosen) {
        setDate(chosen);
        cal->close();
        // PopupFocusReason marks the return from the calendar, so the date written by the click is
        // not treated as a fresh exit.
        setFocus(Qt::PopupFocusReason);
    });
    cal->move(mapToGlobal(QPoint(0, height())));
    cal->show();
}

void TZORPADateEditBase::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Exits that are not the user's, CheckOnExit off and read-only edits all skip the check.
    // Otherwise the result goes to afterExitCheck for subclasses.
    if (!saidaDoUsuario(e) || !m_checkOnExit || isReadOnly())
        return;
    afterExitCheck(ValidateDateOnExit(this));
}

void TZORPADateEditBase::paintEvent(QPaintEvent *e)
{
    aplicaCorEstado(this);
    QLineEdit::paintEvent(e);
}

void TZORPADateEditBase::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        update();
}

bool ValidateDateOnExit(TZORPADateEditBase *edit)
{
    if (!edit)
        return false;
    // A blank edit passes without any message.
    if (edit->isBlank())
        return true;
    bool ok = false;
    // m_reformatting is set around the rewrite so that dateTextChanged stays silent. It is cleared
    // after the try block, so a thrown parse error cannot leave it set.
    edit->m_reformatting = true;
    try {
        const QDate d = TextoParaData(edit->text().remove(QLatin1Char(' ')));
        if (d.isValid()) {
            edit->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
            ok = true;
        }
    } catch (...) {
        ok = false;
    }
    edit->m_reformatting = false;
    // A rejected text stays as typed. The QPointer makes the queued call do nothing if the edit is
    // destroyed before the queue runs.
    if (!ok) {
        QPointer<TZORPADateEditBase> guard(edit);
        QMetaObject::invokeMethod(
            edit, [guard] { if (guard) guard->ShowInvalidDateMessage(); }, Qt::QueuedConnection);
    }
    return ok;
}

} // namespace qor
