// The market menu as a pure function: which items a selection shows, what
// is copied into Editar, and the month gates of the commands.

#include "app/MenuModel.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace qor::menu;

namespace {

// Tests the market menu model as pure functions of a MenuInput. Small helpers flatten the tree and
// the Editar copies into name lists, and allTags builds a quadros list that puts every tagged item
// in force. The tests then pin down item names and openers, visibility per selection, the copies
// taken from a market's template, captions that change by month, the operation bitmask, and
// GateMessage/openerFor by month. M builds the first day of a month, so every comparison of months
// below is between first days.
QDate M(int y, int m) { return QDate(y, m, 1); }

// Flattens a copy tree into the names of the MenuItem each copy was made from, depth first with
// parents before children, so membership tests can look at nested copies too.
QStringList copyNames(const QList<MenuCopy> &l)
{
    QStringList r;
    for (const MenuCopy &c : l) {
        r << c.source->name;
        r << copyNames(c.children);
    }
    return r;
}

// Appends the item's name and then, recursively, every descendant's name in pre-order; duplicates
// are kept so the caller can detect them.
void collect(const MenuItem &i, QStringList &names)
{
    names << i.name;
    for (const MenuItem &c : i.children)
        collect(c, names);
}

// Every Tag of every item, as quadros in force.
QStringList allTags()
{
    // A set, because several items may share a Tag and the list should hold each number once; the
    // resulting order is unspecified, which is fine because callers only test membership.
    QSet<QString> s;
    std::function<void(const MenuItem &)> walk = [&](const MenuItem &i) {
        // A zero tag is skipped, so untagged items add nothing to the list.
        if (i.tag)
            s.insert(QString::number(i.tag));
        for (const MenuItem &c : i.children)
            walk(c);
    };
    for (const MenuItem &m : MenuTree())
        walk(m);
    return QStringList(s.begin(), s.end());
}

} // namespace

// Walks the whole tree twice: first checking every item name is non-empty and unique across all
// menus, then checking every leaf that is not a separator names an opener; finally fixes the
// captions of the four market template menus.
TEST(MenuTree, NamesAreUniqueAndCommandsHaveOpeners)
{
    QStringList names;
    for (const MenuItem &m : MenuTree())
        collect(m, names);
    QSet<QString> seen;
    for (const QString &n : names) {
        EXPECT_FALSE(n.isEmpty());
        // Streaming the name makes a failure report which name is duplicated.
        EXPECT_FALSE(seen.contains(n)) << n.toStdString();
        seen.insert(n);
    }
    std::function<void(const MenuItem &)> walk = [&](const MenuItem &i) {
        // Submenus and separators open nothing, so only real commands must carry an opener.
        if (!i.isSubmenu() && !i.separator) {
            EXPECT_FALSE(i.opener.isEmpty()) << i.name.toStdString();
        }
        for (const MenuItem &c : i.children)
            walk(c);
    };
    for (const MenuItem &m : MenuTree())
        walk(m);
    // ASSERT stops the test here if the item is missing, before the next line dereferences it.
    ASSERT_NE(FindItem(QStringLiteral("mnuSeguro")), nullptr);
    EXPECT_EQ(FindItem(QStringLiteral("mnuSeguro"))->caption, QStringLiteral("&Seguros"));
    EXPECT_EQ(FindItem(QStringLiteral("mnuPrevidencia"))->caption, QStringLiteral("&Previdência"));
    EXPECT_EQ(FindItem(QStringLiteral("mnuCapitalizacao"))->caption, QStringLiteral("&Capitalização"));
    EXPECT_EQ(FindItem(QStringLiteral("mnuResseguros"))->caption, QStringLiteral("&Resseguros"));
}

// One visibility scenario: the selection fed to BuildMarketMenu and the expected visibility of
// selected items; items not listed in expect are not checked.
struct VisCase {
    const char *what;
    int mercado;
    QDate mes;
    // Any non-empty list replaces the full set, so an item whose Tag is absent counts as out of
    // force.
    QStringList quadros;   // empty: every Tag in force
    FlagsEmpresa flags;
    bool especial;
    // The value the temPlanoFiscalizacao callback returns, whatever company and month it is asked
    // about.
    bool planoFiscalizacao;
    // Pairs of item name and expected isVisible result.
    QList<std::pair<const char *, bool>> expect;
};

class MarketMenuVisibility : public ::testing::TestWithParam<VisCase> {};

TEST_P(MarketMenuVisibility, ShowsExactlyTheExpectedItems)
{
    const VisCase &c = GetParam();
    // Fields not set here keep their MenuInput defaults.
    MenuInput in;
    in.mercado = c.mercado;
    in.mes = c.mes;
    in.quadrosVigentes = c.quadros.isEmpty() ? allTags() : c.quadros;
    in.flags = c.flags;
    in.empresaEspecial = c.especial;
    in.empresa = QStringLiteral("51001");
    // Stays an invalid QDate unless BuildMarketMenu calls the callback, so the check at the end
    // also fails when the plan is never looked up.
    QDate pedido;
    // Records the month the model asks about and answers with the case's fixed value, ignoring the
    // company code.
    in.temPlanoFiscalizacao = [&](const QString &, const QDate &m) {
        pedido = m;
        return c.planoFiscalizacao;
    };
    const MenuResult r = BuildMarketMenu(in);
    // The case description and item name are streamed so a failing row can be identified among the
    // parameter sets.
    for (const auto &[name, vis] : c.expect)
        EXPECT_EQ(r.isVisible(QString::fromLatin1(name)), vis) << c.what << ": " << name;
    // For market 5 in a December from 2015 on, the plan must be looked up for October of the year
    // before: 12/2015 asks about 10/2014.
    if (c.mercado == 5 && c.mes.month() == 12 && c.mes >= M(2015, 1)) {
        EXPECT_EQ(pedido, QDate(c.mes.year() - 1, 10, 1)) << c.what;
    }
}

// Builds a FlagsEmpresa with exactly the listed boolean members set to true, leaving every other
// flag at its default; fl({}) equals a default FlagsEmpresa.
FlagsEmpresa fl(std::initializer_list<bool FlagsEmpresa::*> on)
{
    FlagsEmpresa f;
    for (auto p : on)
        f.*p = true;
    return f;
}

// Only the first two cases pass an explicit quadros list, so their visibility depends on which
// tags are in force; all the others use every tag, leaving month, market, flags, special company
// and plan as the only deciding inputs. Several cases are month pairs on either side of a cut-off,
// such as 02/2015 against 03/2015 for the market 3 fee map or 05/2015 against 06/2015 for market 6
// statistics.
INSTANTIATE_TEST_SUITE_P(Cases, MarketMenuVisibility, ::testing::Values(
    VisCase{"submenu shown by one child in force", 2, M(2010, 5), {QStringLiteral("135")}, {}, false, false,
            {{"mnuOperResseguros", true}, {"mnuCRCredSeg", false}, {"mnuFIEs", false}}},
    VisCase{"submenu with its own Tag but every item out of force", 2, M(2010, 5),
            {QStringLiteral("148"), QStringLiteral("364")}, {}, false, false,
            {{"mnuOperResseguros", false}, {"mnuCRCredSeg", false}}},
    VisCase{"market 3 fee map in 02/2015", 3, M(2015, 2), {}, {}, false, false, {{"mnuMapaTaxadeFiscalizao1", true}}},
    VisCase{"market 3 fee map in 03/2015", 3, M(2015, 3), {}, {}, false, false, {{"mnuMapaTaxadeFiscalizao1", false}}},
    VisCase{"market 3 fee map in 12/2016", 3, M(2016, 12), {}, {}, false, false, {{"mnuMapaTaxadeFiscalizao1", true}}},
    VisCase{"market 2 fee map in 11/2016 (half-yearly)", 2, M(2016, 11), {}, {}, false, false, {{"mnuMapaTaxadeFiscalizao1", false}}},
    VisCase{"market 5 plan execution with last October's plan", 5, M(2015, 12), {}, {}, false, true,
            {{"mnuExecucaoPlanoFiscalizacao", true}, {"mnuPlanoFiscalizacao", false}, {"mnuRelQuadrosOperadores", false}}},
    VisCase{"market 5 plan execution without the plan", 5, M(2015, 12), {}, {}, false, false,
            {{"mnuExecucaoPlanoFiscalizacao", false}}},
    VisCase{"market 5 annual plan in October", 5, M(2016, 10), {}, {}, false, false,
            {{"mnuPlanoFiscalizacao", true}, {"mnuExecucaoPlanoFiscalizacao", false}}},
    VisCase{"DPVAT company", 2, M(2016, 6), {}, fl({&FlagsEmpresa::seguros, &FlagsEmpresa::dpvat}), false, false,
            {{"mnuTransEst", false}, {"mnuOperResseguros", false}, {"mnuManutContrRess", false},
             {"mnuRelQuestionarios", false}, {"mnuMercado", false}}},
    VisCase{"statistics for market 6 in 05/2015", 6, M(2015, 5), {}, {}, false, false, {{"mnuTransEst", false}}},
    VisCase{"statistics for market 6 in 06/2015", 6, M(2015, 6), {}, {}, false, false,
            {{"mnuTransEst", true}, {"mnuManutContrRess", false}, {"mnuValEst", false}}},
    VisCase{"blocked pension and special company up to 08/2005", 1, M(2005, 8), {}, fl({&FlagsEmpresa::previdenciaBloq}), true, false,
            {{"mnuMovPlanoBeneficio2", true}, {"mnuMovPlanoBeneficio1", false}, {"Bensvinculados2", true},
             {"Bensvinculados1", false}, {"mnuNecCobertura2", true}, {"mnuNecCobertura1", false}, {"mnuRelBensTotais", false}}},
    VisCase{"plain pension after 08/2005", 1, M(2005, 9), {}, {}, false, false,
            {{"mnuMovPlanoBeneficio2", false}, {"mnuMovPlanoBeneficio1", true}, {"Bensvinculados1", true},
             {"mnuNecCobertura2", false}, {"mnuNecCobertura1", true}, {"mnuRelBensTotais", true}, {"mnuFenaprevi", true}}},
    VisCase{"duplicates and market 1 credit risk from 2011", 1, M(2011, 1), {}, {}, false, false,
            {{"mnuQTSeg", true}, {"mnuQTPrev", false}, {"mnuCRCredSeg", true}, {"mnuCRCredPrev", true}}},
    VisCase{"market 2 credit risk duplicate hidden", 2, M(2011, 1), {}, {}, false, false,
            {{"mnuCRCredPrev", false}, {"mnuFenaprevi", false}}},
    VisCase{"reinsurer: no individual life, no federation", 3, M(2012, 1), {}, fl({&FlagsEmpresa::vida}), false, false,
            {{"mnuVGBL", false}, {"mnuPortInternas", false}, {"mnuCadVGBL", false}, {"mnuMercado", false}}},
    VisCase{"insurer with life after 11/2013", 2, M(2013, 12), {}, fl({&FlagsEmpresa::vida}), false, false,
            {{"mnuSegPessoasInd", true}, {"mnuVGBL", true}, {"mnuCadVGBL", true}, {"mnuPortInternas", true},
             {"mnuMercado", true}, {"mnuCadRessEventuais", false}, {"mnuCNseg", false}, {"mnuFenaprevi", true}}},
    VisCase{"fund submenus and help item by date", 2, M(2019, 9), {}, fl({&FlagsEmpresa::vida}), false, false,
            {{"Fundos1", false}, {"Ativos1", false}, {"mnuQuadrosSetores", false}, {"mnuRelLimiteRet", false},
             {"mnuMercados", false}, {"mnuTransmitirZorpa", true}}},
    VisCase{"market 8: no zero fill", 8, M(2019, 1), {}, {}, false, false,
            {{"mnuZeraCampos", false}, {"mnuExcluiForaVigencia", false}, {"mnuManutBase", true}}}));

// With previdencia set, market 2 gets exactly two copies, the Seguros and Previdência templates as
// submenus; without it the Seguros template is copied flat, so the first copy is that template's
// first child and every copy is visible.
TEST(MarketMenuCopies, InsurerWithPensionGetsTwoSubmenusWithoutOnlyFlat)
{
    MenuInput in;
    in.mercado = 2;
    in.mes = M(2010, 5);
    in.quadrosVigentes = allTags();
    in.flags.previdencia = true;
    MenuResult r = BuildMarketMenu(in);
    ASSERT_EQ(r.copias.size(), 2);
    EXPECT_EQ(r.copias[0].caption, QStringLiteral("&Seguros"));
    EXPECT_EQ(r.copias[1].caption, QStringLiteral("&Previdência"));
    EXPECT_FALSE(r.copias[0].children.isEmpty());

    // Reuses the same input with only the flag cleared, so any difference comes from previdencia
    // alone.
    in.flags.previdencia = false;
    r = BuildMarketMenu(in);
    // More than two copies proves the template was flattened instead of wrapped in one submenu.
    ASSERT_GT(r.copias.size(), 2);
    EXPECT_EQ(r.copias[0].source->name, FindItem(QStringLiteral("mnuSeguro"))->children[0].name);
    EXPECT_EQ(r.copias[0].caption, QStringLiteral("&Mapas Demonstrativos..."));
    for (const MenuCopy &c : r.copias)
        EXPECT_TRUE(c.visible);
}

// For each market with a template, every copy, nested ones included, must come from that
// template's own items and be visible under the same result; market 5 has no template in these
// cases and gets no copies even with every tag in force.
TEST(MarketMenuCopies, CopiesOnlyVisibleItemsOfTheMarketsTemplate)
{
    struct Case { int mercado; const char *tmpl; };
    for (const Case c : {Case{1, "mnuPrevidencia"}, Case{6, "mnuCapitalizacao"}, Case{3, "mnuResseguros"},
                         Case{4, "mnuResseguros"}}) {
        MenuInput in;
        in.mercado = c.mercado;
        in.mes = M(2012, 3);
        // A short quadros list so that part of each template is out of force and the filter on
        // visibility is exercised.
        in.quadrosVigentes = {QStringLiteral("143"), QStringLiteral("204"), QStringLiteral("47"), QStringLiteral("234")};
        const MenuResult r = BuildMarketMenu(in);
        const QStringList own = ItemNames(*FindItem(QString::fromLatin1(c.tmpl)));
        // Guards against passing vacuously, since the loop below would check nothing on an empty
        // list.
        ASSERT_FALSE(r.copias.isEmpty()) << c.tmpl;
        for (const QString &n : copyNames(r.copias)) {
            EXPECT_TRUE(own.contains(n)) << c.tmpl << " " << n.toStdString();
            EXPECT_TRUE(r.isVisible(n)) << n.toStdString();
        }
    }
    MenuInput none;
    none.mercado = 5;
    none.mes = M(2012, 3);
    none.quadrosVigentes = allTags();
    EXPECT_TRUE(BuildMarketMenu(none).copias.isEmpty());
}

// From 04/2009 the PGBL flag keeps the Previdência rentability branches and the VGBL flag keeps
// the Seguros ones, each independently; before that month both branches are copied whatever the
// flags say, as the last case shows with VGBL only.
TEST(MarketMenuCopies, PgblAndVgblBranchesFilteredFromApril2009)
{
    struct Case { const char *what; QDate mes; bool pgbl, vgbl; QStringList present, absent; };
    const QStringList prev{QStringLiteral("MnuPrevRentCobDif"), QStringLiteral("MnuPrevRentCobBen"), QStringLiteral("N14")};
    const QStringList seg{QStringLiteral("MnuSegRentCobDif"), QStringLiteral("MnuSegRentCobBen"), QStringLiteral("N15")};
    const Case cases[] = {
        {"VGBL only in 2010", M(2010, 3), false, true, seg, prev},
        {"PGBL only in 2010", M(2010, 3), true, false, prev, seg},
        {"both in 2010", M(2010, 3), true, true, prev + seg, {}},
        {"neither in 2010", M(2010, 3), false, false, {}, prev + seg},
        {"VGBL only before 04/2009", M(2009, 3), false, true, prev + seg, {}},
    };
    for (const Case &c : cases) {
        MenuInput in;
        in.mercado = 2;
        in.mes = c.mes;
        in.quadrosVigentes = allTags();
        in.flags.previdencia = true;   // both templates, as submenus
        in.flags.vida = true;
        in.flags.pgbl = c.pgbl;
        in.flags.vgbl = c.vgbl;
        // Flattened source names of every copy, nested items included, so branches inside submenus
        // are found.
        const QStringList names = copyNames(BuildMarketMenu(in).copias);
        for (const QString &n : c.present)
            EXPECT_TRUE(names.contains(n)) << c.what << " missing " << n.toStdString();
        for (const QString &n : c.absent)
            EXPECT_FALSE(names.contains(n)) << c.what << " has " << n.toStdString();
    }
}

// Asset item captions switch between 02/2005 and 03/2005; the caption map's value() yields an
// empty QString for a name it lacks, so a missing entry fails the comparison.
TEST(MarketMenu, CaptionsOfAssetItemsByDate)
{
    MenuInput in;
    in.mercado = 2;
    in.quadrosVigentes = allTags();
    in.mes = M(2005, 2);
    MenuResult r = BuildMarketMenu(in);
    EXPECT_EQ(r.caption.value(QStringLiteral("Bensvinculados1")), QStringLiteral("Bens &Vinculados..."));
    EXPECT_EQ(r.caption.value(QStringLiteral("mnuBensLivres")), QStringLiteral("Bens Livres..."));
    in.mes = M(2005, 3);
    r = BuildMarketMenu(in);
    EXPECT_EQ(r.caption.value(QStringLiteral("Bensvinculados1")), QStringLiteral("Imóveis &Vinculados..."));
    EXPECT_EQ(r.caption.value(QStringLiteral("mnuBensLivres")), QStringLiteral("Imóveis Livres..."));
    EXPECT_EQ(r.caption.value(QStringLiteral("mnuRelBensTotais")), QStringLiteral("Imóveis Totais..."));
}

// Each assertion fixes the exact mask for one market and set of booleans: with no flag set market
// 1 already yields 0x0002, and g starts from a fresh FlagsEmpresa so the flags set on f do not
// leak into the third check.
TEST(MarketMenu, OperationFlagsFromTheTwelveBooleans)
{
    FlagsEmpresa f;
    EXPECT_EQ(OperacoesDasFlags(1, f), 0x0002);
    f.previdenciaBloq = true;
    f.dpvat = true;
    f.confederacao = true;
    EXPECT_EQ(OperacoesDasFlags(2, f), 0x0002 | 0x0100 | 0x1000);
    FlagsEmpresa g;
    g.seguros = g.vida = g.sspe = g.coopSingular = g.coopCentral = true;
    EXPECT_EQ(OperacoesDasFlags(2, g), 0x0001 | 0x0008 | 0x0200 | 0x0400 | 0x0800);
}

// Checks GateMessage, which returns an empty QString when the item may open in that month and
// market and the refusal text otherwise, and openerFor, which picks an item's opener by month.
TEST(MenuGates, MonthGatesAndGenerations)
{
    // Finds a child of the named item by caption, returning nullptr when none matches; these items
    // are found by caption, not by name.
    auto child = [](const char *parent, const char *caption) -> const MenuItem * {
        for (const MenuItem &c : FindItem(QString::fromLatin1(parent))->children)
            if (c.caption == QString::fromUtf8(caption))
                return &c;
        return nullptr;
    };
    const MenuItem *vrsa = child("MnuSegRentCobDif", "VRSA...");
    const MenuItem *trim = child("mnuQuestionarios", "Trimestral...");
    const MenuItem *riscosSeg = child("mnuQuestionarios", "Riscos (Seguros)...");
    const MenuItem *inf = child("mnuQuestionarios", "Informática...");
    const MenuItem *mov = child("mnuResseguros", "Movimentação de Resseguros por Cedentes...");
    const MenuItem *est = FindItem(QStringLiteral("mnuTransEst"));
    ASSERT_TRUE(vrsa && trim && riscosSeg && inf && mov && est);
    const QString fora = QStringLiteral("Quadro fora de vigência!");
    const QString qt = QStringLiteral("As informações de questionário trimestral não estão disponíveis neste mês de referência.");
    struct Case { const MenuItem *item; QDate mes; int mercado; QString msg; };
    // Trimestral is refused in 03/2005 but allowed in 03/2004 and 04/2005, so the gate is not a
    // plain date cut-off; the resseguros movement opens for market 3 only in quarter-end months;
    // the statistics gate refuses market 3 in 05/2015 but not market 2 in the same month.
    const Case cases[] = {
        {vrsa, M(2006, 2), 2, fora},
        {vrsa, M(2006, 3), 2, QString()},
        {trim, M(2005, 3), 2, qt},
        {trim, M(2005, 4), 2, QString()},
        {trim, M(2004, 3), 2, QString()},
        {riscosSeg, M(2005, 7), 2, QString()},
        {riscosSeg, M(2005, 8), 2, QStringLiteral("As informações de Questionário de Riscos não estão disponíveis neste mês de referência.")},
        {inf, M(2005, 7), 2, QString()},
        {inf, M(2005, 12), 2, QString()},
        {inf, M(2006, 7), 2, QStringLiteral("As informações de Questionário de Informática não estão disponíveis neste mês de referência.")},
        {mov, M(2010, 5), 3, QStringLiteral("Este quadro só está disponível nos meses de março, junho, setembro e dezembro.")},
        {mov, M(2010, 6), 3, QString()},
        {est, M(2015, 5), 3, QStringLiteral("O envio das informações dos dados estatísticos não está disponível neste mês de referência.")},
        {est, M(2015, 6), 3, QString()},
        {est, M(2015, 5), 2, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GateMessage(*c.item, c.mes, c.mercado), c.msg)
            << c.item->name.toStdString() << " " << c.mes.toString(Qt::ISODate).toStdString();

    // The registration data item changes opener between 04/2014 and 05/2014, and the fee map
    // between 10/2016 and 11/2016.
    const MenuItem *dados = FindItem(QStringLiteral("mnuDadosCadastrais"));
    EXPECT_EQ(dados->openerFor(M(2014, 4)), QStringLiteral("TfrmDadosCadastrais.Abre"));
    EXPECT_EQ(dados->openerFor(M(2014, 5)), QStringLiteral("TfrmDadosCadastrais2.Abre"));
    const MenuItem *taxa = FindItem(QStringLiteral("mnuMapaTaxadeFiscalizao1"));
    EXPECT_EQ(taxa->openerFor(M(2016, 10)), QStringLiteral("TfrmMapaTaxaFiscalizacao.Abre"));
    EXPECT_EQ(taxa->openerFor(M(2016, 11)), QStringLiteral("TfrmMapaTaxaFiscalizacao2.Abre"));
}
