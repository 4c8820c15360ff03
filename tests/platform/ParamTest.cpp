/*
 * Tests how the data-access layer finds, binds and reads back named parameters on a scratch SQLite
 * file from DbTest. parseParamNames is checked alone, and Query and Connection are checked against
 * the fixture rows. fileRows reads the file over a separate connection, so stored forms are
 * checked apart from the layer's own conversion. Each TEST_F gets a fresh database with four
 * Empresas rows and one SemChave row, and counts such as 4 and 3 rely on that.
 */
#include "DbFixture.h"

using namespace qor;
using namespace qor::db;

namespace {

// A colon counts as a marker only outside single- or double-quoted text, [bracketed] names and
// #...# date literals. Doubled quotes stay inside the literal, as in 'it''s :no'. parseParamNames
// keeps names that differ only in case as separate entries ("a", "A"), unlike Query::paramNames in
// the next test.
TEST(ParamNames, MarkersOutsideLiteralsOnly)
{
    struct {
        const char *sql;
        QStringList names;
    } cases[] = {
        {"SELECT * FROM t WHERE a = :entCodigo AND b = :mrfMesAno", {"entCodigo", "mrfMesAno"}},
        {"SELECT ':x', \":y\", [a:b] FROM t WHERE c = :z", {"z"}},
        // Times inside a date literal hold colons.
        {"SELECT * FROM t WHERE d = #01/02/2024 10:30:00# AND e = :e", {"e"}},
        {"SELECT * FROM t WHERE a = 'it''s :no' AND b=:b1", {"b1"}},
        {"SELECT :a FROM t UNION SELECT :A FROM u", {"a", "A"}},
        {"SELECT a FROM t", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseParamNames(QString::fromUtf8(c.sql)), c.names) << c.sql;
}

using ParamTest = qortest::DbTest;

// The same marker appears twice in two casings. Query merges them into one parameter under the
// first spelling, and setParam matches the name regardless of case. One call with "mrfmesano"
// therefore fills both halves of the UNION and yields 00001 and then 00002.
TEST_F(ParamTest, OneSettingFillsEveryOccurrenceInAnyCase)
{
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT entCodigo FROM Empresas WHERE mrfMesAno = :mrfMesAno AND entCodigo = '00001' "
                            "UNION ALL SELECT entCodigo FROM Empresas WHERE mrfMesAno = :MRFMESANO AND "
                            "entCodigo = '00002'"));
    EXPECT_EQ(q.paramNames(), QStringList{QStringLiteral("mrfMesAno")});
    q.setParam(QStringLiteral("mrfmesano"), QDate(2024, 1, 1), ftDateTime);
    // Setting a name the statement lacks is a silent no-op and creates no parameter, so param()
    // still gives nullptr.
    q.setParam(QStringLiteral("naoExiste"), 5, ftInteger); // ignored, no error
    EXPECT_EQ(q.param(QStringLiteral("naoExiste")), nullptr);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field(QStringLiteral("entCodigo")).asString(), QStringLiteral("00001"));
    q.next();
    // Field lookup ignores case too: "ENTCODIGO" reads the same column as "entCodigo".
    EXPECT_EQ(q.field(QStringLiteral("ENTCODIGO")).asString(), QStringLiteral("00002"));
}

// An ftDate value and an ftDateTime value at midnight must both end up as the same ISO date text.
// true and false are stored as -1 and 0. typeof() proves the date is stored as text, not as a
// number.
TEST_F(ParamTest, DatesAndBooleansRoundTripInStorageForm)
{
    conn->execute(QStringLiteral("INSERT INTO Empresas (entCodigo, mrfMesAno, entAtiva) VALUES (:c, :m, :a)"),
                  {{QStringLiteral("c"), ftString, QStringLiteral("00009")},
                   {QStringLiteral("m"), ftDate, QDate(2024, 3, 1)},
                   {QStringLiteral("a"), ftBoolean, true}});
    conn->execute(QStringLiteral("INSERT INTO Empresas (entCodigo, mrfMesAno, entAtiva) VALUES (:c, :m, :a)"),
                  {{QStringLiteral("c"), ftString, QStringLiteral("00010")},
                   {QStringLiteral("m"), ftDateTime, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
                   {QStringLiteral("a"), ftBoolean, false}});
    // Stored forms: ISO date text, -1 / 0.
    EXPECT_EQ(fileRows(QStringLiteral("SELECT entCodigo, typeof(mrfMesAno) || ':' || mrfMesAno, entAtiva + 0 FROM "
                                      "Empresas WHERE entCodigo IN ('00009', '00010') ORDER BY entCodigo")),
              (QStringList{QStringLiteral("00009|text:2024-03-01|-1"), QStringLiteral("00010|text:2024-03-01|0")}));

    // Reading back through Query turns the stored text and integer into typed values again.
    // Binding the same forms as parameters finds only row 00009, because 00010 has entAtiva 0.
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT * FROM Empresas WHERE mrfMesAno = :m AND entAtiva = :a"));
    q.setParam(QStringLiteral("m"), QDate(2024, 3, 1), ftDate);
    q.setParam(QStringLiteral("a"), true, ftBoolean);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("entCodigo")).asString(), QStringLiteral("00009"));
    EXPECT_EQ(q.field(QStringLiteral("mrfMesAno")).type(), FieldType::Date);
    EXPECT_EQ(q.field(QStringLiteral("mrfMesAno")).value().typeId(), QMetaType::QDate);
    EXPECT_EQ(q.field(QStringLiteral("mrfMesAno")).asDate(), QDate(2024, 3, 1));
    EXPECT_EQ(q.field(QStringLiteral("entAtiva")).type(), FieldType::Boolean);
    EXPECT_TRUE(q.field(QStringLiteral("entAtiva")).asBoolean());
}

// A null QVariant bound as ftDateTime must reach the file as SQL NULL, not as empty or placeholder
// text. Read back, the field is null and asDate gives an invalid QDate.
TEST_F(ParamTest, NullDateKeepsNull)
{
    conn->execute(QStringLiteral("INSERT INTO Notas (notID, notData) VALUES (1, :d)"),
                  {{QStringLiteral("d"), ftDateTime, QVariant()}});
    EXPECT_EQ(fileRows(QStringLiteral("SELECT typeof(notData) FROM Notas")), QStringList{QStringLiteral("null")});
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT notData FROM Notas"));
    q.open();
    EXPECT_TRUE(q.field(QStringLiteral("notData")).isNull());
    EXPECT_FALSE(q.field(QStringLiteral("notData")).asDate().isValid());
}

// Quotes, a semicolon and a comment marker in the value must be stored and matched as plain text.
// The table list and the count of 4 show that no part of the value ran as SQL.
TEST_F(ParamTest, HostileTextIsBoundNotPasted)
{
    const QString evil = QStringLiteral("x'); DROP TABLE Empresas; --\"");
    conn->execute(QStringLiteral("INSERT INTO SemChave (a, b) VALUES (2, :b)"), {{QStringLiteral("b"), ftString, evil}});
    Query q(conn.get());
    q.setSql(QStringLiteral("SELECT b FROM SemChave WHERE b = :b"));
    q.setParam(QStringLiteral("b"), evil, ftString);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("b")).asString(), evil);
    EXPECT_TRUE(conn->tables().contains(QStringLiteral("Empresas")));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(), 4);
}

// execute returns the number of rows changed: the three fixture rows dated 2024-01-01. The
// parameter is passed as "M" for the marker ":m", so names also match regardless of case here.
// scalar gives an invalid QVariant when the query returns no row.
TEST_F(ParamTest, ScalarAndExecuteReportResults)
{
    EXPECT_EQ(conn->execute(QStringLiteral("UPDATE Empresas SET entValor = 1 WHERE mrfMesAno = :m"),
                            {{QStringLiteral("M"), ftDate, QDate(2024, 1, 1)}}),
              3);
    EXPECT_FALSE(conn->scalar(QStringLiteral("SELECT entNome FROM Empresas WHERE entCodigo = 'none'")).isValid());
}

// DbError carries the engine's "no such table" failure translated into Portuguese behind a fixed
// prefix, and sql() keeps the statement exactly as passed.
TEST_F(ParamTest, StatementErrorCarriesPortugueseTextAndStatement)
{
    const QString sql = QStringLiteral("SELECT * FROM TabelaQueNaoExiste");
    try {
        conn->execute(sql);
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro no banco de dados: "))) << e.message().toStdString();
        EXPECT_EQ(e.message(), QStringLiteral("Erro no banco de dados: a tabela TabelaQueNaoExiste não existe."));
        EXPECT_EQ(e.sql(), sql);
    }
}

} // namespace
