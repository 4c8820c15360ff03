// Jet's meaning of operators, literals and functions, checked by running
// the translated SQL on SQLite.

#include "JetServidor.h"
#include "JetTestDb.h"

#include <gtest/gtest.h>

using jettest::Db;

namespace {

// A Jet expression, without its SELECT, and the text Db::scalar must return for it. A Null result
// is written as "<null>".
struct ValueCase {
    const char *jet;
    const char *expected;
};

// Both the SQLite and the PostgreSQL suites run these entries, so each one must hold in both
// dialects. Some rows pin down choices that are easy to break. ROUND and CINT round halves to even
// (2.5→2, 3.5→4, -2.5→-2). INT floors and FIX truncates (-1.5 gives -2 and -1). Numbers turned
// into text use a decimal comma ("1,5"). A date plus a number moves by days.
const ValueCase kValues[] = {
    // "+" joins texts, adds numbers (also a number with a numeric text), Null propagates.
    {"'a' + 'b'", "ab"},
    {"1 + '2'", "3"},
    {"Null + 'x'", "<null>"},
    {"Null + 1", "<null>"},
    // Chains keep their left-to-right meaning when written flat.
    {"'a' + 'b' + 'c'", "abc"},
    {"1 + '2' + 3", "6"},
    {"1 + 2 - '3' + 4", "4"},
    {"Null + 1 + 'x'", "<null>"},
    {"#03/01/2014# + 1 + 1", "2014-03-03"},
    {"10 - 2 - 3", "5"},
    {"'10' - 2 - 3", "5"},
    {"#03/10/2014# - 1 - 2", "2014-03-07"},
    {"2 * 3 * 4", "24"},
    // "&" joins, Null counting as empty; only Null & Null is Null.
    {"Null & 'x'", "x"},
    {"Null & Null", "<null>"},
    {"'0' & MONTH(#03/01/2014#) & '/' & YEAR(#03/01/2014#)", "03/2014"},
    {"1.5 & ''", "1,5"},
    // Division is always real; "\" and MOD are integer.
    {"5 / 2", "2.5"},
    {"5 \\ 2", "2"},
    {"7 MOD 3", "1"},
    {"-7 MOD 3", "-1"},
    {"2 ^ 3", "8"},
    // Date literals become ISO text.
    {"#03/2014#", "2014-03-01"},
    {"#12/01/2023#", "2023-12-01"},
    {"# 12/01/2023#", "2023-12-01"},
    {"#2014/03/05#", "2014-03-05"},
    {"#12/01/2023 14:30:00#", "2023-12-01 14:30:00"},
    {"#03/01/2014# + 1", "2014-03-02"},
    // Truth values are -1/0.
    {"True", "-1"},
    {"No", "0"},
    {"Not True", "0"},
    {"3 > 2", "-1"},
    {"IsNull(Null)", "-1"},
    {"IsNull(1) = False", "-1"},
    // Text compares with numbers as numbers; texts compare without regard to case.
    {"IIF(LEFT('0123',1) IN (0,1), 'y', 'n')", "y"},
    {"IIF(LEFT('A123',1) IN (0,1), 'y', 'n')", "n"},
    {"IIF(MID('x12', 2) = 12, 'y', 'n')", "y"},
    {"'abc' = 'ABC'", "-1"},
    {"UCASE('abc') <> 'abc'", "0"},
    {"'B' BETWEEN 'a' AND 'c'", "-1"},
    {"'abc' LIKE 'A*'", "-1"},
    {"'abc' LIKE 'a?c'", "-1"},
    {"'abc' LIKE 'a_c'", "-1"},
    {"'abc' LIKE 'a%'", "-1"},
    {"'abc' NOT LIKE 'b*'", "-1"},
    {"'ação' LIKE 'AÇ*'", "-1"},
    {"'a1' LIKE 'a#'", "-1"},
    {"'ab' LIKE 'a[!b]'", "0"},
    // Functions.
    {"IIF(1 > 2, 'a', 'b')", "b"},
    {"IIF(Null, 'a', 'b')", "b"},
    {"NZ(Null, 5)", "5"},
    {"NZ(3, 5)", "3"},
    {"ROUND(2.5)", "2"},
    {"ROUND(3.5)", "4"},
    {"ROUND(-2.5)", "-2"},
    {"ROUND(2.345, 2)", "2.34"},
    {"ROUND(2.355, 2)", "2.36"},
    {"INT(-1.5)", "-2"},
    {"INT(1.5)", "1"},
    {"FIX(-1.5)", "-1"},
    {"CINT(2.5)", "2"},
    {"CINT(3.5)", "4"},
    {"CLNG('12')", "12"},
    {"CDBL('1,5')", "1.5"},
    {"CCUR(1.23456)", "1.2346"},
    {"CSTR(1.5)", "1,5"},
    {"CBOOL(5)", "-1"},
    {"VAL('12.5abc')", "12.5"},
    {"VAL('x')", "0"},
    {"STR(5)", " 5"},
    {"STR(-5)", "-5"},
    {"ABS(-3)", "3"},
    {"SGN(-3)", "-1"},
    {"MID('abcdef', 2, 3)", "bcd"},
    {"MID('abcdef', 5)", "ef"},
    {"LEFT('abc', 5)", "abc"},
    {"RIGHT('abc', 2)", "bc"},
    {"LEN('ação')", "4"},
    {"LEN(Null)", "<null>"},
    {"INSTR('abcabc', 'C')", "3"},
    {"INSTR(4, 'abcabc', 'c')", "6"},
    {"INSTR('abc', 'z')", "0"},
    {"UCASE('ação')", "AÇÃO"},
    {"LCASE('AÇÃO')", "ação"},
    {"TRIM('  a  ') & '|'", "a|"},
    {"LTRIM('  a ') & '|'", "a |"},
    {"STRING(3, 'x')", "xxx"},
    {"SPACE(2) & 'a'", "  a"},
    {"ASC('A')", "65"},
    {"CHR(65)", "A"},
    {"YEAR(#03/01/2014#)", "2014"},
    {"MONTH('2014-03-01')", "3"},
    {"DAY('2014-03-07')", "7"},
    {"DATESERIAL(2014, 13, 1)", "2015-01-01"},
    {"DATESERIAL(2014, 3, 0)", "2014-02-28"},
    {"DATEADD('m', 1, #01/31/2014#)", "2014-02-28"},
    {"DATEADD('d', -1, #03/01/2014#)", "2014-02-28"},
    {"DATEADD('yyyy', 1, '2014-03-01')", "2015-03-01"},
    {"DATEDIFF('m', #01/15/2014#, #03/01/2014#)", "2"},
    {"DATEDIFF('d', #02/27/2014#, #03/01/2014#)", "2"},
    {"DATEDIFF('yyyy', #12/31/2013#, #01/01/2014#)", "1"},
    {"DATEVALUE('2014-03-01 10:00:00')", "2014-03-01"},
    {"CDATE('05/11/2024')", "2024-11-05"},
    {"FORMAT(#03/01/2014#, 'mm/yyyy')", "03/2014"},
    {"FORMAT(#03/01/2014#, 'yyyymm')", "201403"},
    {"FORMAT(#03/01/2014#, 'dd/mm/yyyy')", "01/03/2014"},
    {"FORMAT('2014-03-01', 'mmm/yy')", "mar/14"},
    {"FORMAT(1234.5, '#,##0.00')", "1.234,50"},
    {"FORMAT(-1234567.456, '#,##0.00')", "-1.234.567,46"},
    {"FORMAT(0.5, '0.00')", "0,50"},
    {"FORMAT(2.5, '0')", "3"},
    {"FORMAT(0.256, '0.0%')", "25,6%"},
    {"FORMAT(Null, '0.00')", "<null>"},
    {"COALESCE(Null, 'z')", "z"},
    {"CASE WHEN 1 = 2 THEN 'a' ELSE 'b' END", "b"},
};

class JetValue : public ::testing::TestWithParam<ValueCase> {};

// Each case gets a fresh database. The stream after EXPECT_EQ is only evaluated on failure, so the
// translation shown there is produced only for a mismatch.
TEST_P(JetValue, GivesJetsResult)
{
    Db db;
    const QString jet = u"SELECT "_qs + QString::fromUtf8(GetParam().jet);
    EXPECT_EQ(db.scalar(jet).toStdString(), std::string(GetParam().expected))
        << "Jet: " << jet.toStdString() << "\nSQLite: " << qor::jet::translate(jet).sql.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Expressions, JetValue, ::testing::ValuesIn(kValues));

// The same list on the server.
class JetValueServer : public ::testing::TestWithParam<ValueCase> {};

// The server suite is skipped, with the reason the server instance reports, when no test server
// can be reached.
TEST_P(JetValueServer, GivesJetsResult)
{
    QString motivo;
    jettest::Servidor *pg = jettest::Servidor::instancia(&motivo);
    if (!pg)
        GTEST_SKIP() << "sem servidor PostgreSQL de teste: " << motivo.toStdString();
    const QString jet = u"SELECT "_qs + QString::fromUtf8(GetParam().jet);
    // Translated before running so the PostgreSQL text can be attached to any failure.
    const std::string sql = qor::jet::translate(jet, qor::jet::Dialect::Postgres).sql.toStdString();
    try {
        EXPECT_EQ(pg->scalar(jet).toStdString(), std::string(GetParam().expected)) << "Jet: " << jet.toStdString()
                                                                                  << "\nPostgreSQL: " << sql;
    } catch (const std::exception &e) {
        // Turns a server error into a failure that also shows the translated SQL.
        ADD_FAILURE() << e.what() << "\nPostgreSQL: " << sql;
    }
}

INSTANTIATE_TEST_SUITE_P(Expressions, JetValueServer, ::testing::ValuesIn(kValues));

// Run-time errors are Jet's errors, not silently wrong values.
TEST(JetValueErrors, ConversionsOfBadValuesFail)
{
    // Each statement must throw instead of yielding a value. The cases are a CINT out of range,
    // text where a number is needed, Null given to CLNG, integer division by zero, MID from
    // position 0, "+" of text and a number (also inside a longer chain) and an unknown DATEADD
    // interval.
    Db db;
    for (const char *jet : {"SELECT CINT(40000)", "SELECT CINT('abc')", "SELECT CLNG(Null)", "SELECT 'a' + 1",
                            "SELECT 5 \\ 0", "SELECT MID('abc', 0)", "SELECT 'a' + 1 + Null", "SELECT DATEADD('x', 1, #01/01/2014#)"}) {
        EXPECT_THROW(db.scalar(QString::fromUtf8(jet)), std::runtime_error) << jet;
    }
}

// A small table: the rows the filters below must pick.
class JetTable : public ::testing::Test {
protected:
    // The rows are built so the filters can tell cases apart. code is NOCASE. flag holds -1, 0, 1
    // and 0, so "= True" matches any non-zero value (rows 1 and 3), while "= -1" matches only row
    // 1. v is NULL in row 2.
    void SetUp() override
    {
        db.native(u"CREATE TABLE T (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE, flag BOOLEAN, v REAL, d DATE);"
                  "INSERT INTO T VALUES (1, '0123', -1, 10.5, '2014-03-01'), (2, 'A999', 0, NULL, '2014-04-01'),"
                  " (3, '1abc', 1, 2, '2014-03-01'), (4, 'x', 0, 3, '2014-05-01');"_qs);
    }
    // Ids of the rows matching the Jet condition, in ascending order and comma-joined. The result
    // is empty when no row matches.
    QString ids(const QString &where)
    {
        QStringList out;
        for (const QStringList &r : db.rows(u"SELECT id FROM T WHERE "_qs + where + u" ORDER BY id"_qs))
            out << r.first();
        return out.join(u',');
    }
    Db db;
};

TEST_F(JetTable, FiltersPickJetsRows)
{
    const struct {
        const char *where;
        const char *ids;
    } cases[] = {
        {"flag = True", "1,3"},
        {"flag = Yes", "1,3"},
        {"flag = False", "2,4"},
        {"flag <> True", "2,4"},
        {"flag = -1", "1"},
        {"flag", "1,3"},
        {"NOT flag", "2,4"},
        {"LEFT(code,1) IN (0,1,2)", "1,3"},
        {"code = 'a999'", "2"},
        {"UCASE(code) = 'a999'", "2"},
        {"code LIKE 'a*'", "2"},
        {"code LIKE '#*'", "1,3"},
        {"d = #03/01/2014#", "1,3"},
        {"d >= #04/2014#", "2,4"},
        {"IsNull(v) = True", "2"},
        {"NOT v IS NULL", "1,3,4"},
        {"v BETWEEN 2 AND 10.5", "1,3,4"},
        {"id IN (SELECT id FROM T WHERE v > 2.5)", "1,4"},
        {"EXISTS (SELECT * FROM T X WHERE X.id = T.id + 1)", "1,2,3"},
        {"[T].[code] & '' = 'X'", "4"},
        {"MONTH(d) = 3 AND YEAR(d) = 2014", "1,3"},
    };
    // Each failure names the condition that picked the wrong rows.
    for (const auto &c : cases)
        EXPECT_EQ(ids(QString::fromUtf8(c.where)).toStdString(), std::string(c.ids)) << c.where;
}

TEST_F(JetTable, TopAggregatesAndFirstLast)
{
    EXPECT_EQ(db.rows(u"SELECT TOP 2 id FROM T ORDER BY id DESC"_qs), (QList<QStringList>{{u"4"_qs}, {u"3"_qs}}));
    // 50 percent of four rows is two.
    EXPECT_EQ(db.rows(u"SELECT TOP 50 PERCENT id FROM T ORDER BY id"_qs), (QList<QStringList>{{u"1"_qs}, {u"2"_qs}}));
    // Only rows 1 and 3 have a true flag, so the sum is 10.5 + 2 = 12.5.
    EXPECT_EQ(db.scalar(u"SELECT SUM(IIF(flag, v, 0)) FROM T"_qs), u"12.5"_qs);
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM T WHERE flag = True"_qs), u"2"_qs);
    // FIRST and LAST follow the subquery's order. Ascending ids end at 4, and descending ids begin
    // at row 4, whose code is "x".
    EXPECT_EQ(db.scalar(u"SELECT LAST(id) FROM (SELECT id FROM T ORDER BY id)"_qs), u"4"_qs);
    EXPECT_EQ(db.scalar(u"SELECT FIRST(code) FROM (SELECT code FROM T ORDER BY id DESC)"_qs), u"x"_qs);
    EXPECT_EQ(db.scalar(u"SELECT MAX(d) FROM T"_qs), u"2014-05-01"_qs);
}

TEST_F(JetTable, UnaliasedExpressionsAreNamedAsJetNamesThem)
{
    sqlite3_stmt *st = nullptr;
    // A bare column keeps its name, and an unaliased expression is named Expr1001. A bracketed
    // alias keeps its space and its accented letter.
    const QByteArray sql = qor::jet::translate(u"SELECT id, COUNT(*), code & 'x' AS [Nome com espaço] FROM T GROUP BY id, code"_qs).sql.toUtf8();
    // A length of -1 makes SQLite read the text up to its terminating NUL. Column names are
    // available after prepare, so nothing is run.
    ASSERT_EQ(sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK) << sql.constData();
    EXPECT_STREQ(sqlite3_column_name(st, 0), "id");
    EXPECT_STREQ(sqlite3_column_name(st, 1), "Expr1001");
    EXPECT_STREQ(sqlite3_column_name(st, 2), "Nome com espaço");
    sqlite3_finalize(st);
}

} // namespace
