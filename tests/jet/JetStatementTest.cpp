// Whole statements: multi-table updates, deletes, unions, joins, copies
// through other files, and statements that must be refused.

#include "JetTestDb.h"
#include "common/TestUtil.h"

#include <gtest/gtest.h>

using jettest::Db;

namespace {

// Each test gets a fresh in-memory Db. A has keys 1 to 3, B has keys 1 and 3 with groups 10 and
// 30, and C holds only group 10 'dez'. Text columns compare without case, which the 'B1' delete
// relies on.
class JetStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.native(u"CREATE TABLE A (k INTEGER PRIMARY KEY, x TEXT COLLATE NOCASE);"
                  "CREATE TABLE B (k INTEGER PRIMARY KEY, y TEXT COLLATE NOCASE, g INTEGER);"
                  "CREATE TABLE C (g INTEGER PRIMARY KEY, nome TEXT COLLATE NOCASE);"
                  "INSERT INTO A VALUES (1, 'a1'), (2, 'a2'), (3, 'a3');"
                  "INSERT INTO B VALUES (1, 'b1', 10), (3, 'b3', 30);"
                  "INSERT INTO C VALUES (10, 'dez');"_qs);
    }
    // Joins each row's values with ':' and the rows with ','. For example, rows {a1,1} and {a2,2}
    // give "a1:1,a2:2".
    QString column(const QString &jet)
    {
        QStringList out;
        for (const QStringList &r : db.rows(jet))
            out << r.join(u':');
        return out.join(u',');
    }
    Db db;
};

TEST_F(JetStatements, MultiTableUpdatesChangeOnlyJoinedRows)
{
    // Keys 1 and 3 exist in both A and B, so two rows change and A reads b1,a2,b3.
    EXPECT_EQ(db.exec(u"UPDATE A, B SET A.x = B.y WHERE A.k = B.k"_qs), 2);
    EXPECT_EQ(column(u"SELECT x FROM A ORDER BY k"_qs), u"b1,a2,b3"_qs);
    // Only B row 3 has g > 10, so one row changes; '&' appends '!' to 'b3'.
    EXPECT_EQ(db.exec(u"UPDATE A INNER JOIN B ON A.k = B.k SET A.x = B.y & '!' WHERE B.g > 10"_qs), 1);
    EXPECT_EQ(column(u"SELECT x FROM A ORDER BY k"_qs), u"b1,a2,b3!"_qs);
    // Target aliased, nested joins, target on the right side of the join.
    EXPECT_EQ(db.exec(u"UPDATE (B INNER JOIN A t1 ON t1.k = B.k) INNER JOIN C ON C.g = B.g SET t1.x = C.nome"_qs), 1);
    // Only B row 1 reaches C (group 10 gives 'dez'), so only A row 1 is rewritten.
    EXPECT_EQ(column(u"SELECT x FROM A ORDER BY k"_qs), u"dez,a2,b3!"_qs);
    // Self-join with an alias, as the error carry-over does.
    db.native(u"CREATE TABLE E (id INTEGER, o INTEGER, j TEXT); INSERT INTO E VALUES (1, 0, 'old'), (1, 1, NULL);"_qs);
    // The row with o = 1 takes j from the o = 0 row of the same id, so both rows end as 'old'.
    EXPECT_EQ(db.exec(u"UPDATE E, E AS E2 SET E.j = E2.j WHERE E.id = E2.id AND E.o = 1 AND E2.o = 0"_qs), 1);
    EXPECT_EQ(column(u"SELECT j FROM E ORDER BY o"_qs), u"old,old"_qs);
}

TEST_F(JetStatements, DeleteForms)
{
    EXPECT_EQ(db.exec(u"DELETE * FROM A WHERE k = 3"_qs), 1);
    EXPECT_EQ(db.exec(u"DELETE A.* FROM A WHERE A.k = 2"_qs), 1);
    EXPECT_EQ(db.exec(u"DELETE FROM B X WHERE X.k = 3"_qs), 1);
    // 'B1' matches 'b1' only through NOCASE. This removes A row 1, the last row left after the
    // three deletes above, so the count is 0.
    EXPECT_EQ(db.exec(u"DELETE A.* FROM A INNER JOIN B ON A.k = B.k WHERE B.y = 'B1'"_qs), 1);
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM A"_qs), u"0"_qs);
}

TEST_F(JetStatements, ParenthesisedUnionMembersAndOrderBy)
{
    const QString jet = u"(SELECT x AS Rotulo, k FROM A WHERE k < 3 ORDER BY x DESC) UNION "
                        "(SELECT 'Total', SUM(k) FROM A) ORDER BY k"_qs;
    // The member's own ORDER BY does not decide the result. The outer ORDER BY k puts the Total
    // row (1+2+3 = 6) last.
    EXPECT_EQ(column(jet), u"a1:1,a2:2,Total:6"_qs);
    // UNION ALL keeps key 1 from both A and B, giving 3,1,1.
    EXPECT_EQ(column(u"SELECT k FROM A WHERE k = 1 UNION ALL SELECT k FROM B ORDER BY k DESC"_qs), u"3,1,1"_qs);
    // The bracketed alias is a quoted name. C's single row adds one 9.
    EXPECT_EQ(column(u"SELECT A.k AS ['chave'] FROM A WHERE A.k = 1 UNION SELECT 9 FROM C"_qs), u"1,9"_qs);
}

TEST_F(JetStatements, NestedJoinsAndDerivedTables)
{
    const QString jet = u"SELECT A.x, S.y, C.nome FROM (A LEFT JOIN (SELECT k, y, g FROM B WHERE g > 0) AS S "
                        "ON A.k = S.k) LEFT JOIN C ON S.g = C.g ORDER BY A.k"_qs;
    // A row 2 has no S match, so both later columns are null. A row 3 matches S, but group 30 has
    // no C row.
    EXPECT_EQ(column(jet), u"a1:b1:dez,a2:<null>:<null>,a3:b3:<null>"_qs);
    // A derived table opening a run of parentheses reads like a parenthesised union at first.
    const QString derivedFirst = u"SELECT D.x, C.nome FROM ((((SELECT A.k, A.x FROM A) D LEFT JOIN B ON D.k = B.k) "
                                 "LEFT JOIN C ON B.g = C.g)) ORDER BY D.k"_qs;
    EXPECT_EQ(column(derivedFirst), u"a1:dez,a2:<null>,a3:<null>"_qs);
    // A parenthesised union used as the derived table U, with its alias after the closing
    // parenthesis.
    EXPECT_EQ(column(u"SELECT x FROM ((SELECT k, x FROM A WHERE k = 1) UNION (SELECT k, x FROM A WHERE k = 3)) U "
                     "ORDER BY x"_qs),
              u"a1,a3"_qs);
    // DISTINCTROW is accepted; only A rows 1 and 3 join B.
    EXPECT_EQ(column(u"SELECT DISTINCTROW A.x FROM A INNER JOIN B ON A.k = B.k ORDER BY A.x"_qs), u"a1,a3"_qs);
    EXPECT_EQ(column(u"SELECT DISTINCT(B.g) FROM B WHERE B.g IN (10, 30) ORDER BY B.g"_qs), u"10,30"_qs);
}

TEST_F(JetStatements, InsertForms)
{
    // Double-quoted Jet text is a string literal here, not an identifier.
    EXPECT_EQ(db.exec(u"INSERT INTO C (g, nome) VALUES (20, \"vinte\")"_qs), 1);
    // Copies both B rows with groups 110 and 130, so their names sort after 20 'vinte'.
    EXPECT_EQ(db.exec(u"INSERT INTO C SELECT g + 100, y FROM B"_qs), 2);
    EXPECT_EQ(column(u"SELECT nome FROM C ORDER BY g"_qs), u"dez,vinte,b1,b3"_qs);
}

TEST_F(JetStatements, CopiesThroughAnotherFile)
{
    qortest::ScratchDir dir;
    // The file name carries a quote: it must reach SQLite as a bound value.
    const QString other = dir.file(u"fonte'1.db"_qs);
    {
        // Scoped so src closes the other file before db attaches it.
        Db src(other);
        src.native(u"CREATE TABLE Src (k INTEGER, nome TEXT); INSERT INTO Src VALUES (1, 'um'), (2, 'dois');"_qs);
    }
    db.exec(u"SELECT * INTO Copia FROM Src IN \""_qs + other + u"\""_qs);
    EXPECT_EQ(column(u"SELECT nome FROM Copia ORDER BY k"_qs), u"um,dois"_qs);
    // The same path as a single-quoted literal with its quotes doubled. Only k = 2 is copied,
    // which brings Copia to 3 rows.
    EXPECT_EQ(db.exec(u"INSERT INTO Copia SELECT * FROM Src t2 IN '"_qs + QString(other).replace(u"'"_qs, u"''"_qs)
                      + u"' WHERE t2.k = 2"_qs),
              1);
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Copia"_qs), u"3"_qs);
    // The same file named twice yields a single attachment.
    const auto t = qor::jet::translate(u"SELECT * FROM Src IN \"/x/a.db\" UNION SELECT * FROM Src IN \"/x/a.db\""_qs);
    ASSERT_EQ(t.attachments.size(), 1);
    EXPECT_EQ(t.attachments.first().file, u"/x/a.db"_qs);
}

TEST(JetTranslation, ParametersPassThroughOutsideLiterals)
{
    // Named and positional parameters outside literals must come through unchanged, while ':nao'
    // inside quotes stays plain text.
    const auto t = qor::jet::translate(u"SELECT * FROM T WHERE code = :Code AND note <> ':nao' AND v > ?"_qs);
    EXPECT_TRUE(t.sql.contains(u"= :Code"_qs)) << t.sql.toStdString();
    EXPECT_TRUE(t.sql.contains(u"':nao'"_qs)) << t.sql.toStdString();
    EXPECT_TRUE(t.sql.contains(u"> ?"_qs)) << t.sql.toStdString();
    // Same text, same translation (served from the cache).
    EXPECT_EQ(qor::jet::translate(u"SELECT * FROM T WHERE code = :Code AND note <> ':nao' AND v > ?"_qs).sql, t.sql);
}

TEST(JetTranslation, DdlMapsJetTypes)
{
    Db db;
    db.exec(u"CREATE TABLE Novo (id COUNTER, nome TEXT(50) NOT NULL, valor CURRENCY, quando DATETIME, ok YESNO, "
            "obs MEMO, CONSTRAINT pk PRIMARY KEY (id))"_qs);
    db.exec(u"INSERT INTO Novo (id, nome, ok) VALUES (1, 'Ação', True)"_qs);
    // Matching 'AçãO' against 'Ação' checks case-blind comparison beyond ASCII. It also checks
    // that True and Yes stand for the same stored value.
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Novo WHERE nome = 'AçãO' AND ok = Yes"_qs), u"1"_qs);
    db.exec(u"ALTER TABLE Novo ADD COLUMN extra LONG"_qs);
    db.exec(u"DROP TABLE Novo"_qs);
}

// Statements that cannot be read fail, naming the statement.
TEST(JetTranslation, UnreadableStatementsFailQuotingThem)
{
    // Each text must raise JetSqlError. Its message starts with the fixed prefix followed by the
    // statement, statement() returns the input, and reason() is non-empty.
    const char *bad[] = {
        "SELECT FROM T",
        "SELEC * FROM T",
        "SELECT * FROM T WHERE",
        "SELECT #13/45/2014# FROM T",
        "SELECT 'abc FROM T",
        "SELECT FOO(1) FROM T",
        "SELECT LEFT('a') FROM T",
        "SELECT * FROM T WHERE a = 1 b = 2",
        "UPDATE A LEFT JOIN B ON A.k = B.k SET A.x = B.y",
        "UPDATE A, B SET A.x = 1, B.y = 2",
        "TRANSFORM Sum(v) SELECT k FROM T GROUP BY k PIVOT g",
        "select numero_zorpa from IntegracaoProcessos..processo",
        "ALTER TABLE T ALTER COLUMN c VARCHAR(16)",
        "SELECT a FROM T WHERE a EQV b",
        "",
    };
    for (const char *s : bad) {
        const QString sql = QString::fromUtf8(s);
        try {
            qor::jet::translate(sql);
            // Getting here means the text translated, which is a failure.
            ADD_FAILURE() << "translated: " << s;
        } catch (const qor::jet::JetSqlError &e) {
            EXPECT_TRUE(e.message().startsWith(u"Não foi possível traduzir a instrução: "_qs + sql)) << e.what();
            EXPECT_EQ(e.statement(), sql);
            EXPECT_FALSE(e.reason().isEmpty());
        }
    }
}

} // namespace
