// The eventual reinsurers of a company: numbers per company, the month of
// incorporation, the shareholding tick kept from the first save, and the
// dialog refusing what it cannot store.

#include "ResseguroFixture.h"

#include "framework/Global.h"
#include "quadros/reinsurance/CadResseguradora.h"

using namespace qor::resseguro;
using resstest::kEmp;

namespace {

class CadResseguradoraTest : public resstest::Base {};

// Saving with number 0 inserts a row. Company kEmp gets 1 and then 2, while company 22222 starts
// again at 1, so numbering runs per company. The SELECT shows the tick stored as -1 for true and 0
// for false, an empty month stored as NULL, and the quotes and apostrophe kept in the name.
TEST_F(CadResseguradoraTest, NumerosPorEmpresaEVinculoGuardadoNaInclusao)
{
    ResseguradoraEventual a{0, QStringLiteral("Re \"Um\" d'Or"), {}, 1000.5, {}, {}, QDate(2009, 3, 1), true};
    EXPECT_EQ(GravaResseguradora(*base.con, kEmp, a), 1);
    ResseguradoraEventual b{0, QStringLiteral("Re Dois"), {}, {}, {}, {}, {}, false};
    EXPECT_EQ(GravaResseguradora(*base.con, kEmp, b), 2);
    ResseguradoraEventual outra{0, QStringLiteral("Re Outra"), {}, {}, {}, {}, {}, false};
    EXPECT_EQ(GravaResseguradora(*base.con, QStringLiteral("22222"), outra), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT rseID, rseNome, trsCodigo, rseVinculoAcionario, rseConstituicao FROM RESSEGEVENTUAIS "
                                    "WHERE entCodigo = '11001' ORDER BY rseID")),
              (QStringList{QStringLiteral("1|Re \"Um\" d'Or|E|-1|2009-03-01"), QStringLiteral("2|Re Dois|E|0|<null>")}));
    // An edit changes the row in place; the highest number deleted is given again.
    a.vinculoAcionario = false;
    // The second save of a returns 1 again, and the COUNT below finds row 1 with the tick now 0.
    // No further row is added, as the single row left after deleting 2 shows.
    EXPECT_EQ(GravaResseguradora(*base.con, kEmp, a), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RESSEGEVENTUAIS WHERE rseID = 1 AND rseVinculoAcionario = 0 AND entCodigo = '11001'")), 1);
    ExcluiResseguradora(*base.con, kEmp, 2);
    // Only row 1 is left, so the next number is 1 + 1 = 2.
    EXPECT_EQ(NovoRseID(*base.con, kEmp), 2);

    // A name made only of blanks counts as empty: the save throws and the company still holds just
    // row 1.
    ResseguradoraEventual semNome{0, QStringLiteral("   "), {}, {}, {}, {}, {}, false};
    EXPECT_THROW(GravaResseguradora(*base.con, kEmp, semNome), qor::EQorError);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RESSEGEVENTUAIS WHERE entCodigo = '11001'")), 1);
}

TEST_F(CadResseguradoraTest, PaisesSemOBrasilEMoedasDeContratoNoExterior)
{
    // Alemanha is inserted for two companies and Brasil for kEmp. The list holds Alemanha once and
    // leaves Brasil out. Among the currencies, only ZZ1, flagged moeContrEstr 1, is expected.
    sql("INSERT INTO Paises (entCodigo, mrfMesAno, paisNome, paisID, paisOrdenacao) VALUES ('11001', '2024-01-01', 'Alemanha', 49, 'B'), "
        "('22222', '2024-01-01', 'Alemanha', 49, 'B'), ('11001', '2024-01-01', 'Brasil', 55, 'A'), ('11001', '2024-01-01', 'Suíça', 41, 'C');\n"
        "INSERT INTO Moedas (moeCodigo, moeDescricao, moeContrEstr, moeOrdem) VALUES ('ZZ1', 'Franco', 1, 2), ('ZZ2', 'Rublo', 0, 1);\n");
    QStringList paises;
    for (const ItemMarcado &p : PaisesEstrangeiros(*base.con))
        paises << p.nome;
    EXPECT_EQ(paises, (QStringList{QStringLiteral("Alemanha"), QStringLiteral("Suíça")}));
    QStringList moedas;
    for (const ItemMarcado &m : MoedasPatrimonio(*base.con))
        moedas << m.chave.toString();
    EXPECT_TRUE(moedas.contains(QStringLiteral("ZZ1")));
    EXPECT_FALSE(moedas.contains(QStringLiteral("ZZ2")));
}

TEST_F(CadResseguradoraTest, MesDeConstituicao)
{
    struct Caso {
        const char *texto;
        std::optional<QDate> esperado;
    };
    // A month from 1 to 12, with one or two digits, gives the first day of that month. 13, 00 or
    // letters give nullopt, a refusal. An empty text, a lone slash or blanks give an invalid
    // QDate, meaning no month was given.
    const QList<Caso> casos = {{"03/2009", QDate(2009, 3, 1)}, {"3/2009", QDate(2009, 3, 1)}, {"13/2009", std::nullopt},
                               {"00/2009", std::nullopt},     {"ab/2009", std::nullopt},     {"", QDate()},
                               {"/", QDate()},                {"  /    ", QDate()}};
    for (const Caso &c : casos)
        EXPECT_EQ(MesDeConstituicao(QLatin1String(c.texto)), c.esperado) << c.texto;
}

} // namespace
