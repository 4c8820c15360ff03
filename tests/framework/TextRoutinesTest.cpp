/*
 * Pins down the text helpers that go with the selection: date literals for queries, field picking,
 * list building, centring, INI-section text, variant choice, market wording, path and
 * connection-string handling and the company code of report headers. Most tests run a table of
 * cases through one helper and stream the inputs on failure. One uses the shared selection through
 * a fixture.
 */
#include "GlobalFixture.h"
#include "framework/Selecao.h"

#include <QVariant>
#include <gtest/gtest.h>

using namespace qor;

namespace {

TEST(FormataDataReferencia, StepsBackAndWritesTheLiteralOrTheText)
{
    struct Caso {
        int n;
        const char *flag;
        QDate data;
        const char *esperado;
    };
    // n is the number of months stepped back from the date. With flag S the result is a
    // #month/day/year# literal, and without it day/month/year: 5 Nov 2024 with n 0 gives
    // #11/05/2024# or 05/11/2024, and 1 Jan 2024 stepped back 2 gives #11/01/2023#, crossing the
    // year. The year is not padded, so 987 stays three digits.
    const Caso casos[] = {
        {2, "S", QDate(2024, 2, 1), "#12/01/2023#"},
        {2, "S", QDate(2024, 3, 1), "#01/01/2024#"},
        {0, "", QDate(2024, 11, 5), "05/11/2024"},
        {0, "S", QDate(2024, 11, 5), "#11/05/2024#"},
        {1, "S", QDate(2024, 1, 1), "#12/01/2023#"},
        {1, "", QDate(2024, 1, 1), "01/12/2023"},
        {2, "S", QDate(2024, 1, 1), "#11/01/2023#"},
        {1, "S", QDate(2024, 10, 1), "#09/01/2024#"},
        {0, "S", QDate(987, 3, 9), "#03/09/987#"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(FormataDataReferencia(c.n, QString::fromLatin1(c.flag), c.data),
                  QString::fromLatin1(c.esperado))
            << c.n << " " << c.flag << " " << c.data.toString().toStdString();
    }
    // An invalid date gives an empty string, not a literal.
    EXPECT_EQ(FormataDataReferencia(0, QStringLiteral("S"), QDate()), QString());
}

TEST(ExtraiCampo, PicksTheNthPieceOrNothing)
{
    struct Caso {
        const char *texto;
        int n;
        const char *esperado;
    };
    // Fields count from 1; 0, a negative number or a number past the last field gives empty. An
    // empty piece between two separators is a field of its own, so "a;;c" has c third, and text
    // without the separator is its single first field.
    const Caso casos[] = {
        {"a;b;c", 1, "a"}, {"a;b;c", 3, "c"}, {"a;b;c", 4, ""}, {"a;b;c", 0, ""},
        {"a;b;c", -1, ""}, {"a;;c", 2, ""},   {"a;;c", 3, "c"}, {"", 1, ""},
        {"abc", 1, "abc"}, {"abc", 2, ""},    {"x;y;", 2, "y"}, {";z", 2, "z"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ExtraiCampo(QString::fromLatin1(c.texto), QLatin1Char(';'), c.n),
                  QString::fromLatin1(c.esperado))
            << c.texto << " n=" << c.n;
    }
}

TEST(TextPieces, CodeRemovalListsAndUpperCase)
{
    // The code is the text before the first blank, or all of it when there is none.
    EXPECT_EQ(ExtraiCodigoEntidade(QStringLiteral("12345 Seguradora")), QStringLiteral("12345"));
    EXPECT_EQ(ExtraiCodigoEntidade(QStringLiteral("123")), QStringLiteral("123"));
    EXPECT_EQ(RemoveCaractere(QStringLiteral("1..234"), QLatin1Char('.')), QStringLiteral("1234"));
    EXPECT_EQ(RemoveCaractere(QStringLiteral("..."), QLatin1Char('.')), QString());
    EXPECT_EQ(TrocaVirgulaPorPonto(QStringLiteral("1,5,0")), QStringLiteral("1.5.0"));

    QString lista;
    // The first item goes in with no separator and each later one after a comma;
    // AdicionaItemSeparador does the same with whatever separator it is given.
    AdicionaItemVirgula(lista, QStringLiteral("10"));
    AdicionaItemVirgula(lista, QStringLiteral("20"));
    EXPECT_EQ(lista, QStringLiteral("10,20"));
    QString outra;
    AdicionaItemSeparador(outra, QStringLiteral("a"), QStringLiteral(" OR "));
    AdicionaItemSeparador(outra, QStringLiteral("b"), QStringLiteral(" OR "));
    EXPECT_EQ(outra, QStringLiteral("a OR b"));

    // Called with a null first argument; accented letters are upper-cased as well.
    EXPECT_EQ(Maiusculas(nullptr, QStringLiteral("ação é")), QStringLiteral("AÇÃO É"));
}

TEST(CentralizaTexto, LeadingBlanksWithHalvesToEven)
{
    struct Caso {
        const char *texto;
        int largura;
        int brancos;   // -1: unchanged
    };
    // The expected count is the difference of the two halves, each rounded half to even, plus one:
    // for "abc" in 10 that is 5 - 2 + 1 = 4, and for "a" in 3 it is 2 - 0 + 1 = 3. A width too
    // small, as eleven letters in 4, leaves the text unchanged.
    const Caso casos[] = {
        {"abc", 10, 4},   // 5 - 2 = 3
        {"abcd", 10, 4},  // 5 - 2 = 3
        {"a", 3, 3},      // round(1.5) = 2, round(0.5) = 0
        {"ab", 5, 2},     // round(2.5) = 2, 1
        {"abcde", 5, 1},  // 2 - 2 = 0
        {"abcdefghijk", 4, -1},
        {"", 0, 1},
    };
    for (const Caso &c : casos) {
        const QString t = QString::fromLatin1(c.texto);
        const QString esperado = c.brancos < 0 ? t : QString(c.brancos, QLatin1Char(' ')) + t;
        EXPECT_EQ(CentralizaTexto(t, c.largura), esperado) << c.texto << " " << c.largura;
    }
}

TEST(RetornaTextoSecao, SectionLinesJoinedWithBlanksOrWholeText)
{
    const QString ini = QStringLiteral("[1]\r\nNome = Prêmio\r\nTipo=valor\r\n\r\n[2]\nAjuda=Campo 2\n[0]\n");
    // Each line of the section comes back with the blanks around the equals sign removed and one
    // blank after it, and blank lines are dropped; both \r\n and \n end a line, and the section
    // ends at the next header.
    EXPECT_EQ(RetornaTextoSecao(ini, 1), QStringLiteral("Nome=Prêmio Tipo=valor "));
    EXPECT_EQ(RetornaTextoSecao(ini, 2), QStringLiteral("Ajuda=Campo 2 "));
    // An empty section and a missing one give the text as it stands.
    EXPECT_EQ(RetornaTextoSecao(ini, 0), ini);
    EXPECT_EQ(RetornaTextoSecao(ini, 3), ini);
    const QString semSecoes = QStringLiteral("Texto de ajuda simples");
    EXPECT_EQ(RetornaTextoSecao(semSecoes, 0), semSecoes);
    // Lines starting with a semicolon are left out, whether they come inside the section or before
    // it.
    EXPECT_EQ(RetornaTextoSecao(QStringLiteral("; nota\n[5]\n;comentario\nx\n"), 5), QStringLiteral("x "));
}

TEST(IfThenVariant, ConvertsTheConditionOrRaises)
{
    const QVariant a(QStringLiteral("A"));
    const QVariant b(2);
    EXPECT_EQ(IfThenVariant(true, a, b), a);
    EXPECT_EQ(IfThenVariant(false, a, b), b);
    // The condition is converted to bool: any non-zero number, here -1 and 0.5, counts as true,
    // and the strings True and 0 convert too.
    EXPECT_EQ(IfThenVariant(-1, a, b), a);
    EXPECT_EQ(IfThenVariant(0, a, b), b);
    EXPECT_EQ(IfThenVariant(0.5, a, b), a);
    EXPECT_EQ(IfThenVariant(QStringLiteral("True"), a, b), a);
    EXPECT_EQ(IfThenVariant(QStringLiteral("0"), a, b), b);
    // A null variant or a string that is not a boolean raises EConvertError instead of picking a
    // branch.
    EXPECT_THROW(IfThenVariant(QVariant(), a, b), EConvertError);
    EXPECT_THROW(IfThenVariant(QStringLiteral("talvez"), a, b), EConvertError);
}

TEST(AjustaTextoTipoEmpresa, WordingByMarket)
{
    const QString t = QStringLiteral("A <#>entidade<#> pagou <#>judiciais<#>.");
    struct Caso {
        int mercado;
        QString esperado;
    };
    // Each <#>word<#> placeholder is replaced by the wording of the market code: 1 gives entidade
    // and benefícios, 2 gives empresa and sinistros, and 6 gives the capitalização wording. A
    // market with no wording, here 3, blanks the placeholders and leaves the spaces around them.
    const Caso casos[] = {
        {1, QStringLiteral("A entidade pagou benefícios.")},
        {2, QStringLiteral("A empresa pagou sinistros.")},
        {6, QStringLiteral("A empresa de capitalização pagou títulos sorteados e/ou resgatados.")},
        {3, QStringLiteral("A  pagou .")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(AjustaTextoTipoEmpresa(t, c.mercado), c.esperado) << c.mercado;
    // The placeholders are matched with their case.
    EXPECT_EQ(AjustaTextoTipoEmpresa(QStringLiteral("<#>Entidade<#>"), 2), QStringLiteral("<#>Entidade<#>"));
}

class AjustaTextoSelecao : public qortest::SelecaoGuardada {};

TEST_F(AjustaTextoSelecao, UsesTheSelectedMarket)
{
    // The market is set through altera on the process-wide selection, so the wording follows its
    // mercado(); code 2 gives empresa.
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MercadoEmpresa = qor::mercadoDoCodigo(2); });
    EXPECT_EQ(AjustaTextoTipoEmpresa(QStringLiteral("<#>entidade<#>"), qor::selecao().mercado()), QStringLiteral("empresa"));
}

TEST(JuntaCaminho, ExactlyOneSeparator)
{
    // One slash always sits between the parts, whether the base ends with one, the name starts
    // with one, or both; an empty base still gives a leading slash.
    EXPECT_EQ(JuntaCaminho(QStringLiteral("/dados"), QStringLiteral("QOR.MDB")), QStringLiteral("/dados/QOR.MDB"));
    EXPECT_EQ(JuntaCaminho(QStringLiteral("/dados/"), QStringLiteral("QOR.MDB")), QStringLiteral("/dados/QOR.MDB"));
    EXPECT_EQ(JuntaCaminho(QStringLiteral("/dados/"), QStringLiteral("/QOR.MDB")), QStringLiteral("/dados/QOR.MDB"));
    EXPECT_EQ(JuntaCaminho(QString(), QStringLiteral("x.txt")), QStringLiteral("/x.txt"));
    // The temporary folder comes back with a trailing slash, ready to be joined by plain
    // concatenation.
    EXPECT_TRUE(RetornaPastaTemp().endsWith(QLatin1Char('/')));
}

TEST(ConnectionStringKeys, ReadWithoutCaseAndRewriteInPlace)
{
    const QString cs = QStringLiteral("Provider=QSQLITE;Data Source=/base/qor.db;User ID=ana");
    // Keys match without regard to case, and the value is everything after the first equals sign,
    // so A=1=2 gives 1=2; a missing key gives an empty string.
    EXPECT_EQ(LeParametroTexto(cs, QStringLiteral("data source")), QStringLiteral("/base/qor.db"));
    EXPECT_EQ(LeParametroTexto(cs, QStringLiteral("PROVIDER")), QStringLiteral("QSQLITE"));
    EXPECT_EQ(LeParametroTexto(cs, QStringLiteral("Password")), QString());
    EXPECT_EQ(LeParametroTexto(QStringLiteral("A=1=2"), QStringLiteral("a")), QStringLiteral("1=2"));

    struct Caso {
        QString antes;
        QString chave;
        QString valor;
        QString depois;
    };
    const Caso casos[] = {
        // present: keeps its place and its spelling
        {cs, QStringLiteral("DATA SOURCE"), QStringLiteral("/outra/x.db"),
         QStringLiteral("Provider=QSQLITE;Data Source=/outra/x.db;User ID=ana")},
        // new: appended last
        {cs, QStringLiteral("Password"), QStringLiteral("s"),
         QStringLiteral("Provider=QSQLITE;Data Source=/base/qor.db;User ID=ana;Password=s")},
        // empty value removes the pair
        {cs, QStringLiteral("data source"), QString(), QStringLiteral("Provider=QSQLITE;User ID=ana")},
        // empty value of a missing key changes nothing; no trailing ";"
        {QStringLiteral("Provider=QSQLITE;"), QStringLiteral("Mode"), QString(), QStringLiteral("Provider=QSQLITE")},
        {QStringLiteral("Data Source=/a;Provider=QSQLITE"), QStringLiteral("provider"), QStringLiteral("QPSQL"),
         QStringLiteral("Data Source=/a;Provider=QPSQL")},
        {QString(), QStringLiteral("Provider"), QStringLiteral("QSQLITE"), QStringLiteral("Provider=QSQLITE")},
    };
    // GravaParametroTexto returns the rewritten string without touching its input. Keys match
    // without case, an existing key keeps its own spelling, and a trailing semicolon in the input
    // is dropped.
    for (const Caso &c : casos) {
        EXPECT_EQ(GravaParametroTexto(c.antes, c.chave, c.valor), c.depois)
            << c.antes.toStdString() << " / " << c.chave.toStdString();
    }
}

} // namespace

TEST(TextRoutines, CompanyCodeOfReportHeaders)
{
    // The header code is the first five characters with a dash before the last of them: 123456
    // gives 1234-5, ABC gives AB-C, 12 gives 1-2, and empty text gives a lone dash.
    struct Case {
        const char *in, *out;
    } cases[] = {{"12345", "1234-5"}, {"123456", "1234-5"}, {"ABC", "AB-C"}, {"12", "1-2"}, {"", "-"}};
    for (const auto &c : cases)
        EXPECT_EQ(qor::EntCodigoCalc(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}
