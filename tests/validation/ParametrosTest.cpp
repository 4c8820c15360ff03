// Literals and the expansion of rule parameters.

#include "ValidacaoFixture.h"
#include "validation/validaregras.h"

#include <gtest/gtest.h>

using namespace qor::validation;

namespace {

// Literal writes Jet SQL literals. Text goes in single quotes with inner quotes doubled, so "O'1"
// becomes 'O''1'. Dates become #MM/DD/YYYY#, so 2024-03-01 is #03/01/2024#. Booleans become
// true/false, numbers use a dot, and null becomes NULL.
TEST(Literal, WritesSafeJetLiterals)
{
    struct Caso {
        QVariant valor;
        const char *esperado;
    } casos[] = {
        {QVariant(), "NULL"},
        {QVariant(QStringLiteral("ABC")), "'ABC'"},
        {QVariant(QStringLiteral("O'1")), "'O''1'"},
        {QVariant(QStringLiteral("x' OR '1'='1")), "'x'' OR ''1''=''1'"},
        {QVariant(QDate(2024, 3, 1)), "#03/01/2024#"},
        {QVariant(QDateTime(QDate(2024, 3, 1), QTime(10, 30, 5))), "#03/01/2024 10:30:05#"},
        {QVariant(true), "true"},
        {QVariant(false), "false"},
        {QVariant(42), "42"},
        {QVariant(qlonglong(1234567890123)), "1234567890123"},
        {QVariant(1.5), "1.5"},
        {QVariant(-0.1), "-0.1"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TParametros::Literal(c.valor), QString::fromUtf8(c.esperado)) << c.esperado;
}

TEST(SubstituiParametros, ExpandsNamesShiftsAndKeepsQuotedText)
{
    qor::db::Connection semBanco; // never used by these names
    // Names match case-insensitively (":entcodigo" finds entCodigo). Outside values the expression
    // is upper-cased, quoted text included, while values keep their case. Every result ends with
    // one space.
    TParametros p;
    p.Define(QStringLiteral("entCodigo"), QStringLiteral("2000'1"));
    p.Define(QStringLiteral("mrfMesAno"), QDate(2024, 1, 1));
    p.Define(QStringLiteral("TRUE"), true);
    p.Define(QStringLiteral("mrfMesAnoLRTrimAnterior"), QDate(2023, 10, 1));
    // Suffixes shift dates. On MRFMESANO (2024-01), _Y1 gives 2023-12, _Y12 gives 2023-01 and _1
    // gives 2024-02, while _X1 gives NULL. On mrfMesAnoLRTrimAnterior, _X3 moves 2023-10 back to
    // 2023-07. An undefined name expands to nothing, and _X2 on text gives ''.
    struct Caso {
        const char *expressao;
        const char *esperado;
    } casos[] = {
        {"where e = :entcodigo", "WHERE E = '2000''1' "},
        {"m = :MRFMESANO", "M = #01/01/2024# "},
        {":MRFMESANO_X1", "NULL "},
        {":MRFMESANO_Y1", "#12/01/2023# "},
        {":MRFMESANO_Y12", "#01/01/2023# "},
        {":MRFMESANO_1", "#02/01/2024# "},
        {":MRFMESANOLRTRIMANTERIOR_X3", "#07/01/2023# "},
        {"a :INDEFINIDO b", "A  B "},
        {":ENTCODIGO_X2", "'' "},
        {"x = :TRUE", "X = true "},
        {"'a:b' = :ENTCODIGO", "'A:B' = '2000''1' "},
        {"#01/01/2020 10:30:00# < :MRFMESANO", "#01/01/2020 10:30:00# < #01/01/2024# "},
        // Double-quoted text is text too: a "#" in it starts no date, a
        // ":name" in it is kept, and a doubled quote does not end it.
        {"\"n#1\" = :ENTCODIGO", "\"N#1\" = '2000''1' "},
        {"\"a:b\" = :ENTCODIGO", "\"A:B\" = '2000''1' "},
        {"\"it's\" & :ENTCODIGO", "\"IT'S\" & '2000''1' "},
        {"\"x\"\":y#\" & :ENTCODIGO & 'q\"'", "\"X\"\":Y#\" & '2000''1' & 'Q\"' "},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(p.SubstituiParametros(semBanco, QString::fromUtf8(c.expressao)), QString::fromUtf8(c.esperado))
            << c.expressao;
}

// A double gets '.' grouping and ',' decimals, rounded to casas, so .891 with 0 places becomes
// 1.234.568. Integers ignore casas and get no grouping. Dates are dd/MM/yyyy; null and bool give
// an empty string.
TEST(FormataValorOperando, ByTypeAndDecimals)
{
    struct Caso {
        QVariant valor;
        int casas;
        const char *esperado;
    } casos[] = {
        {QVariant(1234567.891), 2, "1.234.567,89"},
        {QVariant(1234567.891), 0, "1.234.568"},
        {QVariant(1234567), 2, "1234567"},
        {QVariant(qlonglong(1234567)), 2, "1234567"},
        {QVariant(QDate(2024, 3, 1)), 2, "01/03/2024"},
        {QVariant(QStringLiteral("texto")), 2, "texto"},
        {QVariant(), 2, ""},
        {QVariant(true), 2, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormataValorOperando(c.valor, c.casas), QString::fromUtf8(c.esperado)) << c.esperado;
}

TEST(TrocaReferenciasLinha, OnlyTheRowAlias)
{
    // Only the alias "V." becomes ":". PREV.A ends in V but keeps its prefix, and the alias inside
    // parentheses is replaced too.
    EXPECT_EQ(TrocaReferenciasLinha(QStringLiteral("X = V.RAMCODIGO AND PREV.A = (V.B)")),
              QStringLiteral("X = :RAMCODIGO AND PREV.A = (:B)"));
}

// Shareholder lists over the fixture database.
class Acionistas : public qortest::ValidacaoBase {};

TEST_F(Acionistas, ListsFollowEveryPersonOnceAndEndOnCycles)
{
    TParametros p;
    p.Define(QStringLiteral("ENTCODIGO"), QStringLiteral("20001"));
    p.Define(QStringLiteral("MRFMESANO"), QDate(2024, 3, 1));
    TParametros vazio = p;
    // With no holdings the ID list expands to 0 and the branch condition to the always-false 1=0.
    EXPECT_EQ(vazio.SubstituiParametros(*con, QStringLiteral(":XACIONISTAS")), QStringLiteral("0 "));
    EXPECT_EQ(vazio.SubstituiParametros(*con, QStringLiteral(":XRAMOACIONISTAS")), QStringLiteral("1=0 "));

    // 15 holds the company, 27 holds 15, and the company holds 27: a cycle.
    for (auto [acionista, participada] : {std::pair{15, 0}, std::pair{27, 15}, std::pair{0, 27}})
        con->execute(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, "
                                    "pesIDParticipada) VALUES ('20001', :M, :A, :P)"),
                     {{QStringLiteral("M"), QDate(2024, 3, 1)}, {QStringLiteral("A"), acionista},
                      {QStringLiteral("P"), participada}});
    // A fresh copy made after the rows exist; vazio had already expanded its lists before them.
    TParametros q = p;
    // Both lists start at person 0, the company, and add each person once. The cycle 0→27→15→0
    // therefore ends instead of looping, holders going up and holdings going down.
    EXPECT_EQ(q.SubstituiParametros(*con, QStringLiteral(":XACIONISTAS")), QStringLiteral("0,15,27 "));
    EXPECT_EQ(q.SubstituiParametros(*con, QStringLiteral(":XPARTICIPADAS")), QStringLiteral("0,27,15 "));
    // The branch condition ORs one holder/holding pair per link along the holder chain, without
    // the 0→27 link that closes the cycle. The replaces only restore the column case in the
    // expected text.
    EXPECT_EQ(q.SubstituiParametros(*con, QStringLiteral(":XRAMOACIONISTAS")),
              QStringLiteral("((PESIDACIONISTA = 15 AND PESIDPARTICIPADA = 0) OR (pesIDAcionista = 27 AND "
                             "pesIDParticipada = 15)) ")
                  .replace(QStringLiteral("PESIDACIONISTA"), QStringLiteral("pesIDAcionista"))
                  .replace(QStringLiteral("PESIDPARTICIPADA"), QStringLiteral("pesIDParticipada")));
    // Computed once per set: later rows do not change a list already made.
    con->execute(QStringLiteral("DELETE FROM ParticipacoesAcionarias"));
    EXPECT_EQ(q.SubstituiParametros(*con, QStringLiteral(":XACIONISTAS")), QStringLiteral("0,15,27 "));
}

// A chain of 5,000 holdings (each person holds the one before): the links
// are read once and followed without recursion, and the condition runs as
// a statement (85 links used to exceed what SQLite reads).
TEST_F(Acionistas, ChainsOfThousandsOfLinksExpandAndRun)
{
    constexpr int kLinks = 5000;
    {
        // One transaction for the 5,000 inserts. Person i+1 holds person i.
        qor::db::Transaction t(*con);
        for (int i = 0; i < kLinks; ++i)
            con->execute(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, "
                                        "pesIDParticipada) VALUES ('20001', :M, :A, :P)"),
                         {{QStringLiteral("M"), QDate(2024, 3, 1)}, {QStringLiteral("A"), i + 1},
                          {QStringLiteral("P"), i}});
        t.commit();
    }
    TParametros p;
    p.Define(QStringLiteral("ENTCODIGO"), QStringLiteral("20001"));
    p.Define(QStringLiteral("MRFMESANO"), QDate(2024, 3, 1));
    const QString ids = p.SubstituiParametros(*con, QStringLiteral(":XACIONISTAS"));
    // The 5,001 ids from 0 to 5000 are joined by 5,000 commas.
    EXPECT_EQ(ids.count(QLatin1Char(',')), kLinks);
    EXPECT_TRUE(ids.endsWith(QStringLiteral(",4999,5000 "))) << ids.right(40).toStdString();
    const QString regra = p.SubstituiParametros(
        *con, QStringLiteral("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE entCodigo = :ENTCODIGO AND "
                             ":XRAMOACIONISTAS"));
    // The expanded condition must run and count every link.
    EXPECT_EQ(con->scalar(regra).toInt(), kLinks);
}

} // namespace
