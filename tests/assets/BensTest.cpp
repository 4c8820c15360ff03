// The asset positions table: which rows each register page lists, the one
// numbering of a company's month, the valuation and the checks of a position.

#include "AtivosFixture.h"

#include "platform/Database.h"
#include "quadros/assets/Bens.h"
#include "quadros/assets/Registros.h"

using namespace qor;
using namespace qor::ativos;

namespace {

// The rows cover each register code (S, L, T and '4') with situations N, B and NULL across the
// asset classes. Kind 1003 is out of force. Rows 14 and 15 belong to another month and another
// company.
class Bens : public ativostest::Base {
protected:
    // One row per register code, situation and class, plus the odd ones.
    void SetUp() override
    {
        Base::SetUp();
        sql(QStringLiteral(
            "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo) VALUES "
            "('11001', '2024-01-01', 1, 'S', 'N', '1002'), "
            "('11001', '2024-01-01', 2, 'S', 'B', '1002'), "
            "('11001', '2024-01-01', 3, 'S', NULL, '1002'), "
            "('11001', '2024-01-01', 4, 'S', 'N', '1003'), "
            "('11001', '2024-01-01', 5, 'L', 'N', '1002'), "
            "('11001', '2024-01-01', 6, 'T', 'N', '1002'), "
            "('11001', '2024-01-01', 7, 'T', NULL, '1002'), "
            "('11001', '2024-01-01', 8, 'S', 'N', '2038'), "
            "('11001', '2024-01-01', 9, 'S', 'N', '3018'), "
            "('11001', '2024-01-01', 10, 'S', 'B', '3020'), "
            "('11001', '2024-01-01', 11, 'L', 'N', '3018'), "
            "('11001', '2024-01-01', 12, 'S', 'N', '4500'), "
            "('11001', '2024-01-01', 13, '4', 'N', '1002'), "
            "('11001', '2023-12-01', 14, 'S', 'N', '1002'), "
            "('01001', '2024-01-01', 15, 'S', 'N', '1002');\n"));
    }

    // The helper opens a slice for company 11001 in January 2024 and returns the bmvIDs in the
    // order the query yields them.
    QList<int> ids(const Fatia &f)
    {
        db::Query q(base.con.get());
        AbreFatia(q, f, QStringLiteral("11001"), QDate(2024, 1, 1));
        QList<int> out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(QStringLiteral("bmvID")).toInt();
        return out;
    }
};

TEST_F(Bens, EachRegisterPageListsItsOwnSliceOfTheTable)
{
    struct Caso {
        const char *nome;
        MembroRegistro membro;
        int pagina;
        QList<int> esperados;
    };
    // Row 4 (kind out of force) and row 13 (code '4') appear in no case. Row 7, a T row without a
    // situation, is left out of total bonds.
    const QList<Caso> casos{
        // New plans take the rows without a situation; kinds out of force show nowhere.
        {"linked new bonds", RegistroVinculadosNovos(), 0, {1, 3}},
        {"linked blocked bonds", RegistroVinculadosBloqueados(), 0, {2}},
        {"linked new shares", RegistroVinculadosNovos(), 1, {8}},
        {"linked new real estate", RegistroVinculadosNovos(), 2, {9}},
        {"linked blocked real estate", RegistroVinculadosBloqueados(), 2, {10}},
        {"linked new other", RegistroVinculadosNovos(), 3, {12}},
        {"free bonds", RegistroLivres(), 0, {5}},
        {"free real estate", RegistroLivres(), 2, {11}},
        // Total assets: their own bonds with a situation, and the linked and free real estate.
        {"total bonds", RegistroAtivosTotais(false), 0, {6}},
        {"total linked real estate", RegistroAtivosTotais(false), 2, {9}},
        {"total free real estate", RegistroAtivosTotais(false), 3, {11}},
        {"total blocked real estate", RegistroAtivosTotais(true), 3, {10}},
        {"total free real estate (special)", RegistroAtivosTotais(true), 4, {11}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ids(c.membro.paginas.at(c.pagina).fatia), c.esperados) << c.nome;
}

TEST_F(Bens, NewRowsTakeTheNextNumberOfTheCompanysMonthOverEveryRegister)
{
    db::Connection &c = *base.con;
    const QString e = QStringLiteral("11001");
    // Rows of other companies and months do not count.
    EXPECT_EQ(ProximoBmvID(c, e, QDate(2024, 1, 1)), 14);
    EXPECT_EQ(ProximoBmvIDAcoes(c, e, QDate(2024, 1, 1)), 14);
    // An empty month: a share or a property starts at 0, a bond at 1.
    EXPECT_EQ(ProximoBmvIDAcoes(c, e, QDate(2024, 2, 1)), 0);
    EXPECT_EQ(ProximoBmvID(c, e, QDate(2024, 2, 1)), 1);
    // Deleting the top id 13 makes 13 the next number again. Deleting 5 afterwards leaves the next
    // at 13, and the table then holds 13 of its 15 rows.
    ExcluiBem(c, e, QDate(2024, 1, 1), 13);
    EXPECT_EQ(ProximoBmvID(c, e, QDate(2024, 1, 1)), 13) << "the highest id deleted is taken again";
    ExcluiBem(c, e, QDate(2024, 1, 1), 5);
    EXPECT_EQ(ProximoBmvID(c, e, QDate(2024, 1, 1)), 13) << "gaps are not filled";
    EXPECT_EQ(base.count(QStringLiteral("SELECT COUNT(*) FROM BensVinculados")), 13);
    EXPECT_EQ(base.count(QStringLiteral("SELECT COUNT(*) FROM BensVinculados WHERE bmvID IN (14, 15)")), 2) << "other months and companies untouched";
}

TEST(Avaliacao, RoundsTheProductToTheEvenCent)
{
    struct Caso {
        double q, u, v;
    };
    // The product is rounded to cents with ties to even. 0.125 gives 0.12 and 0.375 gives 0.38.
    // Three times 0.125 is 0.375, which gives 0.38. 3 x 33.333333 = 99.999999 rounds to 100.00,
    // and 2 x 0.005 is exactly 0.01.
    for (const Caso &c : {Caso{1, 0.125, 0.12}, Caso{1, 0.375, 0.38}, Caso{3, 0.125, 0.38}, Caso{3, 33.333333, 100.00},
                          Caso{10.57, 2, 21.14}, Caso{0, 5, 0}, Caso{2, 0.005, 0.01}})
        EXPECT_DOUBLE_EQ(Avaliacao(c.q, c.u), c.v) << c.q << " x " << c.u;
}

TEST(VerificaBem, ChecksOfEachClassInTheDialogsOrder)
{
    const QDate d1(2020, 1, 1), d2(2021, 1, 1);
    // The baseline is a complete bond of kind 1002, fixed as PRE, quantity 10 and unit price "1,5"
    // with a decimal comma. Each case changes one thing and expects the message and field of the
    // first check that fails.
    auto titulo = [&] {
        EntradaBem e;
        e.bemCodigo = QStringLiteral("1002");
        e.tipoFixado = QStringLiteral("PRE");
        e.quantidade = QStringLiteral("10");
        e.unitario = QStringLiteral("1,5");
        return e;
    };
    struct Caso {
        const char *nome;
        Classe classe;
        std::function<void(EntradaBem &)> muda;
        QString mensagem;
        QString campo;
    };
    const QList<Caso> casos{
        {"complete bond", Classe::Titulos, [](EntradaBem &) {}, QString(), QString()},
        {"unknown kind", Classe::Titulos, [](EntradaBem &e) { e.bemCodigo = QStringLiteral("7777"); e.tipoConhecido = false; },
         QStringLiteral("O tipo de bem \"7777\" não existe ou não está em vigor no mês de referência."), QStringLiteral("bemCodigo")},
        {"no pre/post", Classe::Titulos, [](EntradaBem &e) { e.tipoFixado.clear(); },
         QStringLiteral("O campo \"Pré/Pós Fixado\" não foi preenchido."), QStringLiteral("bmvTipoFixado")},
        {"purchase before emission", Classe::Titulos, [&](EntradaBem &e) { e.emissao = d2; e.aquisicao = d1; },
         QStringLiteral("A data de aquisição do título não pode ser anterior à data de emissão"), QStringLiteral("bmvDataAquisicao")},
        {"maturity before emission", Classe::Outras, [&](EntradaBem &e) { e.emissao = d2; e.vencimento = d1; },
         QStringLiteral("A data de vencimento do título não pode ser anterior à data de emissão"), QStringLiteral("bmvDataVencimento")},
        {"equal dates", Classe::Titulos, [&](EntradaBem &e) { e.emissao = d1; e.aquisicao = d1; e.vencimento = d1; }, QString(), QString()},
        // An empty purchase or maturity date is no date, not the earliest one.
        {"emission without other dates", Classe::Titulos, [&](EntradaBem &e) { e.emissao = d2; }, QString(), QString()},
        {"no quantity", Classe::Titulos, [](EntradaBem &e) { e.quantidade = QStringLiteral("  "); },
         QStringLiteral("Entre com a quantidade de títulos"), QStringLiteral("bmvQuantidade")},
        {"no quota quantity", Classe::Titulos, [](EntradaBem &e) { e.quantidade.clear(); e.fundo = true; },
         QStringLiteral("Entre com a quantidade de quotas"), QStringLiteral("bmvQuantidade")},
        {"zero quantity", Classe::Titulos, [](EntradaBem &e) { e.quantidade = QStringLiteral("0"); }, QString(), QString()},
        {"negative quantity", Classe::Titulos, [](EntradaBem &e) { e.quantidade = QStringLiteral("-3"); },
         QStringLiteral("A quantidade não pode ser negativa."), QStringLiteral("bmvQuantidade")},
        {"letters in quantity", Classe::Titulos, [](EntradaBem &e) { e.quantidade = QStringLiteral("12a"); },
         QStringLiteral("\"12a\" não é um valor válido para a quantidade."), QStringLiteral("bmvQuantidade")},
        {"letters in price", Classe::Outras, [](EntradaBem &e) { e.unitario = QStringLiteral("x,5"); },
         QStringLiteral("\"x,5\" não é um valor válido para o valor unitário."), QStringLiteral("bmvValorUnitario")},
        {"share without paper", Classe::Acoes, [](EntradaBem &e) { e.tipoFixado.clear(); },
         QStringLiteral("Selecione um Código de ação"), QStringLiteral("acCodigo")},
        {"fund share without paper", Classe::Acoes, [](EntradaBem &e) { e.fundo = true; }, QString(), QString()},
        {"share quantity", Classe::Acoes, [](EntradaBem &e) { e.acCodigo = QStringLiteral("ALFA3"); e.quantidade.clear(); },
         QStringLiteral("Entre com a Quantidade de Ações"), QStringLiteral("bmvQuantidade")},
        {"fund quota without fund", Classe::Outras, [](EntradaBem &e) { e.fundo = true; },
         QStringLiteral("Entre com o CNPJ do fundo"), QStringLiteral("bmvCGCFundo")},
        {"other without price", Classe::Outras, [](EntradaBem &e) { e.unitario.clear(); },
         QStringLiteral("Entre com o valor unitário"), QStringLiteral("bmvValorUnitario")},
    };
    for (const Caso &c : casos) {
        EntradaBem e = titulo();
        c.muda(e);
        // An entry that passes every check gives an empty message and an empty field.
        const ErroCampo r = VerificaBem(c.classe, e);
        EXPECT_EQ(r.mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(r.campo, c.campo) << c.nome;
    }
}

TEST_F(Bens, DialogListsFollowTheMonthAndTheEra)
{
    db::Connection &c = *base.con;
    auto codigos = [](const auto &lista) {
        QStringList s;
        for (const auto &i : lista)
            s << i.codigo;
        return s;
    };
    // For bonds in 2024 only group 0 is listed. In May 2002 the last argument switches between
    // groups 2 and 3 and group 0.
    EXPECT_EQ(codigos(Grupos(c, Classe::Titulos, QDate(2024, 1, 1), true)), QStringList{QStringLiteral("0")});
    EXPECT_EQ(codigos(Grupos(c, Classe::Titulos, QDate(2002, 5, 1), true)), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(codigos(Grupos(c, Classe::Titulos, QDate(2002, 5, 1), false)), QStringList{QStringLiteral("0")});
    // The bond list for group 0 drops 1003, which is out of force, and every kind of another
    // class. The other-class list keeps 4405 and 4500.
    EXPECT_EQ(codigos(TiposDoGrupo(c, Classe::Titulos, QStringLiteral("0"), QDate(2024, 1, 1))),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    EXPECT_EQ(codigos(TiposDoGrupo(c, Classe::Outras, QStringLiteral("0"), QDate(2024, 1, 1))),
              (QStringList{QStringLiteral("4405"), QStringLiteral("4500")}));
    EXPECT_EQ(codigos(AcoesVigentes(c, QDate(2024, 1, 1))), QStringList{QStringLiteral("ALFA3")}) << "a share ending in the month is not offered";
    EXPECT_EQ(codigos(AcoesVigentes(c, QDate(2023, 12, 1))), (QStringList{QStringLiteral("ALFA3"), QStringLiteral("BETA4")}));
    QList<int> neg;
    // The ids in the second argument are left out, so of the four negotiation types only 2 and 3
    // remain.
    for (const TipoCodigo &t : TiposNegociacao(c, {1, kSemNegociacao}))
        neg << t.id;
    EXPECT_EQ(neg, (QList<int>{2, 3}));
    EXPECT_EQ(TiposMarcacao(c).size(), 2);
    EXPECT_TRUE(EhFundo(c, QStringLiteral("4405")));
    EXPECT_FALSE(EhFundo(c, QStringLiteral("4500")));
    EXPECT_TRUE(TipoVigente(c, Classe::Titulos, QStringLiteral("1002"), QDate(2024, 1, 1)));
    EXPECT_FALSE(TipoVigente(c, Classe::Titulos, QStringLiteral("1003"), QDate(2024, 1, 1)));
    // Kind 1002 is in force but is a bond, so asking for it as a share returns false.
    EXPECT_FALSE(TipoVigente(c, Classe::Acoes, QStringLiteral("1002"), QDate(2024, 1, 1)));
}

TEST(TituloPagina, ComposesOutlineTextAndCaption)
{
    // The caption is placed after the quadro number of the outline text. Double spaces collapse to
    // one and the caption's trailing space is dropped.
    EXPECT_EQ(TituloPagina(QStringLiteral("Quadro 17  - Títulos Públicos"), QStringLiteral("Bens Vinculados - Planos Novos ")),
              QStringLiteral("Quadro 17 - Bens Vinculados - Planos Novos - Títulos Públicos"));
    EXPECT_EQ(RegistroAtivosTotais(false).paginas.size(), 5);
    // The special variant of total assets has one more page than the normal one, five versus six.
    EXPECT_EQ(RegistroAtivosTotais(true).paginas.size(), 6);
    EXPECT_EQ(RegistroAtivosTotais(true).paginas.at(3).linha, QStringLiteral("Quadro 19  - Imóveis Vinc. Plano Bloq."));
}

} // namespace
