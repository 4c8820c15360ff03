/*
 * Checks how the contract functions pick new contract and participation ids and how they delete a
 * contract, all against the fixture database. Each test seeds rows with sql(), calls NovoCrsID,
 * NovoRrsID or ExcluiContrato, and then counts what is left through the fixture's query helpers.
 * The table-driven tests clear their tables at the start of every case, so rows from one case
 * never reach the next. TabelasCascataContrato drives both linhasDoContrato and the deletion
 * checks, so any table added to that list is counted and checked here with no further change.
 */
#include "ResseguroFixture.h"

#include "quadros/reinsurance/Contratos.h"

using namespace qor::resseguro;
using resstest::kEmp;
using resstest::kJan;

namespace {

// Adds nothing to resstest::Base; it only gives these tests their own suite name.
class ContratosTest : public resstest::Base {};

// Every table keyed on a contract, with the rows it holds for the contract.
int linhasDoContrato(qortest::CopiaBase &b, int id)
{
    // Filters on the contract column alone, so the count takes in rows of every company and month
    // that carry this id.
    int n = b.count(QStringLiteral("SELECT COUNT(*) FROM ContratosResseguro WHERE crsID = %1").arg(id));
    // Only the PorRamo list is walked, so this helper counts only the tables of that generation.
    for (const TabelaContrato &t : TabelasCascataContrato(Geracao::PorRamo))
        n += b.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(t.tabela, t.colunaContrato).arg(id));
    return n;
}

// NovoCrsID must go below the lowest id still present for the company and month, whether in the
// contract table or in any table that keeps rows of it. For example, contract -1 plus an orphaned
// cession at -2 gives -3, and a transfer whose origin is -5 gives -6, while -7 in February and -8
// in company 99999 are ignored and give -1.
TEST_F(ContratosTest, NovoIdNuncaReusaUmIdComLinhasRestantes)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        int esperado;
    };
    const QList<Caso> casos = {
        {"primeiro contrato", "", -1},
        {"abaixo do menor contrato",
         "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID) VALUES ('11001', '2024-01-01', -1), ('11001', '2024-01-01', -2);\n",
         -3},
        {"outro mês e outra empresa não contam",
         "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID) VALUES ('11001', '2024-02-01', -7), ('99999', '2024-01-01', -8);\n",
         -1},
        {"cessão restante de um contrato apagado",
         "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID) VALUES ('11001', '2024-01-01', -1);\n"
         "INSERT INTO Cessoes (entCodigo, mrfMesAno, ramCodigo, graCodigo, crsID, rsgID, CmpId) VALUES ('11001', '2024-01-01', '01', '09', -2, 501, 1);\n",
         -3},
        {"transferência que ainda nomeia a origem apagada",
         "INSERT INTO TransferenciasContratosResseguro (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem) "
         "VALUES ('11001', '2024-01-01', -1, '11001', '2024-01-01', -5);\n",
         -6},
        {"prêmio restante", "INSERT INTO ContratosResseguroPremios (entCodigo, mrfMesAno, crsID, crpID) VALUES ('11001', '2024-01-01', -4, 1);\n", -5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared on every pass, so each expectation depends only on its own preparo.
        sql("DELETE FROM ContratosResseguro;\nDELETE FROM Cessoes;\nDELETE FROM TransferenciasContratosResseguro;\n"
            "DELETE FROM ContratosResseguroPremios;\n");
        // Tests the first character, which skips the empty preparo of the "first contract" case.
        if (*c.preparo)
            sql(c.preparo);
        EXPECT_EQ(NovoCrsID(*base.con, Geracao::PorRamo, kEmp, kJan), c.esperado);
    }
}

// The group generation reads ContratosResseguroR and its movement table, whose contract column is
// crsid; the orphaned movement at -3 pushes the answer to -4.
TEST_F(ContratosTest, NovoIdDaGeracaoPorGrupoContaOsMovimentosDoContrato)
{
    sql("INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID) VALUES ('11001', '2024-01-01', -1);\n"
        "INSERT INTO ValoresMovResRepasse (entCodigo, mrfMesAno, crsid, rsgid, cmpID) VALUES ('11001', '2024-01-01', -3, 501, 1);\n");
    EXPECT_EQ(NovoCrsID(*base.con, Geracao::PorGrupo, kEmp, kJan), -4);
}

// NovoRrsID takes no company or month, so rows of another company and year, such as 99999 in 2023,
// are in scope; an empty table gives -1.
TEST_F(ContratosTest, NovoIdDeParticipacao)
{
    struct Caso {
        const char *preparo;
        int esperado;
    };
    const QList<Caso> casos = {
        {"", -1},
        {"INSERT INTO ContrRsgResseguradRamosSeguros (entCodigo, mrfMesAno, crsID, rrsID) VALUES ('11001', '2024-01-01', -1, 5), "
         "('99999', '2023-01-01', -1, 9);\n",
         4},
        {"INSERT INTO ContrRsgResseguradRamosSeguros (entCodigo, mrfMesAno, crsID, rrsID) VALUES ('11001', '2024-01-01', -1, -3), "
         "('11001', '2024-01-01', -1, 7);\n",
         8},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.preparo);
        // Reset per case so that each expected value comes from that case's rows alone.
        sql("DELETE FROM ContrRsgResseguradRamosSeguros;\n");
        if (*c.preparo)
            sql(c.preparo);
        EXPECT_EQ(NovoRrsID(*base.con, Geracao::PorRamo), c.esperado);
    }
}

// Contract -1 also exists in February, which proves the delete is keyed on month as well as id,
// and the transfer into -2 checks that rows naming -1 only as origin go too.
TEST_F(ContratosTest, ExcluirApagaOContratoESuasLinhasEMaisNada)
{
    contratoCompleto(QStringLiteral("2024-01-01"), -1);
    contratoCompleto(QStringLiteral("2024-01-01"), -2);
    contratoCompleto(QStringLiteral("2024-02-01"), -1);
    // -2 took its portfolio from -1: the transfer names -1 as origin.
    sql("INSERT INTO TransferenciasContratosResseguro (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem) "
        "VALUES ('11001', '2024-01-01', -2, '11001', '2024-01-01', -1);\n");
    // Taken before the delete, so this count includes the transfer row, which carries crsID -2.
    const int antesMenos2 = linhasDoContrato(base, -2);
    // February baseline; it must be unchanged after the January delete.
    const int fevereiro = conta(QStringLiteral("SELECT COUNT(*) FROM Cessoes WHERE mrfMesAno = '2024-02-01'"));

    ExcluiContrato(*base.con, Geracao::PorRamo, kEmp, kJan, -1);

    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ContratosResseguro WHERE mrfMesAno = '2024-01-01' AND crsID = -1")), 0);
    for (const TabelaContrato &t : TabelasCascataContrato(Geracao::PorRamo)) {
        SCOPED_TRACE(t.tabela.toStdString() + " " + t.colunaContrato.toStdString());
        // Each cascade table is checked through its own month and contract column names, so none
        // is skipped.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '2024-01-01' AND %3 = -1")
                            .arg(t.tabela, t.colunaMes, t.colunaContrato)),
                  0);
    }
    // The transfer into -2 went with its origin; -2's own rows stay.
    EXPECT_EQ(linhasDoContrato(base, -2), antesMenos2 - 1);
    // The February cessions of the same id survive the delete.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cessoes WHERE mrfMesAno = '2024-02-01'")), fevereiro);
    // The next contract does not pick up anything of the deleted one.
    const int novo = NovoCrsID(*base.con, Geracao::PorRamo, kEmp, kJan);
    // After -1 is deleted with all its rows, -2 is the lowest id left, so the next id is -3.
    EXPECT_EQ(novo, -3);
}

// A trigger makes the premium delete fail partway through the cascade; the call must throw, leave
// no transaction open and leave the dump equal to the one taken before.
TEST_F(ContratosTest, ExcluirEhTudoOuNada)
{
    contratoCompleto(QStringLiteral("2024-01-01"), -1);
    // RAISE(ABORT) is SQLite trigger syntax; it fails the DELETE statement on
    // ContratosResseguroPremios.
    base.con->executeNative(QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON ContratosResseguroPremios "
                                           "BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    const QString antes = qortest::dump(*base.con);
    EXPECT_ANY_THROW(ExcluiContrato(*base.con, Geracao::PorRamo, kEmp, kJan, -1));
    // A transaction left open here would hold the partial deletes.
    EXPECT_FALSE(base.con->inTransaction());
    EXPECT_EQ(qortest::dump(*base.con), antes);
}

TEST_F(ContratosTest, ExcluirPorGrupoApagaOsMovimentosDoContrato)
{
    // Both contracts get a movement row, but only -1 gets a participation, so -2 must keep its
    // contract and movement rows.
    sql("INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID) VALUES ('11001', '2024-01-01', -1), ('11001', '2024-01-01', -2);\n"
        "INSERT INTO ValoresMovResAceite (entCodigo, mrfMesAno, crsid, rsgid, cmpID) VALUES ('11001', '2024-01-01', -1, 501, 1), "
        "('11001', '2024-01-01', -2, 501, 1);\n"
        "INSERT INTO ContrRsgResseguradGruposR (entCodigo, mrfMesAno, crsID, rrsID, rsgID, grrCodigo, rrsParticipacao) "
        "VALUES ('11001', '2024-01-01', -1, 1, 501, '01', 50);\n");
    ExcluiContrato(*base.con, Geracao::PorGrupo, kEmp, kJan, -1);
    // linhas returns one string per row, so this checks that exactly -2 remains.
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsID FROM ContratosResseguroR")), QStringList{QStringLiteral("-2")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsid FROM ValoresMovResAceite")), QStringList{QStringLiteral("-2")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ContrRsgResseguradGruposR")), 0);
}

} // namespace
