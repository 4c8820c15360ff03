// Quadro 65's guarantees: a guarantee is numbered once, when it is added,
// above every number of the table; the names and sums shown per foreign
// reinsurer; a refused guarantee stores nothing.

#include "ResseguroFixture.h"

#include "framework/Global.h"
#include "quadros/reinsurance/ProvisoesResseguradoras.h"

using namespace qor::resseguro;
using resstest::kEmp;
using resstest::kFev;
using resstest::kJan;

namespace {

// Adds to the base fixture the admitted reinsurer 601, two eventual reinsurers, January operations
// of company 11001 with 601 and with 9001 (eventual 22002/1), bank 1, and one guarantee of another
// company.
class ProvisoesTest : public resstest::Base {
protected:
    void SetUp() override
    {
        resstest::Base::SetUp();
        // Guarantee 41 belongs to company 33003 in 2023, so no query on 11001 sees it, yet it
        // holds the table's highest number: the first guarantee these tests add must get 41 + 1 =
        // 42.
        sql("INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (601, 'A0601', 'Admitida Um', 'A');\n"
            "INSERT INTO RessegEventuais (entCodigo, rseID, rseNome, trsCodigo) VALUES ('11001', 1, 'Eventual da 11001', 'E'), "
            "('22002', 1, 'Eventual da 22002', 'E');\n"
            "INSERT INTO OperacaoResseguradoras (entCodigo, mrfMesAno, rsgID, RSSID, ENTCODIGORSGEVENT, RSEID) VALUES "
            "('11001', '2024-01-01', 601, 601, NULL, NULL), ('11001', '2024-01-01', 9001, NULL, '22002', 1);\n"
            "INSERT INTO Bancos (bncID, bncNome, bncNumero) VALUES (1, 'Banco Um', 1);\n"
            // Another company's guarantee holds the table's highest number.
            "INSERT INTO ProvisoesGarantidas (PRCID, ENTCODIGO, MRFMESANO, RSGID, PRCTIPO, BNCID, PRCVALOR, MOECODIGO) VALUES "
            "(41, '33003', '2023-06-01', 601, 'C', 1, 1, 'BRL');\n");
    }
    // A valid letter of credit in BRL from bank 1, issued 05/01/2024 and maturing a year later;
    // each test changes one field of it to get a deposit or a refused case.
    Garantia carta(double valor)
    {
        Garantia g;
        g.tipo = kCartaCredito;
        g.bncID = 1;
        g.moeda = QStringLiteral("BRL");
        g.valor = valor;
        g.emissao = QDate(2024, 1, 5);
        g.vencimento = QDate(2025, 1, 5);
        g.vinculo = QStringLiteral("CC-1");
        return g;
    }
};

TEST_F(ProvisoesTest, NumeroDaGarantiaSoParaUmaNova)
{
    Garantia a = carta(100), b = carta(50);
    // GravaGarantia returns the number stored: 42 for the first new guarantee, 43 for the second.
    EXPECT_EQ(GravaGarantia(*base.con, kEmp, kJan, 601, a), 42);
    EXPECT_EQ(GravaGarantia(*base.con, kEmp, kJan, 601, b), 43);
    // Edited, the first keeps its number and is not put after the second.
    a.valor = 120;
    // `a` was saved before, so saving it again returns its existing 42 instead of 44, and the
    // row's value becomes 120.
    EXPECT_EQ(GravaGarantia(*base.con, kEmp, kJan, 601, a), 42);
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRCID, PRCVALOR FROM ProvisoesGarantidas WHERE ENTCODIGO = '11001' ORDER BY PRCID")),
              (QStringList{QStringLiteral("42|120"), QStringLiteral("43|50")}));
    // An empty table starts at 0.
    sql("DELETE FROM ProvisoesGarantidas;\n");
    EXPECT_EQ(NovoPrcID(*base.con), 0);
}

TEST_F(ProvisoesTest, NomesESomasPorResseguradora)
{
    // Keys are the reinsurer IDs operated by 11001 in January: 601 is named from RessegZorpa, 9001
    // from RessegEventuais through company 22002 and rseID 1.
    const QHash<int, QString> nomes = NomesResseguradoras(*base.con, kEmp, kJan);
    EXPECT_EQ(nomes.value(601), QStringLiteral("Admitida Um"));
    // An eventual reinsurer's name comes from the company that registered it.
    EXPECT_EQ(nomes.value(9001), QStringLiteral("Eventual da 22002"));

    Garantia c1 = carta(100), c2 = carta(50), dep = carta(30);
    dep.tipo = kDeposito;
    // Three January guarantees of reinsurer 601: letters of 100 and 50 and a deposit of 30;
    // February's letter of 7 must stay out of January's sums.
    for (Garantia *g : {&c1, &c2, &dep})
        GravaGarantia(*base.con, kEmp, kJan, 601, *g);
    Garantia fev = carta(7);
    GravaGarantia(*base.con, kEmp, kFev, 601, fev);
    // January's sums for 601 by type: letters 100 + 50 = 150, deposits 30; February's 7 is not
    // counted.
    const SomaGarantias s = SomasGarantias(*base.con, kEmp, kJan).value(601);
    EXPECT_DOUBLE_EQ(s.cartas, 150);
    EXPECT_DOUBLE_EQ(s.depositos, 30);
    // A deposit has no issue, maturity or letter number.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRCEMISSAO, PRCVENCIMENTO, PRCVINCULO FROM ProvisoesGarantidas WHERE PRCTIPO = 'D'")),
              QStringList{QStringLiteral("<null>|<null>|<null>")});

    // A delete takes its own month's guarantee only.
    ExcluiGarantia(*base.con, kEmp, kJan, 601, c1.prcID.toInt());
    // Deleting c1 by its number in January leaves c2, the deposit and February's letter: 3 rows of
    // 11001, one of them in February.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ProvisoesGarantidas WHERE ENTCODIGO = '11001'")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ProvisoesGarantidas WHERE MRFMESANO = '2024-02-01'")), 1);
}

TEST_F(ProvisoesTest, GarantiaRecusadaNaoGravaNada)
{
    struct Caso {
        const char *nome;
        std::function<void(Garantia &)> muda;
        QString mensagem;
    };
    // Each case spoils one field of a valid letter and expects the exact refusal text.
    const QList<Caso> casos = {
        {"sem banco", [](Garantia &g) { g.bncID = QVariant(); }, QStringLiteral("O campo \"Banco garantidor\" precisa ter um valor.")},
        {"sem moeda", [](Garantia &g) { g.moeda = QVariant(); }, QStringLiteral("O campo \"Moeda\" precisa ter um valor.")},
        {"vencimento antes da emissão", [](Garantia &g) { g.vencimento = QDate(2023, 1, 1); },
         QStringLiteral("O vencimento (01/01/2023) não pode ser anterior à data da emissão (05/01/2024).")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Garantia g = carta(10);
        c.muda(g);
        // recusa returns the refusal message, or "gravou" if the save went through; the count
        // after it shows a refused save leaves no row of 11001.
        EXPECT_EQ(resstest::recusa([&] { GravaGarantia(*base.con, kEmp, kJan, 601, g); }), c.mensagem);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ProvisoesGarantidas WHERE ENTCODIGO = '11001'")), 0);
    }
}

} // namespace
