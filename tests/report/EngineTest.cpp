// The band engine, checked on the page model (nothing painted).
#include "ReportTestUtil.h"

#include "platform/report/Report.h"

using namespace qor::report;
using reporttest::textsNamed;

namespace {

// Sales rows: region, product, amount.
MemoryDataSource salesRows()
{
    // Five rows already ordered by region: two of Norte, three of Sul; Sul's D has a null amount,
    // used for the blank cell and for COUNT.
    return MemoryDataSource({"regiao", "produto", "valor"},
                            {{"Norte", "A", 10.0}, {"Norte", "B", 2.5}, {"Sul", "C", 1000.0},
                             {"Sul", "D", QVariant()}, {"Sul", "E", 0.25}});
}

// A list report shared by several tests: a 40-px page header showing the page number after "Pág:
// ", and a detail band printing product and amount; the band pointers let tests add controls.
struct ListReport {
    Report r;
    Band *header;
    Band *detail;
    explicit ListReport(DataSource *ds, double detailHeight = 17)
    {
        r.dataSource = ds;
        header = r.addBand(BandType::PageHeader, "cab", 40);
        header->addSysData("pagina", SysData::Data::PageNumber, 600, 5, 60, 17, "Pág: ");
        detail = r.addBand(BandType::Detail, "det", detailHeight);
        detail->addDataText("txtProduto", 0, 0, 100, 17, nullptr, "produto");
        detail->addDataText("txtValor", 200, 0, 100, 17, nullptr, "valor", "#,##0.00");
    }
};

} // namespace

TEST(ReportEngine, DetailPerRowAndHeaderOnEveryPageWithPageBreaks)
{
    MemoryDataSource ds({"produto", "valor"});
    // 120 rows with amounts i * 1000.5, so row 3 holds 3001.5.
    for (int i = 0; i < 120; ++i)
        ds.addRow({QString("P%1").arg(i), i * 1000.5});
    ListReport lr(&ds);
    const Document doc = lr.r.build();

    // A4 portrait: 1123 px high, margins 38: (1123 - 76 - 40) / 17 = 59 rows a page.
    ASSERT_EQ(doc.pageCount(), 3);
    // 59 rows on page one, 59 on page two and 120 - 118 = 2 on page three.
    EXPECT_EQ(textsNamed(doc.pages[0], "txtProduto").size(), 59);
    EXPECT_EQ(textsNamed(doc.pages[2], "txtProduto").size(), 2);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(textsNamed(doc.pages[p], "pagina"), QStringList{QString("Pág: %1").arg(p + 1)});
    const QStringList all = textsNamed(doc, "txtProduto");
    ASSERT_EQ(all.size(), 120);
    EXPECT_EQ(all.first(), "P0");
    EXPECT_EQ(all.last(), "P119");
    // Row 3 is 3 * 1000.5 = 3001.5, which the #,##0.00 mask prints with dot thousands and comma
    // decimals as 3.001,50.
    EXPECT_EQ(textsNamed(doc, "txtValor")[3], "3.001,50");
    // No band crosses the bottom margin.
    for (const auto &p : doc.pages)
        for (const auto &it : p.items)
            EXPECT_LE(it.rect.bottom(), p.size.height() - 38 + 0.01);
}

TEST(ReportEngine, GroupsPrintHeadersFootersAndSumsPerGroupAndTotal)
{
    MemoryDataSource ds = salesRows();
    ListReport lr(&ds);
    // A group breaking on regiao, with a 20-px header and a 20-px footer; since the rows arrive
    // ordered, Norte and Sul each make one group.
    Band *g = lr.r.addGroup("grpRegiao", "regiao", 20, "rodRegiao", 20);
    g->addDataText("txtRegiao", 0, 0, 100, 17, nullptr, "regiao");
    // Reset after each print, so Sul's footer does not carry Norte's total: 10 + 2.5 = 12.5, then
    // 1000 + 0.25 = 1000.25.
    Expression *soma = g->footer->addExpression("somaGrupo", 200, 0, 100, 17, "SUM(sqlVendas.valor)", "#,##0.00");
    soma->resetAfterPrint = true;
    g->footer->addExpression("contaGrupo", 350, 0, 50, 17, "COUNT");
    g->footer->control("contaGrupo")->name = "contaGrupo";
    // The count is reset after each footer as well, giving 2 for Norte and 3 for Sul.
    static_cast<Expression *>(g->footer->control("contaGrupo"))->resetAfterPrint = true;
    Band *sum = lr.r.addBand(BandType::Summary, "sumario", 20);
    // The summary is never reset and sums every row: 12.5 + 1000.25 = 1012.75.
    sum->addExpression("somaTotal", 200, 0, 100, 17, "SUM(valor)", "#,##0.00");

    const Document doc = lr.r.build();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page &p = doc.pages[0];
    EXPECT_EQ(textsNamed(p, "txtRegiao"), (QStringList{"Norte", "Sul"}));
    EXPECT_EQ(textsNamed(p, "somaGrupo"), (QStringList{"12,50", "1.000,25"}));
    // COUNT counts rows, the empty amount included.
    EXPECT_EQ(textsNamed(p, "contaGrupo"), (QStringList{"2", "3"}));
    EXPECT_EQ(textsNamed(p, "somaTotal"), QStringList{"1.012,75"});
    // Order on the page: header Norte, its rows, its footer, then Sul.
    const double norteFooter = p.findText("12,50")->rect.top();
    EXPECT_GT(norteFooter, p.findText("B")->rect.top());
    EXPECT_LT(norteFooter, p.findText("Sul")->rect.top());
    // The empty amount prints blank.
    EXPECT_EQ(textsNamed(p, "txtValor").size(), 4);
}

TEST(ReportEngine, NestedGroupChangeReprintsInnerHeadersAndNewPagePerGroup)
{
    // Situation N holds groups 1 and 2, situation B holds only group 2, so the inner group's value
    // does not change between the last two rows.
    MemoryDataSource ds({"sit", "grp", "valor"},
                        {{"N", "1", 1.0}, {"N", "1", 2.0}, {"N", "2", 3.0}, {"B", "2", 4.0}});
    Report r;
    r.dataSource = &ds;
    r.addBand(BandType::PageHeader, "cab", 30)->addSysData("pag", SysData::Data::PageNumber, 0, 0, 50, 17);
    Band *sit = r.addGroup("grpSit", "sit", 20, "rodSit", 20);
    // Each situation after the first starts a new page, giving two pages for N and B.
    sit->forceNewPage = true;
    sit->addDataText("txtSit", 0, 0, 50, 17, nullptr, "sit");
    Expression *totalSit = sit->footer->addExpression("totSit", 0, 0, 80, 17, "SUM(valor)", "0.00");
    totalSit->resetAfterPrint = true;
    Band *grp = r.addGroup("grpGrp", "grp", 20, "rodGrp", 20);
    grp->addDataText("txtGrp", 0, 0, 50, 17, nullptr, "grp");
    Expression *totalGrp = grp->footer->addExpression("totGrp", 0, 0, 80, 17, "SUM(valor)", "0.00");
    totalGrp->resetAfterPrint = true;
    r.addBand(BandType::Detail, "det", 17)->addDataText("txtValor", 0, 0, 50, 17, nullptr, "valor", "0.00");

    const Document doc = r.build();
    ASSERT_EQ(doc.pageCount(), 2); // situation B starts a new page
    EXPECT_EQ(textsNamed(doc.pages[0], "txtSit"), QStringList{"N"});
    EXPECT_EQ(textsNamed(doc.pages[0], "txtGrp"), (QStringList{"1", "2"}));
    // Group 1 under N sums 1 + 2 = 3 and group 2 under N sums 3; N's footer shows 3 + 3 = 6.
    EXPECT_EQ(textsNamed(doc.pages[0], "totGrp"), (QStringList{"3,00", "3,00"}));
    EXPECT_EQ(textsNamed(doc.pages[0], "totSit"), QStringList{"6,00"});
    // Group "2" goes on in situation B, yet its header prints again under the new situation.
    EXPECT_EQ(textsNamed(doc.pages[1], "txtSit"), QStringList{"B"});
    EXPECT_EQ(textsNamed(doc.pages[1], "txtGrp"), QStringList{"2"});
    // B's total is its one row, 4, since the situation sum was reset after N's footer.
    EXPECT_EQ(textsNamed(doc.pages[1], "totSit"), QStringList{"4,00"});
    EXPECT_EQ(textsNamed(doc.pages[1], "pag"), QStringList{"2"});
}

TEST(ReportEngine, LinkedSubDetailFollowsMasterAndPrintsWhenEmptyOnlyIfAsked)
{
    MemoryDataSource masters({"id", "nome"}, {{1, "Um"}, {2, "Dois"}, {3, "Três"}});
    MemoryDataSource children({"paiId", "item"}, {{1, "1a"}, {1, "1b"}, {3, "3a"}});
    // The same report is built twice, without and with printing the sub-detail for a master that
    // has no children.
    for (bool printIfEmpty : {false, true}) {
        SCOPED_TRACE(printIfEmpty);
        Report r;
        r.dataSource = &masters;
        Band *det = r.addBand(BandType::Detail, "det", 17);
        det->addDataText("txtNome", 0, 0, 100, 17, nullptr, "nome");
        Band *sub = r.addSubDetail("sub", det, &children, 17);
        // Child paiId is matched to master id: Um gets 1a and 1b, Dois gets none, Três gets 3a.
        sub->links = {{"paiId", "id"}};
        sub->printIfEmpty = printIfEmpty;
        sub->addDataText("txtItem", 20, 0, 100, 17, &children, "item");
        sub->header = r.addBand(BandType::GroupHeader, "subCab", 15);
        sub->header->addLabel("lblItens", 20, 0, "Itens:");
        sub->footer = r.addBand(BandType::GroupFooter, "subRod", 15);
        Expression *n = sub->footer->addExpression("qtdItens", 20, 0, 50, 15, "COUNT");
        // The count reads the children, not the masters, and is reset after each footer: 2 for Um,
        // 0 for Dois, 1 for Três.
        n->source = &children;
        n->resetAfterPrint = true;

        const Page p = r.build().pages.at(0);
        const QStringList texts = p.texts();
        // The "2" after 1b is Um's item count; Dois prints its header and count 0 only when
        // printIfEmpty is set.
        QStringList expected{"Um", "Itens:", "1a", "1b", "2", "Dois"};
        if (printIfEmpty)
            expected << "Itens:" << "0";
        expected << "Três" << "Itens:" << "3a" << "1";
        EXPECT_EQ(texts, expected);
    }
}

TEST(ReportEngine, HooksHideBandsSwitchChildrenAndRecaption)
{
    MemoryDataSource ds = salesRows();
    Report r;
    r.dataSource = &ds;
    Band *det = r.addBand(BandType::Detail, "det", 17);
    det->addDataText("txtProduto", 0, 0, 100, 17, nullptr, "produto");
    Label *flag = det->addLabel("lblFlag", 200, 0, "?");
    // Rows without an amount are left out; big amounts get a note in a child band.
    det->beforePrint = [&](Band &, bool &print) { print = !ds.value("valor").isNull(); };
    // The caption is set before each row prints: A (10) and C (1000) get "alto", B (2.5) and E
    // (0.25) get "baixo"; D never prints.
    flag->beforePrint = [&](Control &c, bool &) {
        static_cast<Label &>(c).caption = ds.value("valor").toDouble() >= 10 ? "alto" : "baixo";
    };
    Band *child = r.addChild(det, "filho", 15);
    child->addLabel("lblNota", 20, 0, "acima do limite");
    // The child band prints only under C, the one amount of at least 1000.
    child->beforePrint = [&](Band &, bool &print) { print = ds.value("valor").toDouble() >= 1000; };

    const Page p = r.build().pages.at(0);
    EXPECT_EQ(textsNamed(p, "txtProduto"), (QStringList{"A", "B", "C", "E"}));
    EXPECT_EQ(textsNamed(p, "lblFlag"), (QStringList{"alto", "baixo", "alto", "baixo"}));
    EXPECT_EQ(textsNamed(p, "lblNota"), QStringList{"acima do limite"});
    EXPECT_GT(p.findText("acima do limite")->rect.top(), p.findText("C")->rect.top());
    EXPECT_LT(p.findText("acima do limite")->rect.top(), p.findText("E")->rect.top());

    // A switched-off child band never prints.
    child->enabled = false;
    EXPECT_TRUE(textsNamed(r.build().pages.at(0), "lblNota").isEmpty());
}

TEST(ReportEngine, GrowingMemoStretchesItsBand)
{
    // The middle row is 60 words, far wider than the 200-px text, so wrapping must stretch its
    // band.
    MemoryDataSource ds({"texto"}, {{"curto"}, {QString("palavra ").repeated(60).trimmed()}, {"fim"}});
    Report r;
    r.dataSource = &ds;
    Band *det = r.addBand(BandType::Detail, "det", 17);
    DataText *t = det->addDataText("txtTexto", 0, 0, 200, 17, nullptr, "texto");
    t->wordWrap = true;
    t->autoStretch = true;
    Shape *frame = det->addShape("moldura", Shape::Type::Rectangle, 0, 0, 210, 17);
    frame->growWithBand = true;

    const Page p = r.build().pages.at(0);
    const PageItem *longo = p.itemsNamed("txtTexto")[1];
    // The long text needs more than five 17-px lines.
    EXPECT_GT(longo->rect.height(), 17 * 5);
    // The next row starts below the grown text, and the frame grew with it.
    EXPECT_GE(p.findText("fim")->rect.top(), longo->rect.bottom() - 0.01);
    EXPECT_NEAR(p.itemsNamed("moldura")[1]->rect.height(), longo->rect.height(), 0.01);
}

TEST(ReportEngine, EmptyDataPrintsHeaderAndSummaryOnlyWhenAsked)
{
    MemoryDataSource empty({"produto", "valor"});
    ListReport lr(&empty);
    // With no rows the summary still prints, and its sum is 0,00.
    lr.r.addBand(BandType::Summary, "sum", 17)->addExpression("total", 0, 0, 80, 17, "SUM(valor)", "#,##0.00");
    Document doc = lr.r.build();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].texts(), (QStringList{"Pág: 1", "0,00"}));
    // Without printIfEmpty, empty data yields no page at all.
    lr.r.printIfEmpty = false;
    EXPECT_EQ(lr.r.build().pageCount(), 0);
}

TEST(ReportEngine, CompositeNumbersPagesOnAndCountsThemAll)
{
    MemoryDataSource a({"produto", "valor"}, {{"x", 1.0}});
    MemoryDataSource b({"produto", "valor"}, {{"y", 2.0}});
    ListReport ra(&a), rb(&b);
    // The second report is landscape and shows the page count on its header; in the composite its
    // page is numbered 2 and the count covers both reports' pages.
    rb.r.setOrientation(QPageLayout::Landscape);
    rb.header->addSysData("total", SysData::Data::PageCount, 0, 0, 50, 17, "de ");
    CompositeReport c;
    c.reports = {&ra.r, &rb.r};
    const Document doc = c.build();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(textsNamed(doc.pages[1], "pagina"), QStringList{"Pág: 2"});
    EXPECT_EQ(textsNamed(doc.pages[1], "total"), QStringList{"de 2"});
    EXPECT_EQ(doc.pages[1].orientation, QPageLayout::Landscape);
    EXPECT_GT(doc.pages[1].size.width(), doc.pages[1].size.height());
}

TEST(ReportFormat, NumberMasks)
{
    // Each case gives value, mask and expected text; output uses dot thousands and comma decimals,
    // a ';' splits positive, negative and zero sections, as (5,00) and "-" show, and an empty mask
    // prints the plain value with a comma.
    struct Case {
        double v;
        const char *mask;
        const char *out;
    } cases[] = {
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {1234.5, ",#0.00", "1.234,50"},
        {-1234.5, "###,###,###,##0.00", "-1.234,50"},
        {0.005, "0.00", "0,01"},      // half away from zero
        {2.675, "0.00", "2,68"},      // on 15 significant digits
        {-0.004, "0.00", "0,00"},     // no minus on a zero result
        {12.3456789, ",#0.000000000", "12,345678900"},
        {1.5, "#,##0.000%", "1,500%"},
        {1234, "#,##0", "1.234"},
        {0.5, "###.##", ",5"},
        {-5, "0.00;(0.00)", "(5,00)"},
        {0, "#,##0.00;(#,##0.00);-", "-"},
        {999.995, "#,##0.00", "1.000,00"},
        {1234.5, "", "1234,5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(c.v, c.mask), QString::fromUtf8(c.out)) << c.v << " " << c.mask;
}

TEST(ReportFormat, EditMasksDatesAndDisplayText)
{
    // Digits fill the 9 positions in order; a short input leaves '_' in the rest, and an empty
    // input gives an empty string.
    EXPECT_EQ(formatEditMask("12345678000195", "99.999.999/9999-99;0;_"), "12.345.678/0001-95");
    EXPECT_EQ(formatEditMask("1234567", "99.999.999/9999-99;0;_"), "12.345.67_/____-__");
    EXPECT_EQ(formatEditMask("12345678901", "999.999.999-99;0;_"), "123.456.789-01");
    EXPECT_EQ(formatEditMask("", "999.999.999-99;0;_"), "");
    const QDateTime t(QDate(2017, 3, 1), QTime(14, 5, 9));
    // In these masks "mm" after the day and in "mm/yyyy" is the month, giving 03.
    EXPECT_EQ(formatDateTime(t, "dd/mm/yyyy hh:mm"), "01/03/2017 14:05");
    EXPECT_EQ(formatDateTime(t, "mm/yyyy"), "03/2017");
    EXPECT_EQ(displayText(QDate(2016, 11, 1)), "01/11/2016");
    EXPECT_EQ(displayText(QVariant()), "");
    EXPECT_EQ(displayText(QVariant(42)), "42");
    // A numeric string is formatted by the mask too: "1234.5" prints as 1.234,50.
    EXPECT_EQ(displayText(QString("1234.5"), ",#0.00"), "1.234,50");
    EXPECT_EQ(mapFontFamily("Arial"), "Liberation Sans");
}
