// Quadro 28: lines that keep a sign, computed adjustment lines, the
// cross-checks at the semester close and the real-estate excess.

#include "RegrasFixture.h"

#include <map>

using namespace qortest;

class Quadro28 : public RegrasBase {
protected:
    // Every line a case reads is in force, titled "L" + its id.
    void linhas(std::initializer_list<int> ids, int quaId = 41, const QString &tabela = QStringLiteral("ValoresBalanDemon"))
    {
        for (int id : ids)
            campo(id, quaId, tabela, QStringLiteral("L%1").arg(id), id);
    }
    void valor(int cmp, double v, const QDate &mes = kMes, const QString &tabela = QStringLiteral("ValoresBalanDemon"))
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO %1 (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                            "VALUES ('20001', '%2', 'N', %3, %4)")
                 .arg(tabela, mes.toString(Qt::ISODate))
                 .arg(cmp)
                 .arg(v, 0, 'g', 15));
    }
    void semFins(bool sim)
    {
        exec(QStringLiteral("UPDATE Entidades SET entFinsLucrativos = %1").arg(sim ? QStringLiteral("NULL") : QStringLiteral("'S'")));
    }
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
            13318, 13321, 13353, 13387});
    struct Caso {
        int regra;
        std::map<int, double> valores;
        bool semFins;
        int mercado;
        const char *texto2;     // empty: no report
        const char *valor2;
        int chave;
    };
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
    };
    for (const Caso &c : casos) {
        limpa();
        for (const auto &[cmp, v] : c.valores)
            valor(cmp, v);
        semFins(c.semFins);
        const Execucao e = roda(c.regra, QStringLiteral("20001"), kMes, c.mercado);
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
        EXPECT_EQ(e.at(0).Chave, QVariant(QString::number(c.chave))) << c.regra << " " << c.valor2;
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
        valor(13324, c.linha);
        tolerancia = c.tolerancia;
        EXPECT_EQ(roda(8279).count(), c.relatos) << c.tolerancia << " " << c.linha;
    }
}

TEST_F(Quadro28, ProvisionsAndBalanceSheetAreReadAtTheSemesterClose)
{
    linhas({13326, 13358});
    linhas({11678, 5073}, 33, QStringLiteral("ValoresProvTec"));
    const struct {
        QDate mes, fechamento;
    } meses[] = {{QDate(2015, 3, 1), QDate(2014, 12, 1)},
                 {QDate(2015, 6, 1), QDate(2015, 6, 1)},
                 {QDate(2015, 8, 1), QDate(2015, 6, 1)},
                 {QDate(2015, 12, 1), QDate(2015, 12, 1)}};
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
    Execucao e = roda(8386);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("-60,00")));
    EXPECT_TRUE(e.at(0).TextoOp2.startsWith(QStringLiteral(" (Q22A) Valor de \"Imóveis Urbanos")));
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("999,00")));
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
            EXPECT_EQ(e.at(0).ValorOp2.toString(), c.valor2.toString());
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
    valor(6466, 700000);
    e = roda(7181);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("0,00")));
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
