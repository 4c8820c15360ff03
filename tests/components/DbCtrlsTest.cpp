// Data-aware edits over an in-memory dataset: the CPF/CNPJ edit's masks and
// checks, and the date edit that must not lose the stored date.

#include "components/ui/ZORPADBCtrls.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qor;

namespace {

// Holds a one-row in-memory dataset with a string document field and a date field, bound to a
// CPF/CNPJ edit and a date edit in a shown window. A plain line edit takes the focus so the bound
// edits run their exit checks; msgs collects the message texts the tests compare.
class DbCtrlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::ColumnInfo doc;
        doc.name = QStringLiteral("pesCPFCNPJ");
        doc.type = db::FieldType::String;
        db::ColumnInfo dt;
        dt.name = QStringLiteral("pesNascimento");
        dt.type = db::FieldType::Date;
        q.setFieldDefs({doc, dt});
        q.createDataSet();
        // The row is posted, so each test starts in browse mode with 52998224725 and 1980-05-17
        // stored.
        q.append();
        q.setValue(QStringLiteral("pesCPFCNPJ"), QStringLiteral("52998224725"));
        q.setValue(QStringLiteral("pesNascimento"), QDate(1980, 5, 17));
        q.post();

        auto *l = new QVBoxLayout(&window);
        cpf = new TZORPADBCPFCNPJ(&window);
        date = new TZORPADBDateEdit(&window);
        other = new QLineEdit(&window);
        l->addWidget(cpf);
        l->addWidget(date);
        l->addWidget(other);
        cpf->setDataset(&q);
        cpf->setDataField(QStringLiteral("pesCPFCNPJ"));
        date->setDataset(&q);
        date->setDataField(QStringLiteral("pesNascimento"));
        window.show();
        // Focus-out events reach the edits only in the active window, so the window is activated
        // and awaited before any test moves focus.
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }
    db::Query q;
    QWidget window;
    TZORPADBCPFCNPJ *cpf = nullptr;
    TZORPADBDateEdit *date = nullptr;
    QLineEdit *other = nullptr;
    RecordingMessageService msgs;
};

// Each case stores a value, sets the mode, and then checks the kind label, the field's edit mask,
// the shown text and numero(). In mBoth the length decides: 11 characters take the CPF mask, 14
// the CNPJ mask, and a 12-character value gets no mask and the label CPF/CNPJ.
TEST_F(DbCtrlsTest, MaskFollowsModeAndLength)
{
    struct Case {
        TPFPJMode mode;
        QString value;
        QString kind;
        QString fieldMask;
        QString shown;
    } cases[] = {
        {TPFPJMode::mCPF, QStringLiteral("52998224725"), QStringLiteral("CPF"),
         QStringLiteral("###.###.###-##;0;_"), QStringLiteral("529.982.247-25")},
        {TPFPJMode::mCNPJ, QStringLiteral("12ABC34501DE35"), QStringLiteral("CNPJ"),
         QStringLiteral("AA.AAA.AAA/AAAA-AA;0;_"), QStringLiteral("12.ABC.345/01DE-35")},
        {TPFPJMode::mBoth, QStringLiteral("52998224725"), QStringLiteral("CPF"),
         QStringLiteral("###.###.###-##;0;_"), QStringLiteral("529.982.247-25")},
        {TPFPJMode::mBoth, QStringLiteral("11222333000181"), QStringLiteral("CNPJ"),
         QStringLiteral("AA.AAA.AAA/AAAA-AA;0;_"), QStringLiteral("11.222.333/0001-81")},
        {TPFPJMode::mBoth, QStringLiteral("123456789012"), QStringLiteral("CPF/CNPJ"), QString(),
         QStringLiteral("123456789012")},
    };
    for (const Case &c : cases) {
        q.edit();
        q.setValue(QStringLiteral("pesCPFCNPJ"), c.value);
        q.post();
        // The mode is set after the value is posted, so each case checks the mask applied to a
        // value already in the field.
        cpf->SetMode(c.mode);
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(cpf->kindLabel(), c.kind);
        EXPECT_EQ(q.field(QStringLiteral("pesCPFCNPJ")).editMask(), c.fieldMask);
        EXPECT_EQ(cpf->text(), c.shown);
        EXPECT_EQ(cpf->numero(), c.value) << "the value is kept without literals";
    }
}

// ValidaNumero returns true for a passing number and throws an Exception with the shown message
// for a failing one. The mode picks the check, so a 14-character value in mCPF still fails as a
// CPF. An empty field returns false without a check.
TEST_F(DbCtrlsTest, NumberCheck)
{
    struct Case {
        TPFPJMode mode;
        QString value;
        bool raises;
        QString message;
    } cases[] = {
        {TPFPJMode::mBoth, QStringLiteral("52998224725"), false, {}},
        {TPFPJMode::mBoth, QStringLiteral("12ABC34501DE35"), false, {}},
        {TPFPJMode::mBoth, QStringLiteral("52998224726"), true, QStringLiteral("CPF inválido.")},
        {TPFPJMode::mBoth, QStringLiteral("123456789012"), true, QStringLiteral("CPF/CNPJ inválido.")},
        {TPFPJMode::mCPF, QStringLiteral("12ABC34501DE35"), true, QStringLiteral("CPF inválido.")},
        {TPFPJMode::mCNPJ, QStringLiteral("12ABC34501DE36"), true, QStringLiteral("CNPJ inválido.")},
    };
    for (const Case &c : cases) {
        q.edit();
        q.setValue(QStringLiteral("pesCPFCNPJ"), c.value);
        q.post();
        cpf->SetMode(c.mode);
        SCOPED_TRACE(c.value.toStdString());
        if (c.raises) {
            try {
                cpf->ValidaNumero();
                ADD_FAILURE() << "expected the check to fail";
            } catch (const Exception &e) {
                EXPECT_EQ(e.message(), c.message);
            }
        } else {
            EXPECT_TRUE(cpf->ValidaNumero());
        }
    }
    q.edit();
    q.setValue(QStringLiteral("pesCPFCNPJ"), QVariant());
    q.post();
    EXPECT_FALSE(cpf->ValidaNumero()) << "an empty edit passes without a check";
}

// A failing number is typed and the focus moved away. processEvents runs what the focus change
// queued: one recorded error, and the focus back on the edit.
TEST_F(DbCtrlsTest, LeavingWithAnInvalidNumberShowsTheErrorAndKeepsFocus)
{
    cpf->SetMode(TPFPJMode::mCPF);
    cpf->setFocus(Qt::TabFocusReason);
    cpf->selectAll();
    QTest::keyClicks(cpf, QStringLiteral("11111111112"));
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("CPF inválido.")});
    EXPECT_TRUE(cpf->hasFocus());
}

// Only a date that parses reaches the field. An impossible day leaves the stored date, the focus
// and the typed text in place; a leap-day date is written; clearing the edit stores Null.
TEST_F(DbCtrlsTest, DateEditWritesValidDatesAndKeepsTheStoredOneOtherwise)
{
    EXPECT_EQ(date->text(), QStringLiteral("17/05/1980"));

    // An invalid date: the box, and the stored date is still there.
    date->setFocus(Qt::TabFocusReason);
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("31022008"));
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("\"31/02/2008\" não é uma data válida")});
    EXPECT_EQ(q.field(QStringLiteral("pesNascimento")).asDate(), QDate(1980, 5, 17));
    EXPECT_TRUE(date->hasFocus());
    EXPECT_TRUE(date->hasPendingText());

    // A valid one reaches the field.
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("29022008"));
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(q.field(QStringLiteral("pesNascimento")).asDate(), QDate(2008, 2, 29));
    // Still only the message from the impossible day, because the valid date reported nothing.
    EXPECT_EQ(msgs.count(), 1);
    // Posts the written date before the clearing step.
    q.post();

    // Emptied: Null.
    date->setFocus(Qt::TabFocusReason);
    date->clear();
    other->setFocus(Qt::TabFocusReason);
    // No processEvents here: the field is already Null right after the focus change.
    EXPECT_TRUE(q.field(QStringLiteral("pesNascimento")).isNull());
}

} // namespace
