// Validation runs over the test catalogue: rule selection, every kind,
// coded rules, failing rules, cancel and numbering.

#include "ValidacaoFixture.h"
#include "validation/RegrasProgramadas.h"

#include <gtest/gtest.h>

using namespace qor::validation;

namespace {

using qortest::kMarco;
// kAbril and kJunho are first-of-month run dates used with kMarco. With them the cases can fall
// inside or outside a rule's periodicity, exception month or validity.
const QDate kAbril(2024, 4, 1);
const QDate kJunho(2024, 6, 1);

// Execucao uses the fixture unchanged and runs once. ExecucaoMotores tests run once per engine
// given at the INSTANTIATE line below.
class Execucao : public qortest::ValidacaoBase {};

// Contagem records how many entries one rule filed in each of the four result lists. A case can
// then state both how many findings there are and which list must hold them.
struct Contagem {
    int errosCom, errosSem, alertasCom, alertasSem;
};

// conta counts, in each list of r, the entries whose RegId equals regra and ignores every other
// rule's entries. This lets one whole run be compared rule by rule. A rule that filed nothing
// gives {0, 0, 0, 0}.
Contagem conta(const ResultadosValidacao &r, int regra)
{
    Contagem c{0, 0, 0, 0};
    // count_if returns the iterator difference type, so the result is narrowed to int to fit
    // Contagem's fields.
    auto n = [regra](const TListaRegra &l) {
        return int(std::count_if(l.begin(), l.end(), [regra](const TInfoRegra &e) { return e.RegId == regra; }));
    };
    c.errosCom = n(r.ErrosComOperandos);
    c.errosSem = n(r.ErrosSemOperandos);
    c.alertasCom = n(r.AlertasComOperandos);
    c.alertasSem = n(r.AlertasSemOperandos);
    return c;
}

using ExecucaoMotores = qortest::ValidacaoMotores;

// Which rules run, and into which list their failures go: the same on the
// file and on the server.
TEST_P(ExecucaoMotores, RuleSelectionAndListsByKind)
{
    // Caso describes one rule run alone for one month, with the quadro list written
    // comma-separated as in "12,13". Rule 90 shows how the month decides the result: it reports in
    // March and June but not in April. Rule 95, linked to two quadros, reports only when both are
    // in the list.
    struct Caso {
        const char *nome;
        int regra;
        QDate mes;
        const char *quadros;
        Contagem esperado;
    } casos[] = {
        {"V com pivô", 10, kMarco, "", {2, 0, 0, 0}},
        {"A com alerta", 20, kMarco, "", {0, 0, 1, 0}},
        {"V sem texto direito", 21, kMarco, "", {0, 2, 0, 0}},
        {"S é sempre erro", 30, kMarco, "", {0, 2, 0, 0}},
        {"C com chave", 40, kJunho, "", {0, 1, 0, 0}},
        {"C sem chave, alerta", 41, kMarco, "", {0, 0, 0, 1}},
        {"O com pivô", 50, kMarco, "", {0, 2, 0, 0}},
        {"O: quadro com mês de exceção", 50, kAbril, "", {0, 0, 0, 0}},
        {"O sem pivô", 51, kMarco, "", {0, 2, 0, 0}},
        {"O só dos quadros escolhidos", 51, kMarco, "12", {0, 0, 0, 0}},
        {"periodicidade 3 em março", 90, kMarco, "", {1, 0, 0, 0}},
        {"periodicidade 3 em abril", 90, kAbril, "", {0, 0, 0, 0}},
        {"periodicidade 3 em junho", 90, kJunho, "", {1, 0, 0, 0}},
        {"periodicidade 0", 91, kMarco, "", {0, 0, 0, 0}},
        {"mês de exceção: março", 92, kMarco, "", {1, 0, 0, 0}},
        {"mês de exceção: junho", 92, kJunho, "", {0, 0, 0, 0}},
        {"vigência de um mês: dentro", 93, kMarco, "", {1, 0, 0, 0}},
        {"vigência de um mês: depois", 93, kAbril, "", {0, 0, 0, 0}},
        {"quadro fora de vigência", 94, kMarco, "", {0, 0, 0, 0}},
        {"dois quadros, ambos escolhidos", 95, kMarco, "12,13", {1, 0, 0, 0}},
        {"dois quadros, um escolhido", 95, kMarco, "12", {0, 0, 0, 0}},
        {"fora da validação", 96, kMarco, "", {0, 0, 0, 0}},
        {"tipo X", 97, kMarco, "", {0, 0, 0, 0}},
        {"regra programada sem rotina", 62, kMarco, "", {0, 0, 0, 0}},
    };
    // For each case the four counts are checked one by one, then the run's totals, then that no
    // rule failed.
    for (const Caso &c : casos) {
        const ResultadosValidacao r = roda(c.mes, c.regra, QString::fromLatin1(c.quadros));
        const Contagem n = conta(r, c.regra);
        EXPECT_EQ(n.errosCom, c.esperado.errosCom) << c.nome;
        EXPECT_EQ(n.errosSem, c.esperado.errosSem) << c.nome;
        EXPECT_EQ(n.alertasCom, c.esperado.alertasCom) << c.nome;
        EXPECT_EQ(n.alertasSem, c.esperado.alertasSem) << c.nome;
        // conta only counts the case's own rule, but Total() counts every entry. Comparing Total()
        // with the expected sum therefore also catches entries filed under another rule number in
        // the same run.
        EXPECT_EQ(r.Total(), c.esperado.errosCom + c.esperado.errosSem + c.esperado.alertasCom + c.esperado.alertasSem)
            << c.nome;
        EXPECT_EQ(retorno, r.Total()) << c.nome;
        // The error texts are joined with '|' so that a failing case shows all of them in one
        // message.
        EXPECT_TRUE(r.TextosErro.isEmpty()) << c.nome << ": " << r.TextosErro.join(QLatin1Char('|')).toStdString();
    }
}

// A whole run, whose SQL rules reach the database in lots: each rule finds
// what it finds run alone, and a rule that fails among the others (V, S and
// C, each next to working ones of its kind) fails alone.
TEST_P(ExecucaoMotores, WholeRunGivesEachRuleWhatItGivesAlone)
{
    // copia inserts a copy of rule :DE under number :NOVA and keeps every column except REGSQLEXP.
    // REGSQLEXP is replaced by a query this test expects to fail. The copy therefore has the same
    // kind, quadros and validity as a working rule.
    const QString copia = QStringLiteral(
        "INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTEXTOOP1, REGTEXTOOP2, REGSQLEXP, REGNUMCHAVESPIVOT, "
        "REGNUMCAMPOSPIVOT, REGPIVOTLABEL, REGTOLERANCIA, REGTOLERANCIAESP, REGPERIODICIDADE, REGWARNING, REGVALIDAQOR, "
        "REGVALIDAPROG, REGTRATADOPELOPROG, REGINICIOVIGENCIA, REGFIMVIGENCIA, TABNOME, REGLOCALIZACAO) "
        "SELECT :NOVA, REGTIPO, OPCODIGO, REGTEXTOOP1, REGTEXTOOP2, 'SELECT NADA FROM CONSTS', REGNUMCHAVESPIVOT, "
        "REGNUMCAMPOSPIVOT, REGPIVOTLABEL, REGTOLERANCIA, REGTOLERANCIAESP, REGPERIODICIDADE, REGWARNING, REGVALIDAQOR, "
        "REGVALIDAPROG, REGTRATADOPELOPROG, REGINICIOVIGENCIA, REGFIMVIGENCIA, TABNOME, REGLOCALIZACAO FROM REGRAS "
        "WHERE REGID = :DE");
    // Each pair is (new number, source rule): 12 copies 10, 31 copies 30 and 42 copies 41.
    const QList<QPair<int, int>> falhas = {{12, 10}, {31, 30}, {42, 41}};
    for (const auto &f : falhas)
        con->execute(copia, {{QStringLiteral("NOVA"), f.first}, {QStringLiteral("DE"), f.second}});

    // tudo is one March run over the whole catalogue with the three broken copies inside it. Every
    // later comparison is made against this run.
    const ResultadosValidacao tudo = roda(kMarco);
    // falhou tells whether the run recorded a failure for the given rule number in FalhasRegras.
    const auto falhou = [](const ResultadosValidacao &r, int regra) {
        return std::any_of(r.FalhasRegras.begin(), r.FalhasRegras.end(),
                           [regra](const auto &f) { return f.RegId == regra; });
    };
    // Each broken copy must show up as failed in the full run.
    for (const auto &f : falhas)
        EXPECT_TRUE(falhou(tudo, f.first)) << f.first;
    // For each listed rule, including the copies 12, 31 and 42, the full run must give the same
    // four counts as a run of that rule alone. It must also fail in both runs or in neither. A
    // broken rule next to working ones must not take away their findings or make them fail.
    for (int regra : {10, 11, 12, 20, 21, 30, 31, 40, 41, 42, 50, 51, 60, 61, 62, 70, 80, 90, 91, 92, 93, 94, 95, 96, 97, 98}) {
        SCOPED_TRACE(regra);
        const ResultadosValidacao so = roda(kMarco, regra);
        const Contagem a = conta(tudo, regra);
        const Contagem b = conta(so, regra);
        EXPECT_EQ(a.errosCom, b.errosCom);
        EXPECT_EQ(a.errosSem, b.errosSem);
        EXPECT_EQ(a.alertasCom, b.alertasCom);
        EXPECT_EQ(a.alertasSem, b.alertasSem);
        EXPECT_EQ(falhou(tudo, regra), falhou(so, regra));
    }
    // If the full run found nothing, every comparison above would pass with zeros on both sides.
    // This guards against that case.
    EXPECT_GT(tudo.Total(), 8);
}

// Each ExecucaoMotores test runs twice, with the Arquivo engine and with the Servidor engine.
// nomeMotorValidacao names each instance.
INSTANTIATE_TEST_SUITE_P(DoisMotores, ExecucaoMotores,
                         ::testing::Values(qortest::MotorValidacao::Arquivo, qortest::MotorValidacao::Servidor),
                         qortest::nomeMotorValidacao);

// Rule 10 in March gives two errors with operands. The first checks how keys, pivot text, operator
// text and rounding are carried into the entry.
TEST_F(Execucao, ValueRuleEntriesCarryKeysPivotTextsAndOperands)
{
    const ResultadosValidacao r = roda(kMarco, 10);
    ASSERT_EQ(r.ErrosComOperandos.size(), 2u);
    const TInfoRegra &e = r.ErrosComOperandos.at(0);
    EXPECT_EQ(e.Pivot.toString(), QStringLiteral("02-01"));
    EXPECT_EQ(e.TextoPivot, QStringLiteral("(Para Ramo 02 e para Grupo 01)"));
    EXPECT_EQ(e.TextoOperador, QStringLiteral("deveria ser igual a"));
    // Descricao() is expected to read as left text, operator text and right text separated by
    // spaces.
    EXPECT_EQ(e.Descricao(), QStringLiteral("Total A deveria ser igual a Total B"));
    EXPECT_EQ(e.Precisao, 2); // the fields' largest decimals
    // Values are compared after the rounding: 150.004 -> 150, 149.4 -> 149.
    EXPECT_DOUBLE_EQ(e.ValorOp1.toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(e.ValorOp2.toDouble(), 149.0);
    const TInfoRegra &q = r.ErrosComOperandos.at(1);
    // The second entry's key contains a quote, "O'1-02". The recomputation below has to pass that
    // key through the operand SQL.
    EXPECT_EQ(q.Pivot.toString(), QStringLiteral("O'1-02"));

    // The operand of the row with a quote in its key is recomputed safely.
    dm.InicializaParametros(QStringLiteral("20001"), nullptr, kMarco);
    // After InicializaParametros sets company 20001 and March, the operand SQL is evaluated for
    // entry q. The expected 10.13 is the same value RoundingHalfUpToEachFieldsDecimals expects in
    // VALA for key O'1 in March.
    const QVariant v = dm.CalculaValorOperando(
        QStringLiteral("SELECT SUM(VALA) FROM TESTEVAL WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND "
                       "RAMCODIGO = V.RAMCODIGO"),
        q);
    EXPECT_DOUBLE_EQ(v.toDouble(), 10.13);
}

// This test checks, for each rule kind, how entries without operands fill Titulo, Detalhe,
// Problema and Pivot.
TEST_F(Execucao, EntriesWithoutOperandsTexts)
{
    const ResultadosValidacao v = roda(kMarco, 21);
    ASSERT_EQ(v.ErrosSemOperandos.size(), 2u);
    // Titulo is expected to be the rule number in parentheses. Detalhe is the rule's text followed
    // by the pivot text, and Problema is the default text for an error.
    EXPECT_EQ(v.ErrosSemOperandos.at(0).Titulo, QStringLiteral("(Regra 21)"));
    EXPECT_EQ(v.ErrosSemOperandos.at(0).Detalhe, QStringLiteral("Sem texto direito (Para Ramo 02)"));
    EXPECT_EQ(v.ErrosSemOperandos.at(0).Problema, QStringLiteral("Informação incorreta"));

    const ResultadosValidacao s = roda(kMarco, 30);
    ASSERT_EQ(s.ErrosSemOperandos.size(), 2u);
    // The two kind S entries come in the order of their keys, A then B.
    EXPECT_EQ(s.ErrosSemOperandos.at(0).Pivot.toString(), QStringLiteral("A"));
    EXPECT_EQ(s.ErrosSemOperandos.at(0).Detalhe, QStringLiteral("Sequência (Para Grupo A)"));
    EXPECT_EQ(s.ErrosSemOperandos.at(1).Pivot.toString(), QStringLiteral("B"));

    // Kind C run in June gives a single entry. Its key "01" is also shown in Detalhe as "(Para
    // Ramo 01)".
    const ResultadosValidacao c = roda(kJunho, 40);
    ASSERT_EQ(c.ErrosSemOperandos.size(), 1u);
    EXPECT_EQ(c.ErrosSemOperandos.at(0).Titulo, QStringLiteral("Valor alto"));
    EXPECT_EQ(c.ErrosSemOperandos.at(0).Detalhe, QStringLiteral("(Para Ramo 01)"));
    EXPECT_EQ(c.ErrosSemOperandos.at(0).Problema, QStringLiteral("Campo obrigatório não preenchido"));
    EXPECT_EQ(c.ErrosSemOperandos.at(0).Pivot.toString(), QStringLiteral("01"));

    const ResultadosValidacao w = roda(kMarco, 41);
    ASSERT_EQ(w.AlertasSemOperandos.size(), 1u);
    // This rule has no key, so Pivot is a Null QVariant rather than a string.
    EXPECT_TRUE(w.AlertasSemOperandos.at(0).Pivot.isNull());
    EXPECT_EQ(w.AlertasSemOperandos.at(0).Problema, QString()); // an empty text is kept, not replaced

    const ResultadosValidacao o = roda(kMarco, 50);
    ASSERT_EQ(o.ErrosSemOperandos.size(), 2u);
    EXPECT_EQ(o.ErrosSemOperandos.at(0).Pivot.toString(), QStringLiteral("02"));
    EXPECT_EQ(o.ErrosSemOperandos.at(0).Titulo, QStringLiteral("Valor C"));
    EXPECT_EQ(o.ErrosSemOperandos.at(0).Problema, QStringLiteral("Campo obrigatório não preenchido"));
    // Kind O entries carry the field id in CmpId, here 103. Problema tells a missing value apart
    // from a field outside its validity period, as the second entry shows.
    EXPECT_EQ(o.ErrosSemOperandos.at(0).CmpId.toInt(), 103);
    EXPECT_EQ(o.ErrosSemOperandos.at(1).Pivot.toString(), QStringLiteral("O'1"));
    EXPECT_EQ(o.ErrosSemOperandos.at(1).Problema, QStringLiteral("Campo fora do período de vigência"));

    const ResultadosValidacao o2 = roda(kMarco, 51);
    ASSERT_EQ(o2.ErrosSemOperandos.size(), 2u);
    // The keys of rule 51 are sorted before comparison, so the check does not depend on the order
    // in which the two entries were filed.
    QStringList chaves{o2.ErrosSemOperandos.at(0).Pivot.toString(), o2.ErrosSemOperandos.at(1).Pivot.toString()};
    chaves.sort();
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("Q13-103"), QStringLiteral("Q13-104")}));
    // For rule 51, Detalhe names the quadro's title and ends with CRLF.
    EXPECT_EQ(o2.ErrosSemOperandos.at(0).Detalhe, QStringLiteral("Em Valores de teste\r\n"));
}

TEST_F(Execucao, ToleranceForms)
{
    // Each case gives an operator, two values, a tolerance and whether an error is expected. A
    // tolerance of 0.5 lets 1400 = 1000 pass, so at that size it does not act as an absolute
    // margin. With "<" and tolerance 10, 89 < 100 holds but 90 < 100 is reported.
    struct Caso {
        const char *op;
        double esquerdo, direito, tolerancia;
        bool falha;
    } casos[] = {
        {"=", 100, 100, 0, false},     {"=", 100, 100.01, 0, true},  {"=", 1.9, 1, 0.5, false},
        {"=", 2.1, 1, 0.5, true},      {"=", 1400, 1000, 0.5, false}, {"=", 104, 100, 5, false},
        {"=", 106, 100, 5, true},      {"<", 89, 100, 10, false},    {"<", 90, 100, 10, true},
        {">=", 99.5, 100, 0, true},    {"<>", 1, 1, 0, true},
    };
    for (const Caso &c : casos) {
        // Rule 11 is rewritten to compare two constants from CONSTS, so only the operator and the
        // tolerance decide the result. TParametros::Literal writes each number into the SQL text.
        con->execute(QStringLiteral("UPDATE REGRAS SET OPCODIGO = :OP, REGTOLERANCIA = :T, REGSQLEXP = :S WHERE REGID = 11"),
                     {{QStringLiteral("OP"), QString::fromLatin1(c.op)},
                      {QStringLiteral("T"), c.tolerancia},
                      {QStringLiteral("S"), QStringLiteral("SELECT %1 AS C0, %2 AS C1 FROM CONSTS")
                                                .arg(TParametros::Literal(c.esquerdo), TParametros::Literal(c.direito))}});
        // One error with operands is expected for a failing case and none for a passing one. The
        // values, operator and tolerance are printed to identify the case.
        const ResultadosValidacao r = roda(kMarco, 11);
        EXPECT_EQ(r.ErrosComOperandos.size(), c.falha ? 1u : 0u)
            << c.esquerdo << " " << c.op << " " << c.direito << " tol " << c.tolerancia;
    }
}

TEST_F(Execucao, SpecialToleranceOfSeptember2000FollowsTheRunMonth)
{
    // The special tolerance is set to 4 and the plain tolerance to 0, and the rule compares 101.5
    // with 100, a difference of 1.5.
    con->execute(QStringLiteral("UPDATE REGRAS SET REGTOLERANCIAESP = 4, REGTOLERANCIA = 0, "
                                "REGSQLEXP = 'SELECT 101.5 AS C0, 100 AS C1 FROM CONSTS' WHERE REGID = 11"));
    EXPECT_EQ(roda(QDate(2000, 9, 1), 11).ErrosComOperandos.size(), 0u); // 2 % of 100
    // The same rule run for October 2000 reports the difference, so the special tolerance depends
    // on the run month.
    EXPECT_EQ(roda(QDate(2000, 10, 1), 11).ErrosComOperandos.size(), 1u);
}

TEST_F(Execucao, RoundingHalfUpToEachFieldsDecimals)
{
    // The results of these runs are not used. Only the TESTEVAL values they leave behind are read
    // back below.
    roda(kMarco, 80);
    roda(kJunho, 80);
    struct Caso {
        const char *mes, *ramo, *coluna;
        double esperado;
    } casos[] = {
        {"2024-03-01", "O'1", "VALA", 10.13}, {"2024-06-01", "02", "VALA", -10.12},
        {"2024-03-01", "O'1", "VALB", 8},     {"2024-03-01", "02", "VALA", 150.0},
        {"2024-03-01", "02", "VALB", 149},
    };
    for (const Caso &c : casos) {
        const QVariant v = valor(QStringLiteral("SELECT %1 FROM TESTEVAL WHERE MRFMESANO = :M AND RAMCODIGO = :R")
                                     .arg(QString::fromLatin1(c.coluna)),
                                 {{QStringLiteral("M"), QDate::fromString(QString::fromLatin1(c.mes), Qt::ISODate)},
                                  {QStringLiteral("R"), QString::fromLatin1(c.ramo)}});
        EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado) << c.mes << " " << c.ramo << " " << c.coluna;
    }
}

TEST_F(Execucao, DeletionRulesRunOnlyOverEveryQuadro)
{
    // A run limited to quadro 12 leaves VALE at 1. Only the following run over every quadro sets
    // it to 9.
    roda(kMarco, 0, QStringLiteral("12"));
    EXPECT_EQ(valor(QStringLiteral("SELECT VALE FROM TESTEVAL WHERE MRFMESANO = '2024-03-01' AND RAMCODIGO = '01'"))
                  .toDouble(),
              1.0);
    roda(kMarco);
    EXPECT_EQ(valor(QStringLiteral("SELECT VALE FROM TESTEVAL WHERE MRFMESANO = '2024-03-01' AND RAMCODIGO = '01'"))
                  .toDouble(),
              9.0);
}

TEST_F(Execucao, InvalidDatesAreErrorsAndMarkTheRun)
{
    // Rule 98 in April finds an invalid date. It marks the whole result with DataInvalida and
    // files one error whose Detalhe names the field and the quadro.
    const ResultadosValidacao r = roda(kAbril, 98);
    EXPECT_TRUE(r.DataInvalida);
    ASSERT_EQ(r.ErrosSemOperandos.size(), 1u);
    EXPECT_EQ(r.ErrosSemOperandos.at(0).Detalhe,
              QStringLiteral("Campo 'Data X' do quadro Q12 Prêmios está preenchido com data inválida. Este erro deve "
                             "ser corrigido antes da geração de disquete."));
    // The same rule in March finds no invalid date, and the flag stays false.
    EXPECT_FALSE(roda(kMarco, 98).DataInvalida);
}

TEST_F(Execucao, FailingRulesAreRecordedAndTheRunGoesOn)
{
    // A coded rule that reports and then raises, and a rule whose SQL is broken.
    double toleranciaVista = -1;
    // Rule 60 is registered by number and files two entries. The one with both sides goes to
    // errors with operands. The one with only a left text goes to errors without operands: its
    // text is trimmed and followed by the default problem text.
    RegistraRegra(60, [](TForm1 &f) {
        f.IncluiErro(60, QStringLiteral("K1"), 0, QStringLiteral("Lado A"), QStringLiteral("Lado B"),
                     QStringLiteral("(Para X 1)"), QStringLiteral("deveria ser igual a"), 1.0, 2.0,
                     QStringLiteral("N"), QString());
        f.IncluiErro(60, QVariant(), 0, QStringLiteral("  Só esquerdo "), QString(), QString(), QString(), 1.0, 2.0,
                     QStringLiteral("N"), QString());
        return true;
    });
    // Rule 61 is registered by routine name. It records f.Metodo.Tolerancia as it was when the
    // routine was called, files one warning and then throws. The run must record the failure, keep
    // the warning and go on.
    RegistraRegra(QStringLiteral("Regra61"), [&toleranciaVista](TForm1 &f) {
        toleranciaVista = f.Metodo.Tolerancia;
        f.IncluiErro(61, QStringLiteral("C1"), 0, QString(), QString(), QStringLiteral("(Para Y 2)"), QString(),
                     QVariant(), QVariant(), QStringLiteral("W"), QStringLiteral("Mensagem da regra"));
        throw std::runtime_error("falha no meio da regra");
        return true;
    });
    const ResultadosValidacao r = roda(kMarco);
    // Both routines are unregistered right after the run, so they do not stay registered beyond
    // it.
    RemoveRegra(60);
    RemoveRegra(61);

    const Contagem c60 = conta(r, 60);
    EXPECT_EQ(c60.errosCom, 1);
    EXPECT_EQ(c60.errosSem, 1);
    const auto com = std::find_if(r.ErrosComOperandos.begin(), r.ErrosComOperandos.end(),
                                  [](const TInfoRegra &e) { return e.RegId == 60; });
    EXPECT_EQ(com->Descricao(), QStringLiteral("Lado A deveria ser igual a Lado B"));
    const auto sem = std::find_if(r.ErrosSemOperandos.begin(), r.ErrosSemOperandos.end(),
                                  [](const TInfoRegra &e) { return e.RegId == 60; });
    EXPECT_EQ(sem->Descricao(), QStringLiteral("Só esquerdo (Informação incorreta)"));
    EXPECT_EQ(sem->Titulo, QStringLiteral("(Regra 60)"));

    // The raising rule keeps what it filed; the cross-check finds the
    // tolerance of the last coded value rule (62, which has no routine).
    const Contagem c61 = conta(r, 61);
    EXPECT_EQ(c61.alertasSem, 1);
    EXPECT_DOUBLE_EQ(toleranciaVista, 3.0);
    const auto a61 = std::find_if(r.AlertasSemOperandos.begin(), r.AlertasSemOperandos.end(),
                                  [](const TInfoRegra &e) { return e.RegId == 61; });
    // The "W" argument made the entry a warning. The message passed by the rule becomes Titulo,
    // and Problema falls back to the missing-value text.
    EXPECT_EQ(a61->Titulo, QStringLiteral("Mensagem da regra"));
    EXPECT_EQ(a61->Problema, QStringLiteral("Campo obrigatório não preenchido"));

    // The broken SQL rule 70 and the throwing coded rule 61 each leave a text in TextosErro, and
    // exactly these two appear in FalhasRegras.
    EXPECT_TRUE(r.TextosErro.contains(QStringLiteral("Erro na regra V de número 70")));
    EXPECT_TRUE(r.TextosErro.contains(QStringLiteral("Erro na regra C de número 61")));
    ASSERT_EQ(r.FalhasRegras.size(), 2);
    EXPECT_FALSE(r.FalhasRegras.at(0).Mensagem.isEmpty());
    // Rules after the broken one still ran.
    EXPECT_EQ(conta(r, 80).errosCom, 1);
    EXPECT_EQ(conta(r, 92).errosCom, 1);
    // retorno is expected to count the findings even though two rules failed during the run.
    EXPECT_EQ(retorno, r.Total());
}

TEST_F(Execucao, CancelStopsBetweenRulesKeepsFindingsAndReturnsOne)
{
    ContextoValidacao ctx;
    ctx.Empresa = QStringLiteral("20001");
    ctx.MesReferencia = kMarco;
    int regrasV = 0;
    QStringList passos;
    int inicio = -1;
    bool fim = false;
    // Inicio receives the total number of steps, and the test later expects it to be positive.
    ctx.Inicio = [&](int total) { inicio = total; };
    // Any step whose text starts with "Regra V" is counted, whatever its type. Only type-0 texts
    // are kept in passos for the checks on S, O and C below.
    ctx.Passo = [&](int tipo, const QString &t) {
        if (tipo == 0)
            passos << t;
        if (t.startsWith(QLatin1String("Regra V")))
            ++regrasV;
    };
    ctx.Fim = [&] { fim = true; };
    // Cancelado answers true once the first value-rule step has been seen. This makes the run stop
    // at the next point where it asks.
    ctx.Cancelado = [&] { return regrasV >= 1; };
    ResultadosValidacao r;
    // A cancelled run returns 1, still calls Fim and keeps what it found before stopping.
    EXPECT_EQ(dm.ExecutaValidacao(ctx, r), 1);
    EXPECT_TRUE(dm.Cancelado());
    EXPECT_GT(inicio, 0);
    EXPECT_TRUE(fim);
    EXPECT_EQ(conta(r, 10).errosCom, 2);   // the first value rule was kept
    EXPECT_EQ(conta(r, 30).errosSem, 2);   // the sequences still ran
    // No kind C or kind O rule gave any entry, and the checks below show none of them even
    // reported a step.
    EXPECT_EQ(conta(r, 40).errosSem + conta(r, 50).errosSem + conta(r, 51).errosSem, 0);
    EXPECT_FALSE(passos.filter(QStringLiteral("Regra S")).isEmpty());
    EXPECT_TRUE(passos.filter(QStringLiteral("Regra O")).isEmpty());
    EXPECT_TRUE(passos.filter(QStringLiteral("Regra C")).isEmpty());
}

TEST_F(Execucao, NumberingContinuesAfterStoredRowsInListOrder)
{
    // Five origin-1 rows numbered 1 to 5 are stored for company 20001 in March, so new entries are
    // expected to start at 6.
    for (int s = 1; s <= 5; ++s)
        con->execute(QStringLiteral("INSERT INTO ERROS (ENTCODIGO, MRFMESANO, ERRSEQ, ERRORIGEM, REGID) VALUES "
                                    "('20001', '2024-03-01', :S, 1, 1)"),
                     {{QStringLiteral("S"), s}});
    // Rows of the statistical files are numbered apart.
    con->execute(QStringLiteral("INSERT INTO ERROS (ENTCODIGO, MRFMESANO, ERRSEQ, ERRORIGEM, REGID) VALUES "
                                "('20001', '2024-03-01', 40, 2, 1)"));
    const ResultadosValidacao r = roda(kMarco);
    // All four lists must be non-empty, so the walk below crosses every boundary between lists.
    ASSERT_FALSE(r.ErrosComOperandos.empty());
    ASSERT_FALSE(r.ErrosSemOperandos.empty());
    ASSERT_FALSE(r.AlertasComOperandos.empty());
    ASSERT_FALSE(r.AlertasSemOperandos.empty());
    int esperado = 6;
    // Numbers are expected to run on without gaps through the lists in this order: errors with
    // operands, errors without operands, warnings with operands, warnings without operands.
    for (const TListaRegra *l : {&r.ErrosComOperandos, &r.ErrosSemOperandos, &r.AlertasComOperandos,
                                 &r.AlertasSemOperandos})
        for (const TInfoRegra &e : *l)
            EXPECT_EQ(e.Sequencia, esperado++);
}

} // namespace
