// When a rule runs, by kind: periodicity (kinds D, V, A and S only), the
// months a rule is excepted from (V, A and S only) and the first and last
// month in force (both inclusive). Each case changes the catalogue of a fresh
// copy and runs that one rule.

#include "ValidacaoFixture.h"

#include <gtest/gtest.h>

using namespace qor::validation;

namespace {

// One row of the case table: the setup statement runs on a fresh copy before rule `regra` is run
// for month `mes`; `achados` of -1 switches the check from counting findings to reading the
// deletion rule's effect.
struct CasoVigencia {
    const char *nome;
    const char *preparo; // statement that sets the case up
    int regra;
    QDate mes;
    int achados;      // findings of the rule; -1 for the deletion rule
    bool delecaoRoda; // deletion rule: its statement ran
};

// Lets gtest print a parameter by its case name in failure messages.
std::ostream &operator<<(std::ostream &os, const CasoVigencia &c)
{
    return os << c.nome;
}

// `direto`, `roda` and `valor` come from `ValidacaoBase`; the parameter interface feeds each
// `kCasos` row to the test below.
class Vigencia : public qortest::ValidacaoBase, public ::testing::WithParamInterface<CasoVigencia> {};

TEST_P(Vigencia, RuleRunsOnlyWhenItShould)
{
    const CasoVigencia &c = GetParam();
    // An empty setup string is skipped, so the first case runs the catalogue exactly as the
    // fixture has it.
    if (*c.preparo)
        direto(QString::fromUtf8(c.preparo));
    // Runs after the setup so `VALE` always starts at 1; the deletion check below tells whether
    // the rule's statement ran by finding 9 instead of 1.
    direto(QStringLiteral("UPDATE TESTEVAL SET VALE = 1"));
    const ResultadosValidacao r = roda(c.mes, c.regra);
    // No case may produce error texts; they are joined with '|' so all of them show in one failure
    // message.
    EXPECT_TRUE(r.TextosErro.isEmpty()) << r.TextosErro.join(u'|').toStdString();
    if (c.achados >= 0) {
        EXPECT_EQ(r.Total(), c.achados);
    } else {
        // The month is cut to its first day before binding, so the row read is the one for that
        // month whatever day `mes` carries.
        const double vale =
            valor(QStringLiteral("SELECT VALE FROM TESTEVAL WHERE MRFMESANO = :M AND RAMCODIGO = '01'"),
                  {{QStringLiteral("M"), QDate(c.mes.year(), c.mes.month(), 1)}})
                .toDouble();
        EXPECT_EQ(vale, c.delecaoRoda ? 9.0 : 1.0);
    }
}

using qortest::kMarco;
// Used by the C cases, which are run in June rather than in the month of `kMarco`.
const QDate kJunho(2024, 6, 1);

// The periodicity cases show the rule: in the month of `kMarco`, periodicity 1 and 3 run, while 2,
// 12 and 0 do not. The start and end of force count inclusively, so an end of '2024-03-01' still
// gives the finding and '2024-02-01' gives none. The C and O cases keep their findings under
// periodicity 5 and an exception month, but still drop them outside the months in force.
const CasoVigencia kCasos[] = {
    {"D periodicidade 1", "", 1, kMarco, -1, true},
    {"D periodicidade 2 em março", "UPDATE REGRAS SET REGPERIODICIDADE = 2 WHERE REGID = 1", 1, kMarco, -1, false},
    {"D periodicidade 3 em março", "UPDATE REGRAS SET REGPERIODICIDADE = 3 WHERE REGID = 1", 1, kMarco, -1, true},
    {"D periodicidade 0", "UPDATE REGRAS SET REGPERIODICIDADE = 0 WHERE REGID = 1", 1, kMarco, -1, false},
    {"D fora da vigência", "UPDATE REGRAS SET REGFIMVIGENCIA = '2024-02-01' WHERE REGID = 1", 1, kMarco, -1, false},
    {"S periodicidade 2 em março", "UPDATE REGRAS SET REGPERIODICIDADE = 2 WHERE REGID = 30", 30, kMarco, 0, false},
    {"S periodicidade 12 em março", "UPDATE REGRAS SET REGPERIODICIDADE = 12 WHERE REGID = 30", 30, kMarco, 0, false},
    {"S periodicidade 3 em março", "UPDATE REGRAS SET REGPERIODICIDADE = 3 WHERE REGID = 30", 30, kMarco, 2, false},
    {"C ignora a periodicidade", "UPDATE REGRAS SET REGPERIODICIDADE = 5 WHERE REGID = 40", 40, kJunho, 1, false},
    {"O ignora a periodicidade", "UPDATE REGRAS SET REGPERIODICIDADE = 5 WHERE REGID = 51", 51, kMarco, 2, false},
    {"A no mês de exceção", "INSERT INTO MESESEXCECAOREGRAS (REGID, MEXMESNAOVALIDO) VALUES (20, 3)", 20, kMarco, 0,
     false},
    {"S no mês de exceção", "INSERT INTO MESESEXCECAOREGRAS (REGID, MEXMESNAOVALIDO) VALUES (30, 3)", 30, kMarco, 0,
     false},
    {"S em outro mês que o de exceção", "INSERT INTO MESESEXCECAOREGRAS (REGID, MEXMESNAOVALIDO) VALUES (30, 4)", 30,
     kMarco, 2, false},
    {"C ignora o mês de exceção", "INSERT INTO MESESEXCECAOREGRAS (REGID, MEXMESNAOVALIDO) VALUES (40, 6)", 40, kJunho,
     1, false},
    {"início da vigência é incluído", "UPDATE REGRAS SET REGINICIOVIGENCIA = '2024-03-01' WHERE REGID = 80", 80, kMarco,
     1, false},
    {"mês antes do início", "UPDATE REGRAS SET REGINICIOVIGENCIA = '2024-04-01' WHERE REGID = 80", 80, kMarco, 0,
     false},
    {"fim da vigência é incluído", "UPDATE REGRAS SET REGFIMVIGENCIA = '2024-03-01' WHERE REGID = 80", 80, kMarco, 1,
     false},
    {"mês depois do fim", "UPDATE REGRAS SET REGFIMVIGENCIA = '2024-02-01' WHERE REGID = 80", 80, kMarco, 0, false},
    {"C fora da vigência", "UPDATE REGRAS SET REGFIMVIGENCIA = '2024-05-01' WHERE REGID = 40", 40, kJunho, 0, false},
    {"O fora da vigência", "UPDATE REGRAS SET REGINICIOVIGENCIA = '2024-04-01' WHERE REGID = 51", 51, kMarco, 0, false},
    {"S fora da validação", "UPDATE REGRAS SET REGVALIDAQOR = 'N' WHERE REGID = 30", 30, kMarco, 0, false},
};

// One test instance per row of `kCasos`, each named by `nome` through `operator<<`.
INSTANTIATE_TEST_SUITE_P(PorTipo, Vigencia, ::testing::ValuesIn(kCasos));

} // namespace
