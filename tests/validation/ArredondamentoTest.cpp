// The rounding a validation run begins with: every value to its field's
// decimals, linked assets' unit values and quantities to the precision of
// their kind (shares, other applications, bonds; fund or not), only in the
// company's month.

#include "ValidacaoFixture.h"

#include <gtest/gtest.h>

namespace {

using qortest::kMarco;

class Arredondamento : public qortest::ValidacaoBase {
protected:
    void SetUp() override
    {
        ValidacaoBase::SetUp();
        // As shipped, the catalogue lists no period column for the assets and
        // lists one field twice: the last entry's decimals hold.
        ASSERT_NO_FATAL_FAILURE(direto(QStringLiteral(
            "INSERT INTO BIB_DEFCAMPOS (cmpID, cmpNome, tabNome, cmpCasasDecimais) VALUES "
            "(899, 'bmvValorAvaliacao', 'BensVinculados', 3), "
            "(900, 'bmvValorAvaliacao', 'BensVinculados', 2), (901, 'bmvValorUnitario', 'BensVinculados', 6), "
            "(902, 'bmvQuantidade', 'BensVinculados', 2), (903, 'bmvTaxaJuros', 'BensVinculados', 4)")));
        // One code per kind, and the odd ones: an unknown indicator, a code
        // whose eras are of two kinds, a fund flag left empty, a lower-case
        // indicator.
        ASSERT_NO_FATAL_FAILURE(direto(QStringLiteral(
            "INSERT INTO TiposBens (bemCodigo, bemIndicador, bemFundo, bemInicioVigencia) VALUES "
            "('8000', 'A', 0, '2000-01-01'), ('8001', 'A', -1, '2000-01-01'), ('8002', 'O', 0, '2000-01-01'), "
            "('8003', 'O', -1, '2000-01-01'), ('8004', 'T', 0, '2000-01-01'), ('8005', 'T', -1, '2000-01-01'), "
            "('8006', 'X', 0, '2000-01-01'), ('8007', 'A', 0, '2000-01-01'), ('8007', 'O', -1, '2010-01-01'), "
            "('8008', 'A', NULL, '2000-01-01'), ('8009', 'o', -1, '2000-01-01')")));
        QStringList linhas;
        for (int i = 0; i <= 9; ++i)
            linhas << QStringLiteral("('20001', '2024-03-01', %1, '800%1', 100.256, 1.23456789012, 2.3456789012, "
                                     "0.0123456)")
                          .arg(i);
        // The same asset in another month and another company stays as typed.
        linhas << QStringLiteral("('20001', '2024-04-01', 1, '8000', 100.256, 1.23456789012, 2.3456789012, 0.0123456)")
               << QStringLiteral("('20002', '2024-03-01', 1, '8000', 100.256, 1.23456789012, 2.3456789012, 0.0123456)");
        ASSERT_NO_FATAL_FAILURE(direto(
            QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bemCodigo, bmvValorAvaliacao, "
                           "bmvValorUnitario, bmvQuantidade, bmvTaxaJuros) VALUES ")
            + linhas.join(QStringLiteral(", "))));
    }

    void arredonda()
    {
        QStringList erros;
        dm.ArredondaValores(QStringLiteral("20001"), 20241, kMarco, &erros);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    }

    double bem(const char *empresa, const char *mes, int id, const char *coluna)
    {
        return valor(QStringLiteral("SELECT %1 FROM BensVinculados WHERE entCodigo = :E AND mrfMesAno = :M AND bmvID = :I")
                         .arg(QLatin1String(coluna)),
                     {{QStringLiteral("E"), QString::fromLatin1(empresa)},
                      {QStringLiteral("M"), QDate::fromString(QString::fromLatin1(mes), Qt::ISODate)},
                      {QStringLiteral("I"), id}})
            .toDouble();
    }
};

TEST_F(Arredondamento, AssetsByKindOfAsset)
{
    arredonda();
    const double nada = -1; // not rounded: as typed
    struct Caso {
        int id;
        const char *tipo;
        double unitario, quantidade, avaliacao, taxa;
    } casos[] = {
        {0, "ação", 1.234568, 2.35, 100.26, 0.0123},
        {1, "ação de fundo", 1.234568, 2.345678901, 100.26, 0.0123},
        {2, "outra aplicação", 1.234568, 2.345679, 100.26, 0.0123},
        {3, "outra aplicação de fundo", 1.23456789, 2.345678901, 100.26, 0.0123},
        {4, "título", 1.234568, 2.35, 100.26, 0.0123},
        {5, "título de fundo", 1.234568, 2.345678901, 100.26, 0.0123},
        {6, "indicador desconhecido", nada, nada, nada, nada},
        // Each kind of its eras in turn: shares (to cents), then other
        // applications of funds (no further change).
        {7, "código de dois tipos", 1.234568, 2.35, 100.26, 0.0123},
        {8, "fundo em branco", nada, nada, nada, nada},
        {9, "indicador em minúscula", 1.23456789, 2.345678901, 100.26, 0.0123},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        auto esperado = [](double v, double original) { return v == -1 ? original : v; };
        EXPECT_DOUBLE_EQ(bem("20001", "2024-03-01", c.id, "bmvValorUnitario"), esperado(c.unitario, 1.23456789012));
        EXPECT_DOUBLE_EQ(bem("20001", "2024-03-01", c.id, "bmvQuantidade"), esperado(c.quantidade, 2.3456789012));
        EXPECT_DOUBLE_EQ(bem("20001", "2024-03-01", c.id, "bmvValorAvaliacao"), esperado(c.avaliacao, 100.256));
        EXPECT_DOUBLE_EQ(bem("20001", "2024-03-01", c.id, "bmvTaxaJuros"), esperado(c.taxa, 0.0123456));
    }
    EXPECT_DOUBLE_EQ(bem("20001", "2024-04-01", 1, "bmvValorUnitario"), 1.23456789012);
    EXPECT_DOUBLE_EQ(bem("20002", "2024-03-01", 1, "bmvQuantidade"), 2.3456789012);
}

TEST_F(Arredondamento, ValuesToTheirFieldsDecimalsInTheMonthOnly)
{
    arredonda();
    struct Caso {
        const char *mes, *ramo, *coluna;
        double esperado;
    } casos[] = {
        {"2024-03-01", "O'1", "VALA", 10.13}, // half up
        {"2024-03-01", "02", "VALA", 150.0},
        {"2024-03-01", "02", "VALB", 149.0}, // no decimals
        {"2024-03-01", "O'1", "VALB", 8.0},
        {"2024-06-01", "02", "VALA", -10.125}, // another month: as typed
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ramo) + " " + c.coluna);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT %1 FROM TESTEVAL WHERE MRFMESANO = :M AND RAMCODIGO = :R")
                                   .arg(QLatin1String(c.coluna)),
                               {{QStringLiteral("M"), QDate::fromString(QString::fromLatin1(c.mes), Qt::ISODate)},
                                {QStringLiteral("R"), QString::fromUtf8(c.ramo)}})
                             .toDouble(),
                         c.esperado);
    }
    // Rounding again finds nothing left to change.
    const QVariant antes = valor(QStringLiteral("SELECT SUM(VALA) FROM TESTEVAL"));
    arredonda();
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(VALA) FROM TESTEVAL")), antes);
}

// Registers flagged monthly in the table list that hold no month column
// (plans, real estate): their rows hold across months, so all the company's
// rows are rounded, and the run reports no failure for them.
TEST_F(Arredondamento, RegisterFlaggedMonthlyWithoutAMonthColumn)
{
    ASSERT_NO_FATAL_FAILURE(direto(QStringLiteral("CREATE TABLE TESTEPLANO (ENTCODIGO TEXT(5), PLNCODIGO INTEGER, TAXA DOUBLE)")));
    ASSERT_NO_FATAL_FAILURE(direto(QStringLiteral(
        "INSERT INTO BIB_TABELAS (TABNOME, TABFIXA, TABSUPERNORMAL, TABMENSAL, TABTRIMESTRAL) VALUES ('TestePlano', 0, 0, -1, 0)")));
    ASSERT_NO_FATAL_FAILURE(direto(QStringLiteral(
        "INSERT INTO BIB_DEFCAMPOS (cmpID, cmpNome, tabNome, cmpCasasDecimais) VALUES (904, 'TAXA', 'TestePlano', 2)")));
    ASSERT_NO_FATAL_FAILURE(direto(QStringLiteral(
        "INSERT INTO TESTEPLANO VALUES ('20001', 1, 1.2345), ('20001', 2, 2.005), ('20002', 1, 1.2345)")));
    arredonda();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT TAXA FROM TESTEPLANO WHERE ENTCODIGO = '20001' AND PLNCODIGO = 1")).toDouble(), 1.23);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT TAXA FROM TESTEPLANO WHERE ENTCODIGO = '20002'")).toDouble(), 1.2345);
}

} // namespace
