/*
 * Tests the CPF and CNPJ helpers. The helpers covered are masking by length, removing a mask by
 * fixed positions, normalising and computing check digits for alphanumeric CNPJs, and the boolean
 * validators. Each test runs tables of literal cases against hand-computed results. The
 * check-digit test also pins which exception type a refusal raises. The CNPJ validity test runs
 * every case through both the TCNPJ method and the free function and expects the same answer from
 * each.
 */
#include "GlobalFixture.h"

#include <gtest/gtest.h>

using namespace qor;

namespace {

// A valid numeric CNPJ and a valid CPF, worked out by hand.
const QString kCnpj = QStringLiteral("11222333000181");
// Weights 10 down to 2 over the first nine digits give a sum of 295. Since 295 mod 11 is 9, the
// first check digit is 11 - 9 = 2. Weights 11 down to 2 over ten digits give 347; 347 mod 11 is 6,
// so the second check digit is 5.
const QString kCpf = QStringLiteral("52998224725");

TEST(FormataCPFCNPJ, MasksByLength)
{
    // Only the length picks the mask: 11 characters get the CPF pattern and 14 the CNPJ pattern,
    // whatever the characters are. Thirteen characters and the empty string come back unchanged.
    EXPECT_EQ(FormataCPFCNPJ(kCpf), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(FormataCPFCNPJ(QStringLiteral("abcdefghijk")), QStringLiteral("abc.def.ghi-jk"));
    EXPECT_EQ(FormataCPFCNPJ(QStringLiteral("12ABC34501DE35")), QStringLiteral("12.ABC.345/01DE-35"));
    EXPECT_EQ(FormataCPFCNPJ(QStringLiteral("1234567890123")), QStringLiteral("1234567890123"));
    EXPECT_EQ(FormataCPFCNPJ(QString()), QString());
}

TEST(RetiraMascaraCNPJ, DropsPositions3_7_11_16)
{
    EXPECT_EQ(RetiraMascaraCNPJ(QStringLiteral("11.222.333/0001-81")), kCnpj);
    // The positions are 1-based and are removed whatever they hold. An unmasked CNPJ therefore
    // loses its 3rd, 7th and 11th characters, so 11222333000181 becomes 11223300181. A text
    // shorter than 3 characters is returned as is.
    EXPECT_EQ(RetiraMascaraCNPJ(kCnpj), QStringLiteral("11223300181"));
    EXPECT_EQ(RetiraMascaraCNPJ(QStringLiteral("ab")), QStringLiteral("ab"));
}

TEST(TCNPJ, NormalisesAndValuesCharacters)
{
    // Spaces, dots, slashes and hyphens are removed and letters are uppercased. Other characters,
    // such as the underscore, are kept rather than rejected.
    EXPECT_EQ(TCNPJ::NormalizeCnpj(QStringLiteral(" 12.abc.345/01de-35 ")), QStringLiteral("12ABC34501DE35"));
    EXPECT_EQ(TCNPJ::NormalizeCnpj(QStringLiteral("1_2")), QStringLiteral("1_2"));
    EXPECT_EQ(TCNPJ::CnpjCharValue(QLatin1Char('0')), 0);
    EXPECT_EQ(TCNPJ::CnpjCharValue(QLatin1Char('9')), 9);
    // The expected values equal the character code minus that of '0': 'A' is 65 - 48 = 17 and 'Z'
    // is 90 - 48 = 42.
    EXPECT_EQ(TCNPJ::CnpjCharValue(QLatin1Char('A')), 17);
    EXPECT_EQ(TCNPJ::CnpjCharValue(QLatin1Char('Z')), 42);
    try {
        TCNPJ::CnpjCharValue(QLatin1Char('*'));
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Caractere inválido no CNPJ: *"));
    }
}

TEST(TCNPJ, CheckDigitsAndTheirRefusals)
{
    EXPECT_EQ(TCNPJ::CnpjCheckDigits(QStringLiteral("12ABC34501DE")), QStringLiteral("35"));
    EXPECT_EQ(TCNPJ::CnpjCheckDigits(QStringLiteral("12.abc.345/01de")), QStringLiteral("35"));
    // With weights 5,4,3,2,9,8,7,6,5,4,3,2 the base sums to 102. Since 102 mod 11 is 3, the first
    // digit is 11 - 3 = 8, the leading digit of 81. The masked lower-case base above gives the
    // same digits as its plain form.
    EXPECT_EQ(TCNPJ::CnpjCheckDigits(QStringLiteral("112223330001")), QStringLiteral("81"));

    struct Caso {
        const char *base;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"12ABo34501DE", "O CNPJ não pode conter os caracteres: IOUQF"},
        {"12ABF34501DE", "O CNPJ não pode conter os caracteres: IOUQF"},
        {"000000000000", "CNPJ inválido para cálculo de DV"},
        {"12ABC34501D", "CNPJ inválido para cálculo de DV"},
        {"12ABC34501D*", "Caractere inválido no CNPJ: *"},
    };
    for (const Caso &c : casos) {
        try {
            TCNPJ::CnpjCheckDigits(QString::fromLatin1(c.base));
            ADD_FAILURE() << "no exception for " << c.base;
        } catch (const EQorError &) {
            ADD_FAILURE() << "raised as a user error: " << c.base;
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem)) << c.base;
        }
    }
}

TEST(TCNPJ, ValidityIgnoresMaskAndCase)
{
    struct Caso {
        const char *texto;
        bool valido;
    };
    const Caso casos[] = {
        {"12ABC34501DE35", true},
        {"12.ABC.345/01DE-35", true},
        {"12.abc.345/01de-35", true},
        {"12ABC34501DE36", false},
        {"11222333000181", true},
        {"11.222.333/0001-81", true},
        {"11222333000182", false},
        {"00000000000000", false},
        {"12ABO34501DE35", false},
        {"12ABC34501DE3", false},
        {"12ABC34501DE3X", false},
        {"", false},
    };
    for (const Caso &c : casos) {
        // Mask and case are ignored. A forbidden letter, a wrong length, a letter as a check digit
        // or the empty text give false rather than an exception.
        EXPECT_EQ(TCNPJ::IsValidCnpj(QString::fromLatin1(c.texto)), c.valido) << c.texto;
        EXPECT_EQ(ValidaCNPJ(QString::fromLatin1(c.texto)), c.valido) << c.texto;
    }
}

TEST(ValidaCPF, CheckDigitsAndNoFailureOnOtherCharacters)
{
    struct Caso {
        const char *texto;
        bool valido;
    };
    const Caso casos[] = {
        {"52998224725", true},
        {" 52998224725 ", true},
        {"52998224726", false},
        {"52998224752", false},
        {"11111111111", true},   // a repeated digit passes the check digits
        {"5299822472", false},
        {"529.982.247-25", false},
        {"5299822472X", false},  // not a digit: simply not valid
        {"A2998224725", false},
        {"", false},
    };
    // ValidaCPF trims surrounding spaces but does not strip a mask. It answers false instead of
    // throwing on non-digits.
    for (const Caso &c : casos)
        EXPECT_EQ(ValidaCPF(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

TEST(ValidaCPFCNPJ, ByLengthWithNumericAndAlphanumericCnpj)
{
    struct Caso {
        const char *texto;
        bool cnpjNumerico;   // ValidaCNPJNumerico
        bool cpfCnpj;        // ValidaCPFCNPJ
    };
    const Caso casos[] = {
        {"11222333000181", true, true},
        {"11222333000180", false, false},
        {"52998224725", false, true},
        {"529.982.247-25", false, false},   // a masked CPF is not a CNPJ
        {"12ABC34501DE35", true, true},     // alphanumeric CNPJ checked by its digits
        {"12ABC34501DE36", false, false},
        {"              ", false, false},
        {"           ", false, false},
        {"", false, false},
        {"123", false, false},
    };
    // ValidaCPFCNPJ picks the check by length, so a masked CPF, being 14 characters long, is
    // checked as a CNPJ and fails. Blank texts of 14 or 11 characters fail too.
    for (const Caso &c : casos) {
        EXPECT_EQ(ValidaCNPJNumerico(QString::fromLatin1(c.texto)), c.cnpjNumerico) << c.texto;
        EXPECT_EQ(ValidaCPFCNPJ(QString::fromLatin1(c.texto)), c.cpfCnpj) << c.texto;
    }
}

} // namespace
