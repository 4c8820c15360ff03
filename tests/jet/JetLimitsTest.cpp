// Statements at the edges: nested too deep, chains of thousands of terms,
// texts longer than SQLite takes. Each ends at once, in a translation that
// runs or in a message; before, some of them took minutes or broke the
// stack.

#include "JetTestDb.h"

#include <functional>
#include <gtest/gtest.h>

using jettest::Db;

namespace {

QString repeat(const QString &s, int n)
{
    QString out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

QString joined(int n, const QString &sep, const std::function<QString(int)> &term)
{
    QStringList terms;
    terms.reserve(n);
    for (int i = 0; i < n; ++i)
        terms << term(i);
    return terms.join(sep);
}

// A derived table joined at every level, `levels` deep: each level starts
// with a run of parentheses like a parenthesised union does.
QString nestedDerived(int levels)
{
    QString q = u"SELECT k FROM A"_qs;
    for (int d = 1; d <= levels; ++d)
        q = u"SELECT D%1.k FROM ((%2) D%1 LEFT JOIN B ON D%1.k = B.k)"_qs.arg(d).arg(q);
    return q;
}

struct Refused {
    const char *what;
    std::function<QString()> statement;
    const char *reason; // part of the reason given; empty: any reason
};

const QString kTooDeep = u"aninhada demais"_qs;

const Refused kRefused[] = {
    {"3,000 nested parentheses", [] { return u"SELECT "_qs + repeat(u"("_qs, 3000) + u"1"_qs + repeat(u")"_qs, 3000) + u" FROM A"_qs; },
     "aninhada demais"},
    {"3,000 parentheses never closed", [] { return u"SELECT * FROM A WHERE "_qs + repeat(u"("_qs, 3000); }, "aninhada demais"},
    {"300 nested subqueries",
     [] { return u"SELECT k FROM A WHERE k IN "_qs + repeat(u"(SELECT k FROM A WHERE k IN "_qs, 300) + u"(1)"_qs + repeat(u")"_qs, 300); },
     "aninhada demais"},
    {"300 nested derived tables", [] { return nestedDerived(300); }, "aninhada demais"},
    {"3,000 NOT", [] { return u"SELECT k FROM A WHERE "_qs + repeat(u"NOT "_qs, 3000) + u"k = 1"_qs; }, "aninhada demais"},
    {"3,000 signs", [] { return u"SELECT "_qs + repeat(u"- "_qs, 3000) + u"k FROM A"_qs; }, "aninhada demais"},
    {"16,000 terms of \"-\"", [] { return u"SELECT "_qs + joined(16000, u" - "_qs, [](int) { return u"k"_qs; }) + u" FROM A"_qs; },
     "aninhada demais"},
    {"400 joins",
     [] {
         return u"SELECT * FROM A"_qs
                + joined(400, QString(), [](int i) { return u" INNER JOIN B AS B%1 ON B%1.k = A.k"_qs.arg(i); });
     },
     "aninhada demais"},
    // Malformed statements whose every reading failed only at the end, and
    // was tried again from each parenthesis (minutes, for 206 bytes).
    {"206 bytes of unclosed derived tables",
     [] { return (u"SELECT * FROM "_qs + repeat(repeat(u"("_qs, 10) + u"SELECT*FROM"_qs, 9) + u" T"_qs).left(206); }, ""},
    {"derived tables 30 deep, the last join without ON",
     [] { return nestedDerived(30).replace(u"D1 LEFT JOIN B ON D1.k = B.k"_qs, u"D1 LEFT JOIN B"_qs); }, "esperava ON"},
};

class JetRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(JetRefused, EndsInAMessage)
{
    const QString sql = GetParam().statement();
    try {
        qor::jet::translate(sql);
        ADD_FAILURE() << "translated";
    } catch (const qor::jet::JetSqlError &e) {
        EXPECT_TRUE(e.reason().contains(QString::fromUtf8(GetParam().reason))) << e.reason().toStdString();
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível traduzir a instrução: "_qs + sql.left(200)));
        // The statement is kept whole; the message quotes only its start.
        EXPECT_EQ(e.statement(), sql);
        EXPECT_LT(e.message().size(), 3000);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, JetRefused, ::testing::ValuesIn(kRefused), [](const auto &info) {
    QString n = QString::fromUtf8(info.param.what);
    for (QChar &c : n)
        if (!c.isLetterOrNumber())
            c = u'_';
    return n.toStdString();
});

class JetLong : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.native(u"CREATE TABLE A (k INTEGER PRIMARY KEY, x TEXT COLLATE NOCASE);"
                  "CREATE TABLE B (k INTEGER PRIMARY KEY, y TEXT COLLATE NOCASE);"
                  "CREATE TABLE P (acionista INTEGER, participada INTEGER);"
                  "INSERT INTO A VALUES (1, 'a1'), (2, 'a2'), (3, 'a3');"
                  "INSERT INTO B VALUES (1, 'b1'), (3, 'b3');"
                  "INSERT INTO P VALUES (5, 6), (19998, 19999), (20001, 20002), (7, 7);"_qs);
    }
    QString column(const QString &jet)
    {
        QStringList out;
        for (const QStringList &r : db.rows(jet))
            out << r.join(u':');
        return out.join(u',');
    }
    // The shareholding condition the validation builds: one pair per link.
    static QString links(int n)
    {
        return u"SELECT COUNT(*) FROM P WHERE ("_qs + joined(n, u" OR "_qs, [](int i) {
                   return u"(acionista = %1 AND participada = %2)"_qs.arg(i).arg(i + 1);
               }) + u')';
    }
    Db db;
};

// Read once, in one pass: before, each level was read twice (24 levels took
// minutes). SQLite itself reads about a dozen such levels.
TEST_F(JetLong, DeepDerivedTablesReadInOnePass)
{
    const QString sql = qor::jet::translate(nestedDerived(24)).sql;
    EXPECT_TRUE(sql.startsWith(u"SELECT D24.k FROM ((SELECT D23.k FROM ((SELECT D22.k"_qs)) << sql.toStdString();
    EXPECT_EQ(column(nestedDerived(8) + u" ORDER BY D8.k"_qs), u"1,2,3"_qs);
}

// A chain of one operator is as deep as its deepest term, and is written
// flat (in groups, when long) so that SQLite reads it too.
TEST_F(JetLong, ChainsOfOneOperatorRunAtAnyLength)
{
    EXPECT_EQ(db.scalar(links(85)), u"1"_qs);
    EXPECT_EQ(db.scalar(links(20000)), u"2"_qs);
    const QString ands = joined(16000, u" AND "_qs, [](int i) { return u"k <> %1"_qs.arg(i + 10); });
    EXPECT_EQ(column(u"SELECT k FROM A WHERE "_qs + ands + u" ORDER BY k"_qs), u"1,2,3"_qs);
    // One text of 2,000 pieces, Null pieces counting as empty.
    const QString pieces = joined(2000, u" & "_qs, [](int i) { return i % 2 ? u"Null"_qs : u"'x'"_qs; });
    EXPECT_EQ(db.scalar(u"SELECT LEN("_qs + pieces + u")"_qs), u"1000"_qs);
    // Sums of 200 columns: Jet's "+" on values whose kind is known only when it runs.
    const QString sum = joined(200, u" + "_qs, [](int) { return u"A.k"_qs; });
    EXPECT_EQ(column(u"SELECT "_qs + sum + u" FROM A ORDER BY k"_qs), u"200,400,600"_qs);
    const QString diff = u"1000"_qs + joined(200, QString(), [](int) { return u" - A.k"_qs; });
    EXPECT_EQ(db.scalar(u"SELECT "_qs + diff + u" FROM A WHERE k = 3"_qs), u"400"_qs);
    const QString texts = joined(200, u" + "_qs, [](int) { return u"A.x"_qs; });
    EXPECT_EQ(db.scalar(u"SELECT LEN("_qs + texts + u") FROM A WHERE k = 1"_qs), u"400"_qs);
}

// Space and String are checked against the connection's longest text before
// the text is made: a huge count is an error, not gigabytes of memory.
TEST_F(JetLong, SpaceAndStringStopAtTheLengthLimit)
{
    for (const char *jet : {"SELECT SPACE(2000000000)", "SELECT STRING(2000000000, 'x')", "SELECT STRING(900000000, 'ç')"}) {
        try {
            db.scalar(QString::fromUtf8(jet));
            ADD_FAILURE() << "ran: " << jet;
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"longo demais"_qs)) << e.what();
        }
    }
    sqlite3_limit(db.handle(), SQLITE_LIMIT_LENGTH, 1000);
    EXPECT_EQ(db.scalar(u"SELECT LEN(SPACE(1000))"_qs), u"1000"_qs);
    EXPECT_THROW(db.scalar(u"SELECT SPACE(1001)"_qs), std::runtime_error);
    EXPECT_THROW(db.scalar(u"SELECT STRING(501, 'ç')"_qs), std::runtime_error);
    EXPECT_THROW(db.scalar(u"SELECT SPACE(600) & SPACE(600)"_qs), std::runtime_error);
}

} // namespace
