// The queries of a required-field rule over a wide table: at most 64 field
// columns each, the out-of-force fields first.

#include "ValidacaoFixture.h"

#include <gtest/gtest.h>

using namespace qor::validation;

namespace {

// Each test starts from the base catalogue plus 129 required fields of quadro 12 in table LARGA,
// named C1 to C129 with IDs 1001 to 1129, and one field, VELHO (2000), that is no longer in force.
class Campos : public qortest::ValidacaoBase {
protected:
    void SetUp() override
    {
        ValidacaoBase::SetUp();
        // An ASSERT inside ValidacaoBase::SetUp only returns from that call, so this check keeps
        // the inserts from running after a fatal failure there.
        if (HasFatalFailure())
            return;
        // 129 required fields of quadro 12 and one out of force since 2021.
        direto(QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 129) "
            "INSERT INTO BIB_DEFCAMPOS (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpObrigatorio, cmpReqVg) "
            "SELECT 1000 + I, 'C' || I, 'Campo ' || I, 12, 'LARGA', 1, 0 FROM N"));
        // VELHO is not required (cmpObrigatorio 0) but has cmpReqVg set. Its validity ends in
        // 2020-12, before the March 2024 month passed by monta, so the tests expect it in fora.
        direto(QStringLiteral("INSERT INTO BIB_DEFCAMPOS (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpObrigatorio, "
                              "cmpReqVg) VALUES (2000, 'VELHO', 'Velho', 12, 'LARGA', 0, -1)"));
        direto(QStringLiteral("INSERT INTO VIGENCIACAMPOS (cmpID, vgcInicioVigencia, vgcFimVigencia) VALUES "
                              "(2000, '2000-01-01', '2020-12-01')"));
    }

    bool monta(bool superNormal, const QString &escolhidos)
    {
        // The template's ^PROJECAO^, ^RESTRICOES^ and ^PROJECAOSUPER^ placeholders are filled by
        // the call. The table name is given in lower case and the month is fixed at March 2024.
        // The call writes its queries and field lists into the three members below.
        return dm.MontaConsultasCampos(QStringLiteral("SELECT ^PROJECAO^ FROM LARGA T WHERE ^RESTRICOES^ ^PROJECAOSUPER^"),
                                       QStringLiteral("larga"), superNormal, escolhidos, QStringLiteral("12,13"),
                                       QDate(2024, 3, 1), consultas, obrigatorios, fora);
    }

    QStringList consultas;
    QList<TdmProcessaValidacao::CampoVerificado> obrigatorios, fora;
};

TEST_F(Campos, AWideTableTakesQueriesOf64FieldsOutOfForceFirst)
{
    ASSERT_TRUE(monta(false, QString()));
    EXPECT_EQ(fora.size(), 1);
    EXPECT_EQ(obrigatorios.size(), 129);
    // The 130 fields (1 out of force plus 129 required) fill 64 + 64 + 2 columns. Each field adds
    // one " AS ID" alias and one " IS " test, which is what the counts check.
    ASSERT_EQ(consultas.size(), 3);
    const int esperado[] = {64, 64, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(consultas.at(i).count(QStringLiteral(" AS ID")), esperado[i]) << i;
        EXPECT_EQ(consultas.at(i).count(QStringLiteral(" IS ")), esperado[i]) << i;
    }
    EXPECT_TRUE(consultas.at(0).startsWith(QStringLiteral("SELECT T.VELHO AS ID2000,T.")))
        << consultas.at(0).left(80).toStdString();
    EXPECT_TRUE(consultas.at(0).contains(QStringLiteral("WHERE ((T.VELHO IS NOT NULL) OR (T.")));
    // Only the last query checks for missing values ("IS NULL"). The first query instead opens its
    // WHERE with the out-of-force field's NOT NULL test.
    EXPECT_TRUE(consultas.at(2).contains(QStringLiteral(" IS NULL)) ")));
}

TEST_F(Campos, OneRowPerFieldTablesSumTheirValuesAndChosenQuadrosFilter)
{
    ASSERT_TRUE(monta(true, QStringLiteral("12")));
    ASSERT_EQ(consultas.size(), 3);
    EXPECT_TRUE(consultas.at(0).startsWith(QStringLiteral("SELECT ID2000,ID")));
    EXPECT_TRUE(consultas.at(0).contains(QStringLiteral("WHERE ((ID2000 IS NOT NULL) OR (ID")));
    EXPECT_TRUE(consultas.at(0).contains(QStringLiteral("SUM(IIF(LARGA.CMPID=2000, LARGA.vdrValor, NULL)) AS ID2000,")));
    EXPECT_EQ(consultas.at(2).count(QStringLiteral("SUM(IIF(")), 2);

    // No field of the chosen quadro: nothing to examine, no query.
    EXPECT_FALSE(monta(false, QStringLiteral("13")));
    EXPECT_TRUE(consultas.isEmpty());
}

} // namespace
