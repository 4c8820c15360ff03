// Writing results to ERROS: carry-over of justifications and the single
// transaction.

#include "ValidacaoFixture.h"

#include <gtest/gtest.h>

using namespace qor::validation;

namespace {

using qortest::kMarco;

// Gravacao adds two helpers: one stores ERROS rows directly, the other reads back the origin-1
// rows as text for comparison.
class Gravacao : public qortest::ValidacaoBase {
protected:
    // armazena inserts one ERROS row for company 20001 in March. Pivot and justification are given
    // explicit types, ftString and ftMemo, and either may be a Null QVariant. origem defaults to
    // 1.
    void armazena(int seq, int regra, const QVariant &pivot, const QVariant &justificativa, int origem = 1)
    {
        con->execute(QStringLiteral("INSERT INTO ERROS (ENTCODIGO, MRFMESANO, ERRSEQ, ERRORIGEM, REGID, ERRPIVOT, "
                                    "ERRJUSTIFICATIVA) VALUES ('20001', :M, :S, :O, :R, :P, :J)"),
                     {{QStringLiteral("M"), kMarco},
                      {QStringLiteral("S"), seq},
                      {QStringLiteral("O"), origem},
                      {QStringLiteral("R"), regra},
                      {QStringLiteral("P"), qor::ftString, pivot},
                      {QStringLiteral("J"), qor::ftMemo, justificativa}});
    }

    // Origin-1 rows as "regra|pivô|justificativa" in ERRSEQ order (Null as "~").
    QStringList linhas()
    {
        // A Null value is written as "~". An empty value leaves nothing between the bars, as in
        // "41||alerta vazio", so the two stay distinguishable.
        QStringList out;
        qor::db::Query q(con.get());
        q.setSql(QStringLiteral("SELECT REGID, ERRPIVOT, ERRJUSTIFICATIVA, ERRSEQ FROM ERROS WHERE ERRORIGEM = 1 "
                                "ORDER BY ERRSEQ"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            auto t = [&](const char *c) {
                const QVariant v = q.value(QString::fromLatin1(c));
                return v.isNull() ? QStringLiteral("~") : v.toString();
            };
            out << t("REGID") + QLatin1Char('|') + t("ERRPIVOT") + QLatin1Char('|') + t("ERRJUSTIFICATIVA");
        }
        return out;
    }
};

TEST_F(Gravacao, JustificationsFollowRuleAndKey)
{
    // Rows 1 to 5 are stored findings that the new results may match by rule and key. Row 6, for
    // rule 80, has no new counterpart. Row 7 has origin 2 and must not be touched.
    armazena(1, 10, QStringLiteral("02-01"), QStringLiteral("ramo novo"));
    armazena(2, 21, QStringLiteral(" "), QStringLiteral("sem chave"));
    armazena(3, 41, QStringLiteral(""), QStringLiteral("alerta vazio"));
    armazena(4, 40, QVariant(), QVariant());
    armazena(5, 40, QVariant(), QStringLiteral("nulo"));
    armazena(6, 80, QStringLiteral("x"), QStringLiteral("some"));
    armazena(7, 10, QStringLiteral("02-01"), QStringLiteral("estatística"), 2);

    ResultadosValidacao r;
    // New results are built by hand. Key 02-01 matches stored row 1, while 03-01 has no stored
    // match. Rule 21's empty key meets the stored blank key, and rule 40's Null key meets stored
    // rows 4 and 5.
    AdicionaComOperandos(r.ErrosComOperandos, 10, QStringLiteral("02-01"), QStringLiteral("A"), QStringLiteral("B"),
                         QString(), QStringLiteral("="), 1.5, 2.0, nullptr);
    AdicionaComOperandos(r.ErrosComOperandos, 10, QStringLiteral("03-01"), QStringLiteral("A"), QStringLiteral("B"),
                         QString(), QStringLiteral("="), 1.5, 2.0, nullptr);
    AdicionaSemOperandos(r.ErrosSemOperandos, false, 21, QString(), QVariant(), QStringLiteral("T"),
                         QStringLiteral("D"), QStringLiteral("P"));
    AdicionaSemOperandos(r.AlertasSemOperandos, true, 40, QVariant(), QVariant(), QStringLiteral("T"),
                         QStringLiteral("D"), QStringLiteral("P"));
    AdicionaSemOperandos(r.AlertasSemOperandos, true, 41, QStringLiteral(""), QVariant(), QStringLiteral("T"),
                         QStringLiteral("D"), QStringLiteral("P"));
    // The entries are numbered before storing, after the seven rows stored above.
    NumeraResultados(r, 7);
    dm.GravaErros(QStringLiteral("20001"), r, kMarco);

    // Rows come back in ERRSEQ order. Key 03-01 gets no justification ("~"). Of the two stored
    // Null keys for rule 40, the one with a justification is carried over.
    EXPECT_EQ(linhas(), (QStringList{
                            QStringLiteral("10|02-01|ramo novo"),
                            QStringLiteral("10|03-01|~"),
                            QStringLiteral("21| |sem chave"),   // empty key of an error stored as a blank
                            QStringLiteral("40|~|nulo"),        // two Null keys count as equal
                            QStringLiteral("41||alerta vazio"), // a warning keeps its empty key
                        }));
    // The statistical rows are left alone; the old rows are gone.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ERROS WHERE ERRORIGEM = 2")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ERROS WHERE ERRORIGEM <> 1 AND ERRORIGEM <> 2")).toInt(), 0);
    // The stored description is Detalhe followed by Problema in parentheses for an entry without
    // operands, and left, operator and right for one with operands.
    EXPECT_EQ(valor(QStringLiteral("SELECT ERRDESCRICAO FROM ERROS WHERE REGID = 21")).toString(),
              QStringLiteral("D (P)"));
    EXPECT_EQ(valor(QStringLiteral("SELECT ERRDESCRICAO FROM ERROS WHERE REGID = 10 AND ERRPIVOT = '03-01'")).toString(),
              QStringLiteral("A = B"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ERRVALOROP1 FROM ERROS WHERE REGID = 10 AND ERRPIVOT = '03-01'"))
                         .toDouble(),
                     1.5);

    // A run without findings deletes the stored rows.
    ResultadosValidacao vazio;
    // Storing an empty result still removes the origin-1 rows for the company and month.
    dm.GravaErros(QStringLiteral("20001"), vazio, kMarco);
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(Gravacao, AFailureInTheMiddleLeavesTheStoredResultsAsTheyWere)
{
    armazena(1, 10, QStringLiteral("02-01"), QStringLiteral("justificada"));
    armazena(2, 21, QStringLiteral(" "), QStringLiteral("outra"));
    const QStringList antes = linhas();

    // The trigger aborts only inserts for REGID 999. The rule-10 entry is stored before it, so
    // that insert must also be undone.
    direto(QStringLiteral("CREATE TRIGGER FALHA_ERROS BEFORE INSERT ON ERROS WHEN NEW.REGID = 999 "
                                "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END"));
    ResultadosValidacao r;
    AdicionaComOperandos(r.ErrosComOperandos, 10, QStringLiteral("02-01"), QStringLiteral("A"), QStringLiteral("B"),
                         QString(), QStringLiteral("="), 1, 2, nullptr);
    AdicionaSemOperandos(r.ErrosSemOperandos, false, 999, QVariant(), QVariant(), QStringLiteral("T"),
                         QStringLiteral("D"), QStringLiteral("P"));
    NumeraResultados(r, 2);
    // The database error reaches the caller. No transaction is left open, and both stored rows are
    // exactly as before.
    EXPECT_THROW(dm.GravaErros(QStringLiteral("20001"), r, kMarco), qor::db::DbError);
    EXPECT_FALSE(con->inTransaction());
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ERROS")).toInt(), 2);
}

TEST_F(Gravacao, AFullRunStoredTwiceKeepsJustifications)
{
    ContextoValidacao ctx;
    ctx.Empresa = QStringLiteral("20001");
    ctx.MesReferencia = kMarco;
    ResultadosValidacao r1;
    // First full run and store. Its row count must equal the run's total.
    dm.ExecutaValidacao(ctx, r1);
    dm.GravaErros(ctx.Empresa, r1, kMarco);
    const int n = valor(QStringLiteral("SELECT COUNT(*) FROM ERROS WHERE ERRORIGEM = 1")).toInt();
    ASSERT_EQ(n, r1.Total());
    // Each justification includes its own pivot, so the rows stay distinguishable after the second
    // store.
    direto(QStringLiteral("UPDATE ERROS SET ERRJUSTIFICATIVA = 'ok ' || ERRPIVOT WHERE REGID = 10"));

    ResultadosValidacao r2;
    dm.ExecutaValidacao(ctx, r2);
    // The second run numbers from n + 1 because the rows of the first run are stored.
    EXPECT_EQ(r2.ErrosComOperandos.front().Sequencia, n + 1);
    dm.GravaErros(ctx.Empresa, r2, kMarco);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ERROS WHERE ERRORIGEM = 1")).toInt(), r2.Total());
    // The quote in key O'1-02 is doubled in the SQL literal. The justification set after the first
    // store must survive the second.
    EXPECT_EQ(valor(QStringLiteral("SELECT ERRJUSTIFICATIVA FROM ERROS WHERE REGID = 10 AND ERRPIVOT = 'O''1-02'"))
                  .toString(),
              QStringLiteral("ok O'1-02"));
}

TEST_F(Gravacao, ARunThatCannotStoreItsResultsLeavesValuesAndResultsAsTheyWere)
{
    // The kind D statement sets VALE to 9; the storing then fails.
    direto(QStringLiteral("UPDATE TESTEVAL SET VALE = 1"));
    armazena(1, 10, QStringLiteral("02-01"), QStringLiteral("justificada"));
    const QStringList antes = linhas();
    // This trigger aborts every insert into ERROS, so storing the results fails.
    direto(QStringLiteral("CREATE TRIGGER FALHA_ERROS BEFORE INSERT ON ERROS BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    ContextoValidacao ctx;
    ctx.Empresa = QStringLiteral("20001");
    ctx.MesReferencia = kMarco;
    // With GravaResultados set, ExecutaValidacao stores its own results. The failure must undo the
    // stored rows and also the change to VALE.
    ctx.GravaResultados = true;
    ResultadosValidacao r;
    EXPECT_THROW(dm.ExecutaValidacao(ctx, r), qor::db::DbError);
    EXPECT_FALSE(con->inTransaction());
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT VALE FROM TESTEVAL WHERE MRFMESANO = '2024-03-01' AND RAMCODIGO = '01'")).toDouble(), 1.0);

    // Without the failure the same run stores what it found, with its statements.
    direto(QStringLiteral("DROP TRIGGER FALHA_ERROS"));
    ResultadosValidacao r2;
    // Without the trigger, the same context stores all findings and keeps VALE at 9.
    dm.ExecutaValidacao(ctx, r2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ERROS WHERE ERRORIGEM = 1")).toInt(), r2.Total());
    EXPECT_EQ(valor(QStringLiteral("SELECT VALE FROM TESTEVAL WHERE MRFMESANO = '2024-03-01' AND RAMCODIGO = '01'")).toDouble(), 9.0);
}

TEST_F(Gravacao, ResultsOfACompanyMonthNotInTheDatabaseAreRefused)
{
    armazena(1, 10, QStringLiteral("02-01"), QStringLiteral("justificada"));
    ResultadosValidacao r;
    AdicionaSemOperandos(r.ErrosSemOperandos, false, 21, QString(), QVariant(), QStringLiteral("T"),
                         QStringLiteral("D"), QStringLiteral("P"));
    NumeraResultados(r, 0);
    // Neither company 99999 in March nor company 20001 in January 1999 is expected to exist as a
    // company-month. Each call must throw with a message saying the results were not stored.
    for (const auto &[empresa, mes] : {std::pair{QStringLiteral("99999"), kMarco}, std::pair{QStringLiteral("20001"), QDate(1999, 1, 1)}}) {
        try {
            dm.GravaErros(empresa, r, mes);
            // This is reached only if GravaErros returned without throwing.
            ADD_FAILURE() << empresa.toStdString();
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("não foram gravados"))) << e.what();
        }
    }
    // The single row stored beforehand is still the only one.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ERROS")).toInt(), 1);
}

} // namespace
