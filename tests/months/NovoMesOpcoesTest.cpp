// Copy options of the new-month dialog: quadro validity over the interval,
// the further rules of market, persons and source month, the boxes that
// govern others, mark all / unmark all and what reaches the copy.

#include "MesesTestUtil.h"
#include "app/months/NovoMesOpcoes.h"

using namespace qor;
using namespace qor::meses;
using mesestest::BaseTeste;

namespace {

// The context holds the same market for the quadros and for the contracts, a source month
// defaulting to January 2020, and a membership test on the given quadro set, so no database is
// read. The set is captured by value, so the context outlives the argument.
ContextoOpcoes contexto(Geracao g, int mercado, const QSet<int> &vigentes, const QDate &origem = QDate(2020, 1, 1))
{
    ContextoOpcoes c;
    c.geracao = g;
    c.mercado = mercado;
    c.mercadoContratos = mercado;
    c.mesOrigem = origem;
    c.vigente = [vigentes](int q) { return vigentes.contains(q); };
    return c;
}

// Every quadro any box reads.
QSet<int> todosQuadros()
{
    // Three quadros are added by hand on top of those listed in the box table; table entries of
    // zero or less are skipped.
    QSet<int> s{152, 334, 126};
    for (const DefCaixa &d : TabelaCaixas())
        for (int q : d.quadro)
            if (q > 0)
                s.insert(q);
    return s;
}

// With every quadro in force, only the market, persons and source month rules can leave a box
// unchecked or disabled.
EstadosCaixas tudoVigente(Geracao g, int mercado, const QDate &origem = QDate(2020, 1, 1))
{
    return AvaliaCaixas(contexto(g, mercado, todosQuadros(), origem), EstadosIniciais(g));
}

// Gives one string per box, such as "checked+enabled", or "absent" when the box is not in the map
// of that generation, so a failure shows both flags at once.
std::string estado(const EstadosCaixas &e, const QString &n)
{
    if (!e.contains(n))
        return "absent";
    return std::string(e[n].marcada ? "checked" : "unchecked") + (e[n].habilitada ? "+enabled" : "+disabled");
}

} // namespace

TEST(NovoMesOpcoes, TableDescribesEveryBoxOnceWithAGroupOfItsGeneration)
{
    QSet<QString> nomes;
    for (const DefCaixa &d : TabelaCaixas()) {
        // Box names must be unique; each box that exists in a generation needs a group for that
        // generation and a first caption.
        EXPECT_FALSE(nomes.contains(QString::fromLatin1(d.nome))) << d.nome;
        nomes.insert(QString::fromLatin1(d.nome));
        for (Geracao g : {Geracao::Primeira, Geracao::Segunda})
            if (CaixaExiste(d, g)) {
                EXPECT_TRUE(d.grupo[IndiceGeracao(g)] && d.legenda[0]) << d.nome;
            }
    }
    // The evaluation orders name only boxes of their generation.
    for (Geracao g : {Geracao::Primeira, Geracao::Segunda}) {
        // An evaluation order may name only boxes that exist in its generation.
        const QStringList existentes = CaixasDaGeracao(g);
        for (const QString &n : OrdemAvaliacao(g))
            EXPECT_TRUE(existentes.contains(n)) << n.toStdString() << " gen " << IndiceGeracao(g) + 1;
    }
    // Group contents come back in table order, as the exact list shows.
    EXPECT_EQ(CaixasDoGrupo("pnlCadastros", Geracao::Segunda),
              (QStringList{"chkOperacao", "chkCadPessoas", "chkCadContratos", "chkCadContratosMicrosseguro", "CHKLRS"}));
    EXPECT_TRUE(CaixasDoGrupo("pnlEmpresas", Geracao::Primeira).contains("chkOperacao"));
}

TEST(NovoMesOpcoes, FurtherRulesOfMarketPersonsAndSourceMonth)
{
    struct Caso {
        Geracao g;
        int mercado;
        QDate origem;
        const char *caixa;
        const char *esperado;
    };
    const QDate jan(2020, 1, 1);
    // Each case evaluates one box with all quadros in force. ChkPlano turns on the source month:
    // August 2019 leaves it checked, September 2019 unchecks it, and both disable it. chkContas is
    // checked for market 2 and unchecked for market 1, disabled either way.
    const Caso casos[] = {
        {Geracao::Primeira, 6, jan, "chkOperacoes", "unchecked+disabled"},
        {Geracao::Primeira, 2, jan, "chkOperacoes", "checked+enabled"},
        {Geracao::Segunda, 6, jan, "chkRamos", "unchecked+disabled"},
        {Geracao::Segunda, 2, jan, "chkGruposOpera", "unchecked+disabled"},
        {Geracao::Segunda, 3, jan, "chkGruposOpera", "checked+enabled"},
        {Geracao::Primeira, 4, jan, "chkGruposOpera", "checked+enabled"},
        {Geracao::Segunda, 4, jan, "chkRat", "checked+enabled"},
        {Geracao::Segunda, 3, jan, "chkRat", "unchecked+disabled"},
        {Geracao::Segunda, 8, jan, "chkApolice", "checked+enabled"},
        {Geracao::Segunda, 2, jan, "chkContas", "checked+disabled"},
        {Geracao::Segunda, 1, jan, "chkContas", "unchecked+disabled"},
        {Geracao::Primeira, 7, jan, "chkContas", "unchecked+disabled"},
        {Geracao::Segunda, 2, jan, "CHKLRS", "checked+enabled"},
        {Geracao::Segunda, 4, jan, "CHKLRS", "unchecked+disabled"},
        {Geracao::Segunda, 2, jan, "chkCadPessoas", "checked+disabled"},
        {Geracao::Primeira, 2, jan, "chkCadPessoas", "checked+enabled"},
        {Geracao::Segunda, 2, jan, "chkAssociados", "checked+disabled"},
        {Geracao::Segunda, 2, jan, "chkFundos", "checked+disabled"},
        {Geracao::Primeira, 2, jan, "chkSinistrosPremios", "checked+disabled"},
        {Geracao::Primeira, 2, jan, "chkCartas", "checked+enabled"},
        {Geracao::Segunda, 2, QDate(2019, 9, 1), "ChkPlano", "unchecked+disabled"},
        {Geracao::Segunda, 2, QDate(2019, 8, 1), "ChkPlano", "checked+disabled"},
        {Geracao::Primeira, 2, jan, "chkDiretor", "checked+enabled"},
        {Geracao::Primeira, 2, jan, "ChkPlano", "absent"},
        {Geracao::Segunda, 2, jan, "chkCSwaps", "absent"},
    };
    // Each case builds a fresh evaluation, so no case sees the states of another.
    for (const Caso &c : casos) {
        const EstadosCaixas e = tudoVigente(c.g, c.mercado, c.origem);
        EXPECT_EQ(estado(e, c.caixa), c.esperado)
            << c.caixa << " gen " << IndiceGeracao(c.g) + 1 << " market " << c.mercado;
    }

    // Quadro 368 alone decides the associated companies, whatever the market.
    for (Geracao g : {Geracao::Primeira, Geracao::Segunda})
        for (int mercado = 1; mercado <= 8; ++mercado) {
            // With 368 the only quadro in force, every market from 1 to 8 in both generations gets
            // the associated companies box checked and enabled, while chkCadastro, whose quadro is
            // out, is unchecked and disabled.
            const EstadosCaixas e = AvaliaCaixas(contexto(g, mercado, {368}), EstadosIniciais(g));
            EXPECT_EQ(estado(e, "chkEmpresasColigadas"), "checked+enabled") << mercado;
            EXPECT_EQ(estado(e, "chkCadastro"), "unchecked+disabled");
        }
    // Letters of credit need quadro 152 as well.
    EXPECT_EQ(estado(AvaliaCaixas(contexto(Geracao::Primeira, 2, {151}), EstadosIniciais(Geracao::Primeira)), "chkCartas"),
              "unchecked+disabled");
}

TEST(NovoMesOpcoes, PersonsBoxDecidesTheBoxesThatNeedPersons)
{
    // Quadro 1 out of force: the persons box is unchecked when it is reached.
    QSet<int> semPessoas = todosQuadros();
    // Without quadro 1 the persons box is unchecked during evaluation, so what each dependent box
    // gets turns on whether it comes before or after the persons box.
    semPessoas.remove(1);

    // Generation 1: the boxes evaluated after the persons box read it; the
    // persons rule also clears the directors of relations.
    EstadosCaixas e1 = AvaliaCaixas(contexto(Geracao::Primeira, 2, semPessoas), EstadosIniciais(Geracao::Primeira));
    for (const char *n : {"chkOuvidoria", "chkCadContratosMicrosseguro"})
        EXPECT_EQ(estado(e1, n), "unchecked+enabled") << n;
    for (const char *n : {"chkDiretor", "chkAdministradores"})
        EXPECT_EQ(estado(e1, n), "unchecked+disabled") << n;

    // Generation 2: the body members are evaluated first and read the initial,
    // checked state; then the persons rule takes some of them back.
    EstadosCaixas e2 = AvaliaCaixas(contexto(Geracao::Segunda, 2, semPessoas), EstadosIniciais(Geracao::Segunda));
    // These two were evaluated before the persons rule and keep their checked, enabled state;
    // instancia and the actuarial auditor are unchecked but stay enabled.
    EXPECT_EQ(estado(e2, "chkGestorRiscos"), "checked+enabled");
    EXPECT_EQ(estado(e2, "chkAuditorInterno"), "checked+enabled");
    EXPECT_EQ(estado(e2, "chkInstancia"), "unchecked+enabled");
    EXPECT_EQ(estado(e2, "chkAuditorAtuarial"), "unchecked+enabled");
    EXPECT_EQ(estado(e2, "chkAdministradores"), "unchecked+disabled");
    EXPECT_EQ(estado(e2, "chkDadosBasicos"), "unchecked+disabled");
    EXPECT_EQ(estado(e2, "ChkPlano"), "unchecked+disabled");
}

TEST(NovoMesOpcoes, FundAdministratorsFollowThePensionOperation)
{
    QSet<int> sem30 = todosQuadros();
    sem30.remove(30);
    // With quadro 30 out and market 1, the fund administrators box is unchecked and disabled.
    ContextoOpcoes c = contexto(Geracao::Segunda, 1, sem30);
    EXPECT_EQ(estado(AvaliaCaixas(c, EstadosIniciais(c.geracao)), "chkAdmFundos"), "unchecked+disabled");
    // Operating pensions checks the box whatever the quadro; its enabled flag comes from the state
    // passed in.
    c.operaPrevidencia = true;
    // Checked; the enabled state is the one the box had.
    EstadosCaixas inicial = EstadosIniciais(c.geracao);
    EXPECT_EQ(estado(AvaliaCaixas(c, inicial), "chkAdmFundos"), "checked+enabled");
    // First field is the checked flag and second the enabled flag, as the expected
    // "checked+disabled" after evaluation shows.
    inicial["chkAdmFundos"] = EstadoCaixa{false, false};
    EXPECT_EQ(estado(AvaliaCaixas(c, inicial), "chkAdmFundos"), "checked+disabled");
}

TEST(NovoMesOpcoes, GoverningBoxesDriveTheirDependents)
{
    struct Passo {
        const char *caixa;
        bool marcada;
    };
    struct Caso {
        const char *nome;
        Geracao g;
        int mercadoContratos;
        QList<Passo> cliques;
        QList<QPair<const char *, const char *>> esperado;
    };
    // Each case clicks boxes in order through MarcaCaixa with the contracts market. Turning lines
    // off disables contracts for market 2 but not market 3; turning operations off leaves
    // contracts, rating and letters enabled. Persons off then on restores its dependents as
    // checked and enabled.
    const Caso casos[] = {
        {"gen1 persons off", Geracao::Primeira, 2, {{"chkCadPessoas", false}},
         {{"chkContatos", "unchecked+disabled"}, {"chkAdministradores", "unchecked+disabled"},
          {"chkDiretor", "unchecked+disabled"}, {"chkOuvidoria", "unchecked+disabled"},
          {"chkCadContratosMicrosseguro", "unchecked+disabled"}, {"chkCadastro", "checked+enabled"}}},
        {"gen1 persons off and on", Geracao::Primeira, 2, {{"chkCadPessoas", false}, {"chkCadPessoas", true}},
         {{"chkContatos", "checked+enabled"}, {"chkDiretor", "checked+enabled"}}},
        {"gen2 persons off", Geracao::Segunda, 2, {{"chkCadPessoas", false}},
         {{"chkDadosBasicos", "unchecked+disabled"}, {"chkAdministradores", "unchecked+disabled"},
          {"chkOuvidoria", "unchecked+disabled"}, {"chkCadContratosMicrosseguro", "unchecked+disabled"},
          {"chkInstancia", "unchecked+enabled"}, {"chkAssociados", "unchecked+enabled"},
          {"chkAuditorAtuarial", "unchecked+enabled"}, {"chkAuditorContabil", "unchecked+enabled"},
          {"chkGestorRiscos", "checked+enabled"}}},
        {"gen1 lines off, insurer", Geracao::Primeira, 2, {{"chkRamos", false}},
         {{"chkCadContratos", "checked+disabled"}}},
        {"gen1 lines off, local reinsurer", Geracao::Primeira, 3, {{"chkRamos", false}},
         {{"chkCadContratos", "checked+enabled"}}},
        {"gen1 reinsurers off", Geracao::Primeira, 2, {{"chkOperacao", false}},
         {{"chkCadContratos", "checked+disabled"}, {"chkRating", "checked+disabled"}, {"chkCartas", "checked+disabled"}}},
        {"gen1 operations toggled", Geracao::Primeira, 2, {{"chkOperacoes", false}},
         {{"chkCadContratos", "checked+enabled"}, {"chkRating", "checked+enabled"}, {"chkCartas", "checked+enabled"}}},
        {"gen1 contracts off", Geracao::Primeira, 2, {{"chkCadContratos", false}},
         {{"chkCartas", "checked+disabled"}}},
        {"gen2 reinsurers off", Geracao::Segunda, 2, {{"chkOperacao", false}},
         {{"chkCadContratos", "checked+disabled"}, {"chkRating", "checked+disabled"}}},
    };
    for (const Caso &c : casos) {
        // Cases start from the initial states, not from an evaluation, so only the clicks change
        // the boxes.
        EstadosCaixas e = EstadosIniciais(c.g);
        for (const Passo &p : c.cliques)
            MarcaCaixa(c.g, e, p.caixa, p.marcada, c.mercadoContratos);
        for (const auto &[caixa, esperado] : c.esperado)
            EXPECT_EQ(estado(e, caixa), esperado) << c.nome << ": " << caixa;
    }

    // Through the set-up too: quadro 126 in force but the reinsurers out.
    QSet<int> semResseg = todosQuadros();
    // Quadro 132 out leaves the reinsurers box unchecked and disabled after evaluation; unchecking
    // operations then leaves contracts checked but disabled, and a disabled contracts box is not
    // chosen for the copy.
    semResseg.remove(132);
    EstadosCaixas e = AvaliaCaixas(contexto(Geracao::Primeira, 2, semResseg), EstadosIniciais(Geracao::Primeira));
    EXPECT_EQ(estado(e, "chkOperacao"), "unchecked+disabled");
    MarcaCaixa(Geracao::Primeira, e, "chkOperacoes", false, 2);
    EXPECT_EQ(estado(e, "chkCadContratos"), "checked+disabled");
    EXPECT_FALSE(CaixasEscolhidas(Geracao::Primeira, e).contains("chkCadContratos"));
}

TEST(NovoMesOpcoes, MarkAndUnmarkAllTouchTheListedGroupsOnly)
{
    for (Geracao g : {Geracao::Primeira, Geracao::Segunda}) {
        SCOPED_TRACE(IndiceGeracao(g) + 1);
        // Set-up with only a few quadros: most boxes unchecked and disabled.
        EstadosCaixas e = AvaliaCaixas(contexto(g, 2, {1, 9, 64, 30, 350, 416, 55}), EstadosIniciais(g));
        // These two are unchecked first so that unmark all can be seen leaving their groups alone.
        MarcaCaixa(g, e, "chkFiesAcoes", false, 2);
        MarcaCaixa(g, e, "chkAdmFundos", false, 2);
        EstadosCaixas depois = e;
        DesmarcaTodos(g, depois, 2);
        EXPECT_EQ(estado(depois, "ChkFundosAcoes"), "unchecked+enabled");
        EXPECT_EQ(estado(depois, "chkRamos"), "unchecked+enabled");
        EXPECT_EQ(estado(depois, "chkCadContratos"), "unchecked+enabled");
        // Untouched groups.
        EXPECT_EQ(estado(depois, "chkFiesTitulos"), estado(e, "chkFiesTitulos"));
        EXPECT_EQ(estado(depois, "chkAdmFundos"), estado(e, "chkAdmFundos"));
        // In the second generation ChkPlano and the persons box stay checked and disabled through
        // unmark all; in the first the persons box is unchecked and its dependents disabled.
        if (g == Geracao::Segunda) {
            EXPECT_EQ(estado(depois, "ChkPlano"), "checked+disabled");
            EXPECT_EQ(estado(depois, "chkCadPessoas"), "checked+disabled");
        } else {
            // Unchecking the persons box takes its dependents with it.
            EXPECT_EQ(estado(depois, "chkCadPessoas"), "unchecked+enabled");
            EXPECT_EQ(estado(depois, "chkOuvidoria"), "unchecked+disabled");
        }

        // Mark all checks the enabled boxes of the listed groups; disabled boxes and boxes of
        // unlisted groups, such as chkFiesAcoes, stay as they were.
        MarcaTodos(g, depois, 2);
        EXPECT_EQ(estado(depois, "ChkFundosAcoes"), "checked+enabled");
        EXPECT_EQ(estado(depois, "chkRamos"), "checked+enabled");
        EXPECT_EQ(estado(depois, "chkCadContratos"), "checked+enabled");
        // Disabled boxes stay as they were.
        EXPECT_EQ(estado(depois, "chkCadastro"), "unchecked+disabled");
        EXPECT_EQ(estado(depois, "ChkTotaisAcoes"), "unchecked+disabled");
        EXPECT_EQ(estado(depois, "chkFiesAcoes"), "unchecked+enabled");
        EXPECT_EQ(estado(depois, "chkAdmFundos"), estado(e, "chkAdmFundos"));
        // Checking the persons box enables its dependents, in force or not.
        if (g == Geracao::Primeira) {
            EXPECT_EQ(estado(depois, "chkOuvidoria"), "checked+enabled");
        }
    }
}

TEST(NovoMesOpcoes, ChosenBoxesNeedEnabledOnlyWhereTheCopyAsks)
{
    const Geracao g = Geracao::Segunda;
    EstadosCaixas e = EstadosIniciais(g);
    for (const char *n : {"chkCadContratos", "CHKLRS", "chkRating", "chkCadPessoas", "chkCadastro"})
        e[n] = EstadoCaixa{true, false};
    e["chkDependencias"] = EstadoCaixa{false, true};
    // Contracts, LRS and rating are left out when disabled, and an unchecked box always is;
    // persons and cadastro are chosen even when disabled, and chkRamos from its initial state.
    const QSet<QString> s = CaixasEscolhidas(g, e);
    for (const char *n : {"chkCadContratos", "CHKLRS", "chkRating", "chkDependencias"})
        EXPECT_FALSE(s.contains(n)) << n;
    for (const char *n : {"chkCadPessoas", "chkCadastro", "chkRamos"})
        EXPECT_TRUE(s.contains(n)) << n;
}

TEST(NovoMesOpcoes, IntervalOfValidity)
{
    struct Caso {
        Geracao g;
        QDate novo, origem, anterior, atual;
    };
    // The interval is ordered and set to first days: generation 2 with new April 2020 and source
    // May 2020 gives April to May. Generation 1 turns new 9 June 2014 with source May into May to
    // June 1, but new May 2014 with source April into April to April.
    const Caso casos[] = {
        {Geracao::Primeira, QDate(2014, 5, 1), QDate(2014, 4, 1), QDate(2014, 4, 1), QDate(2014, 4, 1)},
        {Geracao::Segunda, QDate(2014, 5, 1), QDate(2014, 4, 1), QDate(2014, 4, 1), QDate(2014, 5, 1)},
        {Geracao::Primeira, QDate(2014, 6, 9), QDate(2014, 5, 1), QDate(2014, 5, 1), QDate(2014, 6, 1)},
        {Geracao::Segunda, QDate(2020, 4, 1), QDate(2020, 5, 1), QDate(2020, 4, 1), QDate(2020, 5, 1)},
    };
    for (const Caso &c : casos) {
        const IntervaloVigencia i = IntervaloOpcoes(c.g, c.novo, c.origem);
        EXPECT_EQ(i.mesAnterior, c.anterior) << c.novo.toString().toStdString();
        EXPECT_EQ(i.mesAtual, c.atual) << c.novo.toString().toStdString();
    }
}

using NovoMesOpcoesBase = BaseTeste;

TEST_F(NovoMesOpcoesBase, QuadroInForceOverTheWholeIntervalOfTheMarket)
{
    // Quadro 368 is in force for market 2 from January to April 2014 only; quadro 30 for market 1
    // with no near end.
    mesestest::rodaSql(*con, QStringLiteral(
        "DELETE FROM QuadrosMercado WHERE quaID IN (368, 30);\n"
        "INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia) VALUES (368, 2, '2014-01-01', '2014-04-30');\n"
        "INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia) VALUES (30, 1, '2014-01-01', '2999-12-01');\n"));
    struct Caso {
        int quadro, mercado;
        QDate anterior, atual;
        bool vigente;
    };
    // A quadro counts only when in force at both ends of the interval and for the market asked:
    // March–April 2014 passes, while April–May and December–January each have one end outside.
    const Caso casos[] = {
        {368, 2, QDate(2014, 3, 1), QDate(2014, 4, 1), true},
        {368, 2, QDate(2014, 4, 1), QDate(2014, 5, 1), false},   // ends inside the interval
        {368, 2, QDate(2013, 12, 1), QDate(2014, 1, 1), false},  // starts inside it
        {368, 1, QDate(2014, 3, 1), QDate(2014, 4, 1), false},   // other market
        {30, 1, QDate(2020, 3, 1), QDate(2020, 4, 1), true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(QuadroVigente(*con, c.quadro, c.mercado, {c.anterior, c.atual}), c.vigente)
            << c.quadro << " " << c.anterior.toString().toStdString();

    // Generation 1 judges May 2014 by April: quadro 368 still counts there.
    EXPECT_EQ(estado(PreparaOpcoes(*con, "01001", Geracao::Primeira, QDate(2014, 5, 1), QDate(2014, 4, 1)),
                     "chkEmpresasColigadas"),
              "checked+enabled");
    EXPECT_EQ(estado(PreparaOpcoes(*con, "01001", Geracao::Segunda, QDate(2014, 5, 1), QDate(2014, 4, 1)),
                     "chkEmpresasColigadas"),
              "unchecked+disabled");
    EXPECT_EQ(estado(PreparaOpcoes(*con, "01001", Geracao::Primeira, QDate(2014, 6, 1), QDate(2014, 5, 1)),
                     "chkEmpresasColigadas"),
              "unchecked+disabled");

    // The pension company copies its fund administrators though quadro 30
    // is not in force for its market in the old months; the insurer does not.
    mesestest::rodaSql(*con, QStringLiteral("DELETE FROM QuadrosMercado WHERE quaID = 30;\n"));
    // With quadro 30 gone for every market, company 11001 still gets the fund administrators box
    // checked and enabled while 01001 gets it unchecked and disabled.
    EXPECT_EQ(estado(PreparaOpcoes(*con, "11001", Geracao::Segunda, QDate(2024, 2, 1), QDate(2024, 1, 1)), "chkAdmFundos"),
              "checked+enabled");
    EXPECT_EQ(estado(PreparaOpcoes(*con, "01001", Geracao::Segunda, QDate(2024, 2, 1), QDate(2024, 1, 1)), "chkAdmFundos"),
              "unchecked+disabled");
}
