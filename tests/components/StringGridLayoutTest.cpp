// The column-collection string grid as the user handles it: the blank row of
// an empty grid, fixed columns that do not scroll, sizing from the titles,
// dragged columns and rows, the context-menu event and the editor's
// selection event.

#include "components/ui/KStringGrid.h"
#include "components/ui/StringGridColunas.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qor;

namespace {

// Columns "C0".."Cn-1", each cell "r<row>c<col>".
void preenche(TKStringGrid &g, int cols, int rows, int width = 100)
{
    // The cell texts carry their original row and column. After a move the test reads where a cell
    // came from: "r2c2" in column 3 means C2 moved there.
    for (int c = 0; c < cols; ++c) {
        TKGridColumn *col = g.Columns().Add();
        col->setCaption(QStringLiteral("C%1").arg(c));
        col->setName(QStringLiteral("C%1").arg(c));
        col->setWidth(width);
    }
    g.SetRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.SetCell(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
}

void mostra(QWidget &w, int largura = 320, int altura = 160)
{
    // Qt allows one wait for exposure per call. Its result is ignored, so the test goes on even if
    // the window is not exposed.
    w.resize(largura, altura);
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
}

QStringList titulos(const TKStringGrid &g)
{
    QStringList t;
    // Captions come in the order VisibleColumns gives them, which leaves hidden columns out.
    for (TKGridColumn *c : g.VisibleColumns())
        t << c->Caption();
    return t;
}

QStringList colecao(const TKStringGrid &g)
{
    QStringList t;
    // Every column is included, hidden ones too, in collection order.
    for (int i = 0; i < g.Columns().Count(); ++i)
        t << g.Columns().Items(i)->Caption();
    return t;
}

// Grabbing the widget checks the colour actually painted, not a stored property.
QColor pixel(QWidget &w, QPoint p) { return w.grab().toImage().pixelColor(p); }

// Drag with the left button from a to b on the widget.
void arrasta(QWidget *w, QPoint a, QPoint b)
{
    QTest::mousePress(w, Qt::LeftButton, {}, a);
    // The intermediate move gives the widget motion between press and end point, as a real drag
    // would.
    QTest::mouseMove(w, a + (b - a) / 2);
    QTest::mouseMove(w, b);
    QTest::mouseRelease(w, Qt::LeftButton, {}, b);
    // Pending events run before the test reads the result of the drag.
    QCoreApplication::processEvents();
}

} // namespace

// Each way of reaching zero rows must leave RowCount 0 and no current row. The model still shows
// one blank, non-editable row with a height, and GetCell refuses it.
TEST(StringGridLayout, EmptyGridShowsOneBlankRow)
{
    TZorpaStringGridEx g;
    preenche(g, 2, 0);
    // A check-box column makes the grab below draw a check cell for the blank row.
    g.VisibleColumns().at(0)->setUsaCheckBox(true);
    g.setEditing(true);
    mostra(g);
    struct Caso {
        const char *passo;
        std::function<void()> acao;
    } casos[] = {
        {"new grid", [] {}},
        {"RowCount 0 after rows", [&] { g.SetRowCount(3); g.SetRowCount(0); }},
        {"last row deleted", [&] { g.SetRowCount(2); g.DeleteRows(0, 1); }},
        {"Clear", [&] { g.SetRowCount(1); g.Clear(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.passo);
        c.acao();
        EXPECT_EQ(g.RowCount(), 0);
        EXPECT_EQ(g.GetRow(), -1);
        ASSERT_EQ(g.model()->rowCount(), 1) << "one blank row shows";
        const QModelIndex blank = g.model()->index(0, 1);
        EXPECT_EQ(g.model()->data(blank).toString(), QString());
        EXPECT_FALSE(g.model()->flags(blank) & Qt::ItemIsEditable) << "the blank row takes no text";
        EXPECT_GT(g.visualRect(blank).height(), 0);
        (void)g.grab(); // drawing the blank check cell must not read a missing row
        EXPECT_THROW(g.GetCell(0, 0), EKGridError);
    }
    // Inserting a row turns the blank into one real row, so the model still has exactly one row.
    g.InsertRow(0);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.model()->rowCount(), 1);
    EXPECT_EQ(g.GetRow(), 0);
}

class FixedColsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Six 100-pixel columns in a 320-pixel window overflow, so the grid can scroll.
        preenche(g, 6, 4);
        g.FixedColor = QColor(10, 200, 30);
        // Distinct colours let pixel reads tell fixed from current-row fixed cells.
        g.ActiveFixedColor = QColor(200, 10, 30);
        g.setFixedCols(1);
        mostra(g);
    }
    TKStringGrid g;
};

TEST_F(FixedColsTest, FixedColumnsKeepTheirPlaceWhenTheRestScrolls)
{
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.FixedWidth(), 100);
    const QRect fixo = g.CellRect(0, 1);
    // CellRect takes column then row, while model()->index takes row then column. Both name the
    // fixed cell of row 1.
    const QRect fixoVisual = g.visualRect(g.model()->index(1, 0));
    const QRect segunda = g.CellRect(1, 1);
    ASSERT_FALSE(fixo.isEmpty());
    EXPECT_EQ(segunda.left(), fixo.right() + 1) << "the first scrollable column follows the fixed one";

    g.horizontalScrollBar()->setValue(2);
    QCoreApplication::processEvents();
    // Scrollbar value 2 skips two scrollable columns, 1 and 2. Column 3 then starts where column 1
    // did, and the fixed column is unchanged.
    EXPECT_EQ(g.CellRect(0, 1), fixo);
    EXPECT_EQ(g.visualRect(g.model()->index(1, 0)), fixoVisual);
    EXPECT_TRUE(g.CellRect(1, 1).isEmpty()) << "scrolled out of view";
    EXPECT_EQ(g.CellRect(3, 1).left(), segunda.left()) << "the first column in view starts after the fixed one";

    // The fixed cell stays where it is on screen, in its own colours.
    const QPoint dentro = fixo.topLeft() + QPoint(2, fixo.height() - 3);
    // The point lies 2 pixels right of the cell's left edge and 3 pixels above its bottom.
    EXPECT_EQ(pixel(g, dentro), g.FixedColor);
    g.SetRow(1);
    EXPECT_EQ(pixel(g, dentro), g.ActiveFixedColor) << "fixed cell of the current row";
    g.setDefaultLook(true);
    EXPECT_EQ(pixel(g, dentro), g.palette().color(QPalette::Button)) << "the platform's own look";
}

TEST_F(FixedColsTest, FixedCountIsClampedAndFixedCellsAreNeverCurrent)
{
    g.setFixedCols(10);
    // With six visible columns the most that can be fixed is 6 - 1 = 5.
    EXPECT_EQ(g.FixedCols(), 5) << "at most the visible columns minus one";
    g.setFixedCols(2);
    EXPECT_EQ(g.FixedCols(), 2);
    // A fixed cell never becomes current. Setting the column, clicking the fixed area and pressing
    // Home all leave the current column at 2 or beyond.
    EXPECT_GE(g.GetCol(), 2);
    g.SetCol(0);
    EXPECT_GE(g.GetCol(), 2);
    QTest::mouseClick(g.verticalHeader()->viewport(), Qt::LeftButton, {},
                      g.verticalHeader()->viewport()->rect().center());
    EXPECT_GE(g.GetCol(), 2);
    QTest::keyClick(&g, Qt::Key_Home);
    EXPECT_EQ(g.GetCol(), 2) << "Home stops at the first scrollable column";
    g.setFixedCols(0);
    // With no fixed columns the vertical header is hidden and column 0 is shown in the table
    // again.
    EXPECT_FALSE(g.verticalHeader()->isVisible());
    EXPECT_FALSE(g.isColumnHidden(0));
}

TEST_F(FixedColsTest, FixedTitleClickSortsAndItsEdgeSizesTheColumn)
{
    QWidget *titulos = g.findChild<QWidget *>(QStringLiteral("FixedTitles"));
    ASSERT_NE(titulos, nullptr);
    ASSERT_TRUE(titulos->isVisible());
    g.SetCell(0, 0, QStringLiteral("z"));
    // x=50 lies inside the 100-pixel fixed column 0. The click sorts it ascending, and the "z" set
    // in row 0 moves to the last of the four rows.
    QTest::mouseClick(titulos, Qt::LeftButton, {}, QPoint(50, 5));
    EXPECT_EQ(g.VisibleColumns().at(0)->SortOrder(), TColumnSorting::csAsc);
    EXPECT_EQ(g.GetCell(0, 3), QStringLiteral("z"));

    // Hovering within 3 pixels of the right edge shows the split cursor.
    QMouseEvent hover(QEvent::MouseMove, QPointF(98, 5), titulos->mapToGlobal(QPointF(98, 5)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(titulos, &hover);
    EXPECT_EQ(titulos->cursor().shape(), Qt::SplitHCursor);

    const int antes = g.CellRect(1, 0).left();
    // Dragging the edge from 99 to 129 widens the column from 100 to 130, and the first scrollable
    // column moves right by the same 30 pixels.
    arrasta(titulos, QPoint(99, 5), QPoint(129, 5));
    EXPECT_EQ(g.VisibleColumns().at(0)->Width(), 130);
    EXPECT_EQ(g.FixedWidth(), 130);
    EXPECT_EQ(g.CellRect(1, 0).left(), antes + 30);
    EXPECT_EQ(g.VisibleColumns().at(0)->SortOrder(), TColumnSorting::csAsc) << "a resize is no click";
    // Dragging far past the left edge must still leave a width of at least 1.
    arrasta(titulos, QPoint(129, 5), QPoint(-200, 5));
    EXPECT_GE(g.VisibleColumns().at(0)->Width(), 1) << "widths stay positive";
}

TEST_F(FixedColsTest, ClickOnAPartlyHiddenTitleBringsTheColumnsOnByOne)
{
    QHeaderView *h = g.horizontalHeader();
    ASSERT_EQ(g.horizontalScrollBar()->value(), 0);
    // Column 3 ends beyond the viewport, so it is only partly shown.
    ASSERT_GT(h->sectionViewportPosition(3) + h->sectionSize(3), g.viewport()->width()) << "column 3 in part";
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(g.horizontalScrollBar()->value(), 0) << "a title in full view does not scroll";
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) + 5, 5));
    // Clicking a partly hidden title scrolls by one column, value 0 to 1, and also sorts that
    // column.
    EXPECT_EQ(g.horizontalScrollBar()->value(), 1);
    EXPECT_EQ(g.VisibleColumns().at(3)->SortOrder(), TColumnSorting::csAsc);
    // The fixed column still starts right after the frame.
    EXPECT_EQ(g.CellRect(0, 0).left(), g.frameWidth()) << "the fixed column did not move";
}

TEST(StringGridLayout, SizingFromTheTitlesFollowsTheOptions)
{
    TKStringGrid g;
    preenche(g, 3, 2);
    struct Caso {
        TGridOptions opcoes;
        QHeaderView::ResizeMode colunas, linhas;
    } casos[] = {
        {goVertLine, QHeaderView::Fixed, QHeaderView::Fixed},
        {goColSizing, QHeaderView::Interactive, QHeaderView::Fixed},
        {goRowSizing, QHeaderView::Fixed, QHeaderView::Interactive},
        {goColSizing | goRowSizing, QHeaderView::Interactive, QHeaderView::Interactive},
    };
    for (const Caso &c : casos) {
        // goColSizing makes the title sections interactive and goRowSizing the row sections.
        // Otherwise both stay Fixed.
        g.setOptions(c.opcoes);
        EXPECT_EQ(g.horizontalHeader()->sectionResizeMode(1), c.colunas) << c.opcoes;
        EXPECT_EQ(g.verticalHeader()->sectionResizeMode(0), c.linhas) << c.opcoes;
    }

    // A user drag on a title border gives the column its new width, which
    // survives later row operations.
    g.setOptions(goColSizing | goVertLine | goHorzLine);
    mostra(g);
    QHeaderView *h = g.horizontalHeader();
    // The border is the last pixel of section 0, where the header takes the drag as a resize.
    const int borda = h->sectionViewportPosition(0) + h->sectionSize(0) - 1;
    arrasta(h->viewport(), QPoint(borda, 5), QPoint(borda + 40, 5));
    // Dragging 40 pixels turns the width of 100 into 140.
    EXPECT_EQ(g.VisibleColumns().at(0)->Width(), 140);
    g.InsertRow(0);
    // The widths must survive row operations that rebuild the rows.
    EXPECT_EQ(g.columnWidth(0), 140);
    g.VisibleColumns().at(1)->setWidth(70);
    g.SetRowCount(5);
    EXPECT_EQ(g.columnWidth(1), 70);
}

TEST(StringGridLayout, DraggedColumnTakesItsCellsAndCollectionPlace)
{
    TKStringGrid g;
    preenche(g, 5, 3);
    g.Columns().Items(1)->setVisible(false); // visible: C0 C2 C3 C4
    g.setOptions(g.Options() | goColMoving);
    // The spy records the visible indexes from and to of each column move.
    QSignalSpy movida(&g, &TKStringGrid::OnColumnMoved);
    mostra(g, 520, 160);

    QHeaderView *h = g.horizontalHeader();
    auto centro = [h](int col) { return QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, 5); };
    // Dragging C2, visible index 1, past the centre of visible index 3 drops it last.
    arrasta(h->viewport(), centro(1), centro(3) + QPoint(30, 0));
    QTest::qWait(20);
    ASSERT_EQ(movida.count(), 1);
    EXPECT_EQ(movida.at(0).at(0).toInt(), 1);
    EXPECT_EQ(movida.at(0).at(1).toInt(), 3);
    EXPECT_EQ(titulos(g), (QStringList{"C0", "C3", "C4", "C2"}));
    // The hidden C1 keeps collection index 1 while C2 moves to the end.
    EXPECT_EQ(colecao(g), (QStringList{"C0", "C1", "C3", "C4", "C2"}));
    EXPECT_EQ(g.GetCell(3, 2), QStringLiteral("r2c2")) << "the cells travel with the column";
    EXPECT_EQ(g.GetCell(1, 2), QStringLiteral("r2c3"));
    // The header's visual order matches the model again, so the grid moved the data and did not
    // just swap sections.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(h->visualIndex(c), c) << "the titles are back in model order";

    struct Caso {
        int de, para;
        QStringList visiveis;
    } casos[] = {
        {3, 0, {"C2", "C0", "C3", "C4"}},
        {0, 1, {"C0", "C2", "C3", "C4"}},
        {2, 2, {"C0", "C2", "C3", "C4"}},
        {1, 9, {"C0", "C2", "C3", "C4"}},
    };
    // Moving a column in the collection moves it among the visible ones.
    g.Columns().Items(4)->setIndex(0);
    // Collection index 4 was C2. Putting it first gives collection C2 C0 C1 C3 C4, whose visible
    // part is C2 C0 C3 C4.
    EXPECT_EQ(titulos(g), (QStringList{"C2", "C0", "C3", "C4"}));
    EXPECT_EQ(g.GetCell(0, 1), QStringLiteral("r1c2"));
    g.Columns().Items(0)->setIndex(4);
    // Moving C2 from collection index 0 to 4 returns the visible order to C0 C3 C4 C2.
    EXPECT_EQ(titulos(g), (QStringList{"C0", "C3", "C4", "C2"}));

    for (const Caso &c : casos) {
        movida.clear();
        g.MoveColumn(c.de, c.para);
        EXPECT_EQ(titulos(g), c.visiveis) << c.de << "->" << c.para;
        // Only a real move to one of the four visible places emits the signal. A move from 2 to 2,
        // or to 9, changes nothing and emits nothing.
        EXPECT_EQ(movida.count(), c.de != c.para && c.para < 4 ? 1 : 0);
        // Each column's row-0 cell must begin with "r0c" followed by the digit of its caption, so
        // every cell moved with its column.
        for (int col = 0; col < g.ColCount(); ++col)
            EXPECT_EQ(g.GetCell(col, 0), QStringLiteral("r0c") + c.visiveis.at(col).mid(1));
    }
}

TEST(StringGridLayout, DraggedRowCarriesCellsFlagsAndObject)
{
    TKStringGrid g;
    preenche(g, 3, 4);
    // With one fixed column the vertical header shows, and rows are dragged by it.
    g.setFixedCols(1);
    g.SetCell(2, 0, QStringLiteral("a\r\nb"));
    // Only the array's addresses are used, as identities for the rows. The values are never read.
    int objetos[4];
    for (int r = 0; r < 4; ++r)
        g.SetRowObject(r, &objetos[r]);
    g.setOptions(g.Options() | goRowMoving);
    QSignalSpy movida(&g, &TKStringGrid::OnRowMoved);
    mostra(g, 420, 200);
    g.SetRow(0);
    // The wait lets the row with two lines grow before section positions are read.
    QTest::qWait(30); // the two-line row has grown

    QHeaderView *v = g.verticalHeader();
    ASSERT_TRUE(v->isVisible()) << "rows are dragged by their fixed cells";
    auto centro = [v](int row) { return QPoint(20, v->sectionViewportPosition(row) + v->sectionSize(row) / 2); };
    arrasta(v->viewport(), centro(0), centro(2) + QPoint(0, 6));
    QTest::qWait(20);
    ASSERT_EQ(movida.count(), 1);
    EXPECT_EQ(movida.at(0).at(0).toInt(), 0);
    EXPECT_EQ(movida.at(0).at(1).toInt(), 2);
    // Row 0 moved to 2, and rows 1 and 2 shifted up one, so old row 1 is now row 0.
    EXPECT_EQ(g.GetCell(1, 2), QStringLiteral("r0c1"));
    EXPECT_EQ(g.GetCell(1, 0), QStringLiteral("r1c1"));
    EXPECT_EQ(g.GetCell(2, 2), QStringLiteral("a\r\nb"));
    // The two-line cell is expected to carry flag 1 with it, and other cells 0.
    EXPECT_EQ(g.GetCellFlags(2, 2), 1);
    EXPECT_EQ(g.GetCellFlags(2, 0), 0);
    EXPECT_EQ(g.RowObject(2), &objetos[0]);
    EXPECT_EQ(g.RowObject(0), &objetos[1]);
    EXPECT_EQ(g.GetRow(), 2) << "the current row went with it";
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(v->visualIndex(r), r) << "the rows are shown in model order";

    g.MoveRow(3, 0);
    EXPECT_EQ(g.GetCell(0, 0), QStringLiteral("r3c0"));
    EXPECT_EQ(g.RowObject(0), &objetos[3]);
    // Moving row 3 to the top shifts the current row 2 down to 3.
    EXPECT_EQ(g.GetRow(), 3);
    g.MoveRow(0, 7); // outside the rows: nothing
    // MoveRow(0, 7) emits nothing, so the count stays at the two earlier moves.
    EXPECT_EQ(movida.count(), 2);
}

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        preenche(g, 4, 3);
        g.setFixedCols(1);
        mostra(g, 420, 160);
        // The handler records each call and sets handled from tratar. Col and row start at -2, so
        // a reported -1 can be told apart from no call.
        QObject::connect(&g, &TKStringGrid::OnContextPopup, [this](const QPoint &p, int c, int r, bool &h) {
            vezes++;
            pos = p;
            col = c;
            row = r;
            h = tratar;
        });
    }
    void TearDown() override
    {
        if (QWidget *m = QApplication::activePopupWidget())
            m->close();
    }
    void botaoDireito(QWidget *w, QPoint p)
    {
        // The event is sent directly with mouse reason, at p local to w and its screen equivalent.
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
        QApplication::sendEvent(w, &e);
    }
    TZorpaStringGridEx g;
    int vezes = 0, col = -2, row = -2;
    QPoint pos;
    bool tratar = false;
};

TEST_F(PopupTest, RightClickGivesTheCellAndScreenPosition)
{
    tratar = true;
    struct Caso {
        int col, row;
    } casos[] = {{2, 1}, {1, 0}, {3, 2}, {0, 2}};
    for (const Caso &c : casos) {
        const QRect r = g.CellRect(c.col, c.row);
        const QPoint p = r.center();
        // Cells of fixed columns are shown in the vertical header, so the click goes there. Other
        // cells are in the table viewport.
        QWidget *alvo = c.col < g.FixedCols() ? g.verticalHeader()->viewport() : g.viewport();
        const QPoint local = alvo->mapFrom(&g, p);
        vezes = 0;
        botaoDireito(alvo, local);
        EXPECT_EQ(vezes, 1) << c.col << "," << c.row;
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
        // The reported position is the click point in screen coordinates.
        EXPECT_EQ(pos, g.mapToGlobal(p));
    }
    // On a title: the column, no row.
    QHeaderView *h = g.horizontalHeader();
    botaoDireito(h->viewport(), QPoint(h->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(col, 2);
    // A click on a title reports its column with row -1.
    EXPECT_EQ(row, -1);
}

TEST_F(PopupTest, HandledKeepsTheMenuClosedAndTheKeyboardUsesTheCurrentCell)
{
    tratar = true;
    botaoDireito(g.viewport(), g.viewport()->mapFrom(&g, g.CellRect(2, 1).center()));
    // A handled event opens no menu.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    tratar = false;
    botaoDireito(g.viewport(), g.viewport()->mapFrom(&g, g.CellRect(2, 1).center()));
    QCoreApplication::processEvents();
    // An unhandled event opens the grid's own PopupMenu.
    EXPECT_EQ(QApplication::activePopupWidget(), g.PopupMenu()) << "not handled: the grid's menu opens";
    if (QWidget *m = QApplication::activePopupWidget())
        m->close();

    g.SetRow(2);
    g.SetCol(3);
    tratar = true;
    // For keyboard reason the given point is ignored. The event reports the current cell, column 3
    // and row 2, at its top-left corner.
    QContextMenuEvent tecla(QContextMenuEvent::Keyboard, QPoint(1, 1), g.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&g, &tecla);
    EXPECT_EQ(pos, g.mapToGlobal(g.CellRect(3, 2).topLeft()));
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 2);
}

TEST(StringGridLayout, SelectionChangesInTheEditorAreReported)
{
    TKStringGrid g;
    preenche(g, 2, 2);
    g.setEditing(true);
    mostra(g);
    g.setFocus();
    g.SetRow(1);
    g.SetCol(1);
    QSignalSpy sel(&g, &TKStringGrid::OnSelChange);
    g.edit(g.currentIndex());
    auto *ed = g.findChild<QLineEdit *>();
    ASSERT_NE(ed, nullptr);
    // End puts the cursor after the text, and base leaves out the signals from opening and moving
    // there.
    QTest::keyClick(ed, Qt::Key_End);
    const int base = int(sel.count());
    struct Passo {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        // novos is how many OnSelChange signals the key should add. The test expects a signal only
        // when the selection actually changes.
        int novos;
    } passos[] = {
        {Qt::Key_Home, Qt::ShiftModifier, 1}, // whole text selected
        {Qt::Key_Left, Qt::ShiftModifier, 0}, // at the start already: no change
        {Qt::Key_Right, Qt::NoModifier, 1},   // selection gone
        {Qt::Key_Right, Qt::NoModifier, 0},
        {Qt::Key_Left, Qt::ShiftModifier, 1},
    };
    int esperado = base;
    for (const Passo &p : passos) {
        QTest::keyClick(ed, p.tecla, p.mod);
        esperado += p.novos;
        EXPECT_EQ(sel.count(), esperado) << p.tecla;
    }
}

// Escape drops the typed text, keeps "r1c1" in the cell and reports the cancel with that kept
// text. Return stores "novo" and reports only the set.
TEST(StringGridLayout, EscapeDropsTheTypedTextAndReportsTheCancel)
{
    TKStringGrid g;
    preenche(g, 2, 2);
    g.setEditing(true);
    mostra(g);
    QStringList definidos, cancelados;
    g.OnSetEditText = [&](int c, int r, const QString &v) { definidos << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(v); };
    g.OnCancelEdit = [&](int c, int r, const QString &v) { cancelados << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(v); };
    g.SetRow(1);
    g.SetCol(1);

    struct Caso {
        Qt::Key fim;
        QString celula;
        QStringList definidos, cancelados;
    } casos[] = {
        {Qt::Key_Escape, QStringLiteral("r1c1"), {}, {QStringLiteral("1,1=r1c1")}},
        {Qt::Key_Return, QStringLiteral("novo"), {QStringLiteral("1,1=novo")}, {}},
    };
    for (const Caso &c : casos) {
        definidos.clear();
        cancelados.clear();
        g.edit(g.currentIndex());
        // The QPointer turns null if closing the editor deletes it, which the closed check
        // accepts.
        QPointer<QLineEdit> ed;
        // The last visible line edit found is the editor just opened.
        for (QLineEdit *e : g.findChildren<QLineEdit *>())
            if (e->isVisible())
                ed = e;
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        QTest::keyClicks(ed, QStringLiteral("novo"));
        QTest::keyClick(ed, c.fim);
        QCoreApplication::processEvents();
        EXPECT_TRUE(!ed || !ed->isVisible()) << "the editor is closed";
        EXPECT_EQ(g.GetCell(1, 1), c.celula);
        EXPECT_EQ(definidos, c.definidos);
        EXPECT_EQ(cancelados, c.cancelados);
    }
}

// Not a check: run by hand (--gtest_also_run_disabled_tests) to look at a
// grid with a fixed column, a sorted title, wrapped text and check cells.
TEST(StringGridLayout, DISABLED_LookAtTheGrid)
{
    TZorpaStringGridEx g;
    g.setWindowTitle(QStringLiteral("Grade"));
    const char *titulos[] = {"Quadro", "Descrição", "Valor", "Marca", "Observação"};
    const int larguras[] = {90, 160, 80, 50, 160};
    for (int c = 0; c < 5; ++c) {
        TKGridColumn *col = g.Columns().Add();
        col->setCaption(QString::fromUtf8(titulos[c]));
        col->setWidth(larguras[c]);
    }
    g.VisibleColumns().at(2)->setAlignment(Qt::AlignRight);
    g.VisibleColumns().at(3)->setUsaCheckBox(true);
    g.VisibleColumns().at(3)->setValorMarcado(QStringLiteral("S"));
    g.SetRowCount(6);
    for (int r = 0; r < 6; ++r) {
        g.SetCell(0, r, QStringLiteral("Q%1").arg(20 + r));
        g.SetCell(1, r, r == 2 ? QStringLiteral("Um texto longo que passa da largura da coluna e quebra")
                               : QStringLiteral("Linha %1").arg(r));
        g.SetCell(2, r, QStringLiteral("%1,00").arg(1000 * (r + 1)));
        g.SetCell(3, r, r % 2 ? QStringLiteral("S") : QStringLiteral("N"));
        g.SetCell(4, r, QStringLiteral("obs %1").arg(r));
    }
    g.setFixedCols(1);
    // Clicking title 2 sorts the Valor column, so a sorted title shows.
    g.HeaderClick(2);
    g.SetRow(1);
    mostra(g, 420, 220);
    // Setting QOR_LOOK_SCROLL shortens the first wait and then scrolls two columns to show the
    // fixed column staying put.
    QTest::qWait(qEnvironmentVariableIntValue("QOR_LOOK_SCROLL") ? 1000 : 4000);
    if (qEnvironmentVariableIntValue("QOR_LOOK_SCROLL")) {
        g.horizontalScrollBar()->setValue(2);
        QTest::qWait(3000);
    }
}
