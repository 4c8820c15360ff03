#pragma once
// The program's own edits: the numeric edit (digit grouping, fixed decimals,
// key filter), a plain edit and a date edit that turn grey while not editable,
// and the date check run when the user leaves a date edit.

#include "framework/ui/ControleCadastro.h"

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFocusEvent;

namespace qor {

// Focus changes that are the user leaving the control, not a box or a popup
// opening or the window losing activation.
bool saidaDoUsuario(const QFocusEvent *e);

// Single-line numeric edit showing its value as ",#0.00" (Brazilian
// separators) with DecimalPlaces decimals.
class TZORPAFloatEdit : public QLineEdit, public IControleCadastro {
    Q_OBJECT
    Q_INTERFACES(qor::IControleCadastro)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignmentProp)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(double Value READ Value)
    Q_PROPERTY(bool EnterAsTab READ EnterAsTab WRITE setEnterAsTab)

public:
    explicit TZORPAFloatEdit(QWidget *parent = nullptr);
    Tipo tipoControle() const override { return Tipo::Numero; }

    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignmentProp(Qt::Alignment a) { setAlignment(a | Qt::AlignVCenter); }
    int DecimalPlaces() const { return m_decimalPlaces; }
    void setDecimalPlaces(int n);
    bool EnterAsTab() const { return m_enterAsTab; }
    void setEnterAsTab(bool v) { m_enterAsTab = v; }

    // The number in the text: 0 for empty text; raises EConvertError for a
    // text that is not a number ("-" or "E" alone).
    double Value() const;
    // Writes the value formatted.
    void setValue(double v);

    // Formats the text as ",#0." + DecimalPlaces zeros; empty text stays
    // empty. Raises EConvertError (text kept) when it is not a number.
    void FormataTexto();

    // The text read as a number ("1.234,5" -> 1234.5); EConvertError when not.
    static double TextoParaNumero(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void onTextChanged();
    int m_decimalPlaces = 2;
    bool m_enterAsTab = true;
    bool m_typing = false;
    bool m_formatting = false;
};

// Plain edit painted in the button-face colour while disabled or read-only.
class TZORPAEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TZORPAEdit(QWidget *parent = nullptr);
protected:
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;
};

// Date edit: masked "__/__/____" text with a drop-down calendar. Typed text is
// checked when the user leaves the edit (CheckOnExit); an invalid date gives
// the error box afterwards and the focus back, the text staying as typed.
class TZORPADateEditBase : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QDate Date READ Date WRITE setDate)
    Q_PROPERTY(bool CheckOnExit READ CheckOnExit WRITE setCheckOnExit)
    Q_PROPERTY(QString DialogTitle READ DialogTitle WRITE setDialogTitle)

public:
    explicit TZORPADateEditBase(QWidget *parent = nullptr);

    // The date in the text; an invalid QDate when empty or not a date.
    QDate Date() const;
    // Writes the date (dd/mm/yyyy); an invalid date empties the edit.
    void setDate(const QDate &d);
    bool CheckOnExit() const { return m_checkOnExit; }
    void setCheckOnExit(bool v) { m_checkOnExit = v; }
    QString DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString &t) { m_dialogTitle = t; }

    // Nothing but blanks and separators.
    bool isBlank() const;
    bool reformatting() const { return m_reformatting; }

    // Shows "\"<text>\" não é uma data válida" and gives the focus back.
    void ShowInvalidDateMessage();

    // Opens the calendar under the edit.
    void showCalendar();

signals:
    // The text changed, except while the check rewrites it.
    void dateTextChanged();

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;
    // After a check on exit: true when the date was accepted.
    virtual void afterExitCheck(bool ok) { Q_UNUSED(ok); }

private:
    friend bool ValidateDateOnExit(TZORPADateEditBase *edit);
    bool m_checkOnExit = true;
    bool m_reformatting = false;
    QString m_dialogTitle;
};

class TZORPADateEdit : public TZORPADateEditBase, public IControleCadastro {
    Q_OBJECT
    Q_INTERFACES(qor::IControleCadastro)
public:
    explicit TZORPADateEdit(QWidget *parent = nullptr) : TZORPADateEditBase(parent) {}
    Tipo tipoControle() const override { return Tipo::Data; }
};

// The date check of the date edits: true for a blank edit or a valid date
// (rewritten in the edit's format); false for anything else, with the error
// box posted to the edit (shown after the current event). Never raises.
bool ValidateDateOnExit(TZORPADateEditBase *edit);

} // namespace qor
