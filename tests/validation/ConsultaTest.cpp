// The validation reads its results straight from the embedded engine; what
// it reads must be exactly what the driver's general path gives: the same
// columns, values of the same kinds, the same failures.

#include "ValidacaoFixture.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::validation;

namespace {

class Consulta : public qortest::ValidacaoBase {};

// Builds "kind:value" for failure messages, such as "int:7" or "double:2.5", and uses "invalid"
// when the variant has no type name. Two cells can then be told apart even when their text is the
// same.
std::string mostra(const QVariant &v)
{
    return std::string(v.typeName() ? v.typeName() : "invalid") + ":" + v.toString().toStdString();
}

// The same statement on the driver's general path.
db::Rows geral(db::Connection &c, const QString &sql, const db::ParamList &params = {})
{
    // The Volta guard's destructor turns direct access back on when the scope ends, even if select
    // throws. Later statements in the test therefore go back to direct reading. It always restores
    // true, so it assumes direct access was on before the call.
    c.setDirectAccess(false);
    struct Volta {
        db::Connection &c;
        ~Volta() { c.setDirectAccess(true); }
    } volta{c};
    return c.select(sql, params);
}

TEST_F(Consulta, DirectReadingGivesTheRowsOfTheQueryLayer)
{
    const QDate marco(2024, 3, 1);
    struct Caso {
        const char *nome;
        const char *sql;
        db::ParamList params;
    } casos[] = {
        {"tipos de coluna",
         "SELECT 1 AS I, 2.5 AS F, NULL AS N, 'texto' AS T, T.MRFMESANO, T.VALA, T.VALC, T.DATAX FROM TESTEVAL T "
         "ORDER BY T.MRFMESANO, T.RAMCODIGO",
         {}},
        {"parâmetros de cada tipo",
         "SELECT RAMCODIGO, VALA FROM TESTEVAL WHERE ENTCODIGO = :E AND MRFMESANO = :M AND (VALA > :V OR VALB = :I) "
         "ORDER BY RAMCODIGO",
         {{QStringLiteral("E"), QStringLiteral("20001")},
          {QStringLiteral("M"), marco},
          {QStringLiteral("V"), 120.5},
          {QStringLiteral("I"), 7}}},
        {"lógico e data com tipo", "SELECT :B AS B, :D AS D, :N AS N FROM CONSTS",
         {{QStringLiteral("B"), ftBoolean, true},
          {QStringLiteral("D"), ftDateTime, QDateTime(marco, QTime(0, 0))},
          {QStringLiteral("N"), ftInteger, QVariant()}}},
        {"texto com aspa e acento", "SELECT RAMCODIGO, :T AS T FROM TESTEVAL WHERE RAMCODIGO = :R",
         {{QStringLiteral("R"), QStringLiteral("O'1")}, {QStringLiteral("T"), QStringLiteral("ação 'x'")}}},
        {"parâmetro repetido e outro não informado", "SELECT :X AS A, :Y AS B, :x AS C FROM CONSTS",
         {{QStringLiteral("X"), 7}}},
        {"sem linhas", "SELECT VALA FROM TESTEVAL WHERE 1 = 0", {}},
        {"agregado", "SELECT COUNT(*) AS Q, SUM(VALA) AS S, MAX(RAMCODIGO) AS M FROM TESTEVAL", {}},
    };
    // Each case runs twice on one connection, directly and then through geral. The two results are
    // compared by column list, row count and then cell by cell.
    for (const Caso &c : casos) {
        const QString sql = QString::fromUtf8(c.sql);
        const db::Rows direto = con->select(sql, c.params);
        const db::Rows pelaCamada = geral(*con, sql, c.params);
        EXPECT_EQ(direto.columns, pelaCamada.columns) << c.nome;
        // ASSERT rather than EXPECT, so a count mismatch ends the test before the loop indexes
        // rows that exist on only one side.
        ASSERT_EQ(direto.rows.size(), pelaCamada.rows.size()) << c.nome;
        for (int l = 0; l < direto.rows.size(); ++l) {
            ASSERT_EQ(direto.rows.at(l).size(), pelaCamada.rows.at(l).size()) << c.nome;
            for (int k = 0; k < direto.rows.at(l).size(); ++k) {
                const QVariant &a = direto.rows.at(l).at(k);
                const QVariant &b = pelaCamada.rows.at(l).at(k);
                // The type check comes first because QVariant equality can hold across kinds: an
                // int 1 compares equal to a double 1.0, and only the type id shows the difference.
                EXPECT_EQ(a.typeId(), b.typeId()) << c.nome << " [" << l << "," << k << "] " << mostra(a) << " / "
                                                  << mostra(b);
                EXPECT_EQ(a, b) << c.nome << " [" << l << "," << k << "] " << mostra(a) << " / " << mostra(b);
            }
        }
    }
    // Without this, two empty results would pass every comparison above, so the first case must
    // actually return rows.
    EXPECT_FALSE(con->select(QString::fromUtf8(casos[0].sql)).rows.isEmpty());
}

TEST_F(Consulta, StatementsAndFailuresAsTheQueryLayer)
{
    // VALE = VALE leaves the data unchanged, so the update can run on both paths. Each path must
    // report the same 3 affected rows for March 2024.
    const db::ParamList mes{{QStringLiteral("M"), QDate(2024, 3, 1)}};
    const QString atualiza = QStringLiteral("UPDATE TESTEVAL SET VALE = VALE WHERE MRFMESANO = :M");
    EXPECT_EQ(con->execute(atualiza, mes), 3);
    con->setDirectAccess(false);
    EXPECT_EQ(con->execute(atualiza, mes), 3);
    con->setDirectAccess(true);

    // Each statement must fail on both paths. An empty message means no DbError was thrown.
    for (const char *sql : {"SELECT FROM WHERE", "SELECT X FROM TABELA_QUE_NAO_EXISTE",
                            "SELECT NAO_EXISTE FROM TESTEVAL", "INSERT INTO TESTEVAL (ENTCODIGO) VALUES ('1')"}) {
        QString direto, pelaCamada;
        try {
            con->select(QString::fromLatin1(sql));
        } catch (const db::DbError &e) {
            direto = e.message();
        }
        try {
            geral(*con, QString::fromLatin1(sql));
        } catch (const db::DbError &e) {
            pelaCamada = e.message();
        }
        // The first check proves the direct path failed. The second proves the general path failed
        // with the very same message.
        EXPECT_FALSE(direto.isEmpty()) << sql;
        EXPECT_EQ(direto.toStdString(), pelaCamada.toStdString()) << sql;
    }
    // Two statements at once are refused, and neither runs.
    EXPECT_THROW(con->execute(QStringLiteral("DELETE FROM TESTESEQ; DELETE FROM TESTEVAL")), db::DbError);
    // TESTESEQ still holds 11 rows, so the first DELETE did not run either.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TESTESEQ")).toInt(), 11);
}

} // namespace
