// Values by line of business and the retention limits.

#include "RegrasFixture.h"

using namespace qortest;

// Fixture for rules that read values per group and line of business. SetUp names four lines of
// group 01, valor writes one value row, and chaves runs a rule and returns its pivot texts in
// report order.
class PremiosRamos : public RegrasBase {
protected:
    // The base setup runs first. The lines are written with INSERT OR REPLACE, so any codes
    // already in the table are overwritten rather than inserted twice.
    void SetUp() override
    {
        RegrasBase::SetUp();
        exec(QStringLiteral("INSERT OR REPLACE INTO RamosSeguros (graCodigo, ramCodigo, ramNome) VALUES ('01', '14', 'Compreensivo'), "
                            "('01', '15', 'Outro'), ('01', '16', 'Terceiro'), ('01', '17', 'Quarto')"));
    }
    void valor(const QString &mes, const QString &ramo, int cmp, const QString &v, const QString &tabela = QStringLiteral("ValoresMovRamos"))
    {
        exec(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) VALUES ('20001', '%2', "
                            "'%3', '%4', %5, %6)")
                 .arg(tabela, mes, ramo.left(2), ramo.mid(2))
                 .arg(cmp)
                 .arg(v));
    }
    // Runs the rule for company 20001 in market 2 at kMes. A failed run is recorded with EXPECT
    // rather than ASSERT, so the caller still gets the list and its own comparison reports as
    // well.
    QStringList chaves(int regra)
    {
        const Execucao e = roda(regra, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
        EXPECT_TRUE(e.falha.isEmpty()) << regra << e.falha.toStdString();
        QStringList l;
        for (const auto &c : e.chamadas)
            l << c.TextoPivot;
        return l;
    }
};

TEST_F(PremiosRamos, StartAndStopOfOperationAndFieldsOfTheSameLines)
{
    const QString m = QStringLiteral("2015-03-01"), m1 = QStringLiteral("2015-02-01");
    // 0114 starts: zeros stored last month. 0115 has no rows last month. 0116 stops.
    for (int c : {993, 994})
        valor(m1, QStringLiteral("0114"), c, QStringLiteral("0"));
    valor(m, QStringLiteral("0114"), 993, QStringLiteral("5"));
    valor(m, QStringLiteral("0115"), 993, QStringLiteral("5"));
    valor(m1, QStringLiteral("0116"), 994, QStringLiteral("8"));
    for (int c : {993, 994})
        valor(m, QStringLiteral("0116"), c, QStringLiteral("0"));
    // Claims without premiums on 0117 (a stored zero counts); premiums without claims on 0114.
    valor(m, QStringLiteral("0117"), 2876, QStringLiteral("0"));
    valor(m, QStringLiteral("0114"), 995, QStringLiteral("3"));
    valor(m, QStringLiteral("0114"), 1781, QStringLiteral("1"));
    // Each rule is paired with the pivot texts it must report, in order. Some rules name the line
    // and others give its code, and the texts of 5630 begin with a blank, so the strings are
    // compared exactly. Rule 6642 must report nothing.
    const struct {
        int regra;
        QStringList pivots;
    } casos[] = {
        {5621, {QStringLiteral("(Para Grupo 01 e Para Ramo Compreensivo)")}},
        {5624, {QStringLiteral("(Para Grupo 01 e Para Ramo Terceiro)")}},
        {5628, {QStringLiteral("(Para Grupo 01 e Para Ramo 17)")}},
        {5629, {QStringLiteral("(Para Grupo 01 e Para Ramo 14)")}},
        {5630, {QStringLiteral("( Para Grupo 01 e Para Ramo 15)"), QStringLiteral("( Para Grupo 01 e Para Ramo 16)")}},
        {6642, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(chaves(c.regra), c.pivots) << c.regra;
    // With roda's default arguments, the first report of 5621 is keyed by the line code alone,
    // without the group.
    EXPECT_EQ(roda(5621).at(0).Chave, QVariant(QStringLiteral("14")));
}

TEST_F(PremiosRamos, MixLinesNotOperatedAndRetentionLimits)
{
    const QString m = QStringLiteral("2015-03-01"), m1 = QStringLiteral("2015-02-01");
    valor(m, QStringLiteral("0114"), 993, QStringLiteral("50"));
    valor(m1, QStringLiteral("0114"), 993, QStringLiteral("40"));
    valor(m, QStringLiteral("0115"), 993, QStringLiteral("5"));
    valor(m1, QStringLiteral("0115"), 993, QStringLiteral("1"));
    valor(m, QStringLiteral("0116"), 993, QStringLiteral("30"));
    valor(m1, QStringLiteral("0116"), 993, QStringLiteral("29"));
    valor(m, QStringLiteral("0101"), 997, QStringLiteral("100"));
    // 0114 moved 25% and weighs 50%; 0115 moved but weighs 5%; 0116 weighs 30% but moved 3%.
    EXPECT_EQ(chaves(5632), QStringList{QStringLiteral("(Para Grupo 01 e Para Ramo 14)")});

    // Field 9901 is registered under quadro 16 with the title Prêmios, which appears in the
    // expected pivot.
    campo(9901, 16, QStringLiteral("ValoresMovRamos"), QStringLiteral("Prêmios"));
    exec(QStringLiteral("INSERT INTO RamosOperacao (entCodigo, mrfMesAno, graCodigo, ramCodigo) VALUES ('20001', '2015-03-01', '01', "
                        "'14'), ('20001', '2015-03-01', '01', '15'), ('20001', '2015-03-01', '01', '16')"));
    // The earlier values are removed so that only the 9901 rows below take part.
    exec(QStringLiteral("DELETE FROM ValoresMovRamos"));
    valor(m, QStringLiteral("0117"), 9901, QStringLiteral("1"));
    valor(m, QStringLiteral("0114"), 9901, QStringLiteral("1"));
    for (const char *uf : {"RJ", "SP"})
        exec(QStringLiteral("INSERT INTO ValoresDistRegRamo (entCodigo, mrfMesAno, ufSigla, graCodigo, ramCodigo, cmpID, vdrValor) "
                            "VALUES ('20001', '2015-03-01', '%1', '01', '17', 9901, 1)")
                 .arg(QLatin1String(uf)));
    const QString naoOperado = QStringLiteral("(Para Quadro Q2 - , para Campo Prêmios, para Grupo 01 e para Ramo 17)");
    EXPECT_EQ(chaves(5785), QStringList{naoOperado});
    EXPECT_EQ(chaves(5786), QStringList{naoOperado});

    // Retention limits: 5% of the adjusted equity of the equity month.
    parametros.Define(QStringLiteral("mrfMesAnoPLA"), QDate(2014, 12, 1));
    // The equity row is stored at the month given by mrfMesAnoPLA. Because it is -1000, 5% of it
    // is -50, so any limit of zero or more stored below is above it.
    exec(QStringLiteral("INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('20001', "
                        "'2014-12-01', 'N', 5046, -1000)"));
    valor(m, QStringLiteral("0114"), 2011, QStringLiteral("0"));
    valor(m, QStringLiteral("0115"), 2011, QStringLiteral("10"));
    Execucao e = roda(5247);
    ASSERT_TRUE(e.falha.isEmpty()) << e.falha.toStdString();
    QStringList textos;
    for (const auto &c : e.chamadas)
        textos << c.Chave.toString() + QLatin1Char(':') + c.TextoOp2;
    // A zero limit with a negative equity is reported twice.
    EXPECT_EQ(textos, (QStringList{QStringLiteral("01 14:Campo com valor zero"), QStringLiteral("01 14:Acima de 5%"),
                                   QStringLiteral("01 15:Acima de 5%"), QStringLiteral("01 16:Não Informado")}));
    // Once the parameters are reset, mrfMesAnoPLA is no longer defined, and the run is expected to
    // end with a failure text.
    parametros = qor::validation::TParametros();
    EXPECT_FALSE(roda(5247).falha.isEmpty());

    exec(QStringLiteral("INSERT OR REPLACE INTO GruposResseguros (grrCodigo, grrNome) VALUES ('01', 'Patrimonial'), ('02', 'Pessoas'), "
                        "('03', 'Rural')"));
    // All three groups are operated. Group 01 stores zero, group 02 stores 7 and group 03 stores
    // nothing. The two reports are therefore 01 for the zero and then 03 as not informed, with
    // group 02 silent.
    exec(QStringLiteral("INSERT INTO GruposOperacao (entCodigo, mrfMesAno, grrCodigo) VALUES ('20001', '2015-03-01', '01'), "
                        "('20001', '2015-03-01', '02'), ('20001', '2015-03-01', '03')"));
    exec(QStringLiteral("INSERT INTO ValoresResMovGrupos (entCodigo, mrfMesAno, grrCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', '01', 6839, 0), ('20001', '2015-03-01', '02', 6839, 7)"));
    e = roda(7217);
    ASSERT_EQ(e.count(), 2);
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("(Para Grupo Patrimonial)"));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("Campo com valor zero"));
    EXPECT_EQ(e.at(1).TextoOp2, QStringLiteral("Não Informado"));
}

TEST_F(PremiosRamos, RequiredFieldsOfTheDemonstrativeMapsPerLineOperated)
{
    // Quadro 9990 is in force for market 2 over a range that covers the test month.
    exec(QStringLiteral("INSERT OR REPLACE INTO Quadros (quaID, quaNum, quaNome, quaOrdem) VALUES (9990, 'Q99', 'Mapas Demonstrativos', 1)"));
    exec(QStringLiteral("INSERT OR REPLACE INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia) VALUES "
                        "(9990, 2, '2000-01-01', '2999-12-01')"));
    campo(9991, 9990, QStringLiteral("ValoresMovRamos"), QStringLiteral("Vazio"), 1);
    campo(9992, 9990, QStringLiteral("ValoresMovRamos"), QStringLiteral("Preenchido"), 2);
    exec(QStringLiteral("INSERT OR REPLACE INTO RamosSeguros (graCodigo, ramCodigo, ramNome) VALUES ('09', '01', 'Nove'), "
                        "('13', '02', 'Treze'), ('01', '14', 'Compreensivo')"));
    exec(QStringLiteral("INSERT INTO RamosOperacao (entCodigo, mrfMesAno, graCodigo, ramCodigo) VALUES ('20001', '2015-03-01', '09', "
                        "'01'), ('20001', '2015-03-01', '13', '02'), ('20001', '2015-03-01', '01', '14')"));
    exec(QStringLiteral("INSERT INTO RamosCamposExcluidos (cmpId, graCodigo, ramCodigo) VALUES (9991, '13', '02')"));
    valor(QStringLiteral("2015-03-01"), QStringLiteral("0114"), 9992, QStringLiteral("1"));
    EXPECT_EQ(chaves(7107), QStringList{QStringLiteral("Em Mapas Demostrativos - Q99 Grupo: 09, Ramo: Nove")});
}
