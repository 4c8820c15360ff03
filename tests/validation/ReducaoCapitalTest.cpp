// Rules 800 and 801 in the capital-reduction months (May and November): a
// line whose left value equals its retention limit of three months before
// passes, unless the company had negative capital (field 1558) between four
// and two months before.

#include "ValidacaoFixture.h"

#include <gtest/gtest.h>

using namespace qor::validation;

namespace {

// Every test starts from rules 800, 801 and 802 as 'V' rules that compare with '=' over two key
// and two value pivot columns, in force from 2000 to 2099 and with no SQL yet. Each test then
// supplies the SQL through sqlDaRegra or linha.
class ReducaoCapital : public qortest::ValidacaoBase {
protected:
    void SetUp() override
    {
        ValidacaoBase::SetUp();
        // A fatal failure in the base setup (template copy or catalogue script) can leave con
        // empty, so the inserts are skipped rather than run on a null connection.
        if (HasFatalFailure())
            return;
        // Rule 802 has the same shape as 800 and 801 and serves as the control: the test expects
        // it to get no exception in May.
        for (int id : {800, 801, 802})
            con->execute(QStringLiteral(
                             "INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTEXTOOP1, REGTEXTOOP2, REGSQLEXP, "
                             "REGNUMCHAVESPIVOT, REGNUMCAMPOSPIVOT, REGTOLERANCIA, REGTOLERANCIAESP, REGPERIODICIDADE, "
                             "REGWARNING, REGVALIDAQOR, REGVALIDAPROG, REGTRATADOPELOPROG, REGINICIOVIGENCIA, "
                             "REGFIMVIGENCIA) VALUES (:ID, 'V', '=', 'Valor retido', 'Limite calculado', NULL, 2, 2, 0, "
                             "0, 1, 'N', 'S', 'N', 0, :INI, :FIM)"),
                         {{QStringLiteral("ID"), id},
                          {QStringLiteral("INI"), QDate(2000, 1, 1)},
                          {QStringLiteral("FIM"), QDate(2099, 12, 1)}});
    }

    // Only updates a rule row, so it must run after SetUp has inserted that REGID; for any other
    // id the UPDATE matches nothing and the rule keeps a NULL expression.
    void sqlDaRegra(int id, const QString &sql)
    {
        con->execute(QStringLiteral("UPDATE REGRAS SET REGSQLEXP = :S WHERE REGID = :ID"),
                     {{QStringLiteral("S"), sql}, {QStringLiteral("ID"), id}});
    }

    // A line "01"/"02" whose left value is `esquerdo` against 70.
    void linha(int id, double esquerdo)
    {
        // C1 is fixed at 70, so with the usual left value of 50 the plain comparison fails and
        // only the exception can make the row pass. The keys '01'/'02' are the ones limite()
        // writes, so the limit is found for this row.
        sqlDaRegra(id, QStringLiteral("SELECT %1 AS C0, 70 AS C1, '01' AS RAMCODIGO, '02' AS GRACODIGO FROM CONSTS")
                           .arg(TParametros::Literal(esquerdo)));
    }

    // Writes field 1558 for one company and month with plan situation 'N'. A negative value
    // written inside the window turns the exception off.
    void capital(const QString &empresa, const QDate &mes, double v)
    {
        con->execute(QStringLiteral("INSERT INTO VALORESBALANDEMON (ENTCODIGO, MRFMESANO, VALSITUPLANO, CMPID, VDRVALOR) "
                                    "VALUES (:E, :M, 'N', 1558, :V)"),
                     {{QStringLiteral("E"), empresa}, {QStringLiteral("M"), mes}, {QStringLiteral("V"), v}});
    }

    // Writes field 2011 for company 20001 at line '01' and group '02', the same keys linha() gives
    // its row.
    void limite(const QDate &mes, double v)
    {
        con->execute(QStringLiteral("INSERT INTO VALORESMOVRAMOS (ENTCODIGO, MRFMESANO, RAMCODIGO, GRACODIGO, CMPID, "
                                    "VDRVALOR) VALUES ('20001', :M, '01', '02', 2011, :V)"),
                     {{QStringLiteral("M"), mes}, {QStringLiteral("V"), v}});
    }
};

// For May the limit comes from February and the window runs from January to March. For November
// the limit comes from August.
TEST_F(ReducaoCapital, RetentionLimitAcceptedOnlyWithoutRecentNegativeCapital)
{
    const QDate maio(2024, 5, 1), novembro(2024, 11, 1), junho(2024, 6, 1);
    struct Capital {
        const char *empresa;
        QDate mes;
        double valor;
    };
    // The December and April cases sit one month outside each end of the window. The other-company
    // and positive-value cases check that only a negative 1558 of the company under validation
    // counts.
    struct Caso {
        const char *nome;
        int regra;
        QDate mes;
        QDate mesLimite; // invalid: no limit stored
        double esquerdo;
        std::vector<Capital> capitais;
        // When true, exactly one finding is expected; when false, none.
        bool falha;
    } casos[] = {
        {"800 em maio, sem capital negativo", 800, maio, QDate(2024, 2, 1), 50, {}, false},
        {"801 em novembro, limite de agosto", 801, novembro, QDate(2024, 8, 1), 50, {}, false},
        {"negativo em janeiro, início da janela", 800, maio, QDate(2024, 2, 1), 50, {{"20001", QDate(2024, 1, 1), -1}}, true},
        {"negativo em março, fim da janela", 800, maio, QDate(2024, 2, 1), 50, {{"20001", QDate(2024, 3, 1), -1}}, true},
        {"negativo em dezembro, antes da janela", 800, maio, QDate(2024, 2, 1), 50,
         {{"20001", QDate(2023, 12, 1), -1}}, false},
        {"negativo em abril, depois da janela", 800, maio, QDate(2024, 2, 1), 50, {{"20001", QDate(2024, 4, 1), -1}},
         false},
        {"capital positivo na janela", 800, maio, QDate(2024, 2, 1), 50, {{"20001", QDate(2024, 2, 1), 10}}, false},
        {"negativo de outra empresa", 800, maio, QDate(2024, 2, 1), 50, {{"20002", QDate(2024, 2, 1), -1}}, false},
        {"junho não é mês de redução", 800, junho, QDate(2024, 3, 1), 50, {}, true},
        {"outra regra no mesmo mês", 802, maio, QDate(2024, 2, 1), 50, {}, true},
        {"valor diferente do limite", 800, maio, QDate(2024, 2, 1), 49, {}, true},
        {"limite guardado em outro mês", 800, maio, QDate(2024, 3, 1), 50, {}, true},
        {"sem limite guardado: conta como zero", 800, maio, QDate(), 0, {}, false},
    };
    // Both value tables are emptied on every pass so capitals and limits from earlier cases cannot
    // leak in. The rule SQL needs no reset because linha overwrites it.
    for (const Caso &c : casos) {
        con->execute(QStringLiteral("DELETE FROM VALORESBALANDEMON"));
        con->execute(QStringLiteral("DELETE FROM VALORESMOVRAMOS"));
        for (const Capital &k : c.capitais)
            capital(QString::fromLatin1(k.empresa), k.mes, k.valor);
        // An invalid month leaves no limit row at all. The last case therefore passes only with a
        // left value of 0, which shows that a missing limit counts as zero.
        if (c.mesLimite.isValid())
            limite(c.mesLimite, 50);
        linha(c.regra, c.esquerdo);
        const ResultadosValidacao r = roda(c.mes, c.regra);
        EXPECT_EQ(r.ErrosComOperandos.size(), c.falha ? 1u : 0u) << c.nome;
        // A failing line must show up as a finding, never as an execution error text.
        EXPECT_TRUE(r.TextosErro.isEmpty()) << c.nome << ": " << r.TextosErro.join(u'|').toStdString();
    }
}

TEST_F(ReducaoCapital, ALineWithoutItsKeyColumnsFailsTheRuleOnlyUnderTheException)
{
    // The row names its key column RAMO and has no GRACODIGO, and the pivot keys are cut to one.
    // The row therefore lacks the line and group columns the exception looks up.
    sqlDaRegra(800, QStringLiteral("SELECT 50 AS C0, 70 AS C1, '01' AS RAMO FROM CONSTS"));
    con->execute(QStringLiteral("UPDATE REGRAS SET REGNUMCHAVESPIVOT = 1 WHERE REGID = 800"));

    // Under the exception the failing row needs its line and group.
    ResultadosValidacao r = roda(QDate(2024, 5, 1), 800);
    // With no capital rows the exception applies and cannot find its keys. The run reports an
    // execution error for rule 800 and records no findings.
    EXPECT_TRUE(r.TextosErro.contains(QStringLiteral("Erro na regra V de número 800")))
        << r.TextosErro.join(u'|').toStdString();
    EXPECT_EQ(r.Total(), 0);

    // Without it the row is an ordinary finding.
    capital(QStringLiteral("20001"), QDate(2024, 2, 1), -5);
    r = roda(QDate(2024, 5, 1), 800);
    EXPECT_TRUE(r.TextosErro.isEmpty());
    ASSERT_EQ(r.ErrosComOperandos.size(), 1u);
    EXPECT_EQ(r.ErrosComOperandos.front().Pivot.toString(), QStringLiteral("01"));
}

} // namespace
