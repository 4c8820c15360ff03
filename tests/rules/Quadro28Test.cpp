// Quadro 28: lines that keep a sign, computed adjustment lines, the
// cross-checks at the semester close and the real-estate excess.

#include "RegrasFixture.h"

#include <map>

using namespace qortest;

// Fixture for quadro 28 rules. linhas registers the lines a case reads, valor writes one row for
// company 20001 in situation 'N', semFins sets the entity flag that picks between the reduced and
// the 100% forms, and limpa empties the balance table. Some tests also assign the tolerancia
// member before calling roda.
class Quadro28 : public RegrasBase {
protected:
    // Every line a case reads is in force, titled "L" + its id.
    void linhas(std::initializer_list<int> ids, int quaId = 41, const QString &tabela = QStringLiteral("ValoresBalanDemon"))
    {
        for (int id : ids)
            campo(id, quaId, tabela, QStringLiteral("L%1").arg(id), id);
    }
    // INSERT OR REPLACE lets a later call overwrite the same field and month, which many tests use
    // to change one input between runs. The 'g' format with 15 significant digits keeps inputs
    // such as 1000.004 or 10.004 intact in the SQL text; a shorter precision would round them.
    void valor(int cmp, double v, const QDate &mes = kMes, const QString &tabela = QStringLiteral("ValoresBalanDemon"))
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO %1 (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                            "VALUES ('20001', '%2', 'N', %3, %4)")
                 .arg(tabela, mes.toString(Qt::ISODate))
                 .arg(cmp)
                 .arg(v, 0, 'g', 15));
    }
    // true writes NULL into entFinsLucrativos on every row of Entidades, and false writes 'S'. In
    // the cases below, true selects the 55% or 60% texts and false selects the 100% texts.
    void semFins(bool sim)
    {
        exec(QStringLiteral("UPDATE Entidades SET entFinsLucrativos = %1").arg(sim ? QStringLiteral("NULL") : QStringLiteral("'S'")));
    }
    // Clears every company and month, so each case starts from an empty balance table.
    void limpa() { exec(QStringLiteral("DELETE FROM ValoresBalanDemon")); }
};

TEST_F(Quadro28, LinesThatKeepASignFollowTheirGates)
{
    linhas({13332, 13334, 13368, 13370, 13489, 13358, 13359, 13329, 13198, 13311});
    valor(13332, 0);
    valor(13334, 0);
    valor(13368, -1);
    valor(13370, -2);
    valor(13489, -3);
    valor(13358, 5);
    valor(13329, -4);
    valor(13198, 7);
    valor(13311, -8);
    // Each case gives a rule, company and market with the keys expected in order. A stored zero is
    // neither above zero nor negative. The same data reports under one company and market and
    // stays silent under another.
    const struct {
        int regra;
        const char *empresa;
        int mercado;
        QStringList chaves;
    } casos[] = {
        {8496, "10001", 1, {QStringLiteral("13332")}},   // a stored zero is not above zero
        {8497, "10001", 1, {}},                          // a stored zero is not negative
        {8496, "20001", 6, {}},
        {8498, "20001", 6, {QStringLiteral("13368")}},
        {8499, "20001", 6, {QStringLiteral("13370"), QStringLiteral("13489")}},   // by position in the quadro
        {8499, "10001", 1, {}},
        {8487, "10001", 1, {QStringLiteral("13358"), QStringLiteral("13368"), QStringLiteral("13370"), QStringLiteral("13489")}},
        {8487, "20001", 6, {}},
        {8488, "20001", 6, {QStringLiteral("13329")}},
        {8488, "10001", 5, {}},
        {8274, "10001", 1, {QStringLiteral("13198")}},
        {8303, "10001", 1, {QStringLiteral("13311"), QStringLiteral("13368"), QStringLiteral("13370"), QStringLiteral("13489")}},
    };
    // The rows are moved to the case's company before each run, so one set of values serves both
    // companies.
    for (const auto &c : casos) {
        const QString emp = QString::fromLatin1(c.empresa);
        exec(QStringLiteral("UPDATE ValoresBalanDemon SET entCodigo = '%1'").arg(emp));
        const Execucao e = roda(c.regra, emp, kMes, c.mercado);
        ASSERT_TRUE(e.falha.isEmpty()) << e.falha.toStdString();
        QStringList chaves;
        for (const auto &ch : e.chamadas)
            chaves << ch.Chave.toString();
        EXPECT_EQ(chaves, c.chaves) << c.regra << " " << c.empresa;
    }
    exec(QStringLiteral("UPDATE ValoresBalanDemon SET entCodigo = '10001'"));
    const Execucao e = roda(8496, QStringLiteral("10001"), kMes, 1);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q28)L13332"));
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral(",00")));
    EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("deveria ser maior do que"));
}

TEST_F(Quadro28, ComputedAdjustmentLines)
{
    linhas({13317, 13320, 13324, 13326, 13327, 13331, 13332, 13333, 13342, 13343, 13344, 13345, 13346, 13347, 13348,
            13349, 13350, 13351, 13367, 13368, 13369, 13329, 13334, 13352, 13355, 13356, 13365, 13370, 13385, 13388, 13389,
            13318, 13321, 13353, 13387, 13323, 13485, 13486, 13487, 13488, 13489, 13490, 13436, 13438, 13439, 13442,
            13444, 13446});
    // texto2 has three states. An empty string means no report is expected, nullptr means a report
    // whose text is not checked, and any other string is the exact value-2 text. chave is the
    // expected key, and 0 where the report carries key 0.
    struct Caso {
        int regra;
        std::map<int, double> valores;
        bool semFins;
        int mercado;
        const char *texto2;     // empty: no report
        const char *valor2;
        int chave;
    };
    // Some worked values follow. For 8279 with semFins true, 13320 at 1000 gives 55% = 550,00, and
    // at 0.4 it gives 0.22, shown as 0,00. For 8293 the target is rounded to whole units: 10.4
    // gives 10,00 and 10.6 gives 11,00. For 8281, 0.5 still counts as Zero, while 0.51 is reported
    // as a difference.
    const Caso casos[] = {
        {8279, {{13324, 999}, {13320, 1000}}, true, 2, "(Q28) 55% do valor bruto do ajuste (2.1.2 - 2.1.1)", "550,00", 13320},
        {8279, {{13324, 999}, {13317, 1000}}, false, 2, "(Q28) 100% do valor bruto do ajuste (2.1.2 - 2.1.1)", "-1000,00",
         13320},
        {8279, {{13324, 999}, {13320, 0.4}}, true, 2, "(Q28) 55% do valor bruto do ajuste (2.1.2 - 2.1.1)", "0,00", 13320},
        {8279, {{13324, 1000}, {13320, 1000}}, false, 2, "", "", 0},
        {8280, {{13327, 999}, {13326, 200}}, true, 2, "-55% do valor do campo (Q28) L13326", "-110,00", 13326},
        {8280, {{13327, 999}, {13326, 200}}, false, 2, "-100% do valor do campo (Q28) L13326", "-200,00", 13326},
        {8280, {{13327, 999}}, true, 2, "(Q28) L13326", "0,00", 13326},
        {8281, {{13333, 999}, {13332, 0.5}}, true, 2, "Zero", "0,00", 13333},
        {8281, {{13333, 999}, {13332, 0.51}}, true, 2, "Diferença entre os campos (Q28) L13332 e L13331", ",51", 13333},
        {8281, {{13333, 999}, {13332, 1.5}}, true, 2, "Diferença entre os campos (Q28) L13332 e L13331", "1,50", 13333},
        {8293, {{13369, 999}, {13368, 10.4}}, true, 2, "Resultado de (Q28) L13368 - L13367", "10,00", 13369},
        {8293, {{13369, 999}, {13368, 10.6}}, true, 2, "Resultado de (Q28) L13368 - L13367", "11,00", 13369},
        {8285, {{13351, 999}, {13347, 0.3}}, true, 2, nullptr, ",30", 13351},
        {8284, {{13346, 999}, {13342, 0.3}}, true, 2, "Zero", "0,00", 13346},
        {8282, {{13334, 999}, {13329, 100}, {13333, 40}}, true, 2, "(Q28) L13333", "40,00", 13333},
        {8282, {{13334, 999}, {13329, 100}, {13333, 55}}, true, 2, "55% do valor do campo (Q28) L13329", "55,00", 13329},
        {8282, {{13334, 999}, {13329, 0.4}, {13333, 55}}, true, 2, "Zero", "0,00", 0},
        {8294, {{13370, 999}, {13365, -100}}, false, 2, "100% do valor do campo (Q28) L13365", "-100,00", 13365},
        {8289, {{13356, 999}, {13352, -100}}, false, 2, "Zero", "0,00", 0},
        {8301, {{13389, 999}, {13388, -5}}, true, 2, " valor do campo (Q28) L13388", "-5,00", 13389},
        {8301, {{13389, 999}}, true, 2, "Zero", "0,00", 13389},
        {8287, {{13353, 999}, {13318, 1000}}, true, 6, "Zero", "0,00", 13353},
        {8287, {{13353, 999}, {13318, 1000}}, true, 2, "55% do valor da diferença dos campos (Q28) L13318 e L13321", "550,00",
         13353},
        {8287, {{13353, 999}, {13318, 1000}}, false, 2, "100% do valor da diferença dos campos (Q28) L13318 e L13321",
         "1000,00", 13353},
        {8299, {{13387, 999}, {13318, 1000}}, true, 2, "Zero", "0,00", 13387},
        {8412, {{13370, 999}, {13365, 0.5}}, true, 2, "Zero", "0,00", 0},
        {8412, {{13370, 999}, {13365, 100}, {13369, 55}}, true, 2, "55% do valor do campo (Q28) L13365", "55,00", 13365},
        {8412, {{13370, 999}, {13365, 100}, {13369, 55}}, false, 2, "(Q28) L13369", "55,00", 13369},
        // The 60% forms on the newer lines.
        {8611, {{13485, 999}, {13323, 10000}}, true, 2, "(Q28) 60% do valor bruto do ajuste (2.1.2 - 2.1.1)", "6.000,00",
         13323},
        {8611, {{13485, 6000}, {13323, 10000}}, true, 2, "", "", 0},
        {8611, {{13485, 999}, {13323, 0.4}}, true, 2, "(Q28) 60% do valor bruto do ajuste (2.1.2 - 2.1.1)", "0,00", 13323},
        {8617, {{13486, 999}, {13326, 200}}, true, 2, "-60% do valor do campo (Q28) L13326", "-120,00", 13326},
        {8617, {{13486, 999}, {13326, 200}}, false, 2, "-100% do valor do campo (Q28) L13326", "-200,00", 13326},
        {8618, {{13487, 999}, {13329, 100}, {13333, 50}}, true, 2, "(Q28) L13333", "50,00", 13333},
        {8618, {{13487, 999}, {13329, 100}, {13333, 60}}, true, 2, "60% do valor do campo (Q28) L13329", "60,00", 13329},
        {8619, {{13488, 999}, {13352, 100}, {13355, 70}}, true, 2, "60% do valor do campo (Q28) L13352", "60,00", 13352},
        {8620, {{13489, 999}, {13365, -100}}, false, 2, "Zero", "0,00", 0},
        {8621, {{13490, 999}, {13385, 100}, {13388, 50}}, false, 2, "valor do campo (Q28) L13388", "50,00", 13490},
        {8621, {{13490, 999}, {13385, 100}, {13388, 70}}, false, 2, "60% do valor do campo (Q28) L13385", "60,00", 13490},
        {8622, {{13353, 999}, {13318, 1000}}, true, 2, "60% do valor da diferença dos campos (Q28) L13318 e L13321", "600,00",
         13353},
        {8622, {{13353, 999}, {13318, 1000}}, false, 2, "100% do valor da diferença dos campos (Q28) L13318 e L13321",
         "1000,00", 13353},
        {8622, {{13353, 999}, {13318, 1000}}, true, 6, "Zero", "0,00", 13353},
        {8623, {{13387, 999}, {13318, 1000}}, true, 2, "Zero", "0,00", 13387},
        {8554, {{13446, 999}, {13436, 0.6}}, true, 2,
         "(Q28) Maior valor entre 0 (zero) e ((2.4.7.1 - (2.4.8.1 - 2.4.8.2)) - (2.4.9.1-2.4.10.1))", ",60", 13446},
        {8554, {{13446, 999}, {13436, 1}, {13438, 2}, {13439, 1.5}}, true, 2, "Zero", "0,00", 13446},
        {8554, {{13446, 0.4}, {13436, 0.5}}, true, 2, "", "", 0},
    };
    for (const Caso &c : casos) {
        // Each case starts from an empty table, then stores its own values and sets its flag.
        limpa();
        for (const auto &[cmp, v] : c.valores)
            valor(cmp, v);
        semFins(c.semFins);
        const Execucao e = roda(c.regra, QStringLiteral("20001"), kMes, c.mercado);
        ASSERT_TRUE(e.falha.isEmpty()) << c.regra << e.falha.toStdString();
        // An empty expected text means the rule must stay silent. A nullptr text falls through to
        // the checks below without comparing TextoOp2.
        if (c.texto2 && !*c.texto2) {
            EXPECT_EQ(e.count(), 0) << c.regra;
            continue;
        }
        ASSERT_EQ(e.count(), 1) << c.regra << " " << c.valor2;
        if (c.texto2) {
            EXPECT_EQ(e.at(0).TextoOp2, QString::fromUtf8(c.texto2)) << c.regra;
        }
        EXPECT_EQ(e.at(0).ValorOp2, QVariant(QString::fromUtf8(c.valor2))) << c.regra << " " << c.valor2;
        EXPECT_EQ(e.at(0).Chave, QVariant(QString::number(c.chave))) << c.regra << " " << c.valor2;
        // Every reporting case stores 999 in its target line, which is why value 1 is 999,00 for
        // all of them.
        EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("999,00"))) << c.regra;
        EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("deveria ser igual a"));
        EXPECT_TRUE(e.at(0).TextoOp1.startsWith(QStringLiteral("(Q28) L"))) << c.regra;
    }
}

TEST_F(Quadro28, ATolerancedRuleAcceptsADifferenceOfOne)
{
    linhas({13317, 13320, 13324});
    valor(13320, 1000);
    semFins(false);
    const struct {
        double tolerancia, linha;
        int relatos;
    } casos[] = {{0, 1000.4, 1}, {0, 1000.004, 0}, {0.01, 1000.9, 0}, {0.01, 1011, 1}, {1, 1009.9, 0}};
    for (const auto &c : casos) {
        // INSERT OR REPLACE overwrites the previous case's value of 13324.
        valor(13324, c.linha);
        // tolerancia is assigned before each run and keeps the last case's value after the loop.
        tolerancia = c.tolerancia;
        EXPECT_EQ(roda(8279).count(), c.relatos) << c.tolerancia << " " << c.linha;
    }
}

TEST_F(Quadro28, ProvisionsAndBalanceSheetAreReadAtTheSemesterClose)
{
    linhas({13326, 13358});
    linhas({11678, 5073}, 33, QStringLiteral("ValoresProvTec"));
    // Each reference month is paired with the semester close it must read. March goes back to the
    // December before it, June and December are closes themselves, and August reads June.
    const struct {
        QDate mes, fechamento;
    } meses[] = {{QDate(2015, 3, 1), QDate(2014, 12, 1)},
                 {QDate(2015, 6, 1), QDate(2015, 6, 1)},
                 {QDate(2015, 8, 1), QDate(2015, 6, 1)},
                 {QDate(2015, 12, 1), QDate(2015, 12, 1)}};
    // 50 is stored at the close, and 70 at the reference month when that is another month. An
    // expected value of 50,00 therefore shows that the close row was read.
    for (const auto &m : meses) {
        exec(QStringLiteral("DELETE FROM ValoresBalanDemon"));
        exec(QStringLiteral("DELETE FROM ValoresProvTec"));
        empresa(QStringLiteral("20001"), m.mes);
        valor(13326, 999, m.mes);
        valor(11678, 50, m.fechamento, QStringLiteral("ValoresProvTec"));
        if (m.mes != m.fechamento)
            valor(11678, 70, m.mes, QStringLiteral("ValoresProvTec"));
        const Execucao e = roda(8387, QStringLiteral("20001"), m.mes);
        ASSERT_EQ(e.count(), 1) << m.mes.toString().toStdString() << e.falha.toStdString();
        EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("50,00"))) << m.mes.toString().toStdString();
        EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("(Q16) L11678"));
    }
    // Two-decimal texts are compared: 10.004 equals 10.001.
    exec(QStringLiteral("DELETE FROM ValoresProvTec"));
    valor(13326, 10.004);
    valor(11678, 10.001, QDate(2014, 12, 1), QStringLiteral("ValoresProvTec"));
    EXPECT_EQ(roda(8387).count(), 0);

    // A field without a value shows "0,00"; a stored zero is masked.
    valor(13358, 999);
    Execucao e = roda(8395);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("0,00")));
    valor(5073, 0, QDate(2014, 12, 1), QStringLiteral("ValoresProvTec"));
    e = roda(8395);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral(",00")));

    // The line out of force counts zero, without title and with key 0.
    exec(QStringLiteral("UPDATE VigenciaCampos SET vgcFimVigencia = '2014-01-01' WHERE cmpID = 13358"));
    valor(5073, 8, QDate(2014, 12, 1), QStringLiteral("ValoresProvTec"));
    e = roda(8395);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q28) "));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("0")));
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("0,00")));
}

TEST_F(Quadro28, RealEstateExcess)
{
    linhas({13199});
    // Adjusted total assets: 14% of 1000 is 140.
    valor(6466, 200);
    valor(1039, 1000);
    valor(13199, 999);
    // With 6466 at 200 and the limit at 140, value 2 is 140 − 200 = −60,00.
    Execucao e = roda(8386);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("-60,00")));
    EXPECT_TRUE(e.at(0).TextoOp2.startsWith(QStringLiteral(" (Q22A) Valor de \"Imóveis Urbanos")));
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("999,00")));
    // At exactly the limit of 140, the expected text becomes Zero.
    valor(6466, 140);
    e = roda(8386);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("Zero"));

    // The same lines for the urban income rule: every term must be stored.
    for (int c : {11194, 11309, 1507, 11196, 6472, 6789, 6791, 11154, 11180, 13198, 11073, 5041, 11074, 11076, 5044, 5045,
                  11077, 11078, 13200})
        valor(c, 0);
    const struct {
        double r, q;
        bool reporta;
        const char *texto1;
        QVariant valor2;
    } casos[] = {
        {200, 60.004, false, "", QVariant()},
        {200, 59.99, true, "Imóveis de renda urbanos que excedam 14% do total do ativo(Q28)", QVariant(60.0)},
        {140, 0.01, true, "Valor de Imóveis de renda urbanos que excedam 14% do total ativo(Q28)", QVariant(QStringLiteral("0,00"))},
        {140, 0, false, "", QVariant()},
    };
    for (const auto &c : casos) {
        valor(6466, c.r);
        valor(13199, c.q);
        e = roda(8135);
        ASSERT_EQ(e.count(), c.reporta ? 1 : 0) << c.r << " " << c.q << e.falha.toStdString();
        if (c.reporta) {
            EXPECT_EQ(e.at(0).TextoOp1, QString::fromUtf8(c.texto1));
            // Value 2 is compared through toString, so the double 60.0 of one case and the text
            // "0,00" of another are both matched as text.
            EXPECT_EQ(e.at(0).ValorOp2.toString(), c.valor2.toString());
            // The report's key is a single blank.
            EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral(" ")));
        }
    }
    // The 8% version: real estate 6466 - 11194 - 11309 against 8% of line 1039.
    exec(QStringLiteral("DELETE FROM ValoresBalanDemon"));
    valor(6466, 1000000);
    valor(11194, 0);
    valor(11309, 0);
    valor(1039, 10000000);
    valor(11075, 200000);
    EXPECT_EQ(roda(7181).count(), 0);
    valor(11075, 199000);
    e = roda(7181);
    ASSERT_EQ(e.count(), 1);
    EXPECT_DOUBLE_EQ(e.at(0).ValorOp2.toDouble(), 200000);
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("Imóveis de renda urbanos que excedam 8% do total do ativo(Q28)"));
    // 700,000 is below the 800,000 limit, so the expected value 2 is 0,00.
    valor(6466, 700000);
    e = roda(7181);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("0,00")));
    // The DELETE above also removed the zero terms. They are stored again, and 1039 goes back to
    // 1000, before rule 8135 runs.
    for (int c : {11194, 11309, 1507, 11196, 6472, 6789, 6791, 11154, 11180, 13198, 11073, 5041, 11074, 11076, 5044, 5045,
                  11077, 11078, 13200})
        valor(c, 0);
    valor(1039, 1000);

    // Without field 1507 the real estate counts zero: the line must be zero.
    exec(QStringLiteral("DELETE FROM ValoresBalanDemon WHERE cmpID = 1507"));
    valor(6466, 200);
    valor(13199, 60);
    e = roda(8135);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("0,00")));
}

TEST_F(Quadro28, LinesBoundedByADifferenceOfOtherLines)
{
    linhas({13336, 13337, 13338, 13432, 13329, 13478});
    // valor1 is nullptr where no report is expected. In the 8571 cases, 13337 + 13338 = 1000 +
    // 234.5 = 1234.5, so 13432 at 1234.5 passes and 1234.51 is reported against 1.234,50.
    const struct {
        int regra;
        std::map<int, double> valores;
        double tolerancia;
        const char *valor1;   // nullptr: no report
        const char *valor2;
    } casos[] = {
        {8566, {{13336, 10}, {13337, 4}, {13338, 6}, {13432, 0.004}}, 0, "0,00", "0,00"},   // X = 0: must be zero
        {8566, {{13336, 10}, {13337, 4}, {13338, 6}}, 0, nullptr, nullptr},
        {8571, {{13336, 10}, {13337, 4}, {13338, 6}, {13432, 5}}, 0, nullptr, nullptr},     // the limit rule waits for X < 0
        {8571, {{13336, 0}, {13337, 1000}, {13338, 234.5}, {13432, 1234.5}}, 0, nullptr, nullptr},
        {8571, {{13336, 0}, {13337, 1000}, {13338, 234.5}, {13432, 1234.51}}, 0, "1.234,51", "1.234,50"},
        {8571, {{13336, 0}, {13337, 1000}, {13432, 1010}}, 1, nullptr, nullptr},            // within 1%
        {8571, {{13336, 0}, {13337, 1000}, {13432, 1010.01}}, 1, "1.010,01", "1.000,00"},
        {8566, {{13336, 10}, {13338, 20}, {13432, 3}}, 0, nullptr, nullptr},                // X < 0: zero rule silent
        {8575, {{13329, 100}, {13478, -101}}, 0, nullptr, nullptr},
        {8575, {{13329, -100}, {13478, 101}}, 0, "101,00", "100,00"},
        {8570, {{13329, 100}, {13478, -101}}, 0, "-101,00", "0,00"},
    };
    for (const auto &c : casos) {
        limpa();
        for (const auto &[cmp, v] : c.valores)
            valor(cmp, v);
        // Each case sets its own tolerance, so the 1 of one case does not carry into the next.
        tolerancia = c.tolerancia;
        const Execucao e = roda(c.regra);
        ASSERT_EQ(e.count(), c.valor1 ? 1 : 0) << c.regra << e.falha.toStdString();
        if (!c.valor1)
            continue;
        EXPECT_EQ(e.at(0).ValorOp1, QVariant(QString::fromUtf8(c.valor1))) << c.regra;
        EXPECT_EQ(e.at(0).ValorOp2, QVariant(QString::fromUtf8(c.valor2))) << c.regra;
        EXPECT_TRUE(e.at(0).TextoOp1.startsWith(QStringLiteral("(Q28) L"))) << c.regra;
    }
}

TEST_F(Quadro28, LinesKeepTheirValueFromTheLastSemesterClose)
{
    campo(13316, 41, QStringLiteral("ValoresBalanDemon"), QStringLiteral("L13316"));
    campo(13317, 41, QStringLiteral("ValoresBalanDemon"), QStringLiteral("L13317"));
    // In force this month only: not compared.
    campo(13318, 41, QStringLiteral("ValoresBalanDemon"), QStringLiteral("L13318"), 0, QDate(2016, 1, 1));
    // Every field holds 100 at both closes and in April and October. The overrides below then make
    // 13316 differ in April and 13317 differ at the June close.
    for (const char *mes : {"2015-12-01", "2016-04-01", "2016-06-01", "2016-10-01"})
        for (int cmp : {13316, 13317, 13318})
            valor(cmp, 100, QDate::fromString(QLatin1String(mes), Qt::ISODate));
    valor(13316, 90, QDate(2016, 4, 1));
    valor(13317, 70, QDate(2016, 6, 1));
    valor(13318, 50, QDate(2016, 4, 1));

    // April is compared with December 2015, where 13316 has 100 against April's 90.
    const Execucao abril = roda(8647, QStringLiteral("20001"), QDate(2016, 4, 1));
    ASSERT_EQ(abril.count(), 1) << abril.falha.toStdString();
    EXPECT_EQ(abril.at(0).TextoOp1, QStringLiteral("(Q28) L13316 Mês de referência: 01/04/2016"));
    EXPECT_EQ(abril.at(0).TextoOp2, QStringLiteral("(Q28) L13316 Mês de referência: 01/12/2015"));
    EXPECT_EQ(abril.at(0).ValorOp1, QVariant(QStringLiteral("90,00")));
    EXPECT_EQ(abril.at(0).Chave, QVariant(QStringLiteral("13316")));
    EXPECT_EQ(roda(8647, QStringLiteral("20001"), QDate(2016, 6, 1)).count(), 0);   // a close itself
    // October is compared with the June close, where 13317 holds 70 against October's 100.
    const Execucao outubro = roda(8647, QStringLiteral("20001"), QDate(2016, 10, 1));
    ASSERT_EQ(outubro.count(), 1);
    EXPECT_EQ(outubro.at(0).TextoOp2, QStringLiteral("(Q28) L13317 Mês de referência: 01/06/2016"));
}

// Formula rules: values by (quadro, field), each field registered in its
// quadro with the quadro's value table.
class FormulasQuadro28 : public Quadro28 {
protected:
    // Maps each quadro a case may use to its value table, and poe looks the table up here. Quadros
    // 400 and 402 share ValoresProvMat, 17 and 372 share ValoresMovRamos, and 328 and 373 share
    // ValoresResMovGrupos.
    void SetUp() override
    {
        Quadro28::SetUp();
        const std::pair<int, const char *> quadros[] = {{41, "ValoresBalanDemon"}, {17, "ValoresMovRamos"},
                                                        {400, "ValoresProvMat"},   {402, "ValoresProvMat"},
                                                        {372, "ValoresMovRamos"},  {328, "ValoresResMovGrupos"},
                                                        {373, "ValoresResMovGrupos"}, {33, "ValoresProvTec"}};
        for (const auto &[qua, tabela] : quadros)
            m_tabelas.insert(qua, QLatin1String(tabela));
    }
    void poe(int qua, int cmp, double v)
    {
        const QString tabela = m_tabelas.value(qua);
        campo(cmp, qua, tabela, QStringLiteral("T%1").arg(cmp));
        QString colunas, chaves;
        if (tabela == QLatin1String("ValoresBalanDemon") || tabela == QLatin1String("ValoresProvTec"))
            colunas = QStringLiteral("valSituPlano"), chaves = QStringLiteral("'N'");
        else if (tabela == QLatin1String("ValoresMovRamos"))
            colunas = QStringLiteral("graCodigo, ramCodigo"), chaves = QStringLiteral("'01', '01'");
        else if (tabela == QLatin1String("ValoresProvMat"))
            colunas = QStringLiteral("plnCodigo"), chaves = QStringLiteral("1");
        else
            colunas = QStringLiteral("grrCodigo"), chaves = QStringLiteral("'01'");
        exec(QStringLiteral("INSERT OR REPLACE INTO %1 (entCodigo, mrfMesAno, cmpID, %2, vdrValor) VALUES ('20001', '2015-03-01', "
                            "%3, %4, %5)")
                 .arg(tabela, colunas)
                 .arg(cmp)
                 .arg(chaves)
                 .arg(v, 0, 'g', 15));
    }
    // Empties all five value tables, so no row from a previous case remains.
    void limpaTudo()
    {
        for (const QString &t : {QStringLiteral("ValoresBalanDemon"), QStringLiteral("ValoresMovRamos"),
                                 QStringLiteral("ValoresProvMat"), QStringLiteral("ValoresResMovGrupos"),
                                 QStringLiteral("ValoresProvTec")})
            exec(QStringLiteral("DELETE FROM ") + t);
    }
    // Maps a quadro id to its value table; it is filled in SetUp.
    QHash<int, QString> m_tabelas;
};

TEST_F(FormulasQuadro28, FormulasWithTheirGatesMarketsAndTolerance)
{
    using Valor = std::tuple<int, int, double>;   // quadro, field, value
    const struct {
        int regra, mercado;
        std::vector<Valor> valores;
        double tolerancia;
        const char *valor1;   // nullptr: no report
        const char *valor2;
        const char *texto1;
        int chave;
    } casos[] = {
        {8576, 5, {{41, 13326, 50}, {41, 13321, 100}, {41, 13329, -30}}, 0, "50,00", "30,00", "(Q28) T13326", 13326},
        {8576, 5, {{41, 13326, 30}, {41, 13321, 100}, {41, 13329, -30}}, 0, nullptr, nullptr, nullptr, 0},
        {8577, 2, {{41, 13329, -100}, {41, 13478, 10}, {17, 13479, 50}, {400, 13481, 40}}, 0, nullptr, nullptr, nullptr, 0},
        {8577, 2, {{41, 13329, -100}, {41, 13478, 10}, {17, 13479, 50}, {400, 13481, 41}}, 0, "90,00", "91,00",
         "(Q28) [(2.3.1)*(-1)] - [2.2.1.5]", 0},
        {8577, 2, {{41, 13329, -100}, {41, 13478, 10}, {17, 13479, 50}, {400, 13481, 41}}, 5, nullptr, nullptr, nullptr, 0},
        {8577, 3, {{41, 13329, -100}, {17, 13479, 50}}, 0, nullptr, nullptr, nullptr, 0},   // other market
        {8577, 2, {{41, 13329, 0}, {17, 13479, 50}}, 0, nullptr, nullptr, nullptr, 0},      // a zero gate is not negative
        {8583, 2, {{41, 13329, 0}, {17, 13479, 0.001}}, 0, "0,00", "0,00", "(Q3) T13479 (Q110) T13481 (Q112) ", 0},
        {8583, 1, {{41, 13329, 0}, {17, 13479, 0}}, 0, nullptr, nullptr, nullptr, 0},
        {8588, 1, {{41, 13340, 100}, {41, 13338, 30}, {372, 12412, 30}}, 0, nullptr, nullptr, nullptr, 0},
        {8588, 1, {{41, 13340, 100}, {41, 13338, 30}, {372, 12412, 31}}, 0, "31,00", "30,00", "(Q4) T12412", 12412},
        {8596, 3, {{41, 13329, 5}, {328, 13480, 2}}, 0, "2,00", "0,00", "(Q3R) T13480", 13480},
        {8596, 2, {{41, 13329, 5}, {328, 13480, 2}}, 0, nullptr, nullptr, nullptr, 0},
        {8603, 3, {{41, 13340, 100}, {41, 13338, 30}, {373, 12446, 1000}}, 0, "1.000,00", "30,00", "(Q4) T12446", 12446},
        {8609, 2, {{41, 13439, 100}, {33, 12521, 60}, {33, 12533, 40}}, 0, nullptr, nullptr, nullptr, 0},
        {8609, 2, {{41, 13439, 100.5}, {33, 12521, 60}, {33, 12533, 40}}, 0, "100,50", "100,00", "(Q28) T13439", 13439},
    };
    for (const auto &c : casos) {
        limpaTudo();
        for (const auto &[qua, cmp, v] : c.valores)
            poe(qua, cmp, v);
        tolerancia = c.tolerancia;
        const Execucao e = roda(c.regra, QStringLiteral("20001"), kMes, c.mercado);
        ASSERT_TRUE(e.falha.isEmpty()) << c.regra << e.falha.toStdString();
        ASSERT_EQ(e.count(), c.valor1 ? 1 : 0) << c.regra << " market " << c.mercado;
        if (!c.valor1)
            continue;
        EXPECT_EQ(e.at(0).ValorOp1, QVariant(QString::fromUtf8(c.valor1))) << c.regra;
        EXPECT_EQ(e.at(0).ValorOp2, QVariant(QString::fromUtf8(c.valor2))) << c.regra;
        EXPECT_EQ(e.at(0).TextoOp1, QString::fromUtf8(c.texto1)) << c.regra;
        EXPECT_EQ(e.at(0).Chave, QVariant(QString::number(c.chave))) << c.regra;
        // Only rule 8609 compares with less-or-equal; every other case expects equality.
        EXPECT_EQ(e.at(0).TextoOperador, c.regra == 8609 ? QStringLiteral("deveria ser menor ou igual a")
                                                         : QStringLiteral("deveria ser igual a"));
    }
}

TEST_F(FormulasQuadro28, ExactlyOneRuleOfASetTests)
{
    // Values that fail every test, so the member that tests reports.
    poe(17, 12120, 1e6);
    poe(372, 12413, 1e6);
    const struct {
        QList<int> regras;
        int l1, l2, l3, l4;   // fields of the two gate differences
    } conjuntos[] = {
        {{8579, 8580, 8581, 8585}, 13436, 13438, 13437, 13440},
        {{8589, 8590, 8591, 8592}, 13442, 13444, 13443, 13445},
    };
    // The two gate differences run through all four combinations of negative and zero. For each
    // combination, exactly one rule of the set must report. The fields are rewritten each time,
    // replacing the previous combination.
    for (const auto &c : conjuntos)
        for (double a : {-1.0, 0.0})
            for (double b : {-1.0, 0.0}) {
                poe(41, c.l1, a);   // first difference: a - 0
                poe(41, c.l2, 0);
                poe(41, c.l3, b);
                poe(41, c.l4, 0);
                int testaram = 0;
                for (int r : c.regras)
                    testaram += roda(r, QStringLiteral("20001"), kMes, 2).count();
                EXPECT_EQ(testaram, 1) << c.regras.first() << " " << a << " " << b;
            }
}

TEST_F(Quadro28, NewerLinesAgainstTheSemesterClose)
{
    linhas({13658, 13668, 13696, 13547, 13332, 13368});
    linhas({3410, 12530, 5073}, 33, QStringLiteral("ValoresProvTec"));
    const QDate dezembro(2014, 12, 1);
    // Two target lines summed, against provisions of both plan situations.
    valor(13658, 100);
    valor(13668, 50);
    valor(3410, 100, dezembro, QStringLiteral("ValoresProvTec"));
    exec(QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('20001', "
                        "'2014-12-01', 'B', 3410, 40), ('20001', '2014-12-01', 'N', 12530, 5)"));
    // The two lines sum to 150. They are compared with 100 + 40 from field 3410 in both situations
    // plus 5 from 12530, which is 145. Lowering 13668 to 45 makes the two sides equal.
    Execucao e = roda(8760);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q28) L13658 + L13668"));
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("150,00")));
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("145,00")));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("13658")));
    valor(13668, 45);
    EXPECT_EQ(roda(8760).count(), 0);

    // One quadro 16 field: a stored zero masked, none stored "0,00".
    valor(13696, 3);
    e = roda(8784);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("0,00")));
    valor(5073, 0, dezembro, QStringLiteral("ValoresProvTec"));
    e = roda(8784);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral(",00")));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("(Q16) L5073"));
    // Whichever row the database returns first, both plan situations count.
    exec(QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('20001', "
                        "'2014-12-01', 'B', 5073, 3)"));
    EXPECT_EQ(roda(8784).count(), 0);

    // Line 13547 against the close, by market.
    valor(13547, 7);
    valor(13332, 7, dezembro);
    valor(13368, 9, dezembro);
    // In market 2 the line matches 13332 at December (7). In market 6 it is compared with 13368,
    // which holds 9.
    EXPECT_EQ(roda(8720, QStringLiteral("20001"), kMes, 2).count(), 0);
    e = roda(8720, QStringLiteral("20001"), kMes, 6);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("(Q28) L13368"));
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("9,00")));
}

TEST_F(Quadro28, LinesSetByALimit)
{
    linhas({13553, 13352, 13552, 13646, 13642, 13645, 13707, 13703, 13706, 13550, 13385, 13549, 13540, 13547, 13537, 13542,
            13546});
    linhas({13531, 13523}, 35);
    // texto2 uses the same three states as in ComputedAdjustmentLines. Each case runs with roda's
    // default company, month and market.
    struct Caso {
        int regra;
        std::map<int, double> valores;
        bool semFins;
        const char *texto2;   // empty: no report
        const char *valor2;
        int chave;
    };
    // For 8716 with semFins true, value 2 is 60% of 13352, which is 600,00 for 1000, whether 13552
    // holds 700 or 599.6. With 0.4 in 13352 it is Zero. For 8713, 15% of 13547 (100) is 15.
    const Caso casos[] = {
        {8716, {{13553, 999}, {13352, 0.4}, {13552, 50}}, true, "Zero", "0,00", 0},
        {8716, {{13553, 999}, {13352, 1000}, {13552, 700}}, true, "60% do valor do campo (Q28) L13352", "600,00", 13352},
        {8716, {{13553, 999}, {13352, 1000}, {13552, 599.6}}, true, "60% do valor do campo (Q28) L13352", "600,00", 13352},
        {8716, {{13553, 999}, {13352, 1000}, {13552, 0.3}}, false, "(Q28) L13552", "0,00", 13552},
        {8716, {{13553, 1000}, {13352, 1000}, {13552, 5000}}, false, "", "", 0},
        {8751, {{13646, 999}, {13642, 1000}, {13645, 0.3}}, true, "Zero", "0,00", 0},
        {8789, {{13707, 999}, {13703, 100}, {13706, 500}}, true, "Valor do campo (Q28) L13703", "60,00", 13703},
        {8718, {{13550, 999}, {13549, -5}}, false, "valor do campo (Q28) L13549", "-5,00", 13550},
        {8718, {{13550, 999}, {13385, 100}, {13549, 500}}, false, "60% do valor do campo (Q28) L13385", "60,00", 13550},
        {8713, {{13540, 999}, {13531, 0.2}, {13547, 100}}, true, "Zero", "0,00", 0},
        {8713, {{13540, 15}, {13531, 10}, {13523, 10}, {13547, 100}}, true, "", "", 0},   // equal to 15%: no check
        {8713, {{13540, 999}, {13531, 10}, {13523, 10}, {13547, 100}}, true, " 15% do valor do campo (Q28) L13547", "15,00",
         13540},
        {8714, {{13537, 999}, {13546, 265}, {13547, 100}}, true, nullptr, "-250,00", 13537},
        {8714, {{13537, 0}, {13546, 5}, {13547, 100}}, true, "", "", 0},
    };
    for (const Caso &c : casos) {
        limpa();
        for (const auto &[cmp, v] : c.valores)
            valor(cmp, v);
        semFins(c.semFins);
        const Execucao e = roda(c.regra);
        ASSERT_TRUE(e.falha.isEmpty()) << c.regra << e.falha.toStdString();
        if (c.texto2 && !*c.texto2) {
            EXPECT_EQ(e.count(), 0) << c.regra;
            continue;
        }
        ASSERT_EQ(e.count(), 1) << c.regra << " " << c.valor2;
        if (c.texto2) {
            EXPECT_EQ(e.at(0).TextoOp2, QString::fromUtf8(c.texto2)) << c.regra;
        }
        EXPECT_EQ(e.at(0).ValorOp2, QVariant(QString::fromUtf8(c.valor2))) << c.regra << " " << c.valor2;
        EXPECT_EQ(e.at(0).Chave, QVariant(QString::number(c.chave))) << c.regra;
    }
}

TEST_F(Quadro28, LinesDerivedFromOtherLinesAndTheirSigns)
{
    linhas({13640, 13641, 13642, 13643, 13644, 13645, 13696, 13697, 13698, 13699, 13705, 13707, 13708});
    struct Caso {
        int regra;
        std::map<int, double> valores;
        const char *empresa;
        int mercado;
        QStringList valores2;   // value 2 of each report, in order
    };
    // valores2 lists value 2 of every report in order, so an empty list means no report. For 8748,
    // 13640 at −300 with 13641 at 250 is reported with 300,00, while 301 in 13641 passes.
    const Caso casos[] = {
        {8748, {{13640, -300}, {13641, 250}}, "20001", 2, {QStringLiteral("300,00")}},
        {8748, {{13640, 300}, {13641, 0}}, "20001", 2, {}},
        {8748, {{13641, 0}}, "20001", 2, {}},   // nothing stored: not negative
        {8748, {{13640, -300}, {13641, 301}}, "20001", 2, {}},
        {8749, {{13640, -10}, {13641, 10}, {13642, 1}}, "20001", 2, {QStringLiteral("0,00")}},
        {8750, {{13644, 10.4}, {13643, 10}, {13645, 0.4}}, "20001", 2, {QStringLiteral("0,00")}},
        {8785, {{13696, 0.4}, {13699, 0}}, "20001", 2, {QStringLiteral(",40")}},
        {8785, {{13698, 5}, {13699, 1}}, "20001", 2, {QStringLiteral("0,00")}},
        // Signs: every failing row, in field order; gates by market and code.
        {8803, {{13642, -1}, {13640, 5}, {13641, -2}, {13705, -3}}, "20001", 2,
         {QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")}},
        {8804, {{13696, 1}, {13708, 1}}, "20001", 6, {}},
        {8804, {{13696, 1}, {13708, 1}}, "20001", 2, {QStringLiteral("0,00")}},
        {8806, {{13644, 0}}, "10001", 2, {QStringLiteral("0,00")}},
        {8806, {{13644, 0}}, "20001", 2, {}},   // codes of "2": 8807 and 8808 instead
        {8807, {{13705, 0}}, "20001", 6, {QStringLiteral("0,00")}},
        {8808, {{13707, 0}}, "20001", 6, {}},
    };
    for (const Caso &c : casos) {
        limpa();
        const QString emp = QString::fromLatin1(c.empresa);
        // The rows are inserted directly because valor always writes company 20001, and here the
        // company changes per case.
        for (const auto &[cmp, v] : c.valores)
            exec(QStringLiteral("INSERT OR REPLACE INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                                "VALUES ('%1', '2015-03-01', 'N', %2, %3)")
                     .arg(emp)
                     .arg(cmp)
                     .arg(v, 0, 'g', 15));
        const Execucao e = roda(c.regra, emp, kMes, c.mercado);
        ASSERT_TRUE(e.falha.isEmpty()) << c.regra << e.falha.toStdString();
        QStringList v2;
        for (const auto &ch : e.chamadas)
            v2 << ch.ValorOp2.toString();
        EXPECT_EQ(v2, c.valores2) << c.regra << " " << c.empresa;
    }
    // The sign rule reports each row keyed by its field, shown without a blank after "(Q28)".
    limpa();
    exec(QStringLiteral("INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('10001', "
                        "'2015-03-01', 'N', 13644, 0)"));
    const Execucao e = roda(8806, QStringLiteral("10001"));
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q28)L13644"));
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("0,00")));
    EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("deveria ser maior do que"));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("13644")));
}

TEST_F(Quadro28, LinesAgainstTheProvisionsAtTheClose)
{
    linhas({13652, 13683, 13641});
    // Each provision field is registered in its own quadro and table. The December rows add up per
    // field across lines, plans and groups: PPNG is 60 + 30 and PMBC is 100 + 50.
    campo(12119, 17, QStringLiteral("ValoresMovRamos"), QStringLiteral("PPNG"));
    campo(12930, 400, QStringLiteral("ValoresProvMat"), QStringLiteral("PPNG110"));
    campo(12147, 328, QStringLiteral("ValoresResMovGrupos"), QStringLiteral("PMBC"));
    campo(13480, 328, QStringLiteral("ValoresResMovGrupos"), QStringLiteral("PCC"));
    exec(QStringLiteral("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2014-12-01', '01', '01', 12119, 60), ('20001', '2014-12-01', '01', '02', 12119, 30), "
                        "('20001', '2015-03-01', '01', '01', 12119, 999)"));
    exec(QStringLiteral("INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2014-12-01', 1, 12930, 10)"));
    exec(QStringLiteral("INSERT INTO ValoresResMovGrupos (entCodigo, mrfMesAno, grrCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2014-12-01', '01', 12147, 100), ('20001', '2014-12-01', '02', 12147, 50), "
                        "('20001', '2014-12-01', '01', 13480, 7)"));
    valor(13652, 100);
    valor(13683, 150);
    valor(13641, 7);
    EXPECT_EQ(roda(8811, QStringLiteral("20001"), kMes, 2).count(), 0);   // 60 + 30 + 10 at December
    EXPECT_EQ(roda(8816, QStringLiteral("20001"), kMes, 3).count(), 0);
    EXPECT_EQ(roda(8816, QStringLiteral("20001"), kMes, 6).count(), 0);
    // One below the December sum, so market 3 reports 149 against 150.
    valor(13683, 149);
    const Execucao e = roda(8816, QStringLiteral("20001"), kMes, 3);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("149,00")));
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("150,00")));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("(Q3R) PMBC"));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("13683")));
    EXPECT_EQ(roda(8811, QStringLiteral("20001"), kMes, 3).count(), 0);   // not its market
    // One above the December sum of 100, so the market 1 run reports.
    valor(13652, 101);
    const Execucao s = roda(8811, QStringLiteral("20001"), kMes, 1);
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.at(0).TextoOp2, QStringLiteral("(Q3) PPNG + (Q110) PPNG110"));
    // 8 against PCC's 7 for group 01.
    valor(13641, 8);
    const Execucao r = roda(8810, QStringLiteral("20001"), kMes, 3);
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.at(0).TextoOp2, QStringLiteral("(Q3R)PCC"));
    // The fixed label, whatever the fields (here none in force) are called.
    const Execucao fixo = roda(8809, QStringLiteral("20001"), kMes, 2);
    ASSERT_EQ(fixo.count(), 1);
    EXPECT_EQ(fixo.at(0).TextoOp2,
              QStringLiteral("(Q3) PCC-Não Registrado + (Q110) PCC-Não Registrado + (Q112) PCC-Não Registrado "));

    // Two target lines against three quadros, keyed by the first line.
    linhas({13662, 13673});
    campo(12120, 17, QStringLiteral("ValoresMovRamos"), QStringLiteral("PMBAC"));
    campo(12931, 400, QStringLiteral("ValoresProvMat"), QStringLiteral("PMBAC110"));
    campo(13009, 402, QStringLiteral("ValoresProvMat"), QStringLiteral("PMBAC112"));
    exec(QStringLiteral("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2014-12-01', '01', '01', 12120, 10)"));
    exec(QStringLiteral("INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2014-12-01', 1, 12931, 20), ('20001', '2014-12-01', 2, 13009, 30)"));
    // 40 + 20 = 60 matches 10 + 20 + 30 from the three quadros. Raising 13673 to 25 gives 65
    // against 60.
    valor(13662, 40);
    valor(13673, 20);
    EXPECT_EQ(roda(8813, QStringLiteral("20001"), kMes, 1).count(), 0);
    valor(13673, 25);
    const Execucao dois = roda(8813, QStringLiteral("20001"), kMes, 1);
    ASSERT_EQ(dois.count(), 1);
    EXPECT_EQ(dois.at(0).TextoOp1, QStringLiteral("(Q28) L13662 + L13673"));
    EXPECT_EQ(dois.at(0).TextoOp2, QStringLiteral("(Q3) PMBAC + (Q110) PMBAC110 + (Q112) PMBAC112"));
    EXPECT_EQ(dois.at(0).ValorOp1, QVariant(QStringLiteral("65,00")));
    EXPECT_EQ(dois.at(0).ValorOp2, QVariant(QStringLiteral("60,00")));
    EXPECT_EQ(dois.at(0).Chave, QVariant(QStringLiteral("13662")));
}

TEST_F(Quadro28, InternalLineChecks)
{
    linhas({13654, 13655, 13656, 13659, 13669, 13680, 13537, 13726, 13546, 13547, 13661, 13658, 13660});
    linhas({12523}, 33, QStringLiteral("ValoresProvTec"));
    // A line that must be zero while another covers the one before it.
    valor(13654, 100);
    valor(13655, 100);
    valor(13656, 5);
    Execucao e = roda(8817, QStringLiteral("20001"), kMes, 2);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q28)L13656"));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("Zero"));
    EXPECT_EQ(roda(8817, QStringLiteral("20001"), kMes, 6).count(), 0);
    // Lowering 13654 just below 13655 leaves market 2 silent.
    valor(13654, 99.99);
    EXPECT_EQ(roda(8817, QStringLiteral("20001"), kMes, 2).count(), 0);

    // Quadro 28 against quadro 16 on the unrounded sums.
    valor(13659, 10);
    valor(13669, 0.001);
    valor(12523, 10, kMes, QStringLiteral("ValoresProvTec"));
    e = roda(8821);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q28) L13659 (Q28) L13669 (Q28) L13680"));
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("10,00")));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("13659")));

    // The excess of the PLA of levels 2 and 3.
    valor(13546, 30);
    valor(13547, 100);
    valor(13537, -15);
    EXPECT_EQ(roda(8826).count(), 0);
    valor(13537, 0);
    e = roda(8826);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("-15,00")));
    EXPECT_TRUE(e.at(0).TextoOp2.startsWith(QStringLiteral("15-  Excesso do PLA nível 2 e 3"))) << e.at(0).TextoOp2.toStdString();
    valor(13546, 10);
    EXPECT_EQ(roda(8826).count(), 0);

    // The line derived from three: a negative flow counts zero.
    valor(13658, 100);
    valor(13659, 20);
    valor(13660, -3);
    valor(13661, 120);
    EXPECT_EQ(roda(8832).count(), 0);
    valor(13660, -0.4);
    e = roda(8832);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("120,40")));
}

TEST_F(Quadro28, NewerLinesKeepTheirValueFromTheLastClose)
{
    campo(13636, 41, QStringLiteral("ValoresBalanDemon"), QStringLiteral("L13636"));
    valor(13636, 100, QDate(2016, 6, 1));
    valor(13636, 90, QDate(2016, 8, 1));
    const Execucao e = roda(8822, QStringLiteral("20001"), QDate(2016, 8, 1));
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q28) L13636 Mês de referência: 01/08/2016"));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("(Q28) L13636 Mês de referência: 01/06/2016"));
    EXPECT_EQ(roda(8822, QStringLiteral("20001"), QDate(2016, 6, 1)).count(), 0);
}
