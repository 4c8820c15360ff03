/*
 * Tests for copying reinsurance contracts from one reference month to another, and for the checks
 * run before the copy. The fixture builds a January with contracts that do and do not qualify, and
 * a February with its own contract and a cession. Each test calls CopiaContratos or
 * VerificaCopiaContratos on the fixture's connection, then compares query rows or a full dump of
 * the database. The tests expect the destination's contracts and month movements to be replaced by
 * the origin's open, in-force contracts. They also expect the origin to stay as it was, and a
 * failure or an empty selection to leave the database unchanged.
 */
#include "ResseguroFixture.h"

#include "quadros/reinsurance/ManutencaoContrRess.h"

using namespace qor::resseguro;
using resstest::kEmp;
using resstest::kFev;
using resstest::kJan;

namespace {

class CopiaContratosTest : public resstest::Base {
protected:
    // January: -1 by line over 01/09 and 02/09 with a transfer from -3; -2
    // global; -3 finalised; -4 by line over 02/09 only (not in force in
    // February). February: -9 with its rows and a cession of -1.
    void meses()
    {
        contratoCompleto(QStringLiteral("2024-01-01"), -1);
        sql("INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) VALUES "
            "('11001', '2024-01-01', -1, '02', '09');\n"
            "INSERT INTO ContrRsgResseguradRamosSeguros (entCodigo, mrfMesAno, crsID, rrsID, rsgID, ramCodigo, graCodigo, rrsParticipacao) "
            "VALUES ('11001', '2024-01-01', -1, 77, 501, '02', '09', 60);\n"
            "INSERT INTO TransferenciasContratosResseguro (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem, trcPremio) "
            "VALUES ('11001', '2024-01-01', -1, '11001', '2024-01-01', -3, 9.5);\n");
        sql("INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado) "
            "VALUES ('11001', '2024-01-01', -2, 'G1', 'G', 0);\n"
            "INSERT INTO ContratosResseguroResseguradoras (entCodigo, mrfMesAno, crsID, rsgID) VALUES ('11001', '2024-01-01', -2, 501);\n"
            "INSERT INTO ContrRsgResseguradRamosSeguros (entCodigo, mrfMesAno, crsID, rrsID, rsgID, rrsParticipacao) "
            "VALUES ('11001', '2024-01-01', -2, 88, 501, 100);\n");
        contratoCompleto(QStringLiteral("2024-01-01"), -3, QStringLiteral("P"), 1);
        contratoCompleto(QStringLiteral("2024-01-01"), -4, QStringLiteral("P"), 0, QStringLiteral("02"));
        contratoCompleto(QStringLiteral("2024-02-01"), -9);
        sql("INSERT INTO Cessoes (entCodigo, mrfMesAno, ramCodigo, graCodigo, crsID, rsgID, CmpId, cesCessoes) "
            "VALUES ('11001', '2024-02-01', '01', '09', -1, 501, 1073, 3);\n");
    }
    // Runs a query after replacing its %1 placeholder with the February filter, so each query
    // passed in must put %1 where its WHERE clause goes, before any ORDER BY.
    QStringList fevereiro(const QString &consulta)
    {
        return linhas(consulta.arg(QStringLiteral("WHERE mrfMesAno = '2024-02-01'")));
    }
};

TEST_F(CopiaContratosTest, SubstituiOsContratosDoDestinoPelosAbertosDaOrigem)
{
    meses();
    // Snapshot of January's participation rows taken before the copy and compared again at the
    // end, to show that the origin is not modified.
    const QStringList janeiro = linhas(QStringLiteral("SELECT * FROM ContrRsgResseguradRamosSeguros WHERE mrfMesAno = '2024-01-01' ORDER BY rrsID"));
    QStringList etapas;
    // The test expects 2, matching the two qualifying contracts -1 and -2 (-3 is finalised, and
    // -4's only line is not in force in February), and expects the step callback to be called
    // twice.
    EXPECT_EQ(CopiaContratos(*base.con, kEmp, kJan, kFev, [&](const QString &e) { etapas << e; }), 2);
    EXPECT_EQ(etapas.size(), 2);

    // Only the open contracts with a line in force come over, with their ids;
    // the justification, the fixed-share tick and the risk-note tick do not.
    EXPECT_EQ(fevereiro(QStringLiteral("SELECT crsID, crsNumero, moeCodigo, crsJustificativa, COALESCE(crsPartFixa, 0), "
                                       "COALESCE(crsLRS, 0) FROM ContratosResseguro %1 ORDER BY crsID DESC")),
              (QStringList{QStringLiteral("-1|C-1|BRL|<null>|0|0"), QStringLiteral("-2|G1|<null>|<null>|0|0")}));
    // Lines and participations of a line not in force stay behind.
    EXPECT_EQ(fevereiro(QStringLiteral("SELECT crsID, ramCodigo, graCodigo, crrsRetencaoMaxima FROM ContratosResseguroRamosSeguros %1")),
              QStringList{QStringLiteral("-1|01|09|10")});
    EXPECT_EQ(fevereiro(QStringLiteral("SELECT crsID, rrsID, rsgID, ramCodigo, rrsParticipacao FROM ContrRsgResseguradRamosSeguros %1 "
                                       "ORDER BY crsID DESC")),
              (QStringList{QStringLiteral("-1|1001|501|01|40"), QStringLiteral("-2|88|501|<null>|100")}));
    EXPECT_EQ(fevereiro(QStringLiteral("SELECT crsID, rsgID FROM ContratosResseguroResseguradoras %1 ORDER BY crsID DESC")),
              (QStringList{QStringLiteral("-1|501"), QStringLiteral("-2|501")}));
    // Typed values and premiums come over for -1 alone, since -2 was inserted in January without
    // any.
    EXPECT_EQ(fevereiro(QStringLiteral("SELECT crsID, cmpID, vdrValor FROM ValoresTiposContrRsg %1")),
              QStringList{QStringLiteral("-1|1073|1")});
    EXPECT_EQ(fevereiro(QStringLiteral("SELECT crsID, crpID, crpValor, crpData FROM ContratosResseguroPremios %1")),
              QStringList{QStringLiteral("-1|2001|12.5|2024-01-01")});
    // The transfer still names the origin month's contract.
    EXPECT_EQ(fevereiro(QStringLiteral("SELECT crsID, mrfMesAnoOrigem, crsIDOrigem, trcPremio FROM TransferenciasContratosResseguro %1")),
              QStringList{QStringLiteral("-1|2024-01-01|-3|9.5")});
    // The month's movements are gone, even those of a contract copied back.
    EXPECT_TRUE(fevereiro(QStringLiteral("SELECT * FROM Cessoes %1")).isEmpty());
    EXPECT_TRUE(fevereiro(QStringLiteral("SELECT * FROM Aceites %1")).isEmpty());
    // The origin is untouched.
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM ContrRsgResseguradRamosSeguros WHERE mrfMesAno = '2024-01-01' ORDER BY rrsID")), janeiro);
    // January still has all four contracts, including the finalised one and the one out of force.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ContratosResseguro WHERE mrfMesAno = '2024-01-01'")), 4);
}

TEST_F(CopiaContratosTest, UmaFalhaNoMeioDeixaODestinoComoEstava)
{
    meses();
    // The trigger aborts any insert into ContratosResseguroPremios, so the copy fails partway
    // through its inserts.
    base.con->executeNative(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON ContratosResseguroPremios "
                                           "BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    const QString antes = qortest::dump(*base.con);
    // The test expects the error to reach the caller, no transaction left open on the connection,
    // and a dump identical to the earlier one, so the copy's writes must be all-or-nothing.
    EXPECT_ANY_THROW(CopiaContratos(*base.con, kEmp, kJan, kFev));
    EXPECT_FALSE(base.con->inTransaction());
    EXPECT_EQ(qortest::dump(*base.con), antes);
}

TEST_F(CopiaContratosTest, SemContratoQueSirvaNadaMuda)
{
    // The only January contract is finalised, so nothing qualifies; the test expects 0 and an
    // unchanged dump, which means February's contract -9 is not deleted either.
    contratoCompleto(QStringLiteral("2024-01-01"), -3, QStringLiteral("P"), 1);
    contratoCompleto(QStringLiteral("2024-02-01"), -9);
    const QString antes = qortest::dump(*base.con);
    EXPECT_EQ(CopiaContratos(*base.con, kEmp, kJan, kFev), 0);
    EXPECT_EQ(qortest::dump(*base.con), antes);
}

TEST_F(CopiaContratosTest, CondicoesAntesDeCopiar)
{
    struct Caso {
        const char *preparo;
        QDate origem, destino;
        QString mensagem;
    };
    const QString contrato = QStringLiteral(
        "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsRamosCobertura) VALUES ('11001', '2024-01-01', -1, 'G');\n");
    // Each case prepares the database and expects VerificaCopiaContratos to return the given
    // message, where an empty QString means the copy may go ahead; trailing spaces in some
    // messages are part of the compared text.
    const QList<Caso> casos = {
        {"", kJan, kJan, QStringLiteral("Não é possível substituir dados para o mesmo Mês de Referência")},
        {"DELETE FROM RamosOperacao WHERE mrfMesAno = '2024-01-01';\n", kJan, kFev,
         QStringLiteral("É necessário selecionar os Ramos de Operação no Mês de Referência 01/01/2024 (Origem)")},
        {"DELETE FROM RamosOperacao WHERE mrfMesAno = '2024-02-01';\n", kJan, kFev,
         QStringLiteral("É necessário selecionar os Ramos de Operação no Mês de Referência 01/02/2024 (Destino)")},
        {"DELETE FROM OperacaoResseguradoras WHERE mrfMesAno = '2024-01-01';\n", kJan, kFev,
         QStringLiteral("É necessário operar com resseguradoras no Mês de Referência 01/01/2024 (Origem) ")},
        {"DELETE FROM OperacaoResseguradoras WHERE mrfMesAno = '2024-02-01';\n", kJan, kFev,
         QStringLiteral("É necessário operar com resseguradoras no Mês de Referência 01/02/2024 (Destino) ")},
        {"DELETE FROM ContratosResseguro;\n", kJan, kFev,
         QStringLiteral("Não existem Contratos de Resseguro no Mês de Referência 01/01/2024 (Origem) ")},
        {"", kJan, kFev, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.preparo);
        // Earlier cases delete rows, so before each case's own change the three tables are emptied
        // and refilled by semeia() and the single global contract -1.
        sql("DELETE FROM RamosOperacao;\nDELETE FROM OperacaoResseguradoras;\nDELETE FROM ContratosResseguro;\n");
        semeia();
        sql(contrato);
        // An empty preparo string means the case needs no change beyond the base.
        if (*c.preparo)
            sql(c.preparo);
        EXPECT_EQ(VerificaCopiaContratos(*base.con, kEmp, c.origem, c.destino), c.mensagem);
    }
}

} // namespace
