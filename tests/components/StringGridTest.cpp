// The column-collection string grid: addressing, comma text, sorting, check
// cells, cell validation, and the copy/workbook/HTML exports.

#include "common/TestUtil.h"
#include "framework/ui/GridExport.h"
#include "components/ui/StringGridColunas.h"
#include "framework/ui/QorContext.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qor;

namespace {

// Tests the string grid built on a column collection, together with the kstr text helpers and the
// gridexport routines the grid's copy and export menu uses. Grids are driven through
// GetCell/SetCell, SetRowCount and the column list, and their results are read back the same way.
// The plain tests cover addressing, column naming, comma text, wrapping and header-click sorting.
// CheckGridTest puts a TZorpaStringGridEx beside a line edit in a shown, active window, so clicks,
// keys and focus changes arrive as real events. The export tests write into a scratch directory
// and read back the clipboard text, the HTML page or members of the xlsx archive.
QString cell(TKStringGrid &g, int c, int r) { return g.GetCell(c, r); }

// A grid with the given columns and rows (cells by row).
void fill(TKStringGrid &g, const QStringList &captions, const QList<QStringList> &rows)
{
    // Columns are added before SetRowCount so each row gets one cell per caption; a row list
    // shorter than the captions leaves its trailing cells at the empty default.
    for (const QString &c : captions)
        g.Columns().Add()->setCaption(c);
    g.SetRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            g.SetCell(c, r, rows.at(r).at(c));
}

TEST(StringGridTest, AddressingAndErrors)
{
    TKStringGrid g;
    // A fresh grid has no columns or rows, and -1 for the current row and column means there is no
    // current cell.
    EXPECT_EQ(g.ColCount(), 0);
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.GetRow(), -1);
    EXPECT_EQ(g.GetCol(), -1);

    g.Columns().Add();
    g.Columns().Add();
    // Three rows over two columns make the valid indexes columns 0..1 and rows 0..2; once rows
    // exist the current row becomes 0.
    g.SetRowCount(3);
    EXPECT_EQ(g.GetCell(1, 2), QString());
    EXPECT_EQ(g.GetRow(), 0);
    // An index one past the last column or row throws EKGridError, with a message naming which
    // index was wrong.
    try {
        g.GetCell(2, 0);
        FAIL() << "column error expected";
    } catch (const EKGridError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Wrong column index"));
    }
    try {
        g.GetCell(0, 3);
        FAIL() << "row error expected";
    } catch (const EKGridError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Wrong row index"));
    }
    EXPECT_THROW(g.SetCell(5, 5, QStringLiteral("x")), EKGridError);

    g.SetCell(0, 1, QStringLiteral("x"));
    // Inserting at 0 shifts the row holding x from 1 to 2, and deleting row 0 brings it back to 1,
    // so cells travel with their rows.
    g.InsertRow(0);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(cell(g, 0, 2), QStringLiteral("x"));
    g.DeleteRow(0);
    EXPECT_EQ(cell(g, 0, 1), QStringLiteral("x"));

    // Dropping to zero rows resets the current row to -1, and the flags of a cell that does not
    // exist read as 0 instead of throwing.
    g.SetRowCount(0);
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.GetRow(), -1);
    EXPECT_EQ(g.GetCellFlags(0, 0), 0) << "no flags while empty";

    // A column added later has a cell for every row.
    g.SetRowCount(2);
    g.Columns().Add();
    EXPECT_EQ(g.GetCell(2, 1), QString());
}

TEST(StringGridTest, ColumnNamesAreUnique)
{
    TKStringGrid g;
    g.Columns().Add()->setName(QStringLiteral("Valor"));
    TKGridColumn *b = g.Columns().Add();
    b->setName(QStringLiteral("Conta"));
    // Names are compared without regard to case, so VALOR clashes with Valor; the setter throws
    // EKGridColumnsError and the column keeps Conta.
    try {
        b->setName(QStringLiteral("VALOR"));
        FAIL();
    } catch (const EKGridColumnsError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Column name \"VALOR\" already exists"));
    }
    EXPECT_EQ(b->Name(), QStringLiteral("Conta"));
}

TEST(StringGridTest, CommaTextRoundTrip)
{
    struct Case {
        QString lines;
        QString comma;
    } cases[] = {
        {QStringLiteral("a"), QStringLiteral("a")},
        {QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a,b")},
        {QStringLiteral("um dois"), QStringLiteral("\"um dois\"")},
        {QStringLiteral("diz \"oi\""), QStringLiteral("\"diz \"\"oi\"\"\"")},
        {QStringLiteral("a\r\n"), QStringLiteral("a,")},
        {QStringLiteral("a\r\n\r\nb"), QStringLiteral("a,,b")},
        {QString(), QString()},
    };
    // Each case is checked both ways, CR LF lines to comma text and back: an item with a comma,
    // blank or quote is quoted with inner quotes doubled, an empty line becomes an empty item, and
    // an empty string maps to an empty string.
    for (const Case &c : cases) {
        EXPECT_EQ(kstr::ListToCommaText(c.lines), c.comma) << c.lines.toStdString();
        EXPECT_EQ(kstr::CommaTextToList(c.comma), c.lines) << c.comma.toStdString();
    }
    // A bare LF also separates lines when joining; it is checked one way only, since the split
    // direction is shown producing CR LF.
    EXPECT_EQ(kstr::ListToCommaText(QStringLiteral("a\nb")), QStringLiteral("a,b"));
    // Matches may overlap: aa is found at positions 0 and 1 of aaa, giving 2.
    EXPECT_EQ(kstr::CountSubstring(QStringLiteral("aa"), QStringLiteral("aaa")), 2);
    // Both sides of the separator come back trimmed; without a separator, the text before it is
    // the whole string, untrimmed.
    EXPECT_EQ(kstr::TextBeforeSeparator(QStringLiteral("="), QStringLiteral(" a = b")), QStringLiteral("a"));
    EXPECT_EQ(kstr::TextAfterSeparator(QStringLiteral("="), QStringLiteral(" a = b")), QStringLiteral("b"));
    EXPECT_EQ(kstr::TextBeforeSeparator(QStringLiteral("="), QStringLiteral(" ab ")), QStringLiteral(" ab "));
}

TEST(StringGridTest, MultiLineCells)
{
    TKStringGrid g;
    fill(g, {QStringLiteral("A")}, {{QStringLiteral("a,b")}, {QStringLiteral("a\r\nb")}});
    EXPECT_EQ(cell(g, 0, 0), QStringLiteral("a,b"));
    // Flag 1 marks a multi-line cell; a comma alone does not set it, while a CR LF does.
    EXPECT_EQ(g.GetCellFlags(0, 0), 0);
    EXPECT_EQ(cell(g, 0, 1), QStringLiteral("a\r\nb"));
    EXPECT_EQ(g.GetCellFlags(0, 1), 1);
    // Clearing the flag has no effect while the text still holds a line break.
    g.SetCellFlags(0, 1, 0);
    EXPECT_EQ(g.GetCellFlags(0, 1), 1) << "a text with a line break stays multi-line";

    TKStringGrid off;
    // With the editor disabled, even multi-line text gets no flag.
    off.setDisableEditor(true);
    fill(off, {QStringLiteral("A")}, {{QStringLiteral("a\r\nb")}});
    EXPECT_EQ(off.GetCellFlags(0, 0), 0);
}

TEST(StringGridTest, WrapBreaksAfterBlanksButNotInQuotes)
{
    // With width 5 a break comes after each blank, which stays at the end of its line before the
    // CR LF; the quoted 'abc def' is kept whole though longer than 5, and text under the width
    // comes back unchanged.
    EXPECT_EQ(kstr::WrapText(QStringLiteral("abc def ghi"), 5),
              QStringLiteral("abc \r\ndef \r\nghi"));
    EXPECT_EQ(kstr::WrapText(QStringLiteral("'abc def' ghi"), 5), QStringLiteral("'abc def' \r\nghi"));
    EXPECT_EQ(kstr::WrapText(QStringLiteral("curto"), 50), QStringLiteral("curto"));
}

TEST(StringGridTest, TitleClicksSort)
{
    TKStringGrid g;
    fill(g, {QStringLiteral("Nome"), QStringLiteral("Cod")},
         {{QStringLiteral("b"), QStringLiteral("1")},
          {QStringLiteral("A"), QStringLiteral("2")},
          {QStringLiteral("a"), QStringLiteral("3")},
          {QStringLiteral("c"), QStringLiteral("4")}});
    // Counts OnHeaderClick, which is emitted on every header click whether or not it sorts.
    int clicks = 0;
    QObject::connect(&g, &TKStringGrid::OnHeaderClick, [&](int) { ++clicks; });

    // The first click sorts column 0 ascending; the relative order of A and a is not pinned, so
    // the test sorts that pair itself before comparing.
    g.HeaderClick(0);
    EXPECT_EQ(g.VisibleColumns().at(0)->SortOrder(), TColumnSorting::csAsc);
    QStringList firstTwo{cell(g, 0, 0), cell(g, 0, 1)};
    firstTwo.sort();
    EXPECT_EQ(firstTwo, (QStringList{QStringLiteral("A"), QStringLiteral("a")}));
    EXPECT_EQ(cell(g, 0, 2), QStringLiteral("b"));
    EXPECT_EQ(cell(g, 0, 3), QStringLiteral("c"));
    // The rows travel whole.
    EXPECT_EQ(cell(g, 1, 2), QStringLiteral("1"));

    // Clicking the same header again flips it to descending, and a third click returns it to
    // ascending.
    g.HeaderClick(0);
    EXPECT_EQ(g.VisibleColumns().at(0)->SortOrder(), TColumnSorting::csDsc);
    EXPECT_EQ(cell(g, 0, 0), QStringLiteral("c"));
    g.HeaderClick(0);
    EXPECT_EQ(g.VisibleColumns().at(0)->SortOrder(), TColumnSorting::csAsc);

    // Clicking another header clears column 0 to csNone and sorts column 1 ascending, which here
    // gives back the order 1..4.
    g.HeaderClick(1);
    EXPECT_EQ(g.VisibleColumns().at(0)->SortOrder(), TColumnSorting::csNone);
    EXPECT_EQ(g.VisibleColumns().at(1)->SortOrder(), TColumnSorting::csAsc);
    EXPECT_EQ((QStringList{cell(g, 1, 0), cell(g, 1, 1), cell(g, 1, 2), cell(g, 1, 3)}),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));

    // With AutoSort off the click still emits OnHeaderClick, making five in all, but the order
    // stays as it was.
    g.setAutoSort(false);
    g.HeaderClick(1);
    EXPECT_EQ(g.VisibleColumns().at(1)->SortOrder(), TColumnSorting::csAsc) << "no sorting";
    EXPECT_EQ(clicks, 5);

    // A real click on the title.
    g.setAutoSort(true);
    // The grid must be sized and shown so the header has laid-out sections to hit; the click lands
    // 5 pixels inside section 0, which was csNone and so becomes ascending, and the count reaches
    // 6.
    g.resize(300, 200);
    g.show();
    QHeaderView *h = g.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(g.VisibleColumns().at(0)->SortOrder(), TColumnSorting::csAsc);
    EXPECT_EQ(clicks, 6);
}

// Fixture with a check column Marca holding S, N, empty and X and a text column Texto, laid out
// beside a QLineEdit in one window that is shown and made active, so synthetic clicks, keys and
// focus moves reach the grid.
class CheckGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *l = new QVBoxLayout(&window);
        grid = new TZorpaStringGridEx(&window);
        // The object name becomes the title of the HTML page checked in HtmlPageLines.
        grid->setObjectName(QStringLiteral("grdResultado"));
        other = new QLineEdit(&window);
        l->addWidget(grid);
        l->addWidget(other);
        fill(*grid, {QStringLiteral("Marca"), QStringLiteral("Texto")},
             {{QStringLiteral("S"), QStringLiteral("x")},
              {QStringLiteral("N"), QString()},
              {QString(), QStringLiteral("y")},
              {QStringLiteral("X"), QStringLiteral("z")}});
        TKGridColumn *c = grid->VisibleColumns().at(0);
        c->setUsaCheckBox(true);
        c->setValorMarcado(QStringLiteral("S"));
        c->setValorDesmarcado(QStringLiteral("N"));
        grid->setEditing(true);
        window.resize(400, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }
    // Clicks the centre of the cell's visual rect in viewport coordinates, so the cell must be
    // visible in the shown window.
    void click(int col, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    QWidget window;
    TZorpaStringGridEx *grid = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(CheckGridTest, ClickTogglesCheckMarks)
{
    // One click per row: S turns to N, and N, empty and the unrecognised X all turn to S.
    const QString expected[] = {QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("S"),
                                QStringLiteral("S")};
    for (int r = 0; r < 4; ++r) {
        click(0, r);
        EXPECT_EQ(grid->GetCell(0, r), expected[r]) << r;
    }
    // A second click on row 0 brings N back to S.
    click(0, 0);
    EXPECT_EQ(grid->GetCell(0, 0), QStringLiteral("S"));

    // Read-only columns do not toggle; typing in a check column types nothing.
    grid->VisibleColumns().at(0)->setReadOnly(true);
    // Row 1 holds S and keeps it while the column is read-only.
    click(0, 1);
    EXPECT_EQ(grid->GetCell(0, 1), QStringLiteral("S"));
    grid->VisibleColumns().at(0)->setReadOnly(false);
    grid->setFocus();
    grid->SetRow(2);
    grid->SetCol(0);
    // Letters typed into row 2 of the check column leave its S untouched.
    QTest::keyClicks(grid, QStringLiteral("ab"));
    EXPECT_EQ(grid->GetCell(0, 2), QStringLiteral("S"));
}

TEST_F(CheckGridTest, RefusedValueKeepsTheCurrentCell)
{
    int calls = 0;
    // The handler refuses empty text, so with the empty Texto cell of row 1 current, Down, Tab, a
    // click on another cell and moving focus away are each refused, and the grid takes the focus
    // back.
    grid->OnValidateCell = [&](int, int, const QString &v) {
        ++calls;
        return !v.isEmpty();
    };
    grid->setFocus();
    grid->SetRow(1);
    grid->SetCol(1); // empty text: refused
    // ASSERT stops the test if the grid did not settle on row 1, since every expectation that
    // follows starts from there.
    ASSERT_EQ(grid->GetRow(), 1);

    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetRow(), 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->GetCol(), 1);
    click(1, 3);
    EXPECT_EQ(grid->GetRow(), 1);
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->hasFocus()) << "leaving the grid brings the focus back";
    // Four refused moves each consulted the handler at least once, so four is a lower bound rather
    // than an exact count.
    EXPECT_GE(calls, 4);

    // An accepted value lets the cell move.
    grid->SetRow(0);
    // Row 0 holds x in column 1, which the handler accepts, so Down reaches row 1, the refused
    // cell, again.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetRow(), 1);

    // Without a handler the grid moves freely.
    grid->OnValidateCell = nullptr;
    // With the handler cleared, Down leaves the empty cell for row 2.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetRow(), 2);
}

TEST_F(CheckGridTest, PopupEntries)
{
    QStringList texts;
    // Separators are recorded as - so the expected list shows the leading separator, then the copy
    // and the two export entries in order.
    for (QAction *a : grid->PopupMenu()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("-"), QStringLiteral("Copiar para o clipboard"),
                                  QStringLiteral("Exportar para Excell"),
                                  QStringLiteral("Exportar para HTML")}));
}

TEST_F(CheckGridTest, CopyGivesTabbedLines)
{
    // The hidden column is left out, so only Texto is copied: every value, header included, ends
    // with a tab, every line with CR LF, and an empty cell gives a lone tab.
    grid->VisibleColumns().at(0)->setVisible(false);
    grid->CopiarParaClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Texto\t\r\nx\t\r\n\t\r\ny\t\r\nz\t\r\n"));
    // With no rows, only the header line remains.
    grid->SetRowCount(0);
    grid->CopiarParaClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Texto\t\r\n"));
}

TEST_F(CheckGridTest, HtmlPageLines)
{
    qortest::ScratchDir dir;
    // The cell text and the caption carry <, & and quotes, which the page must show escaped as
    // &lt;, &amp; and &quot;.
    grid->SetCell(1, 0, QStringLiteral("a<b & \"c\""));
    grid->VisibleColumns().at(0)->setCaption(QStringLiteral("Marca & cia"));
    // The override makes the export write into the scratch directory under a name without an
    // extension; it is cleared right after so it cannot reach other tests.
    gridexport::setHtmlFileNameOverride(dir.file(QStringLiteral("saida")));
    grid->ExportarHTML();
    gridexport::setHtmlFileNameOverride(QString());

    QFile f(dir.file(QStringLiteral("saida.html")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the extension .html is added";
    const QString page = QString::fromUtf8(f.readAll());
    // Every data cell opens with this same left-aligned white cell prefix.
    const QString td = QStringLiteral("<td align=\"left\" bgcolor=#FFFFFF><font Cleaned=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">");
    QStringList expected{
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>grdResultado</TITLE>"),
        QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">"),
        QStringLiteral("<STYLE><!-- .Band{font-family: MS Sans Serif; font-size: 8pt; color: #000000} .Header{font-family: MS Sans Serif; font-size: 8pt; color: #000000}"),
        QStringLiteral(".Footer{font-family: MS Sans Serif; font-size: 8pt; color: #000000} .RowFooter{font-family: MS Sans Serif; font-size: 8pt; color: #000000} .Group{font-family: MS Sans Serif; font-size: 8pt; color: #000000} --></STYLE>"),
        QStringLiteral("</HEAD><BODY BGCOLOR=#C0C0C0><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0><TR><TD><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>"),
        QStringLiteral("<tr class=\"Header\" bgcolor=#D4D0C8>"),
        QStringLiteral("<td align=\"left\">Marca &amp; cia</td>"),
        QStringLiteral("<td align=\"left\">Texto</td>"),
        QStringLiteral("</tr>"),
    };
    // Rows appear in grid order, and the check column is written as its raw text, S, N, empty or
    // X.
    const QStringList rows[] = {{QStringLiteral("S"), QStringLiteral("a&lt;b &amp; &quot;c&quot;")},
                                {QStringLiteral("N"), QString()},
                                {QString(), QStringLiteral("y")},
                                {QStringLiteral("X"), QStringLiteral("z")}};
    for (const QStringList &r : rows) {
        expected << QStringLiteral("<tr>");
        for (const QString &v : r)
            expected << td + v + QStringLiteral("</td>");
        expected << QStringLiteral("</tr>");
    }
    expected << QStringLiteral("</TABLE></TD></TR></TABLE></BODY></HTML>");
    // Lines are joined with CR LF, and the page ends with one.
    EXPECT_EQ(page, expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // A name that already ends in .htm is kept as given instead of getting .html appended.
    EXPECT_EQ(gridexport::htmlFileName(QStringLiteral("/x/p.htm")), QStringLiteral("/x/p.htm"));
}

// The XML of one member of the workbook.
QString member(const QString &xlsx, const QString &name)
{
    // Runs unzip with -p to print one archive member to standard output; if the tool or the member
    // is missing the result is empty, which the ASSERT on the sheet catches.
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, name});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(GridExportTest, WorkbookHeaderAndCells)
{
    qortest::ScratchDir dir;
    gridexport::ExportTable t;
    t.headers = {QStringLiteral("Código"), QStringLiteral("Valor")};
    // Column 0 is marked as text, so 007 stays a string with its leading zeros; column 1 is not,
    // so values that parse as amounts become numbers.
    t.textColumns = {true, false};
    t.rows = {{QStringLiteral("007"), QStringLiteral("1.234,50")},
              {QStringLiteral("008"), QStringLiteral("n/d")}};

    struct Case {
        QString title;
        int headerRow;
    } cases[] = {{QString(), 1}, {QStringLiteral("Resultado da validação"), 2}};
    for (const Case &c : cases) {
        const QString path = dir.file(QStringLiteral("p%1.xlsx").arg(c.headerRow));
        QString err;
        ASSERT_TRUE(gridexport::writeXlsx(path, t, c.title, &err)) << err.toStdString();
        const QString sheet = member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        const QString strings = member(path, QStringLiteral("xl/sharedStrings.xml"));
        const QString styles = member(path, QStringLiteral("xl/styles.xml"));
        ASSERT_FALSE(sheet.isEmpty());
        const int h = c.headerRow;
        EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"%1\"").arg(h)));
        EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A%1\"").arg(h)));
        EXPECT_TRUE(strings.contains(QStringLiteral("Código")));
        EXPECT_TRUE(strings.contains(QStringLiteral("007"))) << "codes keep their leading zeros";
        // n/d does not parse as an amount, so it stays a shared string even in the numeric column.
        EXPECT_TRUE(strings.contains(QStringLiteral("n/d")));
        // The amount became a number.
        EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B%1\"><v>1234.5</v></c>").arg(h + 1)))
            << sheet.toStdString();
        EXPECT_TRUE(styles.contains(QStringLiteral("FFC0C0C0"))) << "silver header";
        EXPECT_TRUE(styles.contains(QStringLiteral("<b/>")));
        // Built-in number format 49 is the text format of the spreadsheet standard, applied to the
        // text column.
        EXPECT_TRUE(styles.contains(QStringLiteral("numFmtId=\"49\""))) << "text format";
        EXPECT_TRUE(styles.contains(QStringLiteral("horizontal=\"center\"")));
        if (!c.title.isEmpty()) {
            EXPECT_TRUE(strings.contains(c.title));
            EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A1\"")));
        }
    }
}

TEST(GridExportTest, ClipboardTextEndsEveryValueWithATab)
{
    gridexport::ExportTable t;
    t.headers = {QStringLiteral("A"), QStringLiteral("B")};
    t.rows = {{QStringLiteral("1"), QStringLiteral("2")}};
    // Same layout as the grid copy: each value, headers included, is followed by a tab, and each
    // line by CR LF.
    EXPECT_EQ(gridexport::clipboardText(t), QStringLiteral("A\tB\t\r\n1\t2\t\r\n"));
}

} // namespace
