// The company picker of the shareholding pages and the search dialog.

#include "CadastroFixture.h"

#include "platform/Database.h"
#include "registration/Busca.h"
#include "registration/ui/Busca.h"
#include "registration/ui/IncluiPessoa.h"

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {
// Fixture alias: the dialog tests run on Base's database copy and on its 01001, 01/2024 selection.
class Busca : public Base {};

// Returns the pesID of every row in the query's order, so a comparison with a list checks both the
// members and the order.
QList<int> ids(db::Query &q)
{
    QList<int> l;
    // Each row is read by its index r, and the field index is looked up by name on every pass.
    for (int r = 0; r < q.recordCount(); ++r)
        l << q.value(r, q.fieldIndex(QStringLiteral("pesID"))).toInt();
    return l;
}
} // namespace

TEST_F(Busca, EscolhaDeParticipadaNuncaListaPessoaFisicaNemAPropriaNemAsJaParticipadas)
{
    TfrmIncluiPessoa dlg;
    // Picking a company for person 0 to hold in 01/2024 lists only person 4 from the fixture data.
    // The test name says natural persons and the company itself are left out.
    dlg.Prepara(QStringLiteral("01001"), 0, true, QDate(2024, 1, 1));
    EXPECT_EQ(ids(*dlg.qryLista), QList<int>{4});
    // After 0 holds 4 in that month, the same call lists nobody, so a company that is already held
    // drops out of the list.
    con->execute(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid) "
                                "VALUES ('01001', '2024-01-01', 0, 4, 4)"));
    dlg.Prepara(QStringLiteral("01001"), 0, true, QDate(2024, 1, 1));
    EXPECT_TRUE(ids(*dlg.qryLista).isEmpty());
    // Shareholders of person 4: everybody but itself, by name.
    dlg.Prepara(QStringLiteral("01001"), 4, false, QDate(2024, 1, 1));
    EXPECT_EQ(ids(*dlg.qryLista), (QList<int>{1, 2, 3, 0}));
}

// Pure string building with no database. A column spec is comma separated, and the test reads its
// third item as the width and its fourth as the mask.
TEST(BuscaSql, ColunasChavesCondicaoEOrdem)
{
    const QList<ColunaBusca> cols = {LeColunaBusca(QStringLiteral("P.pesRazaoSocial,Nome,200")),
                                     LeColunaBusca(QStringLiteral("P.pesCPFCGC,CPF/CNPJ,120,CPFCGC"))};
    EXPECT_EQ(cols[1].mascara, QStringLiteral("CPFCGC"));
    EXPECT_EQ(cols[0].largura, 200);
    // The alias is the word after the table name: "Pessoas P" gives "P".
    EXPECT_EQ(AliasDe(QStringLiteral("Pessoas P")), QStringLiteral("P"));
    // With both flags on, the given condition comes first and is joined by AND to the
    // alias-qualified :Entidade and :MesAno filters. The key columns follow the shown columns in
    // the SELECT, and only the shown columns go into ORDER BY.
    EXPECT_EQ(MontaSqlBusca(QStringLiteral("Pessoas P"), true, true, {QStringLiteral("pesID")}, cols,
                            QStringLiteral("P.pesNatureza = 'J'")),
              QStringLiteral("SELECT P.pesRazaoSocial, P.pesCPFCGC, pesID\nFROM Pessoas P\n"
                             "WHERE P.pesNatureza = 'J' AND P.entCodigo = :Entidade AND P.mrfMesAno = :MesAno\n"
                             "ORDER BY P.pesRazaoSocial, P.pesCPFCGC"));
    // With both flags off and no condition, the WHERE line is left empty, which is why two
    // newlines appear in a row. No alias prefix is added.
    EXPECT_EQ(MontaSqlBusca(QStringLiteral("Bancos"), false, false, {QStringLiteral("bncID")},
                            {LeColunaBusca(QStringLiteral("bncNome"))}, QString()),
              QStringLiteral("SELECT bncNome, bncID\nFROM Bancos\n\nORDER BY bncNome"));
}

TEST_F(Busca, DigitarPosicionaEAceitarLevaODatasetDoChamador)
{
    con->execute(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesNatureza) VALUES "
                                "('01001', '2024-01-01', 7, 'ABC Corretora', 'J')"));
    con->execute(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesNatureza) VALUES "
                                "('01001', '2024-01-01', 8, 'ABD Ltda', 'J')"));
    db::Query origem(con.get());
    origem.setSql(QStringLiteral("SELECT * FROM Pessoas WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01' ORDER BY pesID"));
    origem.open();
    TfrmBusca dlg;
    dlg.Prepara(&origem, QStringLiteral("Pessoas P"), true, true, {QStringLiteral("pesID")},
                {QStringLiteral("P.pesRazaoSocial,Nome,250"), QStringLiteral("P.pesCPFCGC,CPF/CNPJ,120,CPFCGC")}, QString());
    // "AB" matches both new names, and the search lands on the first by name, "ABC Corretora" (7).
    // Typing "D" makes "ABD", which moves it to "ABD Ltda" (8).
    dlg.Digita(QStringLiteral("AB"));
    EXPECT_EQ(dlg.qryBusca->value(QStringLiteral("pesID")).toInt(), 7);
    dlg.Digita(QStringLiteral("D"));
    EXPECT_EQ(dlg.qryBusca->value(QStringLiteral("pesID")).toInt(), 8);
    // Deleting the last character goes back to "AB" and searches again, so the position returns to
    // 7.
    dlg.ApagaUltimo();
    EXPECT_EQ(dlg.textoBusca(), QStringLiteral("AB"));
    EXPECT_EQ(dlg.qryBusca->value(QStringLiteral("pesID")).toInt(), 7);
    // Accepting moves the caller's own query origem to the picked row.
    ASSERT_TRUE(dlg.Aceita());
    EXPECT_EQ(origem.value(QStringLiteral("pesID")).toInt(), 7);
    // Person 7 was inserted without pesCPFCGC, so the test expects the formatted value to be
    // empty.
    EXPECT_EQ(dlg.qryBusca->value(QStringLiteral("pesCPFCGC_Formatado")).toString(), QString());
}
