// The conventions every coded rule shares, and the engine's side of a coded
// rule: the empty report at each rule's start and the failing rule.

#include "RegrasFixture.h"

#include "rules/Convencoes.h"
#include "validation/ProcessaValidacao.h"

using namespace qor::rules;
using namespace qortest;

// ArredondaPar rounds exact halves to the even neighbour, negatives included, and other values to
// the nearest integer: 2.4999 gives 2, 2.5001 gives 3, -2.6 gives -3.
TEST(Convencoes, HalvesRoundToTheEvenNeighbour)
{
    const struct {
        double v, esperado;
    } casos[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
                 {-2.6, -3}, {7, 7}};
    for (const auto &c : casos)
        EXPECT_EQ(ArredondaPar(c.v), c.esperado) << c.v;
}

// FechamentoSemestre maps a month to the first day of a June or December: January to May 2015 give
// December 2014, June to November give June 2015, and December gives December 2015.
TEST(Convencoes, SemesterCloseOfEachMonth)
{
    const int esperado[12][2] = {{2014, 12}, {2014, 12}, {2014, 12}, {2014, 12}, {2014, 12}, {2015, 6},
                                 {2015, 6},  {2015, 6},  {2015, 6},  {2015, 6},  {2015, 6},  {2015, 12}};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(FechamentoSemestre(QDate(2015, m, 1)), QDate(esperado[m - 1][0], esperado[m - 1][1], 1)) << m;
}

TEST(Convencoes, NumberTexts)
{
    const struct {
        double v;
        const char *semMilhar, *comMilhar;
    } casos[] = {{1234.5, "1234,50", "1.234,50"}, {0.5, ",50", "0,50"},       {-2, "-2,00", "-2,00"},
                 {0, ",00", "0,00"},              {-0.5, "-,50", "-0,50"},    {-1234.5, "-1234,50", "-1.234,50"},
                 {1234567.891, "1234567,89", "1.234.567,89"}};
    for (const auto &c : casos) {
        EXPECT_EQ(TextoSemMilhar(c.v), QString::fromUtf8(c.semMilhar)) << c.v;
        EXPECT_EQ(TextoComMilhar(c.v), QString::fromUtf8(c.comMilhar)) << c.v;
    }
    // ValorDoTexto reads the thousands form back; 1234.567 comes back as 1234.57 because the text
    // holds two decimals.
    EXPECT_DOUBLE_EQ(ValorDoTexto(TextoComMilhar(1234.567)), 1234.57);
}

// ComparaValor ranks a null below any number, even -1e12: it is Menor and Diferente but never
// Igual, Maior or MaiorIgual; a numeric string compares by its value.
TEST(Convencoes, NullRanksBelowEveryNumber)
{
    using C = Comparacao;
    const QVariant nulo;
    const struct {
        QVariant v;
        C op;
        double ref;
        bool esperado;
    } casos[] = {{nulo, C::Menor, 0, true},       {nulo, C::Diferente, 0, true}, {nulo, C::Igual, 0, false},
                 {nulo, C::Maior, 0, false},      {nulo, C::MaiorIgual, 0, false}, {nulo, C::Menor, -1e12, true},
                 {QVariant(-0.01), C::Menor, 0, true}, {QVariant(0.0), C::Igual, 0, true},
                 {QVariant(0.0), C::Maior, 0, false}, {QVariant(QStringLiteral("5")), C::Maior, 0, true}};
    for (const auto &c : casos)
        EXPECT_EQ(ComparaValor(c.v, c.op, c.ref), c.esperado) << c.v.toString().toStdString() << int(c.op);
    // Numero raises ErroRegra on text that is not a number, while NumeroOuZero turns a null into
    // zero.
    EXPECT_THROW(Numero(QVariant(QStringLiteral("abc"))), ErroRegra);
    EXPECT_EQ(NumeroOuZero(nulo), 0.0);
}

// OperacaoPrincipal keeps one flag of the mask: 0x0002 wins over 0x0001 and 0x0008, 0x0001 over
// 0x0008 and 0x0100, 0x0008 over 0x0100; 0x0200 alone gives 0.
TEST(Convencoes, OneOperationFlagByPrecedence)
{
    const struct {
        quint16 ops, esperado;
    } casos[] = {{0x0000, 0}, {0x0001 | 0x0002 | 0x0008, 2}, {0x0001 | 0x0008 | 0x0100, 1}, {0x0108, 8},
                 {0x0100, 0x100}, {0x0200, 0}};
    for (const auto &c : casos)
        EXPECT_EQ(OperacaoPrincipal(c.ops), c.esperado) << c.ops;
}

// Gives the base fixture's database to the tests below under their own suite name.
class ConvencoesBase : public RegrasBase {};

TEST_F(ConvencoesBase, FieldSumCountsNullAsZeroAndNeedsTheFieldInForce)
{
    // Fields 9001 and 9002 are in force; 9003 ended on 2014-12-01, before the run month.
    campo(9001, 41, QStringLiteral("ValoresBalanDemon"), QStringLiteral("Ativo"));
    campo(9002, 41, QStringLiteral("ValoresBalanDemon"), QStringLiteral("Passivo"));
    campo(9003, 41, QStringLiteral("ValoresBalanDemon"), QStringLiteral("Antigo"), 0, QDate(2000, 1, 1),
          QDate(2014, 12, 1));
    // Only the 20001 row of March 2015 for 9001 belongs in its sum; the February row and the 20002
    // row, both 99, would show if month or company were ignored.
    exec(QStringLiteral("INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', 'N', 9001, 10.5), ('20001', '2015-03-01', 'N', 9003, 7), "
                        "('20001', '2015-02-01', 'N', 9001, 99), ('20002', '2015-03-01', 'N', 9001, 99)"));
    qor::validation::TParametros p;
    qor::validation::ResultadosValidacao r;
    // The run date is 2015-03-17, in the middle of the month.
    qor::validation::TForm1 f(*con, p, r, QStringLiteral("20001"), QDate(2015, 3, 17), 2, 0);
    const auto ativo = SomaCampos(f, 41, 9001, QStringLiteral("ValoresBalanDemon"));
    EXPECT_TRUE(ativo.Vigente);
    EXPECT_EQ(ativo.Titulo, QStringLiteral("Ativo"));
    EXPECT_DOUBLE_EQ(ativo.Valor, 10.5);
    const auto passivo = SomaCampos(f, 41, 9002, QStringLiteral("ValoresBalanDemon"));
    EXPECT_TRUE(passivo.Vigente);
    // A field in force with no rows sums to 0.
    EXPECT_DOUBLE_EQ(passivo.Valor, 0);
    const auto antigo = SomaCampos(f, 41, 9003, QStringLiteral("ValoresBalanDemon"));
    // An ended field is not in force and has no title, and its value is 0 even though it has a row
    // of 7.
    EXPECT_FALSE(antigo.Vigente);
    EXPECT_TRUE(antigo.Titulo.isEmpty());
    EXPECT_DOUBLE_EQ(antigo.Valor, 0);
    // Mes gives the first day of the run month whatever day the run date falls on.
    EXPECT_EQ(Mes(f), QDate(2015, 3, 1));
    qor::validation::TForm1 janeiro(*con, p, r, QStringLiteral("20001"), QDate(2015, 1, 1), 2, 0);
    // MesDeslocado steps back across the year boundary from January.
    EXPECT_EQ(MesDeslocado(janeiro, -1), QDate(2014, 12, 1));
    EXPECT_EQ(MesDeslocado(janeiro, -2), QDate(2014, 11, 1));
}

// Through the engine: a rule's entries carry nothing of the rule before it,
// and a rule that raises is recorded while the next one still runs.
TEST_F(ConvencoesBase, EachRuleStartsFromAnEmptyReportAndAFailureEndsOnlyItsRule)
{
    // Three rules of type V in force from 1900 to 2999, inserted so the engine runs them with the
    // rest of the program.
    for (int n : {990001, 990002, 990003})
        exec(QStringLiteral("INSERT INTO REGRAS (REGID, REGTIPO, REGVALIDAPROG, REGVALIDAQOR, REGVALIDATRELVIK, REGWARNING, "
                            "REGPERIODICIDADE, REGTOLERANCIA, REGINICIOVIGENCIA, REGFIMVIGENCIA) VALUES "
                            "(%1, 'V', 'S', 'S', 'N', 'N', 1, 0, '1900-01-01', '2999-12-01')")
                 .arg(n));
    using qor::validation::TForm1;
    // The first rule records one entry and then throws, so its entry exists before the failure.
    qor::validation::RegistraRegra(990001, [](TForm1 &f) {
        f.Variaveis.TextoOp1 = QStringLiteral("Primeira");
        f.Variaveis.TextoOp2 = QStringLiteral("Zero");
        f.Variaveis.Pivot = QStringLiteral("K1");
        f.IncluiErro();
        throw ErroRegra(QStringLiteral("falhou depois de um registro"));
        return true;
    });
    // The second rule sets only TextoOp1 and records twice.
    qor::validation::RegistraRegra(990002, [](TForm1 &f) {
        f.Variaveis.TextoOp1 = QStringLiteral("Segunda");
        f.IncluiErro();
        f.IncluiErro();  // the slots keep their values within the rule
        return true;
    });
    qor::validation::RegistraRegra(990003, [](TForm1 &f) {
        f.Variaveis.TextoOp1 = QStringLiteral("Terceira");
        f.IncluiErro();
        return true;
    });
    // Runs the whole engine for 20001 on kMes.
    qor::validation::TdmProcessaValidacao dm;
    dm.AtribuiConexao(con);
    qor::validation::ContextoValidacao ctx;
    ctx.Empresa = QStringLiteral("20001");
    ctx.MesReferencia = kMes;
    qor::validation::ResultadosValidacao r;
    dm.ExecutaValidacao(ctx, r);
    // Removed right after the run and before any ASSERT, so no later test runs these numbers.
    for (int n : {990001, 990002, 990003})
        qor::validation::RemoveRegra(n);

    // Keeps only the entries of rule n from a result list.
    auto de = [](const qor::validation::TListaRegra &l, int n) {
        qor::validation::TListaRegra x;
        for (const auto &e : l)
            if (e.RegId == n)
                x.push_back(e);
        return x;
    };
    // The entry made before the throw is kept, and the failure text names the rule type V and its
    // number.
    ASSERT_EQ(de(r.ErrosComOperandos, 990001).size(), 1u);
    EXPECT_TRUE(r.TextosErro.contains(QStringLiteral("Erro na regra V de número 990001")));
    // Without the first rule's right text the second's entries are of the short form.
    EXPECT_TRUE(de(r.ErrosComOperandos, 990002).empty());
    const auto segunda = de(r.ErrosSemOperandos, 990002);
    ASSERT_EQ(segunda.size(), 2u);
    // Both entries show Segunda, as the slots keep their values between IncluiErro calls.
    EXPECT_EQ(segunda.at(0).Detalhe, QStringLiteral("Segunda"));
    EXPECT_EQ(segunda.at(1).Detalhe, QStringLiteral("Segunda"));
    // The pivot set by the first rule does not reach the second.
    EXPECT_TRUE(segunda.at(0).Pivot.toString().isEmpty());
    EXPECT_EQ(de(r.ErrosSemOperandos, 990003).size(), 1u);
    // Every rule of the program ran on a month without data without failing.
    ASSERT_EQ(r.FalhasRegras.size(), 1) << r.TextosErro.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.FalhasRegras.at(0).RegId, 990001);
}

// The rules of the balance-sheet, reinsurance, credit-risk, bond-register
// and special-purpose company families are all reachable by their numbers.
TEST(Convencoes, EveryRuleOfTheBalanceSheetAndRegisterFamiliesIsRegistered)
{
    // Registers every coded rule before they are looked up by the name Regra followed by the
    // number.
    RegistraRegrasProgramadas();
    QList<int> numeros{8713, 8714, 8716, 8718, 8751, 8783, 8789, 8801, 8720, 8746, 8752, 8753, 8757, 8760, 8764, 8765, 8766,
                       8784, 8790, 8791, 8793, 8795, 8796, 8797, 8748, 8749, 8750, 8755, 8762, 8770, 8775, 8785, 8786, 8788,
                       8826, 8832, 8833, 8834, 8835, 8836, 8839, 8840, 8841, 8842, 8843, 8844, 8848, 8849, 8850, 8851,
                       8861, 8865, 8897, 8898};
    // 8802 to 8822 inclusive are added as a range.
    for (int n = 8802; n <= 8822; ++n)
        numeros << n;
    // Collects every missing number, so one failure lists them all.
    QStringList faltam;
    for (int n : numeros)
        if (!qor::validation::ProcuraRegra(QStringLiteral("Regra%1").arg(n)))
            faltam << QString::number(n);
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(QLatin1Char(' ')).toStdString();
}
