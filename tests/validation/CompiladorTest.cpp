// The rule compiler: expressions to statements and field lists, each
// statement run on the test catalogue; refused expressions; the templates
// of the required-field rules; batches.

#include "ValidacaoFixture.h"
#include "common/Tabelas.h"
#include "validation/dmValidaRegras.h"

#include <gtest/gtest.h>

using namespace qor::validation;

namespace {

using qortest::kMarco;
// The CR LF that the expected statements put after each variable's parenthesised query and between
// the pivot operand columns.
const QString kLinha = QStringLiteral("\r\n");
// Rule 500 is inserted by SetUp. Every defineRegra call rewrites this same row, so each case
// recompiles over the previous case's output.
constexpr int kRegra = 500;

// A variable's statement as it appears inside an operand.
QString P(const QString &sql)
{
    // For example, P("X") gives "(X)\r\n". The trailing line break is part of the expected text.
    return QLatin1Char('(') + sql + QLatin1Char(')') + kLinha;
}

QString sel(const QString &coluna, const QString &extra = QString(), const QString &mes = QStringLiteral(":MRFMESANO"))
{
    // For example, sel("VALA") gives "SELECT SUM(T.VALA) FROM TESTEVAL T WHERE T.ENTCODIGO =
    // :ENTCODIGO AND T.MRFMESANO = :MRFMESANO". The extra text goes after the month condition.
    return QStringLiteral("SELECT SUM(T.%1) FROM TESTEVAL T WHERE T.ENTCODIGO = :ENTCODIGO AND T.MRFMESANO = %2%3")
        .arg(coluna, mes, extra);
}

const QString A = sel(QStringLiteral("VALA"));
const QString B = sel(QStringLiteral("VALB"));
// A reference [1] swaps the month parameter for :MRFMESANO_Y1. In these runs it reads February,
// whose VALA of 40 is inserted by SetUp.
const QString A1 = sel(QStringLiteral("VALA"), QString(), QStringLiteral(":MRFMESANO_Y1"));
// The extra condition ties each variable's sum to the current pivot row, which the statement
// aliases as V.
const QString AK = sel(QStringLiteral("VALA"), QStringLiteral(" AND T.RAMCODIGO = V.RAMCODIGO"));
const QString BK = sel(QStringLiteral("VALB"), QStringLiteral(" AND T.RAMCODIGO = V.RAMCODIGO"));
const QString CK = sel(QStringLiteral("VALC"), QStringLiteral(" AND T.RAMCODIGO = V.RAMCODIGO"));
// This pivot has three columns. With one key column, the expected REGNUMCAMPOSPIVOT is 3, while
// the two-column PIVOTC gives 2.
const QString PIVOT = QStringLiteral("SELECT RAMCODIGO, GRACODIGO, RAMCODIGO AS RAMO FROM TESTEVAL WHERE ENTCODIGO = "
                                     ":ENTCODIGO AND MRFMESANO = :MRFMESANO ORDER BY RAMCODIGO");
const QString PIVOTC = QStringLiteral("SELECT RAMCODIGO, RAMCODIGO AS RAMO FROM TESTEVAL WHERE ENTCODIGO = :ENTCODIGO AND "
                                      "MRFMESANO = :MRFMESANO ORDER BY RAMCODIGO");

QString semPivot(const QString &esq, const QString &dir)
{
    // Operands without a pivot become columns C0 and C1 of a SELECT over CONSTS. The double space
    // before FROM is part of the expected text.
    return QStringLiteral("SELECT ") + esq + QStringLiteral(" AS C0, ") + dir + QStringLiteral(" AS C1  FROM CONSTS");
}

QString comPivot(const QString &esq, const QString &dir, const QString &pivot = PIVOT)
{
    // Operands with a pivot come first, followed by every pivot column through "*" over the pivot
    // query aliased V. This is why the rows read by roda start with C0|C1.
    return QStringLiteral("SELECT ") + kLinha + esq + QStringLiteral(" AS C0,") + kLinha + dir + QStringLiteral(" AS C1, ")
        + kLinha + QStringLiteral(" * FROM (") + pivot + QStringLiteral(") AS V");
}

class Compilador : public qortest::ValidacaoBase {
protected:
    void SetUp() override
    {
        ValidacaoBase::SetUp();
        // A table of one row per field, a quarterly table, and February's
        // value of VALA for the references to the month before.
        qortest::rodaSql(*con, QStringLiteral(
            "CREATE TABLE TESTESUPER (ENTCODIGO TEXT(5) NOT NULL, MRFMESANO DATE NOT NULL, CMPID INTEGER NOT NULL, "
            "VDRVALOR DOUBLE, PRIMARY KEY (ENTCODIGO, MRFMESANO, CMPID));\n"
            "CREATE TABLE TESTETRIM (ENTCODIGO TEXT(5) NOT NULL, DTRTRIMESTRE INTEGER NOT NULL, VALQ DOUBLE, "
            "PRIMARY KEY (ENTCODIGO, DTRTRIMESTRE));\n"
            "INSERT INTO BIB_TABELAS (tabNome, tabFixa, tabMensal, tabTrimestral, TABSUPERNORMAL) VALUES "
            "('TESTESUPER', 0, -1, 0, -1), ('TESTETRIM', 0, 0, -1, 0);\n"
            "INSERT INTO BIB_DEFCAMPOS (cmpID, cmpNome, cmpTitulo, quaID, tabNome) VALUES "
            "(110, 'TOTALX', 'Total X', 12, 'TESTESUPER'), (111, 'TOTALY', 'Total Y', 12, 'TESTESUPER'), "
            "(120, 'VALQ', 'Valor trimestral', 13, 'TESTETRIM');\n"
            "INSERT INTO TESTESUPER VALUES ('20001', '2024-03-01', 110, 70), ('20001', '2024-03-01', 111, 30), "
            "('20001', '2024-02-01', 110, 1);\n"
            "INSERT INTO TESTETRIM VALUES ('20001', 20241, 12.5), ('20001', 20242, 99);\n"
            "INSERT INTO TESTEVAL (ENTCODIGO, MRFMESANO, RAMCODIGO, VALA) VALUES ('20001', '2024-02-01', '01', 40);\n"
            "INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTEXTOOP1, REGTEXTOOP2, REGSQLEXP, REGPERIODICIDADE, "
            "REGTOLERANCIA, REGWARNING, REGVALIDAQOR, REGVALIDAPROG, REGTRATADOPELOPROG, REGINICIOVIGENCIA, "
            "REGFIMVIGENCIA, REGNUMCAMPOSPIVOT) VALUES (500, 'V', '=', 'Esquerdo', 'Direito', "
            "'SELECT 1 AS C0, 1 AS C1 FROM CONSTS', 1, 0, 'N', 'S', 'N', 0, '2000-01-01', '2099-12-01', 0);\n"
            "INSERT INTO REGRASDETALHES (REGID, RGCPOSEXP, CMPID, RGCSQLOP, QUAID, RGCREF) VALUES "
            "(500, 0, 101, 'SELECT 1 FROM CONSTS', 12, 0);"));
        compilador.AtribuiConexao(con.get());
        // The compiler reads through the test's own connection, so the catalogue checks and dumps
        // below see what it writes.
        compilador.DefineEmpresaMes(QStringLiteral("20001"), kMarco);
    }

    void defineRegra(const QString &tipo, const QString &op, const QString &e1, const QString &e2,
                     const QString &pivot = QString(), int chaves = 0, const QString &validaProg = QStringLiteral("N"))
    {
        // The expressions and pivot go in as memo parameters. REGTEMPIVOT follows whether a pivot
        // text was given, and an empty pivot is stored as NULL, not as an empty string.
        con->execute(QStringLiteral("UPDATE REGRAS SET REGTIPO = :T, OPCODIGO = :OP, REGEXPOP1 = :E1, REGEXPOP2 = :E2, "
                                    "REGTEMPIVOT = :TEM, REGSQLPIVOT = :PIV, REGNUMCHAVESPIVOT = :N, REGVALIDAPROG = :VP "
                                    "WHERE REGID = 500"),
                     {{QStringLiteral("T"), tipo},
                      {QStringLiteral("OP"), op},
                      {QStringLiteral("E1"), qor::ftMemo, e1},
                      {QStringLiteral("E2"), qor::ftMemo, e2},
                      {QStringLiteral("TEM"), qor::ftBoolean, !pivot.isEmpty()},
                      {QStringLiteral("PIV"), qor::ftMemo, pivot.isEmpty() ? QVariant() : QVariant(pivot)},
                      {QStringLiteral("N"), chaves},
                      {QStringLiteral("VP"), validaProg}});
    }

    QString sqlGravada() { return valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 500")).toString(); }

    // "pos:cmpid:ref:quadro" of each detail row.
    QStringList detalhes()
    {
        QStringList l;
        // Each entry reads position:field:reference:quadro. For example, "0:101:0:12" is field 101
        // in the left operand (position 0), with no month reference, in quadro 12. The ORDER BY
        // keeps the comparison independent of insert order.
        for (const auto &r : con->select(QStringLiteral("SELECT RGCPOSEXP, CMPID, RGCREF, QUAID, RGCSQLOP FROM REGRASDETALHES "
                                                        "WHERE REGID = 500 ORDER BY RGCPOSEXP, CMPID, RGCREF"))
                                 .rows)
            l << QStringLiteral("%1:%2:%3:%4").arg(r.at(0).toInt()).arg(r.at(1).toInt()).arg(r.at(2).toInt())
                     .arg(r.at(3).isNull() ? QStringLiteral("-") : r.at(3).toString());
        return l;
    }

    // The stored statement run for the company and March: the first `n`
    // columns of each row, numbers with three decimals.
    QStringList roda(const QString &sql, int n)
    {
        TParametros p;
        // The :ENTCODIGO and month parameters are replaced in the text before the select runs,
        // because con->select takes no bindings here.
        dm.PreparaParametros(QStringLiteral("20001"), p, kMarco);
        QStringList l;
        for (const auto &r : con->select(p.SubstituiParametros(*con, sql)).rows) {
            QStringList c;
            for (int i = 0; i < n; ++i) {
                const QVariant v = r.value(i);
                // Strings are kept as they are, and anything else is printed with three decimals.
                // A NULL reads as 0, so an empty sum shows as "0.000".
                c << (v.metaType().id() == QMetaType::QString ? v.toString() : QString::number(v.toDouble(), 'f', 3));
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }

    // The database file as it is on disk.
    QByteArray arquivo()
    {
        QFile f(caminho);
        // Bytes that cannot be read give an empty array. Comparing the file before and after shows
        // that a refused compile left the disk file unchanged, not just the visible rows.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TdmValidaRegras compilador;
};

struct Golden {
    const char *nome;
    QString tipo, op, e1, e2, pivot;
    int chaves;
    QString sql;
    QStringList detalhes;
    int numCamposPivot;
    // chaves is the pivot's key-column count passed to defineRegra, and numCamposPivot is the
    // REGNUMCAMPOSPIVOT expected afterwards.
    QStringList linhas; // rows of March: C0|C1 (V, A) or the first column (C)
};

TEST_F(Compilador, ExpressionsCompileToStatementsThatRun)
{
    const QString v = QStringLiteral("V"), eq = QStringLiteral("=");
    // Worked values for March: VALA sums to 260.129 and VALB to 256.9. MIN takes 256.9, and DIV
    // gives 260.129 / 256.9 = 1.013. For MINLRT{1, 1000}, 1 < 3 and 1/30 < 0.075, so the first
    // branch gives 0.075*10 = 0.75. For the quarter, 2024*10 + (3+2)\3 = 20241, which reads 12.5.
    // A minus followed by "#" ends a name, unlike "VALA-1" in the refused cases.
    const Golden casos[] = {
        {"dois campos", v, eq, "#TESTEVAL.VALA", "#testeval.valb", {}, 0, semPivot(P(A), P(B)),
         {"0:101:0:12", "1:102:0:12"}, 0, {"260.129|256.900"}},
        {"MAX com referência e número", v, eq, "@MAX{#TESTEVAL.VALA[1], 0}", "0", {}, 0,
         semPivot(QStringLiteral("IIF(") + P(A1) + QStringLiteral(" > 0, ") + P(A1) + QStringLiteral(", 0)"), "0"),
         {"0:101:1:12"}, 0, {"40.000|0.000"}},
        {"MIN", v, eq, "@MIN{#TESTEVAL.VALA, #TESTEVAL.VALB}", "1", {}, 0,
         semPivot(QStringLiteral("IIF(") + P(A) + QStringLiteral(" < ") + P(B) + QStringLiteral(", ") + P(A)
                      + QStringLiteral(", ") + P(B) + QStringLiteral(")"),
                  "1"),
         {"0:101:0:12", "0:102:0:12"}, 0, {"256.900|1.000"}},
        {"MAXMIN", v, eq, "@MAXMIN{5, 10, 7}", "7", {}, 0,
         semPivot("IIF(5 > IIF(10 < 7, 10, 7), 5, IIF(10 < 7, 10, 7))", "7"), {}, 0, {"7.000|7.000"}},
        {"MINLRT", v, eq, "@MINLRT{1, 1000}", "0.75", {}, 0,
         semPivot("IIF(1 < 0.3*1000/100 and 1/(3*1000/100) < 0.075, 0.075*1000/100,\r"
                  "IIF(1 < 0.3*1000/100 and 1/(3*1000/100) > 0.075, 0.3*1000/100,0.3*1000/100))",
                  "0.75"),
         {}, 0, {"0.750|0.750"}},
        {"IF", v, eq, "@IF{#TESTEVAL.VALA > 200, 1, 2}", "1", {}, 0,
         semPivot(QStringLiteral("IIF(") + P(A) + QStringLiteral(" > 200, 1, 2)"), "1"), {"0:101:0:12"}, 0,
         {"1.000|1.000"}},
        {"DIV", v, eq, "#TESTEVAL.VALA @DIV{#TESTEVAL.VALB}", "1", {}, 0,
         semPivot(P(A) + QStringLiteral(" / IIF(") + P(B) + QStringLiteral(" > 0, ") + P(B) + QStringLiteral(", 1)"), "1"),
         {"0:101:0:12", "0:102:0:12"}, 0, {"1.013|1.000"}},
        {"SQL", v, eq, "@SQL{SELECT COUNT(*) FROM TESTEVAL WHERE MRFMESANO = :MRFMESANO AND VALA > 100}", "1", {}, 0,
         semPivot("(SELECT COUNT(*) FROM TESTEVAL WHERE MRFMESANO = :MRFMESANO AND VALA > 100)", "1"), {}, 0,
         {"1.000|1.000"}},
        {"ID", v, eq, "@ID{valb}", "102", {}, 0, semPivot("102", "102"), {}, 0, {"102.000|102.000"}},
        {"funções dentro de funções", v, eq, "@MAX{@MIN{#TESTEVAL.VALA, 300}, @IF{1 = 1, 5, 6}}", "0", {}, 0,
         semPivot(QStringLiteral("IIF(IIF(") + P(A) + QStringLiteral(" < 300, ") + P(A)
                      + QStringLiteral(", 300) > IIF(1 = 1, 5, 6), IIF(") + P(A) + QStringLiteral(" < 300, ") + P(A)
                      + QStringLiteral(", 300), IIF(1 = 1, 5, 6))"),
                  "0"),
         {"0:101:0:12"}, 0, {"260.129|0.000"}},
        {"vírgulas entre parênteses", v, eq, "@MAX{IIF(1 = 1, 3, 4), 2}", "3", {}, 0,
         semPivot("IIF(IIF(1 = 1, 3, 4) > 2, IIF(1 = 1, 3, 4), 2)", "3"), {}, 0, {"3.000|3.000"}},
        {"data entre # não é variável", v, eq, "IIF(#TESTEVAL.VALA > 0 AND #03/01/2024# < #04/01/2024#, 1, 0)", "1", {}, 0,
         semPivot(QStringLiteral("IIF(") + P(A) + QStringLiteral(" > 0 AND #03/01/2024# < #04/01/2024#, 1, 0)"), "1"),
         {"0:101:0:12"}, 0, {"1.000|1.000"}},
        {"menos logo após o nome", v, eq, "#TESTEVAL.VALA-#TESTEVAL.VALB", "3.229", {}, 0,
         semPivot(P(A) + QStringLiteral("-") + P(B), "3.229"), {"0:101:0:12", "0:102:0:12"}, 0, {"3.229|3.229"}},
        {"variável escrita duas vezes", v, eq, "#TESTEVAL.VALA + #TESTEVAL.VALA", "#TESTEVAL.VALA * 2", {}, 0,
         semPivot(P(A) + QStringLiteral(" + ") + P(A), P(A) + QStringLiteral(" * 2")), {"0:101:0:12", "1:101:0:12"}, 0,
         {"520.258|520.258"}},
        {"tabela de uma linha por campo", v, eq, "#TESTESUPER.TOTALX[1] + #TESTESUPER.TOTALY", "#TESTESUPER.TOTALX", {}, 0,
         semPivot(P(QStringLiteral("SELECT SUM(T.VDRVALOR) FROM TESTESUPER T WHERE T.CMPID = 110 AND T.ENTCODIGO = "
                                   ":ENTCODIGO AND T.MRFMESANO = :MRFMESANO_Y1"))
                      + QStringLiteral(" + ")
                      + P(QStringLiteral("SELECT SUM(T.VDRVALOR) FROM TESTESUPER T WHERE T.CMPID = 111 AND T.ENTCODIGO = "
                                         ":ENTCODIGO AND T.MRFMESANO = :MRFMESANO")),
                  P(QStringLiteral("SELECT SUM(T.VDRVALOR) FROM TESTESUPER T WHERE T.CMPID = 110 AND T.ENTCODIGO = "
                                   ":ENTCODIGO AND T.MRFMESANO = :MRFMESANO"))),
         {"0:110:1:12", "0:111:0:12", "1:110:0:12"}, 0, {"31.000|70.000"}},
        {"tabela trimestral", v, eq, "#TESTETRIM.VALQ", "12.5", {}, 0,
         semPivot(P(QStringLiteral("SELECT SUM(T.VALQ) FROM TESTETRIM T WHERE T.ENTCODIGO = :ENTCODIGO AND T.DTRTRIMESTRE = "
                                   "YEAR(:MRFMESANO) * 10 + (MONTH(:MRFMESANO) + 2) \\ 3")),
                  "12.5"),
         {"0:120:0:13"}, 0, {"12.500|12.500"}},
        {"V com pivô", v, eq, "#TESTEVAL.VALA", "#TESTEVAL.VALB", PIVOT, 1, comPivot(P(AK), P(BK)),
         {"0:101:0:12", "1:102:0:12"}, 3, {"100.000|100.000", "150.004|149.400", "10.125|7.500"}},
        {"A com pivô e ENTCODIGO", "A", eq, "@ENTCODIGO{X}", "'20001'",
         "SELECT ENTCODIGO, RAMCODIGO FROM TESTEVAL WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO", 1,
         comPivot("ENTCODIGO", "'20001'",
                  "SELECT ENTCODIGO, RAMCODIGO FROM TESTEVAL WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO"),
         {}, 2, {"20001|20001", "20001|20001", "20001|20001"}},
        {"C com pivô e NN sobre SQL", "C", "NN",
         "@SQL{SELECT * FROM TESTEVAL X WHERE X.RAMCODIGO = V.RAMCODIGO AND X.MRFMESANO = :MRFMESANO AND X.VALC IS NOT NULL}",
         {}, PIVOTC, 1,
         QStringLiteral("SELECT * FROM (") + PIVOTC + QStringLiteral(") AS V") + QStringLiteral("\r\n\tWHERE NOT EXISTS ")
             + QStringLiteral("(SELECT * FROM TESTEVAL X WHERE X.RAMCODIGO = V.RAMCODIGO AND X.MRFMESANO = :MRFMESANO AND "
                              "X.VALC IS NOT NULL)"),
         {}, 2, {"02"}},
        {"C com pivô e uma variável", "C", "N", "WHERE #TESTEVAL.VALC IS NULL", {}, PIVOTC, 1,
         QStringLiteral("SELECT * FROM (") + PIVOTC + QStringLiteral(") AS V\r\nWHERE ") + P(CK)
             + QStringLiteral(" IS NULL"),
         {"0:103:0:13"}, 2, {"02"}},
        {"C sem pivô sobre SQL", "C", "N", "@SQL{SELECT * FROM TESTEVAL X WHERE X.MRFMESANO = :MRFMESANO AND X.VALA > 150}", {},
         {}, 0,
         QStringLiteral("SELECT * FROM CONSTS\r\n\tWHERE  EXISTS (SELECT * FROM TESTEVAL X WHERE X.MRFMESANO = :MRFMESANO "
                        "AND X.VALA > 150)"),
         {}, 0, {"7.000"}},
        {"C sem pivô com uma variável", "C", "N", "WHERE #TESTEVAL.VALA > 1000", {}, {}, 0,
         QStringLiteral("SELECT * FROM CONSTS\r\nWHERE ") + P(A) + QStringLiteral(" > 1000"), {"0:101:0:12"}, 0, {}},
    };
    for (const Golden &g : casos) {
        SCOPED_TRACE(g.nome);
        // Every case runs on the same rule row. The exact detalhes comparison therefore also shows
        // that the previous case's detail rows were removed.
        defineRegra(g.tipo, g.op, g.e1, g.e2, g.pivot, g.chaves);
        ASSERT_NO_THROW(compilador.GeraSQLRegra(kRegra));
        EXPECT_EQ(sqlGravada(), g.sql);
        EXPECT_EQ(detalhes(), g.detalhes);
        EXPECT_EQ(valor(QStringLiteral("SELECT REGNUMCAMPOSPIVOT FROM REGRAS WHERE REGID = 500")).toInt(), g.numCamposPivot);
        // Conditional (C) rules are compared on their first column only: the pivot's RAMCODIGO, or
        // CONSTS's first column when there is no pivot.
        EXPECT_EQ(roda(sqlGravada(), g.tipo == QLatin1String("C") ? 1 : 2), g.linhas);
        // Each field's own statement runs alone (the pivot's are run per row
        // by the detail window, below).
        if (g.pivot.isEmpty()) {
            for (const auto &r : con->select(QStringLiteral("SELECT RGCSQLOP FROM REGRASDETALHES WHERE REGID = 500")).rows) {
                EXPECT_EQ(roda(r.at(0).toString(), 1).size(), 1);
            }
        }
    }
}

TEST_F(Compilador, CompiledRulesGiveTheValidationsFindings)
{
    // The pivot rule: rows 02 and O'1 differ; the automatic one warns.
    defineRegra(QStringLiteral("V"), QStringLiteral("="), QStringLiteral("#TESTEVAL.VALA"), QStringLiteral("#TESTEVAL.VALB"),
                PIVOT, 1);
    con->execute(QStringLiteral("UPDATE REGRAS SET REGPIVOTLABEL = 'Ramo' WHERE REGID = 500"));
    compilador.GeraSQLRegra(kRegra);
    ResultadosValidacao r = ValidacaoBase::roda(kMarco, kRegra);
    ASSERT_EQ(r.ErrosComOperandos.size(), 2u);
    EXPECT_EQ(r.ErrosComOperandos[0].Pivot.toString(), QStringLiteral("02"));
    // (the run rounds the stored values first: VALA to 2 decimals, VALB to none)
    EXPECT_DOUBLE_EQ(r.ErrosComOperandos[0].ValorOp1.toDouble(), 150.0);
    EXPECT_EQ(r.ErrosComOperandos[1].Pivot.toString(), QStringLiteral("O'1"));
    // The detail window's recomputation of one failing row's operand.
    const QString op = valor(QStringLiteral("SELECT RGCSQLOP FROM REGRASDETALHES WHERE REGID = 500 AND RGCPOSEXP = 1")).toString();
    dm.InicializaParametros(QStringLiteral("20001"), nullptr, kMarco);
    // RGCPOSEXP 1 is VALB's detail row. Recomputing it for the O'1 finding gives 8 again.
    // InicializaParametros must run first so that the operand's parameters have values.
    EXPECT_DOUBLE_EQ(dm.CalculaValorOperando(op, r.ErrosComOperandos[1]).toDouble(), 8.0);

    // The conditional rule: one finding per pivot row that lacks VALC.
    defineRegra(QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("WHERE #TESTEVAL.VALC IS NULL"), QString(), PIVOTC, 1);
    // Against PIVOTC, only row 02 lacks VALC, as the golden case "C com pivô e uma variável" also
    // shows.
    compilador.GeraSQLRegra(kRegra);
    r = ValidacaoBase::roda(kMarco, kRegra);
    ASSERT_EQ(r.ErrosSemOperandos.size(), 1u);
    EXPECT_EQ(r.ErrosSemOperandos[0].Pivot.toString(), QStringLiteral("02"));
}

TEST_F(Compilador, CodedAndProgramHandledRules)
{
    defineRegra(QStringLiteral("V"), QStringLiteral("="), QStringLiteral("#TESTEVAL.VALA"), QStringLiteral("1"), {}, 0,
                QStringLiteral("S"));
    // REGVALIDAPROG 'S' leaves an empty statement and no detail rows. This also clears what SetUp
    // put there.
    compilador.GeraSQLRegra(kRegra);
    EXPECT_EQ(sqlGravada(), QString());
    EXPECT_TRUE(detalhes().isEmpty());

    defineRegra(QStringLiteral("V"), QStringLiteral("="), QStringLiteral("@NADA{1}"), QStringLiteral("1"));
    con->execute(QStringLiteral("UPDATE REGRAS SET REGTRATADOPELOPROG = -1, REGSQLEXP = 'SELECT 2 AS C0, 2 AS C1 FROM CONSTS' "
                                "WHERE REGID = 500"));
    const QString antes = qortest::dump(*con);
    // With REGTRATADOPELOPROG set, even an unknown function is left alone. The whole catalogue
    // dump is unchanged and nothing is thrown.
    compilador.GeraSQLRegra(kRegra);
    EXPECT_EQ(qortest::dump(*con), antes);
}

// Refused expressions name the rule, the operand and the position, and the
// catalogue stays exactly as it was.
TEST_F(Compilador, BadExpressionsAreRefusedAndWriteNothing)
{
    struct Caso {
        const char *nome;
        QString tipo, e1, e2, pivot;
        QString mensagem;
    } casos[] = {
        {"função desconhecida", "V", "1 + @FOO{1}", "1", {}, "Regra 500, expressão #1, posição 5: Função desconhecida: @FOO"},
        {"MIN com três argumentos", "V", "1", "@MIN{1, 2, 3}", {}, "Regra 500, expressão #2, posição 1: Função desconhecida: @MIN"},
        {"@ sem chaves", "V", "@MAX 1", "1", {}, "Regra 500, expressão #1, posição 1: Função desconhecida: \"@MAX\" sem \"{\""},
        {"chave sem fim", "V", "@MAX{1, @MIN{2, 3}", "1", {}, "Regra 500, expressão #1, posição 5: chaves desbalanceadas: o \"{\" de @MAX não se fecha"},
        {"chave que fecha sem abrir", "V", "1 }", "1", {}, "Regra 500, expressão #1, posição 3: chaves desbalanceadas: \"}\" sem \"{\""},
        {"tabela desconhecida", "V", "#NADA.VALA", "1", {}, "Regra 500, expressão #1, posição 1: tabela desconhecida \"NADA\" em \"#NADA.VALA\""},
        {"campo desconhecido", "V", "2 * #TESTEVAL.NADA", "1", {},
         "Regra 500, expressão #1, posição 5: campo desconhecido \"NADA\" da tabela TESTEVAL em \"#TESTEVAL.NADA\""},
        {"campo dentro de uma função", "V", "@MAX{1, #TESTEVAL.NADA}", "1", {},
         "Regra 500, expressão #1, posição 9: campo desconhecido \"NADA\" da tabela TESTEVAL em \"#TESTEVAL.NADA\""},
        {"menos seguido de número é ambíguo", "V", "#TESTEVAL.VALA-1", "1", {},
         "Regra 500, expressão #1, posição 1: campo desconhecido \"VALA-1\" da tabela TESTEVAL em \"#TESTEVAL.VALA-1\""},
        {"sem ponto", "V", "#TESTEVAL", "1", {}, "Regra 500, expressão #1, posição 1: variável \"#TESTEVAL\" inválida: escreva #TABELA.CAMPO"},
        {"referência que não é número", "V", "#TESTEVAL.VALA[X]", "1", {},
         "Regra 500, expressão #1, posição 1: referência de \"#TESTEVAL.VALA[X]\" inválida: escreva [n] ou [%n] no fim"},
        {"ID de campo desconhecido", "V", "@ID{NADA}", "1", {}, "Regra 500, expressão #1, posição 1: campo desconhecido \"NADA\" em @ID"},
        {"texto sem fim", "V", "'ABC", "1", {}, "Regra 500, expressão #1, posição 1: texto entre aspas sem fim"},
        {"expressão vazia", "V", "  ", "1", {}, "Regra 500, expressão #1: a expressão está vazia"},
        {"direita vazia", "A", "1", "", {}, "Regra 500, expressão #2: a expressão está vazia"},
        {"C com duas variáveis", "C", "WHERE #TESTEVAL.VALA > #TESTEVAL.VALB", {}, PIVOTC,
         "Regra 500, expressão #1: Regras condicionais devem possuir apenas uma variável"},
        {"C com pivô de uma coluna", "C", "WHERE #TESTEVAL.VALA > 0", {}, "SELECT RAMCODIGO FROM TESTEVAL",
         "Regra 500: Consulta pivot deve possuir pelo menos dois campos em regras condicionais."},
        {"pivô que não abre", "V", "1", "1", "SELECT NADA FROM LUGARNENHUM", "Regra 500: Consulta pivot inválida para regra 500"},
        {"C sem pivô que não forma instrução", "C", "#TESTEVAL.VALA > 0", {}, {}, "a instrução montada não é válida"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case uses operator "N" and one key column. Only tipo, the expressions and the
        // pivot vary.
        defineRegra(c.tipo, QStringLiteral("N"), c.e1, c.e2, c.pivot, 1);
        const QString antes = qortest::dump(*con);
        const QByteArray bytes = arquivo();
        try {
            compilador.GeraSQLRegra(kRegra);
            ADD_FAILURE() << "compiled";
        } catch (const ErroCompilacao &e) {
            EXPECT_EQ(e.RegId(), kRegra);
            // Messages that start with "Regra" must match exactly, including the 1-based position
            // (in "1 + @FOO{1}" the @ is character 5). The last case only has to contain its text.
            if (c.mensagem.startsWith(QLatin1String("Regra")))
                EXPECT_EQ(e.message(), c.mensagem);
            else
                EXPECT_TRUE(e.message().contains(c.mensagem)) << e.message().toStdString();
        }
        // Refusal is checked both in the rows and in the file's bytes, so a partial write that was
        // later undone would still show up in the second check.
        EXPECT_EQ(qortest::dump(*con), antes);
        EXPECT_TRUE(arquivo() == bytes);
    }
}

// Names match regardless of case ("sql"), and the argument count matters. IF and MAXMIN with two
// arguments, and SQL or ENTCODIGO with none, throw qor::Exception.
TEST_F(Compilador, FunctionTable)
{
    struct Caso {
        const char *nome;
        QStringList args;
        QString sql; // empty: refused
    } casos[] = {
        {"SQL", {"X", "Y"}, "(X,Y)"},
        {"sql", {"1"}, "(1)"},
        {"DIV", {"0"}, "/ IIF(0 > 0, 0, 1)"},
        {"ENTCODIGO", {"QUALQUER"}, "ENTCODIGO"},
        {"ENTCODIGO", {}, {}},
        {"IF", {"A", "B"}, {}},
        {"MAXMIN", {"A", "B"}, {}},
        {"SQL", {}, {}},
        {"ID", {"VALA"}, "101"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.sql.isEmpty())
            EXPECT_THROW(compilador.FuncaoSQL(QString::fromLatin1(c.nome), c.args), qor::Exception);
        else
            EXPECT_EQ(compilador.FuncaoSQL(QString::fromLatin1(c.nome), c.args), c.sql);
    }
}

// The required-field templates built from the table's key give the same
// findings as the hand-written ones.
TEST_F(Compilador, FieldTemplatesFindWhatTheCatalogueFound)
{
    auto descricoes = [](const ResultadosValidacao &r) {
        QStringList l;
        // Sorting makes the before/after comparison ignore the order in which the findings come
        // back.
        for (const auto &e : r.ErrosSemOperandos)
            l << e.Pivot.toString() + QLatin1Char(' ') + e.Descricao();
        l.sort();
        return l;
    };
    con->execute(QStringLiteral("UPDATE REGRAS SET REGTEMPIVOT = -1, REGSQLPIVOT = 'SELECT RAMCODIGO FROM TESTEVAL WHERE "
                                "ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO' WHERE REGID = 50"));
    for (int regra : {50, 51}) {
        SCOPED_TRACE(regra);
        const QStringList antes = descricoes(ValidacaoBase::roda(kMarco, regra));
        ASSERT_FALSE(antes.isEmpty());
        compilador.GeraSQLRegraCampos(regra);
        const QString modelo = valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = :R"),
                                     {{QStringLiteral("R"), regra}})
                                   .toString();
        EXPECT_TRUE(modelo.contains(QLatin1String("FROM TESTEVAL WHERE TESTEVAL.ENTCODIGO=:ENTCODIGO AND "
                                                  "TESTEVAL.MRFMESANO=:MRFMESANO")))
            << modelo.toStdString();
        EXPECT_EQ(descricoes(ValidacaoBase::roda(kMarco, regra)), antes);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 51")).toString(),
              QStringLiteral("SELECT ^PROJECAO^\r\nFROM (SELECT *\r\nFROM TESTEVAL WHERE TESTEVAL.ENTCODIGO=:ENTCODIGO AND "
                             "TESTEVAL.MRFMESANO=:MRFMESANO\r\n) AS T\r\n\r\nWHERE ^RESTRICOES^"));
    // The join condition lists the pivot's key column, RAMCODIGO. The company and month filters
    // sit inside the T subquery, so pivot rows without data still come out with NULL fields.
    EXPECT_EQ(valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 50")).toString(),
              QStringLiteral("SELECT V.*, ^PROJECAO^\r\nFROM (SELECT RAMCODIGO FROM TESTEVAL WHERE ENTCODIGO = :ENTCODIGO AND "
                             "MRFMESANO = :MRFMESANO) AS V\r\nLEFT JOIN\r\n(SELECT *\r\nFROM TESTEVAL WHERE "
                             "TESTEVAL.ENTCODIGO=:ENTCODIGO AND TESTEVAL.MRFMESANO=:MRFMESANO\r\n) AS T\r\n"
                             "ON (V.RAMCODIGO=T.RAMCODIGO)\r\nWHERE ^RESTRICOES^"));

    // One row per field: the key's other columns group the fields.
    con->execute(QStringLiteral("INSERT INTO REGRAS (REGID, REGTIPO, TABNOME) VALUES (501, 'O', 'TESTESUPER')"));
    // For TESTESUPER, ^PROJECAOSUPER^ is left inside the subquery for the field query to fill
    // later. No pivot means no join.
    compilador.GeraSQLRegraCampos(501);
    EXPECT_EQ(valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 501")).toString(),
              QStringLiteral("SELECT ^PROJECAO^\r\nFROM (SELECT ^PROJECAOSUPER^\r\nFROM TESTESUPER WHERE "
                             "TESTESUPER.ENTCODIGO=:ENTCODIGO AND TESTESUPER.MRFMESANO=:MRFMESANO\r\n) AS T\r\n\r\n"
                             "WHERE ^RESTRICOES^"));
}

// Batches: one transaction per rule; a failure is reported and the answer
// decides whether the batch goes on.
TEST_F(Compilador, BatchesReportFailuresAndStopWhenAsked)
{
    qortest::rodaSql(*con, QStringLiteral(
        "INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGEXPOP1, REGEXPOP2, REGVALIDAPROG, REGTRATADOPELOPROG) VALUES "
        "(601, 'V', '=', '#TESTEVAL.VALA', '1', 'N', 0), (602, 'A', '=', '@FOO{1}', '1', 'N', 0), "
        "(603, 'V', '=', '#TESTEVAL.VALB', '2', 'N', 0), (604, 'D', NULL, NULL, NULL, 'N', 0);"));
    QStringList perguntas;
    QList<TdmValidaRegras::Falha> falhas;
    // 602 fails on @FOO, and answering false stops the batch. The return is the stopping rule's
    // ID, 601 stays compiled in its own transaction, and 603 is never reached, so it stays NULL.
    int r = compilador.MontaRegras({601, 602, 603, 604}, [&](int regId, const QString &m) {
        perguntas << QString::number(regId) + QLatin1Char(' ') + m;
        return false;
    }, &falhas);
    EXPECT_EQ(r, 602);
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0], QStringLiteral("602 Regra 602, expressão #1, posição 1: Função desconhecida: @FOO"));
    EXPECT_FALSE(valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 601")).toString().isEmpty());
    EXPECT_TRUE(valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 603")).isNull());

    falhas.clear();
    // Answering true goes on past the failure: the return is 0, the one failure is listed, and 603
    // compiles. Type 'D' rule 604 still gets no statement.
    r = compilador.MontaRegras({601, 602, 603, 604}, [](int, const QString &) { return true; }, &falhas);
    EXPECT_EQ(r, 0);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas[0].RegId, 602);
    EXPECT_FALSE(valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 603")).toString().isEmpty());
    EXPECT_TRUE(valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 604")).isNull());
}

TEST(ListaMontagem, NumbersAndRanges)
{
    // Numbers keep their written order and ranges go apart, so "1,3,5-12,4," gives 1, 3, 4 and
    // 5–12. Empty items are skipped and "10-" reads as 10. A list with no values is refused, and
    // any other bad item is quoted whole in the message.
    struct Caso {
        const char *texto;
        QList<int> numeros;
        QList<QPair<int, int>> intervalos;
        const char *erro; // nullptr: accepted
    } casos[] = {
        {"1,3,5-12,4,", {1, 3, 4}, {{5, 12}}, nullptr},
        {" 7 , 8-9 ", {7}, {{8, 9}}, nullptr},
        {"1,,2", {1, 2}, {}, nullptr},
        {"10-", {10}, {}, nullptr},
        {"", {}, {}, "Nenhum valor foi informado para esta operação."},
        {"1,,", {}, {}, "Nenhum valor foi informado para esta operação."},
        {"1,a", {}, {}, "\"a\" não é um número nem um intervalo de regras."},
        {"1-2-3", {}, {}, "\"1-2-3\" não é um número nem um intervalo de regras."},
        {"5;DROP TABLE REGRAS", {}, {}, "\"5;DROP TABLE REGRAS\" não é um número nem um intervalo de regras."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        ListaMontagem l;
        QString erro;
        const bool ok = LeListaMontagem(QString::fromUtf8(c.texto), l, &erro);
        EXPECT_EQ(ok, c.erro == nullptr);
        if (ok) {
            EXPECT_EQ(l.Numeros, c.numeros);
            EXPECT_EQ(l.Intervalos, c.intervalos);
        } else {
            EXPECT_EQ(erro, QString::fromUtf8(c.erro));
        }
    }
}

} // namespace
