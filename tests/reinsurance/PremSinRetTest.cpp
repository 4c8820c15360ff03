// Quadro 91: entry numbers above the month's highest, one entry per group
// (and line), the openings by line and by region, and the messages that keep
// the quadro closed.

#include "ResseguroFixture.h"

#include "framework/Global.h"
#include "quadros/reinsurance/PremSinRet.h"

using namespace qor::resseguro;
using resstest::kEmp;
using resstest::kFev;
using resstest::kJan;

namespace {

class PremSinRetTest : public resstest::Base {
protected:
    void SetUp() override
    {
        resstest::Base::SetUp();
        // The entity rows are added only when missing, so the setup works whether or not they
        // already exist; group 09 is then operated in both months.
        sql("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) SELECT '11001', '2024-01-01', 'X' WHERE NOT EXISTS "
            "(SELECT * FROM Entidades WHERE entCodigo = '11001' AND mrfMesAno = '2024-01-01');\n"
            "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) SELECT '11001', '2024-02-01', 'X' WHERE NOT EXISTS "
            "(SELECT * FROM Entidades WHERE entCodigo = '11001' AND mrfMesAno = '2024-02-01');\n"
            "INSERT INTO GruposRamos (graCodigo, graNome) SELECT '09', '09 - Patrimonial' WHERE NOT EXISTS (SELECT * FROM GruposRamos WHERE graCodigo = '09');\n"
            "INSERT INTO GruposOperacao (entCodigo, mrfMesAno, grrCodigo) VALUES ('11001', '2024-01-01', '09'), ('11001', '2024-02-01', '09');\n");
    }
    void abertura(const char *ramo, const char *regiao)
    {
        // Sets the line and region openings for every month of entity 11001; an empty ramo writes
        // NULL instead of a quoted value.
        sql(QStringLiteral("UPDATE Entidades SET entAbRamo = %1, entAbRegiao = %2 WHERE entCodigo = '11001';\n")
                .arg(*ramo ? QStringLiteral("'%1'").arg(QLatin1String(ramo)) : QStringLiteral("NULL"),
                     QStringLiteral("'%1'").arg(QLatin1String(regiao))));
    }
    PremioSinistroRetido entrada(const char *ramo)
    {
        // One entry of group 09 for the given line, with premiums 1, 2 and 3, semRvne[0] of 4 and
        // a claim of 7.
        PremioSinistroRetido r;
        r.grupo = QStringLiteral("09");
        r.ramo = QLatin1String(ramo);
        r.premio[0] = 1;
        r.premio[1] = 2;
        r.premio[2] = 3;
        r.semRvne[0] = 4;
        r.sinistro = 7;
        return r;
    }
};

TEST_F(PremSinRetTest, NumerosAcimaDoMaiorEUmaEntradaPorRamo)
{
    abertura("S", "S");
    PremioSinistroRetido a = entrada("01"), b = entrada("02");
    EXPECT_EQ(GravaPremSinRet(*base.con, kEmp, kJan, a), 1);
    EXPECT_EQ(GravaPremSinRet(*base.con, kEmp, kJan, b), 2);
    PremioSinistroRetido repetida = entrada("01");
    EXPECT_THROW(GravaPremSinRet(*base.con, kEmp, kJan, repetida), qor::EQorError);
    // The first deleted: the next number is still above the highest.
    ExcluiPremSinRet(*base.con, kEmp, kJan, 1);
    PremioSinistroRetido c = entrada("01");
    EXPECT_EQ(GravaPremSinRet(*base.con, kEmp, kJan, c), 3);
    PremioSinistroRetido fev = entrada("01");
    // Numbering is per month, so February starts at 1.
    EXPECT_EQ(GravaPremSinRet(*base.con, kEmp, kFev, fev), 1);
    ExcluiPremSinRet(*base.con, kEmp, kFev, 1);
    // Only January's entries 2 and 3 remain, since February's entry was deleted.
    EXPECT_EQ(linhas(QStringLiteral("SELECT psrId, RAMCODIGO, PSRREG1, PSRREG3, PSRSINRET FROM PremiosSinistrosRetidos ORDER BY psrId")),
              (QStringList{QStringLiteral("2|02|1|3|7"), QStringLiteral("3|01|1|3|7")}));
}

TEST_F(PremSinRetTest, SemAberturaPorRamoNemRegiao)
{
    abertura("N", "N");
    PremioSinistroRetido a = entrada("01");
    GravaPremSinRet(*base.con, kEmp, kJan, a);
    // With neither opening, the line is stored as null and only the second region premium (2) is
    // kept; the first region and the semRvne[0] value of 4 come out as 0.
    EXPECT_EQ(linhas(QStringLiteral("SELECT GRACODIGO, RAMCODIGO, PSRREG1, PSRREG2, PSRREG3, psrrvnereg1 FROM PremiosSinistrosRetidos")),
              QStringList{QStringLiteral("09|<null>|0|2|0|0")});
    PremioSinistroRetido outra = entrada("02");
    try {
        GravaPremSinRet(*base.con, kEmp, kJan, outra);
        ADD_FAILURE() << "gravou";
    } catch (const qor::EQorError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Registros ja cadastrado !"));
    }
    // An edit of the entry itself is no repeat.
    a.sinistro = 9;
    // Saving the same object again keeps number 1 instead of being rejected.
    EXPECT_EQ(GravaPremSinRet(*base.con, kEmp, kJan, a), 1);
}

TEST_F(PremSinRetTest, QuadroFechadoSemAberturaOuGrupos)
{
    abertura("", "S");
    // A NULL line opening keeps the quadro closed. The message points to Complementares for 2024
    // but to Dados Básicos for an April 2014 month.
    EXPECT_TRUE(VerificaAberturaQ91(*base.con, kEmp, kJan).contains(QStringLiteral("Dados Cadastrais - Complementares")));
    EXPECT_TRUE(VerificaAberturaQ91(*base.con, kEmp, QDate(2014, 4, 1)).contains(QStringLiteral("Dados Cadastrais - Dados Básicos")));
    abertura("S", "S");
    EXPECT_TRUE(VerificaAberturaQ91(*base.con, kEmp, kJan).isEmpty());
    // With both openings set, removing the operated groups is enough to close the quadro again.
    sql("DELETE FROM GruposOperacao;\n");
    EXPECT_EQ(VerificaAberturaQ91(*base.con, kEmp, kJan),
              QStringLiteral("A empresa não possui os Grupos em que Opera selecionados, favor preencher em Dados Cadastrais"));
}

} // namespace
