// Quadro 67: a reinsurer's ratings saved as a whole, an agency unticked
// losing its rating, and a code the agency does not use refused with nothing
// stored.

#include "ResseguroFixture.h"

#include "framework/Global.h"
#include "quadros/reinsurance/AgRating.h"

using namespace qor::resseguro;
using resstest::kEmp;
using resstest::kJan;

namespace {

// Seeds January 2024 with two occasional reinsurers. Ids 1 and 2 are inserted with their names out
// of alphabetical order and linked to operation rows 900 and 901. Agency 1 owns the codes AAA and
// AA, and agency 2 owns only A++.
class AgRatingTest : public resstest::Base {
protected:
    void SetUp() override
    {
        resstest::Base::SetUp();
        sql("INSERT INTO RESSEGEVENTUAIS (entCodigo, rseID, rseNome, trsCodigo) VALUES ('11001', 1, 'Zeta Re', 'E'), ('11001', 2, 'Alfa Re', 'E');\n"
            "INSERT INTO OperacaoResseguradoras (entCodigo, mrfMesAno, rsgID, ENTCODIGORSGEVENT, RSEID) VALUES "
            "('11001', '2024-01-01', 900, '11001', 1), ('11001', '2024-01-01', 901, '11001', 2);\n"
            "INSERT INTO AgenciasRating (agrID, agrNome) VALUES (1, 'Agência A'), (2, 'Agência B');\n"
            "INSERT INTO TiposRating (ratID, agrID, ratDescricao) VALUES (1, 1, 'AAA'), (2, 1, 'AA'), (3, 2, 'A++');\n");
    }
};

TEST_F(AgRatingTest, EventuaisDoMesPorNome)
{
    QStringList nomes;
    // The names come back sorted: Alfa Re (id 2) comes before Zeta Re (id 1), although the rows
    // were inserted the other way round.
    for (const ItemMarcado &r : ResseguradorasEventuaisDoMes(*base.con, kEmp, kJan))
        nomes << r.nome;
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Alfa Re"), QStringLiteral("Zeta Re")}));
}

TEST_F(AgRatingTest, CodigoDaAgenciaExatoOuNadaSeGrava)
{
    // Every code of every agency is loaded once, and each case below checks against that map
    // instead of the database.
    const QHash<int, QStringList> codigos = CodigosDasAgencias(*base.con);
    struct Caso {
        int agr;
        const char *rating;
        bool aceito;
    };
    // An empty message from VerificaRating means accepted. Lowercase aaa fails, so the match is
    // case-sensitive. AAA fails for agency 2 because it belongs only to agency 1. An empty rating
    // passes. Agency 3 has no codes, so X fails.
    for (const Caso &c : {Caso{1, "AAA", true}, Caso{1, "aaa", false}, Caso{2, "AAA", false}, Caso{2, "", true}, Caso{3, "X", false}})
        EXPECT_EQ(VerificaRating(codigos, c.agr, QLatin1String(c.rating)).isEmpty(), c.aceito) << c.agr << c.rating;

    // One entry per agency for operation row 900, in agency order, so index 0 is agency 1 and
    // index 1 is agency 2.
    QList<RatingAgencia> r = RatingsDaResseguradora(*base.con, kEmp, kJan, 900);
    ASSERT_EQ(r.size(), 2);
    r[0].marcado = true;
    r[0].rating = QStringLiteral("AA");
    r[0].expedicao = QDate(2023, 11, 30);
    r[1].marcado = true;
    r[1].rating = QStringLiteral("A++");
    // Both ticked agencies are written. Agency 2 has no expiry date set, so it is stored as null,
    // which linhas shows as <null>.
    GravaRatings(*base.con, kEmp, kJan, 900, r);
    EXPECT_EQ(linhas(QStringLiteral("SELECT agrID, rarRating, rarExpedicaoRelatorio FROM ResseguradorasAgenciasRating ORDER BY agrID")),
              (QStringList{QStringLiteral("1|AA|2023-11-30"), QStringLiteral("2|A++|<null>")}));

    // One wrong code refuses the whole reinsurer; nothing changes.
    r[0].rating = QStringLiteral("aa");
    // The untick and the invalid code go into the same save. The refusal has to come before
    // anything is deleted, which is why the count below is still two.
    r[1].marcado = false;
    try {
        GravaRatings(*base.con, kEmp, kJan, 900, r);
        ADD_FAILURE() << "gravou";
    } catch (const qor::EQorError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O rating aa não é válido para essa Agência de Rating."));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResseguradorasAgenciasRating")), 2);

    // Unticking an agency removes its rating.
    r[0].rating = QStringLiteral("AAA");
    GravaRatings(*base.con, kEmp, kJan, 900, r);
    EXPECT_EQ(linhas(QStringLiteral("SELECT agrID, rarRating FROM ResseguradorasAgenciasRating")), QStringList{QStringLiteral("1|AAA")});
    // The tick is read back from stored rows: row 900 kept agency 1, while row 901 never had a
    // rating saved.
    EXPECT_TRUE(RatingsDaResseguradora(*base.con, kEmp, kJan, 900)[0].marcado);
    EXPECT_FALSE(RatingsDaResseguradora(*base.con, kEmp, kJan, 901)[0].marcado);
}

} // namespace
