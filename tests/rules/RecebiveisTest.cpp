// Credit-risk receivables of quadros 84 to 89.

#include "RegrasFixture.h"

using namespace qortest;

// Fixture for the receivables rules: SetUp names reinsurers 1 and 2 so that report texts can carry
// 'Re Um' and 'Re Dois'. The helpers write value rows for company 20001 in March 2015, the month
// and company that roda uses by default.
class Recebiveis : public RegrasBase {
protected:
    void SetUp() override
    {
        RegrasBase::SetUp();
        // INSERT OR REPLACE overwrites rows 1 and 2 if the template copy already holds them, so
        // SetUp does not stop on a duplicate key.
        exec(QStringLiteral("INSERT OR REPLACE INTO RessegZorpa (rssID, rssNome) VALUES (1, 'Re Um'), (2, 'Re Dois')"));
    }
    // Writes one value per reinsurer and field with a plain INSERT. The value is formatted with
    // three decimals, so 100.004 reaches the table unrounded.
    void ress(int rss, int cmp, double v)
    {
        exec(QStringLiteral("INSERT INTO ValoresCAcred1Ress (entCodigo, mrfMesAno, merCodigoCap, rssid, cmpID, vdrValor) VALUES "
                            "('20001', '2015-03-01', 3, %1, %2, %3)")
                 .arg(rss)
                 .arg(cmp)
                 .arg(v, 0, 'f', 3));
    }
    // Uses INSERT OR REPLACE, so a later call for the same field can change a balance-sheet amount
    // within a test, as the first test does step by step.
    void balanco(int cmp, double v)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                            "VALUES ('20001', '2015-03-01', 'N', %1, %2)")
                 .arg(cmp)
                 .arg(v, 0, 'f', 3));
    }
    void cred1(int cmp, double v)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO ValoresCACred1 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES ('20001', "
                            "'2015-03-01', %1, %2)")
                 .arg(cmp)
                 .arg(v, 0, 'f', 3));
    }
    // Empties only the value tables. Reinsurer names and the registration row from SetUp survive,
    // so each case of a loop starts from those rows alone.
    void limpa()
    {
        for (const char *t : {"ValoresCAcred1Ress", "ValoresBalanDemon", "ValoresCACred1", "ValoresCACred2"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
};

TEST_F(Recebiveis, Quadro84TotalsAgainstTheBalanceSheet)
{
    // Field 7361 for reinsurer 1 totals 100 against 90 on the balance sheet, so the equality check
    // is expected to report 100 against 90.
    ress(1, 7361, 100);
    balanco(7147, 90);
    Execucao e = roda(6861);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("deveria ser igual a"));
    EXPECT_DOUBLE_EQ(e.at(0).ValorOp1.toDouble(), 100);
    EXPECT_DOUBLE_EQ(e.at(0).ValorOp2.toDouble(), 90);
    // With field 5501 added (1), the same data is expected to pass, in market 2 and also in market
    // 6.
    balanco(5501, 1);
    EXPECT_EQ(roda(6861).count(), 0);
    EXPECT_EQ(roda(6861, QStringLiteral("20001"), kMes, 6).count(), 0);
    // Adding field 7231 is expected to switch the comparison to "greater or equal", still with one
    // report.
    balanco(7231, 20);
    e = roda(6861);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("deveria ser maior ou igual a"));
}

TEST_F(Recebiveis, DeferredPremiumsAndProvisionsPerReinsurer)
{
    ress(1, 7366, 10);            // no deferred premium: fails with "0,00"
    ress(2, 7363, 10);            // only the deferred premium: passes
    Execucao e = roda(6863);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    // The right operand comes back as formatted text with a decimal comma, not as a number.
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("0,00")));
    EXPECT_TRUE(e.at(0).TextoOp1.endsWith(QStringLiteral("para Re Um (Q84)")));

    limpa();
    // Re Um's 100.004 against 100 is expected to pass. Re Dois's 50 is expected to be reported
    // against 20 + 20 = 40.
    ress(1, 7365, 100.004);
    ress(1, 7360, 100);
    ress(2, 7365, 50);
    ress(2, 7361, 20);
    ress(2, 7362, 20);
    // The same rows give one report in market 6 and none in market 2, so the rule depends on the
    // market passed to roda.
    const struct {
        int mercado, relatos;
    } casos[] = {{6, 1}, {2, 0}};
    for (const auto &c : casos) {
        e = roda(6878, QStringLiteral("20001"), kMes, c.mercado);
        ASSERT_EQ(e.count(), c.relatos) << c.mercado << e.falha.toStdString();
    }
    e = roda(6878, QStringLiteral("20001"), kMes, 6);
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("Valores de (-) Provisão para risco de crédito para a Re Dois (Q84)"));
    EXPECT_DOUBLE_EQ(e.at(0).ValorOp2.toDouble(), 40);
}

TEST_F(Recebiveis, ProvisionsOfQuadros85To88AndNegativeValues)
{
    cred1(7374, 10);
    cred1(7367, 4);
    cred1(7368, 5);
    cred1(7386, 3);
    cred1(7385, 3);
    const struct {
        int regra, mercado, relatos;
    } casos[] = {{6879, 6, 1}, {6879, 2, 0}, {6882, 1, 0}, {6881, 2, 0}};
    for (const auto &c : casos)
        EXPECT_EQ(roda(c.regra, QStringLiteral("20001"), kMes, c.mercado).count(), c.relatos) << c.regra;

    // Registers a Prêmios field in quadro 355 and two Depósitos/Vencido fields in quadro 363, so
    // rule 6877 can name them by title.
    campo(9801, 355, QStringLiteral("ValoresCACred1"), QStringLiteral("Prêmios"));
    campo(9701, 363, QStringLiteral("ValoresCACred2"), QStringLiteral("Depósitos"));
    // Field 9702 is in force only until 2014-01-01, so its negative March 2015 value is expected
    // not to be reported. That leaves two reports, one for 9801 and one for 9701.
    campo(9702, 363, QStringLiteral("ValoresCACred2"), QStringLiteral("Vencido"), 0, QDate(2000, 1, 1), QDate(2014, 1, 1));
    cred1(9801, -4);
    exec(QStringLiteral("INSERT INTO ValoresCACred2 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES ('20001', '2015-03-01', 9701, "
                        "-1), ('20001', '2015-03-01', 9702, -1)"));
    const Execucao e = roda(6877);
    ASSERT_EQ(e.count(), 2) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("Valor de Prêmios (Q85)"));
    EXPECT_EQ(e.at(1).TextoOp1, QStringLiteral("Valor de Depósitos (Q90)"));
    EXPECT_EQ(e.at(1).TextoOp2, QStringLiteral("Campos dos quadros de \"Riscos de Crédito\" não podem tem valores negativos"));
}

TEST_F(Recebiveis, EarlierTotalVersionsShareTheHelper)
{
    // Places ten fields in quadro 34 on ValoresBalanDemon so the total helper finds them for rule
    // 7010.
    for (int c : {5498, 11145, 11146, 11147, 11148, 11172, 11173, 11174, 11175, 5501})
        exec(QStringLiteral("INSERT OR REPLACE INTO bib_DefCampos (cmpID, quaID, tabNome) VALUES (%1, 34, 'ValoresBalanDemon')").arg(c));
    const struct {
        double l, r, resseguro;
        bool reporta;
        const char *operador;
    } casos[] = {{1000, 1025, 0, false, ""},
                 {1000, 1031, 0, true, "deveria ser igual a"},
                 {0.5, 0, 0, false, ""},
                 {1000, 980, 10, false, ""},
                 {1010, 980, 10, true, "deveria ser menor ou igual a"}};
    // Worked cases: 1000 against 1025 passes, but 1000 against 1031 reports equality. With
    // reinsurance 10, right side 970 + 10: 1000 passes, 1010 reports "menor ou igual a".
    for (const auto &c : casos) {
        limpa();
        // A zero left side writes no row at all, so the 0.5/0 case is the only one that writes a
        // left value without a balance amount.
        if (c.l != 0)
            ress(1, 7361, c.l);
        // The right side is split across fields 11145 and 5498, so the sum r - resseguro +
        // resseguro gives back r.
        balanco(11145, c.r - c.resseguro);
        balanco(5498, c.resseguro);
        const Execucao e = roda(7010);
        ASSERT_EQ(e.count(), c.reporta ? 1 : 0) << c.l << " " << c.r << e.falha.toStdString();
        if (c.reporta) {
            EXPECT_EQ(e.at(0).TextoOperador, QString::fromUtf8(c.operador));
        }
    }
}
