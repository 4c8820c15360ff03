// Credit-risk counterparts (Q84, Q89) and the exclusive investment funds.

#include "RegrasFixture.h"

using namespace qortest;

// Fixture for the counterpart rules. SetUp seeds market types and reinsurers. The helpers write
// credit and balance-sheet rows for entity 20001 in March 2015 and collect the pivot texts a rule
// reports.
class Contrapartes : public RegrasBase {
protected:
    // After the base setup, adds market codes 0, 3 and 4 and two reinsurers. INSERT OR REPLACE
    // overwrites a row on a key conflict instead of failing.
    void SetUp() override
    {
        RegrasBase::SetUp();
        exec(QStringLiteral("INSERT OR REPLACE INTO MercadosCapAdi (merCodigoCap, merDescricao) VALUES (0, 'Não Cadastrado'), "
                            "(3, 'Local'), (4, 'Admitido')"));
        // Reinsurer 100's validity ended on 2000-01-01. Reinsurer 200 has a NULL end, so it stays
        // open.
        exec(QStringLiteral("INSERT OR REPLACE INTO RessegZorpa (rssID, rssNome, rssFimVigencia) VALUES (100, 'Re Cem', '2000-01-01'), "
                            "(200, 'Re Duzentos', NULL)"));
    }
    // Only the types and reinsurers given: "(code, description, prefix), ..."
    // and "(id, code, start, end), ...".
    void registro(const QString &tipos, const QString &resseguradores)
    {
        // Both tables are emptied first, so only the caller's rows exist and the ones SetUp
        // inserted are gone. The strings are appended verbatim after VALUES, so they must be
        // complete SQL tuples.
        exec(QStringLiteral("DELETE FROM MercadosCapAdi"));
        exec(QStringLiteral("DELETE FROM RessegZorpa"));
        exec(QStringLiteral("INSERT INTO MercadosCapAdi (merCodigoCap, merDescricao, merPrefixo) VALUES ") + tipos);
        exec(QStringLiteral("INSERT INTO RessegZorpa (rssID, rssCodigo, rssInicioVigencia, rssFimVigencia) VALUES ")
             + resseguradores);
    }
    // Inserts one credit value for entity 20001 in March 2015. valor is spliced in raw, so "NULL"
    // stores SQL NULL and a number stores a number. Nothing is deleted, so callers clear the table
    // between cases.
    void credito(int mercado, int rss, int cmp, const QString &valor)
    {
        exec(QStringLiteral("INSERT INTO ValoresCAcred1Ress (entCodigo, mrfMesAno, merCodigoCap, rssid, cmpID, vdrValor) VALUES "
                            "('20001', '2015-03-01', %1, %2, %3, %4)")
                 .arg(mercado)
                 .arg(rss)
                 .arg(cmp)
                 .arg(valor));
    }
    void balanco(int cmp, double v)
    {
        // Uses plan situation 'N'. INSERT OR REPLACE lets a write on a conflicting key replace the
        // previous value instead of failing.
        exec(QStringLiteral("INSERT OR REPLACE INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                            "VALUES ('20001', '2015-03-01', 'N', %1, %2)")
                 .arg(cmp)
                 .arg(v));
    }
    // Runs the rule for entity 20001 in kMes with the given market (default 2) and mode "C".
    // Returns each call's TextoPivot in the order the run produced them, without sorting.
    QStringList pivots(int regra, int mercado = 2)
    {
        const Execucao e = roda(regra, QStringLiteral("20001"), kMes, mercado, 0, QStringLiteral("C"));
        // EXPECT rather than ASSERT, so the list is still returned and the caller's comparison
        // also reports.
        EXPECT_TRUE(e.falha.isEmpty()) << regra << e.falha.toStdString();
        QStringList l;
        for (const auto &c : e.chamadas)
            l << c.TextoPivot;
        return l;
    }
};

TEST_F(Contrapartes, UnregisteredCounterpartsAndCounterpartsWithoutValues)
{
    // 9401 takes the helper's default validity. 9402 runs from 2000 to 2014, so it is out of force
    // in March 2015.
    campo(9401, 354, QStringLiteral("ValoresCAcred1Ress"));
    campo(9402, 354, QStringLiteral("ValoresCAcred1Ress"), QString(), 0, QDate(2000, 1, 1), QDate(2014, 1, 1));
    credito(3, 100, 9401, QStringLiteral("5"));     // listed (validity ended): fine
    credito(3, 300, 9401, QStringLiteral("0"));     // not listed, zero
    credito(0, 400, 9401, QStringLiteral("1"));     // "not registered" type: never reported by 8145
    credito(4, 200, 9402, QStringLiteral("9"));     // only a field out of force
    // A value for reinsurer id 0 that is NULL. 8145 is expected to report ids 0 and 300, both
    // absent from RessegZorpa, whatever their value. Id 400 is not reported because its market is
    // 0.
    credito(3, 0, 9401, QStringLiteral("NULL"));
    EXPECT_EQ(pivots(8145), (QStringList{QStringLiteral("(Para Código do Ressegurador/SSPE: 0)"),
                                          QStringLiteral("(Para Código do Ressegurador/SSPE: 300)")}));
    EXPECT_TRUE(pivots(8171).isEmpty());
    // Reinsurer 200 under Admitido holds only a value of 9402, which is out of force, so it counts
    // as having no filled field and is reported.
    EXPECT_EQ(pivots(8146), (QStringList{QStringLiteral("(Para Mercado: Admitido, Ressegurador/SSPE: Re Duzentos )"),
                                          QStringLiteral("(Para Mercado: Local )"),
                                          QStringLiteral("(Para Mercado: Local, Ressegurador/SSPE:  )")}));
    // The rule runs again so the first report's other fields can be checked. Chave carries the
    // reinsurer id as text, "200", matching the first pivot.
    const Execucao e = roda(8146, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    EXPECT_EQ(e.at(0).Mensagem, QStringLiteral("Para cada ressegurador/SSPE contraparte, ao menos um dos campos do quadro 84 tem "
                                               "que ser diferente de Vazio e zero"));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("200")));
}

TEST_F(Contrapartes, CreditTotalsAgainstTheBalanceSheet)
{
    // Catalogues each balance-sheet field in bib_DefCampos under quadro 34 with table
    // ValoresBalanDemon before any balance value is written.
    for (int c : {11286, 5498, 11145, 11146, 11147, 12516, 5501, 11172, 11173, 11174, 12518, 11287, 11292})
        exec(QStringLiteral("INSERT OR REPLACE INTO bib_DefCampos (cmpID, quaID, tabNome) VALUES (%1, 34, 'ValoresBalanDemon')").arg(c));
    // One rule run. credito is the credit value, and 0 means no row. balanco is the expected
    // balance total, resseguro the share stored under field 5498, mercado the market passed to
    // roda, reporta whether exactly one report is expected, and operador its expected operator
    // text.
    struct Caso {
        int regra;
        double credito, balanco, resseguro;
        int mercado;
        bool reporta;
        const char *operador;
    };
    // Traced tolerances for 8149: 10 against 10.9 passes and 10 against 11.5 fails. 100 against
    // 103.05 fails under 8149 but passes under 8174. With resseguro 7 only an upper bound applies:
    // 10 against 500 passes, while 600 against 500 fails with "menor ou igual a". Market 4 with 10
    // against 11.5 gives no report.
    const Caso casos[] = {
        {8149, 0, 0, 0, 2, false, ""},
        {8149, 10, 10.9, 0, 2, false, ""},
        {8149, 10, 11.5, 0, 2, true, "deveria ser igual a"},
        {8149, 100, 103.05, 0, 2, true, "deveria ser igual a"},
        {8174, 100, 103.05, 0, 2, false, ""},
        {8149, 10, 500, 7, 2, false, ""},     // reinsurance credits: only "not above"
        {8149, 600, 500, 7, 2, true, "deveria ser menor ou igual a"},
        {8149, 10, 11.5, 0, 4, false, ""},    // admitted reinsurers are not tested
        {8150, 10, 11.5, 0, 2, true, "deveria ser igual a"},
        {8175, 10, 11.5, 0, 2, true, "deveria ser igual a"},
    };
    for (const Caso &c : casos) {
        // Both tables are cleared so each case sees only its own rows.
        exec(QStringLiteral("DELETE FROM ValoresCAcred1Ress"));
        exec(QStringLiteral("DELETE FROM ValoresBalanDemon"));
        // Each rule reads its own credit field: 8149 uses 7361, 8150 uses 13239, 8174 uses 7389,
        // and any other rule (here 8175) uses 13248.
        const int campoCredito = c.regra == 8149 ? 7361 : c.regra == 8150 ? 13239 : c.regra == 8174 ? 7389 : 13248;
        // A zero credit inserts no row, so the first case checks that no credit against a zero
        // balance is not reported.
        if (c.credito != 0)
            credito(3, 100, campoCredito, QString::number(c.credito));
        // The balance is split across two fields. 11287 (for 8150 and 8175) or 11286 (for the
        // rest) holds balanco minus resseguro, and 5498 holds resseguro. For example, 500 and 7
        // store 493 and 7.
        const int campoBalanco = c.regra == 8150 || c.regra == 8175 ? 11287 : 11286;
        balanco(campoBalanco, c.balanco - c.resseguro);
        balanco(5498, c.resseguro);
        const Execucao e = roda(c.regra, QStringLiteral("20001"), kMes, c.mercado);
        ASSERT_TRUE(e.falha.isEmpty()) << e.falha.toStdString();
        // ASSERT stops the loop at the first case whose report count differs, and prints rule,
        // credit and balance.
        ASSERT_EQ(e.count(), c.reporta ? 1 : 0) << c.regra << " " << c.credito << " " << c.balanco;
        if (c.reporta) {
            EXPECT_EQ(e.at(0).TextoOperador, QString::fromUtf8(c.operador));
            // ValorOp2 must equal the full balanco, e.g. 103.05 or 500. The rule is thus expected
            // to add the two balance fields back together.
            EXPECT_DOUBLE_EQ(e.at(0).ValorOp2.toDouble(), c.balanco) << c.regra;
        }
    }
    // Without credits the value shows "0,00".
    exec(QStringLiteral("DELETE FROM ValoresCAcred1Ress"));
    exec(QStringLiteral("DELETE FROM ValoresBalanDemon"));
    // Only field 11286 = 50 and no credit row. 8149 is expected to report once with the missing
    // credit shown as "0,00", using a comma as decimal separator.
    balanco(11286, 50);
    const Execucao e = roda(8149);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("0,00")));
}

class FundosExclusivos : public RegrasBase {};

TEST_F(FundosExclusivos, RequiredFieldsPerFundAndOnceForTheCompany)
{
    // Four fields on quadro 344: 9503 is out of force since 2014 and 9504 is never made required.
    // 9601 lives on quadro 426 and is checked once for the company by 8139.
    campo(9501, 344, QStringLiteral("ValoresResOutrosFIE"), QStringLiteral("Resultado"), 2);
    campo(9502, 344, QStringLiteral("ValoresResOutrosFIE"), QStringLiteral("Outros"), 1);
    campo(9503, 344, QStringLiteral("ValoresResOutrosFIE"), QStringLiteral("Antigo"), 3, QDate(2000, 1, 1), QDate(2014, 1, 1));
    campo(9504, 344, QStringLiteral("ValoresResOutrosFIE"), QStringLiteral("Opcional"), 4);
    campo(9601, 426, QStringLiteral("ValoresPrazosConsolidadosFIES"), QStringLiteral("Prazo"), 1);
    // Only these four become required. 9504 stays optional, so no report names it.
    exec(QStringLiteral("UPDATE bib_DefCampos SET cmpObrigatorio = 1 WHERE cmpID IN (9501, 9502, 9503, 9601)"));
    EXPECT_EQ(roda(8139).count(), 0);   // no fund in force: nothing, even with 75E empty
    // F1 and F2 are in force and F3 is a fund of quotas ('S'). F4 starts in 2016, so it is not in
    // force in March 2015. F2 is inserted before F1, yet F1 is reported first.
    exec(QStringLiteral("INSERT INTO CNPJFie (Entcodigo, cnpjFundo, cnfFundoCotas, cnfInicioVigencia, cnfFimVigencia) VALUES "
                        "('20001', 'F2', 'N', '2010-01-01', '2999-12-01'), ('20001', 'F1', 'N', '2010-01-01', '2999-12-01'), "
                        "('20001', 'F3', 'S', '2010-01-01', '2999-12-01'), ('20001', 'F4', 'N', '2016-01-01', '2999-12-01')"));
    // F1 fills Resultado with 0. A stored zero counts as filled, so F1 misses only Outros.
    exec(QStringLiteral("INSERT INTO ValoresResOutrosFIE (entCodigo, mrfMesAno, entcodigofun, funcgc, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', '1', 'F1', 9501, 0)"));
    const Execucao e = roda(8138, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    // Three reports are expected: F1 Outros, F2 Outros and F2 Resultado. F3, F4 and the
    // out-of-force 9503 are absent. Chave holds the field id as text.
    ASSERT_EQ(e.count(), 3) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("(Para CNPJ do FIE: F1)"));
    EXPECT_EQ(e.at(0).Mensagem, QStringLiteral("Outros"));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("9502")));
    EXPECT_EQ(e.at(1).TextoPivot, QStringLiteral("(Para CNPJ do FIE: F2)"));
    EXPECT_EQ(e.at(1).Mensagem, QStringLiteral("Outros"));
    EXPECT_EQ(e.at(2).Mensagem, QStringLiteral("Resultado"));
    // 8139 checks required field 9601 once per company. With no row in
    // ValoresPrazosConsolidadosFIES it gives one report whose pivot is a single space.
    const Execucao c = roda(8139, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    ASSERT_EQ(c.count(), 1);
    EXPECT_EQ(c.at(0).TextoPivot, QStringLiteral(" "));
    EXPECT_EQ(c.at(0).TextoOp2, QStringLiteral("Campo obrigatório não preenchido."));
}

TEST_F(FundosExclusivos, OperatedFundsWhateverTheirRegistrationValidity)
{
    campo(9502, 344, QStringLiteral("ValoresResOutrosFIE"), QStringLiteral("Outros"), 1);
    exec(QStringLiteral("UPDATE bib_DefCampos SET cmpObrigatorio = 1 WHERE cmpID = 9502"));
    // F1 is open-ended, F2's registration ended in 2012 and F3 is a fund of quotas.
    exec(QStringLiteral("INSERT INTO CNPJFie (Entcodigo, cnpjFundo, cnfFundoCotas, cnfInicioVigencia, cnfFimVigencia) VALUES "
                        "('20001', 'F1', 'N', '2010-01-01', '2999-12-01'), ('20001', 'F2', 'N', '2010-01-01', '2012-01-01'), "
                        "('20001', 'F3', 'S', '2010-01-01', '2999-12-01')"));
    EXPECT_EQ(roda(8654).count(), 0);   // nothing declared operated
    exec(QStringLiteral("INSERT INTO OperacaoFundos (entcodigo, mrfmesano, funcgc) VALUES ('20001', '2015-03-01', 'F2'), "
                        "('20001', '2015-03-01', 'F3'), ('20001', '2015-02-01', 'F1')"));
    // F1 is in force but not declared this month; F2's registration expired;
    // F3 is a fund of quotas.
    const Execucao e = roda(8654, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    // F2 is reported because no 9502 value exists for it. Its ended registration in CNPJFie does
    // not exclude it.
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("(Para CNPJ do FIE: F2)"));
}

TEST_F(Contrapartes, CounterpartsNotInForceAndTypesThatDoNotAgree)
{
    // Each type has a prefix letter, and reinsurer codes begin with one ('L', 'S', or 'N' for
    // 540). Type 0 has no prefix.
    registro(QStringLiteral("(0, 'Não Cadastrado', NULL), (3, 'Resseguradora local', 'L'), (5, 'SSPE', 'S')"),
             QStringLiteral("(540, 'N0540', '2000-01-01', NULL), (10, 'L0010', '2000-01-01', '2999-12-01'), "
                            "(11, 'L0011', '2000-01-01', '2014-12-01'), (12, 'S0012', '2000-01-01', NULL), "
                            "(13, 'L0013', '2000-01-01', NULL)"));
    campo(9401, 354, QStringLiteral("ValoresCAcred1Ress"));
    credito(0, 540, 9401, QStringLiteral("1"));   // not registered, as it should be
    credito(3, 10, 9401, QStringLiteral("1"));    // local reinsurer in force
    credito(3, 11, 9401, QStringLiteral("1"));    // validity ended
    credito(3, 12, 9401, QStringLiteral("1"));    // code of another type's prefix
    credito(0, 13, 9401, QStringLiteral("1"));    // type 0 with a code other than 540
    credito(7, 10, 9401, QStringLiteral("1"));    // type not listed
    credito(5, 99, 9401, QStringLiteral("1"));    // code not listed at all

    // 8648 is expected to list only 11 (ended 2014-12-01) and 99 (absent from RessegZorpa). 12 and
    // 13 are in force, so they are left to the type check.
    QStringList ativos;
    for (const auto &c : roda(8648).chamadas)
        ativos << c.TextoPivot;
    EXPECT_EQ(ativos, (QStringList{QStringLiteral("Para ressegurador/SSPE(Rssid): 11"),
                                   QStringLiteral("Para ressegurador/SSPE(Rssid): 99")}));

    // 8664 gives one report per mismatching pair of reinsurer and market type, ordered by rssid.
    // The pivot joins the rssid and the market code with CRLF. 540 under type 0 and 10 under type
    // 3 agree and are absent.
    const Execucao e = roda(8664, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    ASSERT_TRUE(e.falha.isEmpty()) << e.falha.toStdString();
    QStringList pivots, achados;
    for (const auto &c : e.chamadas) {
        pivots << c.TextoPivot;
        achados << c.TextoOp2;
    }
    EXPECT_EQ(pivots, (QStringList{QStringLiteral("Para ressegurador/SSPE(Rssid): 10\r\nmercodigoCap: 7"),
                                   QStringLiteral("Para ressegurador/SSPE(Rssid): 11\r\nmercodigoCap: 3"),
                                   QStringLiteral("Para ressegurador/SSPE(Rssid): 12\r\nmercodigoCap: 3"),
                                   QStringLiteral("Para ressegurador/SSPE(Rssid): 13\r\nmercodigoCap: 0"),
                                   QStringLiteral("Para ressegurador/SSPE(Rssid): 99\r\nmercodigoCap: 5")}));
    // Type 7 is not in MercadosCapAdi, so only the fixed opening of its text is checked. The third
    // message, for 12, is not checked.
    EXPECT_TRUE(achados.at(0).startsWith(QStringLiteral("Código \"Tipo Ressegurador/SSPE\" deve ser igual a:")));
    EXPECT_EQ(achados.at(1), QStringLiteral("Se \"Tipo Ressegurador/SSPE\" = \"Resseguradora local\", então o campo \"Nome "
                                            "Ressegurador/SSPE\" deve ser de uma Resseguradora local ativa."));
    EXPECT_EQ(achados.at(3), QStringLiteral("Se \"Tipo Ressegurador/SSPE\" = \"Não Cadastrado\", então o campo \"Nome "
                                            "Ressegurador/SSPE\" deve ser de uma Resseguradora/SSPE não cadastrada na ZORPA "
                                            "(rssid = 540)"));
    EXPECT_EQ(achados.at(4), QStringLiteral("Se \"Tipo Ressegurador/SSPE\" = \"SSPE\", então o campo \"Nome Ressegurador/SSPE\" "
                                            "deve ser de uma Resseguradora/SSPE SSPE ativa."));
    // The operator text has a space at each end.
    EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral(" deve respeitar a seguinte relação "));

    // Without any type there is nothing to compare with: a rule error, not a statement.
    exec(QStringLiteral("DELETE FROM MercadosCapAdi"));
    const Execucao vazio = roda(8664);
    EXPECT_EQ(vazio.count(), 0);
    EXPECT_TRUE(vazio.falha.contains(QStringLiteral("MercadosCapAdi"))) << vazio.falha.toStdString();
}

TEST_F(Contrapartes, RegisteredTypesAgainstTheReinsurerRegister)
{
    // Reinsurer 11 ended on 2015-02-01, the month before the credit rows' March 2015.
    registro(QStringLiteral("(0, 'Não Cadastrado', NULL), (2, 'SSPE', 'S'), (3, 'Local', 'L'), (4, 'Admitida', 'A')"),
             QStringLiteral("(540, 'N0540', '2000-01-01', NULL), (10, 'L0010', '2000-01-01', NULL), "
                            "(11, 'S0011', '2000-01-01', '2015-02-01'), (12, 'A0012', '2000-01-01', NULL)"));
    // This time the field is catalogued on quadro 360 rather than 354.
    campo(9401, 360, QStringLiteral("ValoresCAcred1Ress"));
    credito(0, 540, 9401, QStringLiteral("1"));   // never reported
    credito(3, 10, 9401, QStringLiteral("1"));    // agrees
    credito(2, 11, 9401, QStringLiteral("1"));    // ended the month before
    credito(3, 12, 9401, QStringLiteral("1"));    // code of type 4's prefix
    credito(0, 12, 9401, QStringLiteral("1"));    // type 0 on a registered counterpart
    // 8848 reports counterparts out of force unless they are declared as type 0. Only 11 is out of
    // force, and 540 is declared type 0 anyway.
    const Execucao inativas = roda(8848);
    ASSERT_EQ(inativas.count(), 1) << inativas.falha.toStdString();
    EXPECT_EQ(inativas.at(0).Chave, QVariant(QStringLiteral("11")));
    EXPECT_EQ(inativas.at(0).TextoPivot, QStringLiteral("(Para Código do Ressegurador/SSPE: 11)"));
    EXPECT_EQ(inativas.at(0).Mensagem,
              QStringLiteral("Cada ressegurador/SSPE contraparte, que no campo \"Tipo Ressegurador/SSPE\" do quadro 89 não tenha "
                             "sido informado como \"Não Cadastrado\""));
    EXPECT_EQ(roda(8850).count(), 0);   // quadro 84 holds nothing

    QStringList pivots;
    // Both rows of reinsurer 12, coded 'A', are expected. Type 0 is reported because 12 is
    // registered, and type 3 because its prefix is 'L'. 10 under 3, 11 under 2 ('S') and 540 under
    // 0 agree.
    for (const auto &c : roda(8849).chamadas)
        pivots << c.TextoPivot;
    EXPECT_EQ(pivots, (QStringList{QStringLiteral("Para ressegurador/SSPE(Rssid): 12\r\nmercodigoCap: 0"),
                                   QStringLiteral("Para ressegurador/SSPE(Rssid): 12\r\nmercodigoCap: 3")}));

    // Without any type only types of the table are reported: nothing, and no
    // statement with an empty list.
    exec(QStringLiteral("DELETE FROM MercadosCapAdi"));
    // Contrast with 8664 above, which reports a failure naming MercadosCapAdi when the table is
    // empty.
    const Execucao semTipos = roda(8849);
    EXPECT_EQ(semTipos.count(), 0);
    EXPECT_TRUE(semTipos.falha.isEmpty()) << semTipos.falha.toStdString();
}
