// Per-column title font of the column-collection string grid, and the input
// method settings a column hands to the cell editor.

#include "components/ui/KStringGrid.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

using namespace qor;

namespace {

// The tests compare fonts by value, so two calls with the same arguments give equal fonts.
QFont fonte(int pontos, bool negrito = false)
{
    QFont f;
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

// One title as the grid draws it.
QImage titulo(const TKStringGrid &g, int col)
{
    // The 120x30 image matches the 120-pixel columns of the drawing test. It starts transparent,
    // so only what paintTitle draws differs between two images.
    QImage img(120, 30, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    g.paintTitle(&p, img.rect(), col);
    // The painter is ended before the image is returned, so every stroke is in the returned copy.
    p.end();
    return img;
}

QWidget *editorVisivel(const TKStringGrid &g)
{
    // The first visible line edit or plain-text edit among the grid's children is the open cell
    // editor. With none open the function returns nullptr.
    for (QWidget *w : g.findChildren<QWidget *>())
        if (w->isVisible() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)))
            return w;
    return nullptr;
}

} // namespace

TEST(StringGridColumnFont, ParentHeaderFontFollowsTheGridUntilTheColumnHasItsOwn)
{
    TKStringGrid g;
    g.HeaderFont = fonte(9, true);
    TKGridColumn *c = g.Columns().Add();
    EXPECT_TRUE(c->ParentHeaderFont());
    // A new column copies the grid's current title font and follows it.
    EXPECT_EQ(c->HeaderFont(), fonte(9, true)) << "a new column starts with the grid's title font";

    // Each step acts on the column or the grid; the column then shows its flag
    // and font.
    struct Passo {
        const char *nome;
        std::function<void()> faz;
        bool parent;
        QFont esperada;
    } passos[] = {
        {"grid font changes", [&] { g.HeaderFont = fonte(11, true); }, true, fonte(11, true)},
        {"column gets its own", [&] { c->setHeaderFont(fonte(14)); }, false, fonte(14)},
        {"grid changes again", [&] { g.HeaderFont = fonte(7); }, false, fonte(14)},
        {"parent off again keeps it", [&] { c->setParentHeaderFont(false); }, false, fonte(14)},
        {"parent back on", [&] { c->setParentHeaderFont(true); }, true, fonte(7)},
        {"grid changes after", [&] { g.HeaderFont = fonte(10, true); }, true, fonte(10, true)},
        {"parent off keeps the font in use", [&] { c->setParentHeaderFont(false); }, false, fonte(10, true)},
        {"grid changes, column stays", [&] { g.HeaderFont = fonte(8); }, false, fonte(10, true)},
    };
    // The steps run in order and each expectation rests on the earlier ones. For example, "parent
    // back on" gives 7 because the grid's font was last set to 7 while the column held 14.
    for (const Passo &p : passos) {
        p.faz();
        EXPECT_EQ(c->ParentHeaderFont(), p.parent) << p.nome;
        EXPECT_EQ(c->HeaderFont(), p.esperada) << p.nome;
    }
}

TEST(StringGridColumnFont, TitlesAreDrawnWithTheColumnsFontAndTheActiveOneWithTheGrids)
{
    TKStringGrid g;
    for (int i = 0; i < 2; ++i) {
        TKGridColumn *c = g.Columns().Add();
        c->setCaption(QStringLiteral("Título"));
        c->setWidth(120);
    }
    // Setting one row and moving to column 0 makes column 0 the active column.
    g.SetRowCount(1);
    g.SetCol(0);
    ASSERT_EQ(g.ActiveColumn(), g.Columns().Items(0));
    g.HeaderFont = fonte(8, true);
    // The active font and colours are set equal to the normal ones, so both titles first draw
    // identically.
    g.ActiveHeaderFont = fonte(8, true);
    g.ActiveHeaderColor = g.HeaderColor;
    g.ActiveHeaderFontColor = g.HeaderFontColor;

    const QImage ativaAntes = titulo(g, 0);
    const QImage outraAntes = titulo(g, 1);
    EXPECT_EQ(ativaAntes, outraAntes) << "same font and colours: same title";

    for (int i = 0; i < 2; ++i)
        g.Columns().Items(i)->setHeaderFont(fonte(16));
    // The active title ignores its column's 16-point font and keeps ActiveHeaderFont.
    EXPECT_EQ(titulo(g, 0), ativaAntes) << "the active title keeps the grid's active font";
    EXPECT_NE(titulo(g, 1), outraAntes) << "another title takes its column's font";

    // Following the grid again puts column 1 back on the grid's 8-point bold font, so it draws as
    // before.
    g.Columns().Items(1)->setParentHeaderFont(true);
    EXPECT_EQ(titulo(g, 1), outraAntes);
}

TEST(StringGridColumnFont, TheEditorTakesTheFontAndInputMethodOfItsColumn)
{
    TKStringGrid g;
    struct Caso {
        QString nome;
        TImeMode modo;
        bool multiLinha;
        bool metodoLigado;
    } casos[] = {
        {QStringLiteral("ime-a"), TImeMode::imDontCare, false, true},
        {QStringLiteral("ime-b"), TImeMode::imDisable, false, false},
        {QString(), TImeMode::imOpen, false, true},
        {QStringLiteral("ime-d"), TImeMode::imDisable, true, false},
        {QStringLiteral("ime-e"), TImeMode::imHira, true, true},
    };
    const int n = int(std::size(casos));
    for (int i = 0; i < n; ++i) {
        TKGridColumn *c = g.Columns().Add();
        c->setWidth(60);
        c->setImeName(casos[i].nome);
        c->setImeMode(casos[i].modo);
        QFont f = g.font();
        // Each column's size is 8 plus its index, points 8 to 12, so the editor's size shows which
        // column it came from.
        f.setPointSize(8 + i);
        c->setFont(f);
    }
    g.SetRowCount(1);
    for (int i = 0; i < n; ++i)
        g.SetCell(i, 0, casos[i].multiLinha ? QStringLiteral("a\r\nb") : QStringLiteral("a"));
    g.setEditing(true);
    g.resize(600, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));

    for (int i = 0; i < n; ++i) {
        const Caso &k = casos[i];
        g.SetRow(0);
        g.SetCol(i);
        g.edit(g.currentIndex());
        QWidget *ed = editorVisivel(g);
        ASSERT_NE(ed, nullptr) << i;
        EXPECT_EQ(qobject_cast<QPlainTextEdit *>(ed) != nullptr, k.multiLinha) << i;
        EXPECT_EQ(ed->font().pointSize(), 8 + i) << i;
        EXPECT_EQ(ed->property("ImeName").toString(), k.nome) << i;
        EXPECT_EQ(ed->property("ImeMode").toInt(), int(k.modo)) << i;
        EXPECT_EQ(ed->testAttribute(Qt::WA_InputMethodEnabled), k.metodoLigado) << i;
        // Escape closes the editor before the next column, so editorVisivel finds only the new
        // one.
        QTest::keyClick(ed, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
}
