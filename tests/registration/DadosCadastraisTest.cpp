// The registration window of the months before 05/2014: which page each
// outline item shows, the DPVAT dates, the reinsurers operated with and what
// hangs from them, the shareholdings list with its walk over linked persons,
// and the DPVAT ombudsman process shared by several months.

#include "CadastroFixture.h"

#include "framework/PerfilEmpresa.h"
#include "registration/Operacoes.h"
#include "registration/PaginasDadosCadastrais.h"
#include "registration/ParticipacoesLista.h"
#include "registration/Pessoas.h"
#include "registration/Regioes.h"

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {

// The month every shareholding call in this file uses, so the links the ListaAntiga fixture
// inserts and the reads that follow all fall in 04/2006.
const QDate kMesLista(2006, 4, 1);

// Builds a SelecaoCadastro from plain values so each case of the page table fits on one line;
// quadros becomes the list of boards in force.
SelecaoCadastro selecaoAntiga(const char *empresa, int mercado, const QDate &mes, quint16 operacoes,
                              const QStringList &quadros)
{
    SelecaoCadastro s;
    s.empresa = QLatin1String(empresa);
    s.mes = mes;
    s.mercado = mercado;
    s.operacoes = operacoes;
    s.quadrosVigentes = quadros;
    return s;
}

// Passed as the boards in force for every row of the page table, so those rows vary only by
// market, prefix, month and operations; the empty list near the end of that test is the only case
// out of force.
const QStringList kTodosQuadros = {QStringLiteral("9"),   QStringLiteral("10"),  QStringLiteral("12"),  QStringLiteral("13"),
                                   QStringLiteral("14"),  QStringLiteral("63"),  QStringLiteral("64"),  QStringLiteral("65"),
                                   QStringLiteral("132"), QStringLiteral("260"), QStringLiteral("304"), QStringLiteral("305"),
                                   QStringLiteral("308"), QStringLiteral("313"), QStringLiteral("314"), QStringLiteral("315"),
                                   QStringLiteral("320"), QStringLiteral("335"), QStringLiteral("368")};

} // namespace

// Each row feeds ResolvePaginaAntiga an outline item and a selection and checks four results: the
// item actually shown, whether it is available, the page name and the title.
TEST(PaginasDadosCadastrais, CadaItemMostraSuaPaginaPeloMercadoPrefixoEMes)
{
    // semFins is passed as the first field of EstadoPaginaAntiga; itemMostrado may differ from
    // item, as in the rows where 5 shows 6, 8 shows 9 and 13 shows 14.
    struct Caso {
        int item;
        const char *empresa;
        int mercado;
        QDate mes;
        quint16 operacoes;
        bool semFins;
        int itemMostrado;
        bool disponivel;
        const char *pagina;
        const char *titulo;
    };
    // Rows using m2007 expect "Vigência" for items 2 and 18, while the same items in m2010 expect
    // their own pages, so the two months sit on either side of where those pages start.
    const QDate m2007(2007, 1, 1), m2010(2010, 6, 1);
    // Neighbouring rows often differ in one value to pin a boundary: item 4 of market 3 shows
    // "Ramos em que Opera" in 10/2008 but "NaoMercadoAtual" in 11/2008, item 12 changes only its
    // title between 08/2008 and 09/2008, and item 23 turns from "NaoMercadoAtual" to
    // "GruposEmQueOpera" between 06/2009 and 07/2009.
    const Caso casos[] = {
        {5, "01001", 2, m2010, opSeguros, false, 6, true, "Administradores", "Pessoal - Administradores"},
        {8, "01001", 2, m2010, opSeguros, false, 9, true, "Acionistas", "Participações - Acionistas"},
        {13, "01001", 2, m2010, opSeguros, false, 14, false, "Empresa", "Organogramas - Empresa"},
        {15, "01001", 2, m2010, opSeguros, false, 15, false, "Empresa", "Organogramas - Holding"},
        {2, "81001", 8, m2010, 0, false, 2, false, "NaoMercadoAtual", "Operações"},
        {2, "61001", 6, m2007, 0, false, 2, true, "Vigência", "Operações"},
        {2, "61001", 6, m2010, 0, false, 2, true, "Operações", "Operações"},
        {4, "31001", 3, QDate(2008, 10, 1), opSeguros, false, 4, true, "Ramos em que Opera", "Ramos em que Opera"},
        {4, "31001", 3, QDate(2008, 11, 1), opSeguros, false, 4, true, "NaoMercadoAtual", "Ramos em que Opera"},
        {4, "71001", 7, m2010, opSeguros, false, 4, true, "NaoDisponCorretoresResseg", "Ramos em que Opera"},
        {4, "01001", 2, m2010, 0, false, 4, false, "Seguros", "Ramos em que Opera"},
        {9, "11001", 1, m2010, 0, true, 9, true, "AcionistasPrevSemLucro", "Participações - Acionistas"},
        {12, "01001", 2, QDate(2008, 8, 1), opSeguros, false, 12, true, "Resseguradoras", "Operação com Resseguradoras"},
        {12, "01001", 2, QDate(2008, 9, 1), opSeguros, false, 12, true, "Resseguradoras", "Operação com Companhias"},
        {16, "01001", 2, QDate(2006, 2, 1), opSeguros, false, 16, true, "Vigência", "Apólice/Endosso"},
        {16, "01001", 2, m2010, opSeguros, false, 16, true, "Apólice/Endosso", "Apólice/Endosso"},
        {17, "01001", 2, QDate(2007, 6, 1), opSeguros, false, 17, true, "Vigência", "Ouvidoria DPVAT"},
        {17, "11001", 1, m2010, 0, false, 17, true, "NaoMercadoAtual", "Ouvidoria DPVAT"},
        {18, "31001", 3, m2010, 0, false, 18, true, "NaoMercadoAtual", "Regiões em que opera"},
        {18, "01001", 2, m2007, 0, false, 18, true, "Vigência", "Regiões em que opera"},
        {18, "01001", 2, m2010, 0, false, 18, true, "Regiões", "Regiões em que opera"},
        {19, "01001", 2, m2010, 0, false, 19, true, "NaoMercadoAtual", "Rating"},
        {19, "41001", 4, QDate(2008, 3, 1), 0, false, 19, true, "Vigência", "Rating"},
        {19, "41001", 4, QDate(2008, 4, 1), 0, false, 19, true, "RatingRessegAdmitidas", "Rating"},
        {20, "61001", 6, m2010, 0, false, 20, true, "ContasMoedaEstrangeira", "Contas Moeda Estrangeira"},
        {22, "71001", 7, m2010, 0, false, 22, true, "ApoliceResponsabilidadeCivil", "Apólice Responsabilidade Civil"},
        {23, "41001", 4, QDate(2009, 6, 1), 0, false, 23, true, "NaoMercadoAtual", "Grupos em que Opera"},
        {23, "41001", 4, QDate(2009, 7, 1), 0, false, 23, true, "GruposEmQueOpera", "Grupos em que Opera"},
        {24, "11001", 1, m2010, 0, false, 24, false, "NaoMercadoAtual", "Empresas Coligadas"},
        {24, "31001", 3, m2010, 0, false, 24, true, "EmpresasColigadas", "Empresas Coligadas"},
    };
    for (const Caso &c : casos) {
        // Labels any failing expectation with the row's item, company and month, since all rows
        // share the same four assertions.
        SCOPED_TRACE(QStringLiteral("item %1, %2, %3").arg(c.item).arg(QLatin1String(c.empresa), c.mes.toString()).toStdString());
        // The second field of EstadoPaginaAntiga is false for every row; semFins is true only in
        // the item 9 row, which expects "AcionistasPrevSemLucro".
        const PaginaAntiga r = ResolvePaginaAntiga(c.item, selecaoAntiga(c.empresa, c.mercado, c.mes, c.operacoes, kTodosQuadros),
                                                   EstadoPaginaAntiga{c.semFins, false});
        EXPECT_EQ(r.item, c.itemMostrado);
        EXPECT_EQ(r.disponivel, c.disponivel);
        EXPECT_EQ(r.pagina, QString::fromUtf8(c.pagina));
        EXPECT_EQ(r.titulo, QString::fromUtf8(c.titulo));
    }
    // Out of force: Vigência and no "Validar"; the prefix rules still show their page.
    const SelecaoCadastro semQuadros = selecaoAntiga("41001", 4, QDate(2010, 6, 1), opSeguros, {});
    // With no boards in force, item 1 resolves to the "Vigência" page.
    EXPECT_EQ(ResolvePaginaAntiga(1, semQuadros, {}).pagina, QStringLiteral("Vigência"));
    // Item 19 of market 4 in 06/2010 still resolves to "RatingRessegAdmitidas" out of force, but
    // is reported unavailable.
    const PaginaAntiga rating = ResolvePaginaAntiga(19, semQuadros, {});
    EXPECT_FALSE(rating.disponivel);
    EXPECT_EQ(rating.pagina, QStringLiteral("RatingRessegAdmitidas"));
    // TituloPainel prefixes the page title with " Quadro 1 - Dados Cadastrais - ", leading space
    // included.
    EXPECT_EQ(TituloPainel(ResolvePaginaAntiga(13, semQuadros, {}).titulo),
              QStringLiteral(" Quadro 1 - Dados Cadastrais - Organogramas - Empresa"));
}

// VerificaDatasDPVAT returns an empty string when the three dates are in order and otherwise one
// message naming the pair out of order.
TEST(PaginasDadosCadastrais, DatasDPVATEmOrdem)
{
    // nenhuma is a default-constructed QDate, which is null and stands for a date left blank.
    const QDate a(2007, 1, 10), b(2007, 2, 10), c(2007, 3, 10), nenhuma;
    struct Caso {
        QDate entrada, inicio, saida;
        const char *mensagem;
    };
    // Equal dates pass, as {a, a, a} shows; a blank date drops the checks that involve it, so {b,
    // nenhuma, a} falls back to entry against exit; {c, b, a} breaks both pairs but only the entry
    // message is returned, so the entry/start check wins; and only an exit date filled in raises
    // nothing.
    const Caso casos[] = {
        {a, b, c, ""},
        {a, a, a, ""},
        {nenhuma, c, a, "A Data de Início do Convênio DPVAT tem que ser menor que a Data de Saída do Processo Zorpa"},
        {b, a, nenhuma, "A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Início do Processo Zorpa"},
        {b, nenhuma, a, "A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Saída do Processo Zorpa"},
        {c, b, a, "A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Início do Processo Zorpa"},
        {nenhuma, nenhuma, a, ""},
    };
    // The three dates are streamed into the failure message so a failing row can be told apart.
    for (const Caso &k : casos)
        EXPECT_EQ(VerificaDatasDPVAT(k.entrada, k.inicio, k.saida), QString::fromUtf8(k.mensagem))
            << k.entrada.toString().toStdString() << k.inicio.toString().toStdString() << k.saida.toString().toStdString();
}

namespace {

// Fixture for the shareholdings list: SetUp seeds seven persons of company 01001 in 04/2006, each
// test adds its links with liga, and restantes reads back which links are left.
class ListaAntiga : public Base {
protected:
    void SetUp() override
    {
        // The base SetUp must run first because the inserts below go through its connection.
        Base::SetUp();
        // Persons of 04/2006: 0 the company, 1 to 5 companies, 6 a natural person.
        QString sql = QStringLiteral("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2006-04-01');\n");
        // For i from 0 to 6, person 3 gets a NULL document and person 6 is natural ('F'); the
        // others are 'J' with document '1122233300' plus i padded to four digits, so person 1 gets
        // '11222333000001'.
        for (int i = 0; i <= 6; ++i)
            sql += QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesCPFCGC, pesNatureza) "
                                  "VALUES ('01001', '2006-04-01', %1, 'Pessoa %1', %2, '%3');\n")
                       .arg(i)
                       .arg(i == 3 ? QStringLiteral("NULL") : QStringLiteral("'1122233300%1'").arg(i, 4, 10, QLatin1Char('0')))
                       .arg(i == 6 ? QLatin1Char('F') : QLatin1Char('J'));
        // Runs the month row and the seven person rows as one script.
        cadastrotest::rodaSql(*con, sql);
    }
    // Holder, held.
    void liga(std::initializer_list<QPair<int, int>> vinculos)
    {
        // Each pair goes into kEmp's 04/2006 list through InsereVinculo, holder first and held
        // second.
        for (const auto &v : vinculos)
            InsereVinculo(*con, cadastrotest::kEmp, kMesLista, v.first, v.second);
    }
    // Returns the remaining links as "holder>held" strings sorted by holder and then held, so they
    // compare directly against the expected lists.
    QStringList restantes()
    {
        QStringList l;
        // Filters on the company only, so links of any month are counted.
        for (const auto &r : con->select(QStringLiteral("SELECT pesIDAcionista, pesIDParticipada FROM ParticipacoesAcionarias "
                                                        "WHERE entCodigo = '01001' ORDER BY 1, 2"))
                                 .rows)
            l << QStringLiteral("%1>%2").arg(r.value(0).toInt()).arg(r.value(1).toInt());
        return l;
    }
};

} // namespace

TEST_F(ListaAntiga, PessoasLigadasTerminamMesmoComCiclo)
{
    // 1 holds the company, 2 holds 1, 1 holds 2 (a loop), 6 holds 2; the company holds 4.
    liga({{1, 0}, {2, 1}, {1, 2}, {6, 2}, {0, 4}});
    // Walking upward from person 0 gives 0, 1, 2 and 6 in that order; the 1↔2 loop is visited once
    // and the walk ends, and 4 is absent because 0 holds it rather than the other way round.
    QList<int> acima = ListaEmpresasLigadas(*con, cadastrotest::kEmp, kMesLista, 0, ModoParticipacao::Acionistas);
    EXPECT_EQ(acima, (QList<int>{0, 1, 2, 6}));
    // Walking downward from 0 reaches only 4, the one company 0 holds.
    EXPECT_EQ(ListaEmpresasLigadas(*con, cadastrotest::kEmp, kMesLista, 0, ModoParticipacao::Participadas), (QList<int>{0, 4}));
    // The combo of shareholders leaves the natural person out; that of holdings keeps it.
    QList<int> nomes;
    // PessoasLigadas builds combo items whose chkey holds the person id.
    for (const ItemLista &i : PessoasLigadas(*con, cadastrotest::kEmp, kMesLista, acima, ModoParticipacao::Acionistas))
        nomes << i.chave.toInt();
    // Sorted because only membership is asserted, not the order PessoasLigadas returns.
    std::sort(nomes.begin(), nomes.end());
    // Person 6, the natural person, is left out in shareholders mode.
    EXPECT_EQ(nomes, (QList<int>{0, 1, 2}));
    // In holdings mode all four ids from acima come back, 6 included.
    EXPECT_EQ(PessoasLigadas(*con, cadastrotest::kEmp, kMesLista, acima, ModoParticipacao::Participadas).size(), 4);
    // The list of a person's shareholders, foreign document shown as such.
    liga({{3, 0}});
    const QList<VinculoAcionista> v = VinculosDe(*con, cadastrotest::kEmp, kMesLista, 0, ModoParticipacao::Acionistas);
    ASSERT_EQ(v.size(), 2);
    // Person 3's NULL document shows as "(estrangeiro)" and is listed first; person 1's
    // '11222333000001' is formatted with dots, a slash and a dash.
    EXPECT_EQ(v.at(0).documento, QStringLiteral("(estrangeiro)"));
    EXPECT_EQ(v.at(1).documento, QStringLiteral("11.222.333/0000-01"));
}

// PlanejaRemocaoVinculo plans the removal of one link, saying whether to ask the user and which
// links to delete; ExcluiVinculos then deletes that list.
TEST_F(ListaAntiga, RemoverVinculoLevaOsQueFicamSemCaminhoAteAEmpresa)
{
    struct Caso {
        const char *nome;
        std::initializer_list<QPair<int, int>> vinculos;
        QPair<int, int> removido;
        ModoParticipacao modo;
        bool pergunta;
        QStringList ficam;
    };
    // In these rows pergunta is true exactly where another link hangs off the removed one: 2>1 off
    // 1>0, and 4>5 off 0>4. The expected leftovers show what the plan deletes: with 2>0 present,
    // removing 1>0 also takes 2>1 and keeps 2>0, and removing 0>4 takes 4>5 but leaves 1>0.
    const Caso casos[] = {
        {"o único vínculo", {{1, 0}}, {1, 0}, ModoParticipacao::Acionistas, false, {}},
        {"A e o acionista de A", {{1, 0}, {2, 1}}, {1, 0}, ModoParticipacao::Acionistas, true, {QStringLiteral("2>1")}},
        {"B segue ligado à empresa", {{1, 0}, {2, 1}, {2, 0}}, {1, 0}, ModoParticipacao::Acionistas, true, {QStringLiteral("2>0")}},
        {"participada sem mais nada", {{0, 4}, {1, 0}}, {0, 4}, ModoParticipacao::Participadas, false, {QStringLiteral("1>0")}},
        {"participada da participada", {{0, 4}, {4, 5}, {1, 0}}, {0, 4}, ModoParticipacao::Participadas, true,
         {QStringLiteral("1>0")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Empties the table so each row starts from only its own links.
        con->execute(QStringLiteral("DELETE FROM ParticipacoesAcionarias"));
        liga(c.vinculos);
        const RemocaoVinculo r = PlanejaRemocaoVinculo(*con, cadastrotest::kEmp, kMesLista, c.removido.first, c.removido.second, c.modo);
        EXPECT_EQ(r.pergunta, c.pergunta);
        // The plan's list is applied without any answer, so the leftovers check what
        // PlanejaRemocaoVinculo put in excluir.
        ExcluiVinculos(*con, cadastrotest::kEmp, kMesLista, r.excluir);
        EXPECT_EQ(restantes(), c.ficam);
    }
}

TEST_F(ListaAntiga, QuantidadesProcessoEOpcoesDoMes)
{
    liga({{1, 0}});
    // Writes holder 1's shares in 0 and 0's issued totals together; the nullopt pnSemVoto reads
    // back as absent.
    GravaAcoesVinculo(*con, cadastrotest::kEmp, kMesLista, 1, 0, Acoes{250.0, std::nullopt, 10.0}, Acoes{1000.0, 0.0, 10.0});
    const Acoes q = QuantidadesVinculo(*con, cadastrotest::kEmp, kMesLista, 1, 0);
    EXPECT_EQ(q.on, 250.0);
    EXPECT_FALSE(q.pnSemVoto.has_value());
    EXPECT_EQ(TotaisPessoa(*con, cadastrotest::kEmp, kMesLista, 0).on, 1000.0);
    // Percentual(250, 1000) gives 25.0, the held amount as a percentage of the total.
    EXPECT_EQ(Percentual(*q.on, 1000), 25.0);
    // More shares than issued: nothing is written.
    EXPECT_THROW(GravaAcoesVinculo(*con, cadastrotest::kEmp, kMesLista, 1, 0, Acoes{2000.0, {}, {}}, Acoes{1000.0, {}, {}}),
                 EQorError);
    // After the refused write of 2000 against 1000 issued, the earlier 250 is still stored.
    EXPECT_EQ(QuantidadesVinculo(*con, cadastrotest::kEmp, kMesLista, 1, 0).on, 250.0);

    // Sets process 7 on link 1>0; it reads back as atsid of the first entry of 0's shareholders
    // list.
    DefineProcessoVinculo(*con, cadastrotest::kEmp, kMesLista, 1, 0, 7);
    EXPECT_EQ(VinculosDe(*con, cadastrotest::kEmp, kMesLista, 0, ModoParticipacao::Acionistas).first().atsid.toInt(), 7);

    // The list has shareholders: "Pulverizado" is refused; without them it is set and clears its pair.
    EXPECT_THROW(DefineFlag(*con, cadastrotest::kEmp, kMesLista, 0, Organograma::Acionistas, FlagParticipacao::Pulverizado, true),
                 EQorError);
    // Person 4 has no shareholders, so both flags are accepted; NaoAplicavel is set first so that
    // setting Pulverizado is seen to clear it.
    DefineFlag(*con, cadastrotest::kEmp, kMesLista, 4, Organograma::Acionistas, FlagParticipacao::NaoAplicavel, true);
    DefineFlag(*con, cadastrotest::kEmp, kMesLista, 4, Organograma::Acionistas, FlagParticipacao::Pulverizado, true);
    // LeFlags reads person 4's flags back from the base.
    const FlagsPessoa f = LeFlags(*con, cadastrotest::kEmp, kMesLista, 4);
    EXPECT_TRUE(f.acionistaPulverizada);
    EXPECT_FALSE(f.acionistaNaoPreenchida);
}

namespace {

// Fixture with a reinsurer 9001 of type 'L', 9002 of type 'C' and the company's eventual reinsurer
// 9003 of type 'E'; 9001 has one dependent row in each of four tables for 05/2008.
class ResseguradorasAntigas : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        cadastrotest::rodaSql(*con, QStringLiteral(
            "INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (9001, '40001', 'Resseguradora Local', 'L'),"
            " (9002, '40002', 'Corretora', 'C');\n"
            "INSERT INTO RESSEGEVENTUAIS (entCodigo, rseID, rseNome, trsCodigo) VALUES ('01001', 9003, 'Eventual da Empresa', 'E');\n"
            "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('01001', '2008-05-01', 9001, 9001);\n"
            "INSERT INTO Cessoes (entCodigo, mrfMesAno, ramCodigo, graCodigo, crsID, rsgID, cmpID) VALUES "
            "('01001', '2008-05-01', '14', '01', 1, 9001, 1);\n"
            "INSERT INTO MovRessegCedente (Entcodigo, mrfmesano, Rssid, MrcPremios) VALUES ('01001', '2008-05-01', 9001, 10);\n"
            "INSERT INTO ResseguradorasAgenciasRating (entCodigo, mrfMesAno, rsgID, agrID) VALUES ('01001', '2008-05-01', 9001, 1);\n"));
    }
    // Matches the mrfMesAno of every row SetUp inserts.
    const QDate mes{2008, 5, 1};
    // The tables holding rows that hang from 9001; they are dumped before and after deletes to
    // compare contents.
    const QStringList tabelas = {QStringLiteral("OperacaoResseguradoras"), QStringLiteral("Cessoes"),
                                 QStringLiteral("MovRessegCedente"), QStringLiteral("ResseguradorasAgenciasRating")};
};

} // namespace

TEST_F(ResseguradorasAntigas, ExclusaoDaResseguradoraTudoOuNada)
{
    // 9001 has rows in the dependent tables for the month, while 9003 has none.
    EXPECT_TRUE(ResseguradoraTemDependentes(*con, cadastrotest::kEmp, mes, 9001));
    EXPECT_FALSE(ResseguradoraTemDependentes(*con, cadastrotest::kEmp, mes, 9003));

    // Snapshot taken before the trigger exists, so the later comparison covers every table of the
    // list.
    const QString antes = cadastrotest::dump(*con, tabelas);
    // The trigger makes any delete on ResseguradorasAgenciasRating abort; if deletes made on the
    // other tables in the same call were not undone, the dumps would differ.
    cadastrotest::rodaSql(*con, QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON ResseguradorasAgenciasRating "
                                               "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END;"));
    // ADD_FAILURE runs only if the call returns normally, so the test requires the error to reach
    // the caller.
    try {
        ExcluiDependentesResseguradora(*con, cadastrotest::kEmp, mes, 9001);
        ADD_FAILURE() << "a falha do banco não chegou a quem chamou";
    } catch (const EQorError &e) {
        // The message starts with a generic text and carries the database's own error text.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ocorreu um erro ao tentar manipular as informações na base.")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("falha provocada")));
    }
    // No transaction is left open after the failure.
    EXPECT_FALSE(con->inTransaction());
    EXPECT_EQ(cadastrotest::dump(*con, tabelas), antes);

    cadastrotest::rodaSql(*con, QStringLiteral("DROP TRIGGER falha;"));
    // With the trigger gone, the same call empties all four tables for the month.
    ExcluiDependentesResseguradora(*con, cadastrotest::kEmp, mes, 9001);
    for (const QString &t : tabelas)
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE mrfMesAno = '2008-05-01'").arg(t)), 0) << t.toStdString();
}

TEST_F(ResseguradorasAntigas, ListaEValoresDeUmaNovaOperacao)
{
    db::Query q(con.get());
    // Runs the list's SQL directly, binding the company and the month as the window would.
    q.setSql(ListaResseguradoras().fonte);
    q.setParam(QStringLiteral("ENTCODIGO"), cadastrotest::kEmp, ftString);
    q.setParam(QStringLiteral("MRFMESANO"), mes, ftDateTime);
    q.open();
    QMap<int, bool> marcadas;
    // Maps each rsgID to whether chkRSGID is non-null, which marks the reinsurers operated with in
    // the month.
    for (int r = 0; r < q.recordCount(); ++r)
        marcadas.insert(q.value(r, q.fieldIndex(QStringLiteral("rsgID"))).toInt(),
                        !q.value(r, q.fieldIndex(QStringLiteral("chkRSGID"))).isNull());
    // 9001 is marked because it has a row in OperacaoResseguradoras for 05/2008.
    EXPECT_TRUE(marcadas.value(9001));
    // The company's eventual 9003 is listed but unmarked.
    EXPECT_TRUE(marcadas.contains(9003));
    EXPECT_FALSE(marcadas.value(9003));
    EXPECT_FALSE(marcadas.contains(9002));  // brokers are not reinsurers

    // A reinsurer from RessegZorpa fills only rssID and leaves the eventual fields null.
    const InsercaoResseguradora doRegulador = ValoresInsercaoResseguradora(*con, cadastrotest::kEmp, 9001);
    EXPECT_EQ(doRegulador.rssID.toInt(), 9001);
    EXPECT_TRUE(doRegulador.entCodigoEventual.isNull());
    EXPECT_TRUE(doRegulador.rseID.isNull());
    // An eventual one fills entCodigoEventual and rseID instead, and rssID stays null.
    const InsercaoResseguradora eventual = ValoresInsercaoResseguradora(*con, cadastrotest::kEmp, 9003);
    EXPECT_TRUE(eventual.rssID.isNull());
    EXPECT_EQ(eventual.entCodigoEventual.toString(), cadastrotest::kEmp);
    EXPECT_EQ(eventual.rseID.toInt(), 9003);
}

TEST_F(ResseguradorasAntigas, ProcessoDPVATDeOutrosMesesSoSaiQuandoOUsuarioConcorda)
{
    const QString emp = cadastrotest::kEmp;
    const QDate maio(2013, 5, 1);
    const QString numero = QStringLiteral("12345.123456/2013-12");
    // Records the process under 05/2013, and the update marks that month as ticking the DPVAT
    // ombudsman.
    GravaProcessoDPVAT(*con, emp, maio, true, numero, QStringLiteral("01/02/2013"), QStringLiteral("12345/67"));
    con->execute(QStringLiteral("UPDATE Entidades SET entOuvDPVAT = -1 WHERE entCodigo = '01001' AND mrfMesAno = '2013-05-01'"));

    // 01/2024 gives the process up while 05/2013 still ticks it: kept, unless the user agrees.
    EXPECT_TRUE(ProcessoDPVATCompartilhado(*con, emp, cadastrotest::kMes));
    // Without the last argument the shared row is kept.
    GravaProcessoDPVAT(*con, emp, cadastrotest::kMes, false, QString(), QString(), QString());
    EXPECT_TRUE(LeProcessoDPVAT(*con, emp).existe);
    // Passing true as the user's agreement removes it.
    GravaProcessoDPVAT(*con, emp, cadastrotest::kMes, false, QString(), QString(), QString(), true);
    EXPECT_FALSE(LeProcessoDPVAT(*con, emp).existe);

    // A month alone with its row loses only its own row.
    GravaProcessoDPVAT(*con, emp, maio, true, numero, QStringLiteral("01/02/2013"), QStringLiteral("12345/67"));
    // Clears the tick on every month, so no month shares the row any more.
    con->execute(QStringLiteral("UPDATE Entidades SET entOuvDPVAT = 0"));
    EXPECT_FALSE(ProcessoDPVATCompartilhado(*con, emp, maio));
    // Writing "no" for kMes leaves 05/2013's row in place; only 05/2013 itself removes it.
    GravaProcessoDPVAT(*con, emp, cadastrotest::kMes, false, QString(), QString(), QString());
    EXPECT_TRUE(LeProcessoDPVAT(*con, emp).existe);
    GravaProcessoDPVAT(*con, emp, maio, false, QString(), QString(), QString());
    EXPECT_FALSE(LeProcessoDPVAT(*con, emp).existe);
}
