/*
 * Tests the numeric and calendar helpers. These are tolerance comparisons driven by an operator
 * text and a rate, absolute and plain comparisons, and month stepping. They also include last days
 * of months, quarter codes written as year times ten plus quarter, and the bounds of the
 * reference-month checks. Finally they cover conversion between numbers or dates and
 * Brazilian-notation text. Fixtures that touch the process-wide selection derive from
 * SelecaoGuardada, so the previous selection is put back after each test.
 */
#include "GlobalFixture.h"

#include <gtest/gtest.h>

using namespace qor;

namespace {

class Tolerancia : public qortest::SelecaoGuardada {};

TEST_F(Tolerancia, MarginByOperatorAndRate)
{
    // The selected month is fixed before comparing, and the fixture restores the earlier selection
    // afterwards.
    selecionaMes(QDate(2024, 5, 1));
    struct Caso {
        const char *op;
        double x, y, t;
        bool esperado;
    };
    // The margin is the rate times the absolute reference, and a rate such as 5 is read as a
    // percentage, so 0.05 and 5 both give 50 on 1000. With a nonzero rate the cases show a floor
    // of 1 on the margin for =, <= and >=, but none for <, > and <>. So 100.5 = 100 passes with a
    // margin of 1, while 100.05 <> 100 fails with a margin of 0.1.
    const Caso casos[] = {
        {"=", 100.9, 100, 0.01, true},     // rate 1 %, margin 1
        {"<", 100.9, 100, 0.01, false},
        {"<", 98.9, 100, 0.01, true},
        {"=", 100.5, 100, 0.001, true},    // margin 0.1 raised to 1 for "="
        {">", 100.5, 100, 0.001, true},    // margin stays 0.1 for ">"
        {"<=", 100.9, 100, 0.001, true},
        {">=", 99.1, 100, 0.001, true},
        {"<>", 100.05, 100, 0.001, false},
        {"<>", 100.2, 100, 0.001, true},
        {"=", 1050, 1000, 0.05, true},     // fraction: margin 50
        {"=", 1050, 1000, 5, true},        // percentage: the same
        {"=", 1050.5, 1000, 5, false},
        {"<", 9.4, 10, 0.05, true},        // margin 0.5 for "<"
        {"<", 9.6, 10, 0.05, false},
        {"=", 9.1, 10, 0.05, true},        // margin 1 for "="
        {"=", -1049, -1000, 0.05, true},   // margin of a negative reference
        {"=", 100, 100, 0, true},          // exact
        {"=", 100.0001, 100, 0, false},
        {"<>", 100.0001, 100, 0, true},
        {">=", 100, 100, 0, true},
        {"=>", 100, 100, 0.05, false},     // unknown operators
        {" =", 100, 100, 0.05, false},
    };
    // For < the value must lie below the reference minus the margin: 9.4 < 10 - 0.5 holds and 9.6
    // does not. A zero rate compares exactly with no floor. An operator text that does not match
    // exactly, even with a leading space, gives false.
    for (const Caso &c : casos) {
        EXPECT_EQ(ComparaComTolerancia(0, QString::fromLatin1(c.op), c.x, c.y, c.t, QDate()), c.esperado)
            << c.op << " x=" << c.x << " y=" << c.y << " t=" << c.t;
    }
}

TEST_F(Tolerancia, CountReplacesToleranceOnlyInSeptember2000)
{
    // With count 4 in September 2000 the rate becomes 2, read as 2 % of 101, so a difference of 1
    // falls within the margin of 2.02. Count 0, or the month of October, keeps the zero rate and
    // the exact comparison.
    EXPECT_TRUE(ComparaComTolerancia(4, QStringLiteral("="), 100, 101, 0, QDate(2000, 9, 1)));   // t = 2 -> margin 2.02
    EXPECT_FALSE(ComparaComTolerancia(0, QStringLiteral("="), 100, 101, 0, QDate(2000, 9, 1)));
    EXPECT_FALSE(ComparaComTolerancia(4, QStringLiteral("="), 100, 101, 0, QDate(2000, 10, 1)));
}

TEST(ToleranciaAbsoluta, AbsoluteAndPlainComparisons)
{
    // The tolerance is taken by absolute value, so -1 acts as 1, and the bound is inclusive: 11 is
    // within 1 of 10 but 11.01 is not.
    EXPECT_TRUE(DentroDaTolerancia(10, 11, 1));
    EXPECT_TRUE(DentroDaTolerancia(10, 11, -1));
    EXPECT_FALSE(DentroDaTolerancia(10, 11.01, 1));
    EXPECT_TRUE(DentroDaTolerancia(5, 5, 0));
    // ValorMenor is strict: equal values are not smaller.
    EXPECT_FALSE(ValorMenor(3, 3));
    EXPECT_TRUE(ValorMenor(2.99, 3));
    EXPECT_FALSE(ValorMenor(3.01, 3));
    EXPECT_EQ(MaiorValor(0, -5), 0);
    EXPECT_EQ(MaiorValor(7, 2), 7);
    EXPECT_EQ(MenorValor(7, 2), 2);
    EXPECT_EQ(MenorValor(-1, 0), -1);
}

TEST(Periodos, MonthSteps)
{
    struct Caso {
        int n;
        QDate de;
        QDate para;
    };
    const Caso casos[] = {
        {-13, QDate(2024, 1, 15), QDate(2022, 12, 1)},
        {11, QDate(2024, 3, 31), QDate(2025, 2, 1)},
        {0, QDate(2024, 5, 20), QDate(2024, 5, 1)},
        {12, QDate(2023, 12, 1), QDate(2024, 12, 1)},
        {-1, QDate(2024, 1, 1), QDate(2023, 12, 1)},
        {-12, QDate(2024, 1, 31), QDate(2023, 1, 1)},
        {-24, QDate(2024, 6, 1), QDate(2022, 6, 1)},
        {1, QDate(2024, 12, 31), QDate(2025, 1, 1)},
    };
    for (const Caso &c : casos) {
        QVariant r(42);
        // r starts as 42 to show it is overwritten. In every case the result is the first day of
        // the shifted month, so the day never overflows: 31 March plus 11 months gives 1 February
        // 2025.
        DeslocaMes(c.n, r, c.de);
        EXPECT_EQ(r.toDate(), c.para) << c.n << " " << c.de.toString().toStdString();
    }
    QVariant r(1);
    // An invalid date gives a null result.
    DeslocaMes(1, r, QDate());
    EXPECT_TRUE(r.isNull());

    DeslocaMesNoAno(-1, r, QDate(2024, 1, 1));
    EXPECT_TRUE(r.isNull());
    DeslocaMesNoAno(-1, r, QDate(2024, 2, 1));
    EXPECT_EQ(r.toDate(), QDate(2024, 1, 1));
    DeslocaMesNoAno(-2, r, QDate(2024, 1, 15));
    EXPECT_EQ(r.toDate(), QDate(2023, 11, 1));
}

TEST(Periodos, LastDaysAndQuarters)
{
    // Every day of February 2024 maps to the 29th, the leap day.
    for (int dia = 1; dia <= 29; ++dia)
        EXPECT_EQ(UltimoDiaMes(QDate(2024, 2, dia)), QDate(2024, 2, 29));
    EXPECT_EQ(UltimoDiaMes(QDate(2023, 1, 31)), QDate(2023, 1, 31));
    EXPECT_EQ(UltimoDiaMes(QDate(2023, 2, 10)), QDate(2023, 2, 28));
    EXPECT_EQ(UltimoDiaMes(QDate(2023, 12, 5)), QDate(2023, 12, 31));

    // Index 0 is unused so the month number can index the table directly.
    const int trimestres[13] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(MesDaData(QDate(2023, m, 10)), m);
        EXPECT_EQ(TrimestreDaData(QDate(2023, m, 10)), trimestres[m]);
    }
    // In 20234 the last digit is the quarter, so it means October to December 2023. A quarter
    // digit of 0 or 5 raises ERangeError.
    EXPECT_EQ(UltimoMesTrimestre(20234), QDate(2023, 12, 1));
    EXPECT_EQ(InicioTrimestre(20234), QDate(2023, 10, 1));
    EXPECT_EQ(InicioTrimestre(20231), QDate(2023, 1, 1));
    EXPECT_EQ(UltimoMesTrimestre(20232), QDate(2023, 6, 1));
    EXPECT_THROW(InicioTrimestre(20230), ERangeError);
    EXPECT_THROW(InicioTrimestre(20235), ERangeError);
    EXPECT_THROW(UltimoMesTrimestre(20235), ERangeError);
}

class PeriodosSelecao : public qortest::SelecaoGuardada {};

TEST_F(PeriodosSelecao, QuarterAndRangeOfTheSelectedMonth)
{
    EXPECT_EQ(TrimestreReferencia(QDate(2023, 7, 1)), 20233);
    EXPECT_EQ(TrimestreReferencia(QDate(2023, 12, 1)), 20234);

    struct Caso {
        QDate mes;
        bool desde2002;
        bool desdeMarco;
    };
    // ReferenciaDesde2002 holds from January 2002 through January 2100, and
    // ReferenciaDesdeMarco2002 from March 2002 through the same end. Both are false for an invalid
    // date.
    const Caso casos[] = {
        {QDate(2002, 1, 1), true, false},   {QDate(2100, 1, 1), true, true},
        {QDate(2001, 12, 1), false, false}, {QDate(2100, 2, 1), false, false},
        {QDate(2002, 3, 1), true, true},    {QDate(2002, 2, 1), true, false},
        {QDate(), false, false},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ReferenciaDesde2002(c.mes), c.desde2002) << c.mes.toString().toStdString();
        EXPECT_EQ(ReferenciaDesdeMarco2002(c.mes), c.desdeMarco) << c.mes.toString().toStdString();
    }
}

TEST(TextoParaValor, BrazilianNotationWithFourDecimals)
{
    struct Caso {
        const char *texto;
        double valor;
    };
    // A dot is a thousands separator and is dropped even where it looks decimal, so 12.5 gives
    // 125. The comma is the decimal mark and an exponent is accepted. The result keeps four
    // decimals: 12,34567 gives 12.3457 and 0,00005 gives 0. The empty text gives 0, while blanks
    // alone, a second comma or an inner space throw EConvertError.
    const Caso casos[] = {
        {"1.234.567,891", 1234567.891}, {"", 0},         {"12,34567", 12.3457},
        {"-5,5", -5.5},                 {" 7 ", 7},      {"0,00005", 0.0},
        {"12.5", 125},                  {",5", 0.5},     {"1,5E2", 150},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(TextoParaValor(QString::fromLatin1(c.texto)), c.valor) << c.texto;
    for (const char *ruim : {"abc", "   ", "1,2,3", "12a", "--1", "1 2"})
        EXPECT_THROW(TextoParaValor(QString::fromLatin1(ruim)), EConvertError) << ruim;
}

TEST(FormataValor, MasksAsTheDisplaysUseThem)
{
    struct Caso {
        double valor;
        const char *mascara;
        const char *esperado;
    };
    // Masks use the dot and comma in their mask roles but print Brazilian marks. Rounding goes
    // half away from zero on the decimal value, so 2.675, 1.005 and -2.5 grow in magnitude, and a
    // negative value rounded to zero prints without a sign. Semicolons split the positive,
    // negative and zero sections, and a quoted % is printed literally without scaling the value.
    const Caso casos[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {1234.5, ",#0.00", "1.234,50"},
        {1234567, "###,###,###,##0.00", "1.234.567,00"},
        {-1234567.891, "#,##0.00", "-1.234.567,89"},
        {0, "#,##0.00", "0,00"},
        {0.5, "###.00", ",50"},
        {12.5, "###.00", "12,50"},
        {1234.5, "0.00", "1234,50"},
        {2.675, "0.00", "2,68"},
        {1.005, "0.00", "1,01"},
        {0.125, "0.00", "0,13"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.001, "0.00", "0,00"},
        {12, "0.##", "12"},
        {12.3, "0.##", "12,3"},
        {999.995, "#,##0.00", "1.000,00"},
        {3, "000", "003"},
        {5, "R$ #,##0.00", "R$ 5,00"},
        {-5, "#,##0.00;(#,##0.00)", "(5,00)"},
        {0, "#,##0.00;(#,##0.00);-", "-"},
        {7, "#,##0.00;(#,##0.00);-", "7,00"},
        {50, "0.0 '%'", "50,0 %"},
        {1e15, "#,##0", "1.000.000.000.000.000"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(FormataValor(c.valor, QString::fromLatin1(c.mascara)), QString::fromUtf8(c.esperado))
            << c.valor << " " << c.mascara;
    }
    EXPECT_EQ(FormataValorCasas(1234.567, 3), QStringLiteral("1.234,567"));
    EXPECT_EQ(FormataValorCasas(1234.567, 0), QStringLiteral("1.235"));
}

TEST(TextosBrasileiros, NumbersAndDates)
{
    // Uses a comma, no grouping, and exponent form for very large or very small values.
    EXPECT_EQ(ValorParaTexto(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(ValorParaTexto(0.1), QStringLiteral("0,1"));
    EXPECT_EQ(ValorParaTexto(-3), QStringLiteral("-3"));
    EXPECT_EQ(ValorParaTexto(1e20), QStringLiteral("1E20"));
    EXPECT_EQ(ValorParaTexto(1e-5), QStringLiteral("1E-5"));

    EXPECT_EQ(FormataData(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(FormataDataHora(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), QStringLiteral("05/03/2024 07:08:09"));
    EXPECT_EQ(FormataMesAno(QDate(2024, 3, 5)), QStringLiteral("03/2024"));
    // Day and month may have a single digit. An impossible date such as 29/02/2023, or ISO text,
    // throws EConvertError.
    EXPECT_EQ(TextoParaData(QStringLiteral("5/3/2024")), QDate(2024, 3, 5));
    EXPECT_EQ(TextoParaData(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    EXPECT_THROW(TextoParaData(QStringLiteral("29/02/2023")), EConvertError);
    EXPECT_THROW(TextoParaData(QStringLiteral("2024-03-05")), EConvertError);
    EXPECT_EQ(MesAnoParaData(QStringLiteral("05/2014")), QDate(2014, 5, 1));
    EXPECT_THROW(MesAnoParaData(QStringLiteral("13/2014")), EConvertError);
    EXPECT_THROW(MesAnoParaData(QStringLiteral("")), EConvertError);
}

} // namespace
