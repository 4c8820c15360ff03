// The numeric edit's key filter and formatting, and the date check on exit.

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qor;

namespace {

// A window with the edit under test and a plain edit to leave it for.
template <class Edit>
struct Host {
    QWidget window;
    Edit *edit;
    QLineEdit *other;
    // The widgets are children of window and go with it. The window is shown and activated so that
    // focusing other really moves focus and the edit gets its focus-out.
    Host()
    {
        auto *l = new QVBoxLayout(&window);
        edit = new Edit(&window);
        other = new QLineEdit(&window);
        l->addWidget(edit);
        l->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }
    // processEvents runs what the focus change queued, such as a check's message, before the test
    // reads results.
    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
};

// A new float edit shows zero with two decimals, right-aligned. Clearing it leaves empty text,
// which Value() reads as 0.
TEST(FloatEditTest, NewEditShowsZeroAndEmptyReadsZero)
{
    TZORPAFloatEdit e;
    EXPECT_EQ(e.text(), QStringLiteral("0,00"));
    EXPECT_EQ(e.DecimalPlaces(), 2);
    EXPECT_TRUE(e.alignment() & Qt::AlignRight);
    e.clear();
    EXPECT_EQ(e.Value(), 0.0);
}

// setText formats at once with a comma for decimals and points for thousands, rounded to the
// decimal places. So 1234,5 with 0 places shows 1.235, thousands points in the input are accepted,
// and 1E3 reads as 1000.
TEST(FloatEditTest, ProgramTextIsFormattedAtOnce)
{
    struct Case {
        QString text;
        int decimals;
        QString shown;
        double value;
    } cases[] = {
        {QStringLiteral("1234,5"), 2, QStringLiteral("1.234,50"), 1234.5},
        {QStringLiteral("1.234.567,891"), 2, QStringLiteral("1.234.567,89"), 1234567.89},
        {QStringLiteral("-0,5"), 3, QStringLiteral("-0,500"), -0.5},
        {QStringLiteral("1234,5"), 0, QStringLiteral("1.235"), 1235},
        {QStringLiteral("1E3"), 2, QStringLiteral("1.000,00"), 1000},
    };
    for (const Case &c : cases) {
        TZORPAFloatEdit e;
        e.setDecimalPlaces(c.decimals);
        e.setText(c.text);
        EXPECT_EQ(e.text(), c.shown) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(e.Value(), c.value) << c.text.toStdString();
    }
}

// Keys are typed into a starting text. A minus is taken only at position 0 or over a whole
// selection, and a second comma only when it replaces the selection. e becomes E, and other
// letters, points and blanks are dropped.
TEST(FloatEditTest, KeystrokeFilter)
{
    // start text, selection (whole text or caret position), keys, result.
    struct Case {
        const char *name;
        QString start;
        bool selectAll;
        int caret;
        QString keys;
        QString result;
    } cases[] = {
        {"digits replace the selection", QStringLiteral("0,00"), true, 0, QStringLiteral("1234,5"), QStringLiteral("1234,5")},
        {"second minus, nothing selected", QStringLiteral("-12"), false, 3, QStringLiteral("-"), QStringLiteral("-12")},
        {"minus over the whole text", QStringLiteral("-12"), true, 0, QStringLiteral("-"), QStringLiteral("-")},
        {"minus after the first digit", QStringLiteral("12"), false, 1, QStringLiteral("-"), QStringLiteral("12")},
        {"minus at the start", QStringLiteral("12"), false, 0, QStringLiteral("-"), QStringLiteral("-12")},
        {"second comma, nothing selected", QStringLiteral("1,5"), false, 3, QStringLiteral(","), QStringLiteral("1,5")},
        {"comma over the whole text", QStringLiteral("1,5"), true, 0, QStringLiteral(","), QStringLiteral(",")},
        {"e becomes E", QStringLiteral("1"), false, 1, QStringLiteral("e"), QStringLiteral("1E")},
        {"letters, points and blanks dropped", QStringLiteral("1"), false, 1, QStringLiteral("a.x /"), QStringLiteral("1")},
    };
    for (const Case &c : cases) {
        Host<TZORPAFloatEdit> h;
        h.edit->setFocus(Qt::TabFocusReason); // selects the whole text
        QTest::keyClicks(h.edit, c.start);
        // Stops the case when the start text itself was not accepted, because every later check
        // builds on it.
        ASSERT_EQ(h.edit->text(), c.start) << c.name;
        if (c.selectAll)
            h.edit->selectAll();
        else
            h.edit->setCursorPosition(c.caret);
        QTest::keyClicks(h.edit, c.keys);
        EXPECT_EQ(h.edit->text(), c.result) << c.name;
    }
}

// Typed text stays as typed until the edit is left; the exit formats it, and Value() reads the
// number.
TEST(FloatEditTest, TypingAndLeavingFormats)
{
    Host<TZORPAFloatEdit> h;
    h.edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(h.edit->selectedText(), QStringLiteral("0,00")) << "entering selects the text";
    QTest::keyClicks(h.edit, QStringLiteral("1234,5"));
    EXPECT_EQ(h.edit->text(), QStringLiteral("1234,5")) << "not reformatted while typing";
    h.leave();
    EXPECT_EQ(h.edit->text(), QStringLiteral("1.234,50"));
    EXPECT_DOUBLE_EQ(h.edit->Value(), 1234.5);
}

// By default Return moves the focus to the next widget; with setEnterAsTab(false) the focus stays.
// Neither changes the text.
TEST(FloatEditTest, EnterMovesFocusOnlyWithEnterAsTab)
{
    Host<TZORPAFloatEdit> h;
    h.edit->setFocus(Qt::TabFocusReason);
    h.edit->setCursorPosition(h.edit->text().size());
    QTest::keyClick(h.edit, Qt::Key_Return);
    EXPECT_TRUE(h.other->hasFocus());
    EXPECT_EQ(h.edit->text(), QStringLiteral("0,00"));

    h.edit->setEnterAsTab(false);
    h.edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(h.edit, Qt::Key_Return);
    EXPECT_TRUE(h.edit->hasFocus());
    EXPECT_EQ(h.edit->text(), QStringLiteral("0,00"));
}

// A lone minus passes the key filter but is no number. Leaving reports one Error message and keeps
// the text, and Value() then throws EConvertError.
TEST(FloatEditTest, TextThatIsNoNumberIsReportedAndKept)
{
    RecordingMessageService msgs;
    Host<TZORPAFloatEdit> h;
    h.edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(h.edit, QStringLiteral("-"));
    h.leave();
    EXPECT_EQ(h.edit->text(), QStringLiteral("-"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.entries().at(0).kind, MsgKind::Error);
    EXPECT_THROW(h.edit->Value(), EConvertError);
}

// Typed digits fill a dd/mm/yyyy mask. On exit, the empty mask (//) and a real date pass; an
// impossible day or an incomplete date give one Error quoting the display text, and the focus
// comes back. The message is counted before processEvents too, proving it arrives only after the
// exit.
TEST(DateEditTest, ExitCheck)
{
    struct Case {
        QString typed;
        bool ok;
        QString text;
    } cases[] = {
        {QString(), true, QStringLiteral("//")},
        {QStringLiteral("29022008"), true, QStringLiteral("29/02/2008")},
        {QStringLiteral("31022008"), false, QStringLiteral("31/02/2008")},
        {QStringLiteral("1302"), false, QStringLiteral("13/02/")},
    };
    for (const Case &c : cases) {
        RecordingMessageService msgs;
        Host<TZORPADateEdit> h;
        h.edit->setFocus(Qt::TabFocusReason);
        // The caret goes to 0 so the digits fill the mask from its first slot.
        h.edit->setCursorPosition(0);
        QTest::keyClicks(h.edit, c.typed);
        h.other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(msgs.count(), 0) << "the box comes after the exit";
        QCoreApplication::processEvents();
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(h.edit->text(), c.text);
        if (c.ok) {
            EXPECT_EQ(msgs.count(), 0);
            EXPECT_TRUE(h.other->hasFocus());
        } else {
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.entries().at(0).kind, MsgKind::Error);
            EXPECT_EQ(msgs.entries().at(0).text,
                      QStringLiteral("\"%1\" não é uma data válida").arg(h.edit->displayText()));
            EXPECT_TRUE(h.edit->hasFocus()) << "the focus returns to the date edit";
        }
    }
}

// Calls the exit check directly on text set by the program. It returns false, its message arrives
// after processEvents, and Date() stays invalid until setDate stores a date shown as dd/MM/yyyy.
TEST(DateEditTest, InvalidDateMessageQuotesTheText)
{
    RecordingMessageService msgs;
    Host<TZORPADateEdit> h;
    h.edit->setText(QStringLiteral("31/02/2008"));
    EXPECT_FALSE(ValidateDateOnExit(h.edit));
    QCoreApplication::processEvents();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("\"31/02/2008\" não é uma data válida")});
    EXPECT_FALSE(h.edit->Date().isValid());
    h.edit->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(h.edit->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(h.edit->Date(), QDate(2024, 3, 5));
}

} // namespace
