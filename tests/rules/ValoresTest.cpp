// Stored values on the wrong side of zero: tested row by row, and selected
// by the statement.

#include "RegrasFixture.h"

using namespace qortest;

namespace {

// One stored value of a map by line of business.
QString movRamos(const QString &ramo, int cmp, const QString &valor, const QString &emp = QStringLiteral("20001"))
{
    // The row is always for month 2015-03-01. The four-digit line code is split into its first two
    // characters as graCodigo and the rest as ramCodigo, so "0588" gives group "05" and line "88".
    // The value is pasted in unquoted, so "NULL" stores a SQL Null and "-4" stores a negative
    // number.
    return QStringLiteral("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) "
                          "VALUES ('%1', '2015-03-01', '%2', '%3', %4, %5)")
        .arg(emp, ramo.left(2), ramo.mid(2))
        .arg(cmp)
        .arg(valor);
}

} // namespace

// Empty GoogleTest fixture: every ZeroSinal test takes its setup and its helpers (campo, exec,
// empresa, roda) from RegrasBase unchanged.
class ZeroSinal : public RegrasBase {};

TEST_F(ZeroSinal, LineRulesReportValuesAboveZeroOutsideTheirAllowedFields)
{
    const QString dpvat = QStringLiteral("Ramo 0588 (DPVAT), valor de ");
    // Each campo call passes a field id, a second number, the value table and the title that shows
    // up in the expected texts.
    campo(12050, 16, QStringLiteral("ValoresMovRamos"), QStringLiteral("Sinistros"));
    campo(12008, 16, QStringLiteral("ValoresMovRamos"), QStringLiteral("Prêmios"));
    campo(12023, 16, QStringLiteral("ValoresMovRamos"), QStringLiteral("Outros"));
    campo(12181, 20, QStringLiteral("ValoresMovRamos"), QStringLiteral("Saúde"));
    campo(12386, 372, QStringLiteral("ValoresMovRamos"), QStringLiteral("VGBL"));
    // The last two dates close this field's validity at December 2014, before the March 2015 rows,
    // so its value of 5 must not be reported.
    campo(12060, 16, QStringLiteral("ValoresMovRamos"), QStringLiteral("Vencido"), 0, QDate(2000, 1, 1),
          QDate(2014, 12, 1));
    exec(movRamos(QStringLiteral("0588"), 12050, QStringLiteral("100")));
    exec(movRamos(QStringLiteral("0588"), 12008, QStringLiteral("100")));   // allowed in 7985 and 7990
    exec(movRamos(QStringLiteral("0588"), 12023, QStringLiteral("5")));     // allowed in 7990 only
    exec(movRamos(QStringLiteral("0588"), 12060, QStringLiteral("5")));     // not in force
    exec(movRamos(QStringLiteral("0101"), 12050, QStringLiteral("100")));   // other line
    exec(movRamos(QStringLiteral("1285"), 12181, QStringLiteral("3")));
    exec(movRamos(QStringLiteral("1285"), 12386, QStringLiteral("0")));
    exec(movRamos(QStringLiteral("0588"), 12386, QStringLiteral("2")));
    exec(movRamos(QStringLiteral("0994"), 12386, QStringLiteral("NULL")));
    exec(movRamos(QStringLiteral("1392"), 12386, QStringLiteral("-4")));

    // Each case names a rule, the company it is run for, and the exact set of report texts
    // expected; an empty list means no report at all.
    const struct {
        int regra;
        const char *empresa;
        QStringList textos;
    } casos[] = {
        {7985, "03271", {dpvat + QStringLiteral("Sinistros (Q2)"), dpvat + QStringLiteral("Outros (Q2)")}},
        {7985, "20001", {}},
        {7990, "20001", {dpvat + QStringLiteral("Sinistros (Q2)")}},
        {7990, "03271", {}},
        {7993, "20001", {QStringLiteral("Ramo 1285 (SAÚDE - RESSEGURADOR LOCAL), valor de Saúde (Q6)")}},
        // The line of the row is not read: every listed line is named.
        {7994, "20001",
         {QStringLiteral("Ramo 1285 (SAÚDE - RESSEGURADOR LOCAL), valor de VGBL (Q4)Ramo 0588 (DPVAT), valor de VGBL (Q4)")}},
        // Null and negative values are not above zero.
        {7995, "20001", {}},
    };
    // Cases run in sequence against one database, so rows copied for company 03271 in an earlier
    // case are still present in later ones.
    for (const auto &c : casos) {
        const QString emp = QString::fromLatin1(c.empresa);
        // Company 20001 already holds the rows written above; any other company is selected first
        // and then given a copy of them.
        if (emp != QLatin1String("20001"))
            empresa(emp);
        // The company's rows are those of 20001; copy them for the other code.
        if (emp != QLatin1String("20001"))
            exec(QStringLiteral("INSERT OR REPLACE INTO ValoresMovRamos SELECT '%1', mrfMesAno, ramCodigo, graCodigo, cmpID, "
                                "vdrValor FROM ValoresMovRamos WHERE entCodigo = '20001'")
                     .arg(emp));
        // A non-empty falha means the rule could not run; the assert stops the test there rather
        // than compare the reports of a failed run.
        const Execucao e = roda(c.regra, emp);
        ASSERT_TRUE(e.falha.isEmpty()) << c.regra << e.falha.toStdString();
        QStringList textos;
        for (const auto &ch : e.chamadas)
            textos << ch.TextoOp1;
        // Both lists are sorted so the comparison does not depend on the order in which the rule
        // emits its reports.
        textos.sort();
        QStringList esperados = c.textos;
        esperados.sort();
        EXPECT_EQ(textos, esperados) << c.regra << " " << c.empresa;
        // Every report of these rules has the same shape: the "equal to" operator against a
        // literal Zero masked as "0,00", a blank key and pivot, no message, and the rule's own id.
        for (const auto &ch : e.chamadas) {
            EXPECT_EQ(ch.TextoOperador, QStringLiteral("deveria ser igual a"));
            EXPECT_EQ(ch.TextoOp2, QStringLiteral("Zero"));
            EXPECT_EQ(ch.ValorOp2, QVariant(QStringLiteral("0,00")));
            EXPECT_EQ(ch.Chave, QVariant(QStringLiteral(" ")));
            EXPECT_EQ(ch.TextoPivot, QStringLiteral(" "));
            EXPECT_TRUE(ch.Mensagem.isEmpty());
            EXPECT_EQ(ch.RegId, c.regra);
        }
    }
    // With roda's default arguments rule 7990 is expected to give exactly one report, and its
    // ValorOp1 converts to the stored 100 of Sinistros.
    const Execucao e = roda(7990);
    ASSERT_EQ(e.count(), 1);
    EXPECT_DOUBLE_EQ(e.at(0).ValorOp1.toDouble(), 100.0);
}

// Group 01 holds -3, group 02 holds Null and group 03 holds zero. Only the first two fail "at
// least zero", so two reports are expected, each keyed and labelled by its group.
TEST_F(ZeroSinal, ReinsuranceGroupsReportNegativeAndNullValuesUnderTheGroupName)
{
    campo(12131, 328, QStringLiteral("ValoresResMovGrupos"), QStringLiteral("Provisão"));
    exec(QStringLiteral("INSERT OR REPLACE INTO GruposResseguros (grrCodigo, grrNome) VALUES ('01', 'Patrimonial'), "
                        "('02', 'Pessoas'), ('03', 'Rural')"));
    exec(QStringLiteral("INSERT INTO ValoresResMovGrupos (entCodigo, mrfMesAno, grrCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', '01', 12131, -3), ('20001', '2015-03-01', '02', 12131, NULL), "
                        "('20001', '2015-03-01', '03', 12131, 0)"));
    Execucao e = roda(7987);
    ASSERT_EQ(e.count(), 2);
    // Reports are sorted by key first, so group 01 is checked at index 0 and group 02 at index 1,
    // whatever order the rule emits them in.
    std::sort(e.chamadas.begin(), e.chamadas.end(),
              [](const auto &a, const auto &b) { return a.Chave.toString() < b.Chave.toString(); });
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("01")));
    // The pivot text carries the group name stored in GruposResseguros, which is why that table is
    // filled above.
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("(Para Grupo Patrimonial)"));
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("Provisão (Q3R)"));
    EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("deveria ser maior ou igual a"));
    EXPECT_DOUBLE_EQ(e.at(0).ValorOp1.toDouble(), -3);
    EXPECT_EQ(e.at(1).TextoPivot, QStringLiteral("(Para Grupo Pessoas)"));
    // A Null stored value is reported as a null ValorOp1, not as zero.
    EXPECT_TRUE(e.at(1).ValorOp1.isNull());
}

// Plans 1 and 2 of company 20001 have plnContObrigatoria 0, plan 3 has -1, and plan 4 is
// registered only for 20002. All value rows are stored for 20001.
TEST_F(ZeroSinal, PlanRulesFollowThePlanRegisterAndCollapseEqualRows)
{
    campo(12790, 204, QStringLiteral("ValoresProvTit"), QStringLiteral("Arrecadação"));
    campo(12782, 204, QStringLiteral("ValoresProvTit"), QStringLiteral("PDB"));
    exec(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, plnContObrigatoria, tpbnid) VALUES "
                        "('20001', 1, 0, NULL), ('20001', 2, 0, 3), ('20001', 3, -1, NULL), ('20002', 4, 0, NULL)"));
    exec(QStringLiteral("INSERT INTO ValoresProvTit (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', 1, 12790, 50), ('20001', '2015-03-01', 2, 12790, 50), "
                        "('20001', '2015-03-01', 3, 12790, 70), ('20001', '2015-03-01', 4, 12790, 80), "
                        "('20001', '2015-03-01', 2, 12782, 9), ('20001', '2015-03-01', 1, 12782, 9)"));
    // Rule 8011 expects one report of 50 although plans 1 and 2 both hold 50 for field 12790. Rule
    // 8014 expects one report of 9 from the two equal 12782 rows. A report of 70 or 80 would mean
    // plan 3 or plan 4 had been included; 8012 expects none.
    const struct {
        int regra;
        int chamadas;
        double valor;
    } casos[] = {{8011, 1, 50}, {8014, 1, 9}, {8012, 0, 0}};
    for (const auto &c : casos) {
        const Execucao e = roda(c.regra);
        ASSERT_TRUE(e.falha.isEmpty()) << e.falha.toStdString();
        ASSERT_EQ(e.count(), c.chamadas) << c.regra;
        if (c.chamadas) {
            EXPECT_DOUBLE_EQ(e.at(0).ValorOp1.toDouble(), c.valor) << c.regra;
        }
    }
    // The full first-operand text of 8011 is compared verbatim, including its spacing and the
    // run-together "(Q55)então".
    const Execucao e = roda(8011);
    EXPECT_EQ(e.at(0).TextoOp1,
              QStringLiteral(" Se o campo (Cadastro de Planos de Capitalização) Contemplação Obrigatória não for preenchido "
                             ", valor de Arrecadação (Q55)então a(s) linha(s) (Q101) Arrecadação Acumulada - Premiação "
                             "Instantânea e Sorteios Realizados Acumulados - Premiação Instantânea do mesmo plano, valor de "
                             "Arrecadação (Q55)"));
}

// Empty fixture; the tests below share RegrasBase's setup under the name SinalSql.
class SinalSql : public RegrasBase {};

// Reports are expected in the order of the fifth campo argument: IBNR (1) before PPNG (2),
// although PPNG's row is inserted first.
TEST_F(SinalSql, FailingRowsAreReportedInFieldOrderWithMaskedValues)
{
    campo(3450, 33, QStringLiteral("ValoresProvTec"), QStringLiteral("PPNG"), 2);
    campo(3424, 33, QStringLiteral("ValoresProvTec"), QStringLiteral("IBNR"), 1);
    // Field 3999 ends its validity in February 2015, so its March value of -7 is not reported.
    campo(3999, 33, QStringLiteral("ValoresProvTec"), QStringLiteral("Vencida"), 3, QDate(2000, 1, 1), QDate(2015, 2, 1));
    // Beside the two negative March rows that fail, the rows show what is left out: a Null value
    // under situation 'B', a February row, and a row of company 20002.
    exec(QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', 'N', 3450, -1234.5), ('20001', '2015-03-01', 'N', 3424, -0.5), "
                        "('20001', '2015-03-01', 'B', 3424, NULL), ('20001', '2015-03-01', 'N', 3999, -7), "
                        "('20001', '2015-02-01', 'N', 3424, -8), ('20002', '2015-03-01', 'N', 3424, -9)"));
    const Execucao e = roda(7433);
    ASSERT_EQ(e.count(), 2) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q16) IBNR"));
    // Masked values drop the leading zero and use a comma, so -0.5 reads "-,50" and -1234.5 reads
    // "-1234,50".
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("-,50")));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("3424")));
    EXPECT_EQ(e.at(1).ValorOp1, QVariant(QStringLiteral("-1234,50")));
    EXPECT_EQ(e.at(1).TextoOperador, QStringLiteral("deveria ser maior ou igual a"));
    EXPECT_EQ(e.at(1).ValorOp2, QVariant(QStringLiteral("0,00")));
    EXPECT_EQ(e.at(1).TextoOp2, QStringLiteral("Zero"));
    EXPECT_TRUE(e.at(1).TextoPivot.isEmpty());
}

// One PPNG value of 10 is stored. Each case runs a rule for one market and expects one report or
// none, e.g. 8245 reports for market 2 but not for market 6, and 8246 gives none for market 6.
TEST_F(SinalSql, MarketGates)
{
    campo(3450, 33, QStringLiteral("ValoresProvTec"), QStringLiteral("PPNG"), 1);
    exec(QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', 'N', 3450, 10)"));
    const struct {
        int regra, mercado, chamadas;
    } casos[] = {{8245, 2, 1}, {8245, 6, 0}, {8247, 3, 1}, {8247, 2, 0}, {8262, 1, 1}, {8262, 2, 0}, {8246, 6, 0}};
    for (const auto &c : casos) {
        // kMes is the fixture's run month; the fourth argument of roda picks the market.
        const Execucao e = roda(c.regra, QStringLiteral("20001"), kMes, c.mercado);
        EXPECT_EQ(e.count(), c.chamadas) << c.regra << " mercado " << c.mercado;
    }
}

// Plans 7, 8, 9 and 10 hold 10.5, 10, -3 and Null. Only the fraction and the negative are
// reported, so a whole non-negative number and a Null both pass rule 7611.
TEST_F(SinalSql, WholeNumberRulesPerPlanAndStartOfValidity)
{
    campo(12840, 386, QStringLiteral("ValoresContribuicoes"), QStringLiteral("Contribuições"), 1);
    campo(12800, 384, QStringLiteral("ValoresMovimentoTitulos"), QStringLiteral("Títulos"), 1);
    exec(QStringLiteral("INSERT INTO ValoresContribuicoes (entCodigo, mrfMesAno, PlnCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', 7, 12840, 10.5), ('20001', '2015-03-01', 8, 12840, 10), "
                        "('20001', '2015-03-01', 9, 12840, -3), ('20001', '2015-03-01', 10, 12840, NULL)"));
    exec(QStringLiteral("INSERT INTO ValoresMovimentoTitulos (entCodigo, mrfMesAno, plnCodigo, vmtInicioVigTitulo, cmpID, "
                        "vdrValor) VALUES ('20001', '2015-03-01', 5, '2014-03-15', 12800, 0.25)"));
    const Execucao e = roda(7611);
    ASSERT_EQ(e.count(), 2) << e.falha.toStdString();
    // Reports are read by index, so rule 7611 is expected to emit plan 7 before plan 9.
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("7")));
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("(Para Plncodigo 7)"));
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("10,50")));
    EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("tem que ser um número inteiro positivo ou igual a"));
    EXPECT_EQ(e.at(1).Chave, QVariant(QStringLiteral("9")));
    // Rule 8248 puts the plan and the month and year of vmtInicioVigTitulo into the pivot, so
    // '2014-03-15' appears as 03/2014.
    const Execucao t = roda(8248);
    ASSERT_EQ(t.count(), 1) << t.falha.toStdString();
    EXPECT_EQ(t.at(0).TextoPivot, QStringLiteral("(Para Plncodigo 5 ,Para início de vigência 03/2014)"));
    // 0.25 is masked as ",25", with no leading zero.
    EXPECT_EQ(t.at(0).ValorOp1, QVariant(QStringLiteral(",25")));
}

// This test registers no field. It fills the line names and the lines operated in March, and the
// expected pivot draws on them ("Compreensivo").
TEST_F(SinalSql, PremiumsOfQuadro2AskForAValueInQuadro52)
{
    exec(QStringLiteral("INSERT OR REPLACE INTO RamosSeguros (graCodigo, ramCodigo, ramNome) VALUES ('01', '14', 'Compreensivo'), "
                        "('05', '88', 'DPVAT'), ('01', '15', 'Outro'), ('01', '16', 'Negativo'), ('01', '17', 'Sem Q2')"));
    exec(QStringLiteral("INSERT INTO RamosOperacao (entCodigo, mrfMesAno, graCodigo, ramCodigo) VALUES "
                        "('20001', '2015-03-01', '01', '14'), ('20001', '2015-03-01', '05', '88'), "
                        "('20001', '2015-03-01', '01', '15'), ('20001', '2015-03-01', '01', '16'), "
                        "('20001', '2015-03-01', '01', '17')"));
    // Every line gets 100 in field 12011, and every line but 0117 also gets 0 in 12019.
    for (const QString &r : {QStringLiteral("0114"), QStringLiteral("0588"), QStringLiteral("0115"), QStringLiteral("0116"),
                             QStringLiteral("0117")}) {
        exec(movRamos(r, 12011, r == QLatin1String("0117") ? QStringLiteral("100") : QStringLiteral("100")));
        if (r != QLatin1String("0117"))
            exec(movRamos(r, 12019, QStringLiteral("0")));
    }
    exec(movRamos(QStringLiteral("0115"), 2011, QStringLiteral("5")));
    exec(movRamos(QStringLiteral("0116"), 2011, QStringLiteral("-5")));
    const Execucao e = roda(8237);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("14")));
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("(Para Grupo 01 e Para Ramo Compreensivo)"));
    EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("deveria ser maior do que"));
    // Unlike the other rules here, this value is expected as "0.00", with a dot.
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("0.00")));
}

// The same DPVAT rows are written for three companies, and each rule is run for chosen companies
// to check which ones it reports on. The later rows check rules over whole quadros.
TEST_F(ZeroSinal, DpvatRulesByCompanyAndTheSignRulesOfWholeQuadros)
{
    const QString dpvat = QStringLiteral("Ramo 0588 (DPVAT), valor de ");
    campo(12050, 16, QStringLiteral("ValoresMovRamos"), QStringLiteral("Sinistros"));
    campo(12008, 16, QStringLiteral("ValoresMovRamos"), QStringLiteral("Prêmios"));   // left out for 03093
    campo(12100, 17, QStringLiteral("ValoresMovRamos"), QStringLiteral("PPNG"));
    campo(12489, 22, QStringLiteral("ValoresMovRamos"), QStringLiteral("Comissões"));
    campo(12401, 372, QStringLiteral("ValoresMovRamos"), QStringLiteral("Outros"));
    campo(12438, 373, QStringLiteral("ValoresResMovGrupos"), QStringLiteral("Ativos"));
    campo(7359, 33, QStringLiteral("ValoresProvTec"), QStringLiteral("PCC"));
    // empresa is called for 20001 too, and each company gets its own copy of the four rows through
    // movRamos's company argument.
    for (const char *emp : {"20001", "03093", "03271"}) {
        const QString e = QString::fromLatin1(emp);
        empresa(e);
        exec(movRamos(QStringLiteral("0588"), 12050, QStringLiteral("100"), e));
        exec(movRamos(QStringLiteral("0588"), 12008, QStringLiteral("100"), e));
        exec(movRamos(QStringLiteral("0101"), 12050, QStringLiteral("100"), e));   // other line
        exec(movRamos(QStringLiteral("0588"), 12100, QStringLiteral("1"), e));
    }
    // These rows use movRamos's default company 20001: -1, Null and 0 for Comissões, and Null, 5
    // and 0 for Outros, one value per line.
    exec(movRamos(QStringLiteral("0101"), 12489, QStringLiteral("-1")));
    exec(movRamos(QStringLiteral("0102"), 12489, QStringLiteral("NULL")));
    exec(movRamos(QStringLiteral("0103"), 12489, QStringLiteral("0")));
    exec(movRamos(QStringLiteral("0101"), 12401, QStringLiteral("NULL")));
    exec(movRamos(QStringLiteral("0102"), 12401, QStringLiteral("5")));
    exec(movRamos(QStringLiteral("0103"), 12401, QStringLiteral("0")));
    exec(QStringLiteral("INSERT INTO ValoresResMovGrupos (entCodigo, mrfMesAno, grrCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', '01', 12438, -2), ('20001', '2015-03-01', '02', 12438, 0)"));
    exec(QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', 'N', 7359, 0.5)"));

    // The expected texts are built once here and reused by several cases.
    const QString sinistros = dpvat + QStringLiteral("Sinistros (Q2)");
    const QString premios = dpvat + QStringLiteral("Prêmios (Q2)");
    const QString comissoes = QStringLiteral("Valor dos campos Comissões (Q8)");
    const QString outros = QStringLiteral("(Q4) Para todos os ramos, a(s) linha(s): Outros, Redutores e Não RedutoresOutros (Q4)");
    // operador holds the words that every report of the case must carry; it is empty where no
    // report is expected.
    const struct {
        int regra;
        const char *empresa;
        QStringList textos;
        const char *operador;
    } casos[] = {
        {8668, "20001", {premios, sinistros}, "deveria ser igual a"},
        {8668, "03271", {}, ""},
        {8668, "03093", {}, ""},
        {8669, "03093", {sinistros}, "deveria ser igual a"},
        {8669, "20001", {}, ""},
        {8671, "03271", {dpvat + QStringLiteral("PPNG (Q3)")}, "deveria ser igual a"},
        {8671, "03093", {}, ""},
        // Negative and Null values fail "at least zero"; any value but zero
        // fails "zero", Null included.
        {8522, "20001", {comissoes, comissoes}, "deveria ser maior ou igual a"},
        {8268, "20001", {outros, outros}, "deveria ser igual a"},
        {8524, "20001", {QStringLiteral("Quadro 4R, valor de Ativos (Q4R)")}, "deveria ser igual a"},
        {8680, "20001", {QStringLiteral("Valor de PCC (Q16)")}, "deveria ser igual a"},
    };
    for (const auto &c : casos) {
        const Execucao e = roda(c.regra, QString::fromLatin1(c.empresa));
        ASSERT_TRUE(e.falha.isEmpty()) << c.regra << e.falha.toStdString();
        QStringList textos;
        for (const auto &ch : e.chamadas) {
            textos << ch.TextoOp1;
            EXPECT_EQ(ch.TextoOperador, QString::fromUtf8(c.operador)) << c.regra;
            EXPECT_EQ(ch.Chave, QVariant(QStringLiteral(" ")));
        }
        textos.sort();
        // Only the reports are sorted, not the expected list, so each case must list its texts in
        // ascending order, as {premios, sinistros} does.
        EXPECT_EQ(textos, c.textos) << c.regra << " " << c.empresa;
    }
}

// Plan 7's -9 in field 12911, plan 8's Null and plan 9's 4 are all expected to pass; only plan 7's
// -3 in PMBAC remains.
TEST_F(ZeroSinal, NegativeProvisionsPerPlanNameThePlanInBothTexts)
{
    campo(12920, 400, QStringLiteral("ValoresProvMat"), QStringLiteral("PMBAC"), 2);
    campo(12911, 400, QStringLiteral("ValoresProvMat"), QStringLiteral("Excluído"), 1);
    exec(QStringLiteral("INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', 7, 12920, -3), ('20001', '2015-03-01', 8, 12920, NULL), "
                        "('20001', '2015-03-01', 7, 12911, -9), ('20001', '2015-03-01', 9, 12920, 4)"));
    const Execucao e = roda(8640);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    // The plan code is appended to both operand texts, while the key is the field id rather than
    // the plan.
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q110)PMBAC (Para PLNCODIGO: 7)"));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("Zero (Para PLNCODIGO: 7)"));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("12920")));
    EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("deveria ser maior ou igual a"));
    // Rule 8641 finds nothing in these rows.
    EXPECT_EQ(roda(8641).count(), 0);
}

TEST_F(ZeroSinal, SingleValues)
{
    // Quadro 90 line 13276 that fell to zero or below since the month before.
    campo(13276, 363, QStringLiteral("ValoresCAcred2"), QStringLiteral("FPR"));
    // The value is pasted in unquoted, so "NULL" stores a Null; each call writes its month again
    // through INSERT OR REPLACE.
    auto q90 = [&](const char *mes, const char *valor) {
        exec(QStringLiteral("INSERT OR REPLACE INTO ValoresCAcred2 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES "
                            "('20001', '%1', 13276, %2)")
                 .arg(QLatin1String(mes), QLatin1String(valor)));
    };
    // Each case gives the February and March values and the masked March value expected. A fall
    // from 150 to 0, to -20 or to Null is reported, Null reading "0,00". Nothing is reported when
    // February was already 0 or Null, or when March stays above zero at 0.01.
    const struct {
        const char *anterior, *atual;
        const char *texto;   // nullptr: no report
    } casos[] = {
        {"150", "0", "0,00"}, {"150", "-20", "-20,00"}, {"150", "NULL", "0,00"}, {"0", "0", nullptr},
        {"NULL", "0", nullptr}, {"150", "0.01", nullptr},
    };
    for (const auto &c : casos) {
        q90("2015-02-01", c.anterior);
        q90("2015-03-01", c.atual);
        const Execucao e = roda(8660);
        ASSERT_EQ(e.count(), c.texto ? 1 : 0) << c.anterior << " " << c.atual;
        if (c.texto) {
            EXPECT_EQ(e.at(0).ValorOp1, QVariant(QString::fromLatin1(c.texto)));
            EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q90) FPR"));
            EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("13276")));
        }
    }
    // January looks at the December before.
    q90("2014-12-01", "10");
    q90("2015-01-01", "0");
    // The third argument of roda sets the run month, here January 2015.
    EXPECT_EQ(roda(8660, QStringLiteral("20001"), QDate(2015, 1, 1)).count(), 1);

    // Programmed payments stored without a value.
    exec(QStringLiteral("INSERT INTO ValoresResgates (entCodigo, mrfMesAno, PlnCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', 1, 13492, NULL), ('20001', '2015-03-01', 2, 13492, NULL), "
                        "('20001', '2015-03-01', 3, 13492, 0), ('20001', '2015-02-01', 1, 13493, NULL)"));
    // The two March Nulls of field 13492 are reported; plan 3's zero and the February Null of
    // field 13493 are not.
    const Execucao p = roda(8666);
    ASSERT_EQ(p.count(), 2);
    EXPECT_EQ(p.at(0).TextoOp2, QStringLiteral("NULO"));
    EXPECT_EQ(p.at(0).TextoOp1, QStringLiteral("Valor Pagamento Financeiro Programado (cmpid 13492)"));
    // Rule 8667 reports nothing on these rows.
    EXPECT_EQ(roda(8667).count(), 0);
}

// The Quadro 28 value is checked against the sum of fields 12936 and 12975, within a margin set by
// tolerancia.
TEST_F(ZeroSinal, Quadro28LineWithinTheMathematicalProvisions)
{
    campo(13439, 41, QStringLiteral("ValoresBalanDemon"), QStringLiteral("2.4.7.2"));
    campo(12936, 400, QStringLiteral("ValoresProvMat"));
    campo(12975, 401, QStringLiteral("ValoresProvMat"));
    // Both tables are emptied first, so each case sees only its own three values; the doubles are
    // written with two fixed decimals and a dot.
    auto valores = [&](double q28, double q110, double q111) {
        exec(QStringLiteral("DELETE FROM ValoresBalanDemon"));
        exec(QStringLiteral("DELETE FROM ValoresProvMat"));
        exec(QStringLiteral("INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
                            "('20001', '2015-03-01', 'N', 13439, %1)")
                 .arg(q28, 0, 'f', 2));
        exec(QStringLiteral("INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES "
                            "('20001', '2015-03-01', 1, 12936, %1), ('20001', '2015-03-01', 1, 12975, %2)")
                 .arg(q110, 0, 'f', 2)
                 .arg(q111, 0, 'f', 2));
    };
    // The cases fit a margin of tolerancia percent of the sum. With 5, 600 + 400 gives 50, so 1050
    // passes and 1050.01 is reported; with 0 any excess is reported. With 6 + 4 the margin of 0.5
    // becomes 1, so 11 passes and 11.01 does not.
    const struct {
        double tolerancia, q28, q110, q111;
        bool reporta;
    } casos[] = {
        {0, 100, 60, 40, false}, {0, 100.01, 60, 40, true}, {5, 1050, 600, 400, false}, {5, 1050.01, 600, 400, true},
        {5, 11, 6, 4, false},     // a margin below one is raised to one
        {5, 11.01, 6, 4, true},
    };
    for (const auto &c : casos) {
        valores(c.q28, c.q110, c.q111);
        // tolerancia is a member of the fixture, set before each run rather than passed to roda.
        tolerancia = c.tolerancia;
        const Execucao e = roda(8683);
        ASSERT_EQ(e.count(), c.reporta ? 1 : 0) << c.q28 << " tol " << c.tolerancia;
    }
    valores(100.01, 60, 40);
    tolerancia = 0;
    const Execucao e = roda(8683);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("100,01")));
    // ValorOp2 is the sum of the two provisions, 60 + 40, masked as "100,00".
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("100,00")));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("13439")));
}
