// The contract report printed to PDF and read back: its body, retentions,
// premiums, the participation table by line and the transfers; a contract
// gone prints nothing.

#include "ResseguroFixture.h"

#include "quadros/reinsurance/RptContratosResseguro.h"

using namespace qor;
using resstest::kEmp;
using resstest::kJan;

namespace {

class RptContratosTest : public resstest::Base {};

TEST_F(RptContratosTest, ContratoImpressoEmPdf)
{
    // The company's January record is inserted only when the copied database lacks it, so the
    // insert cannot duplicate an existing row.
    sql("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) SELECT '11001', '2024-01-01', 'Seguradora Teste' WHERE NOT EXISTS "
        "(SELECT * FROM Entidades WHERE entCodigo = '11001' AND mrfMesAno = '2024-01-01');\n"
        "INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (501, 'R0501', 'Resseg Alfa', 'L'), (502, '00002', 'Seguradora Beta', NULL);\n"
        "INSERT INTO TiposPremios (tppID, tppDescricao) VALUES (1, 'Depósito');\n");
    contratoCompleto(QStringLiteral("2024-01-01"), -1);
    // Reinsurer 502 joins contract -1; contract -2, 'ANTIGO-7', is the source of a 321.5 premium
    // transfer into -1; the update makes -1 facultative ('F'), of country scope, ceded share 35
    // and insured value 98765.4.
    sql("INSERT INTO ContratosResseguroResseguradoras (entCodigo, mrfMesAno, crsID, rsgID) VALUES ('11001', '2024-01-01', -1, 502);\n"
        "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsCancelVigenciaCobertura) VALUES "
        "('11001', '2024-01-01', -2, 'ANTIGO-7', '2023-12-31');\n"
        "INSERT INTO TransferenciasContratosResseguro (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem, "
        "trcPremio, trcSinistro) VALUES ('11001', '2024-01-01', -1, '11001', '2024-01-01', -2, 321.5, 0);\n"
        "UPDATE ContratosResseguro SET crsOperacao = 'F', crsValorRessegurado = 98765.4, crsTransferencia = 1, "
        "crsAmbitoCoberturaPais = 1, crsCessaoProp = 35 WHERE crsID = -1;\n");
    // The report of company 11001, January, contract -1; temDados must be true before its text is
    // checked.
    TRptContratosResseguro rel(kEmp, kJan, -1, base.con.get());
    ASSERT_TRUE(rel.temDados());
    const QString texto = textoPdf(rel, QStringLiteral("contrato.pdf"));
    // Each string is sought anywhere in the extracted text, so order on the page is not checked;
    // amounts print in Brazilian format, 98765.4 as 98.765,40 and 321.5 as 321,50.
    for (const QString &s :
         {QStringLiteral("Contratos de Resseguros"), QStringLiteral("Código do contrato:"), QStringLiteral("C-1"),
          QStringLiteral("Facultativo"), QStringLiteral("98.765,40"), QStringLiteral("País"), QStringLiteral("Excedente de responsabilidade"),
          QStringLiteral("35%"), QStringLiteral("Cobertura por ramo"), QStringLiteral("09 - Incêndio"), QStringLiteral("10,00"),
          QStringLiteral("Depósito"), QStringLiteral("12,50"), QStringLiteral("Resseguradora \\ Ramos de Seguro"), QStringLiteral("09 - 01"),
          QStringLiteral("Resseg Alfa"), QStringLiteral("40,00"), QStringLiteral("Seguradora Beta"),
          QStringLiteral("Transferências de outros contratos:"), QStringLiteral("ANTIGO-7"), QStringLiteral("321,50"),
          QStringLiteral("Contrato não finalizado")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();

    // Contract -9 has no rows: the report has no data and an empty body.
    TRptContratosResseguro sumiu(kEmp, kJan, -9, base.con.get());
    EXPECT_FALSE(sumiu.temDados());
    EXPECT_TRUE(sumiu.corpo().isEmpty());
}

TEST_F(RptContratosTest, ContratoPorGrupoImpressoEmPdf)
{
    // The R tables hold the group contracts: -1 'GR-7' by group ('P') with stop loss 12, groups 01
    // and 02 and shares 40, 45 and 55; -2 'GL-8' global ('G') with retentions 5 and 77 and a
    // single share of 100 for 502 with no group.
    sql("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) SELECT '11001', '2024-01-01', 'Seguradora Teste' WHERE NOT EXISTS "
        "(SELECT * FROM Entidades WHERE entCodigo = '11001' AND mrfMesAno = '2024-01-01');\n"
        "INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (501, 'R0501', 'Resseg Alfa', 'L'), (502, '00002', 'Seguradora Beta', NULL);\n"
        "INSERT INTO GruposResseguros (grrCodigo, grrNome) VALUES ('01', 'Patrimonial'), ('02', 'Pessoas');\n"
        "INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsOperacao, moeCodigo, "
        "crsStopLoss, crsFinalizado) VALUES ('11001', '2024-01-01', -1, 'GR-7', 'P', 'C', 'BRL', 12, 1), "
        "('11001', '2024-01-01', -2, 'GL-8', 'G', 'F', 'BRL', NULL, 0);\n"
        "UPDATE ContratosResseguroR SET crsRetencaoMinima = 5, crsRetencaoMaxima = 77 WHERE crsID = -2;\n"
        "INSERT INTO ContratosResseguroGruposR (entCodigo, mrfMesAno, crsID, grrCodigo, crrsRetencaoMinima, crrsRetencaoMaxima) VALUES "
        "('11001', '2024-01-01', -1, '01', 1, 1500), ('11001', '2024-01-01', -1, '02', 2, 2500);\n"
        "INSERT INTO ContratosResseguroResseguradorasR (entCodigo, mrfMesAno, crsID, rsgID) VALUES ('11001', '2024-01-01', -1, 501), "
        "('11001', '2024-01-01', -1, 502), ('11001', '2024-01-01', -2, 502);\n"
        "INSERT INTO ContrRsgResseguradGruposR (entCodigo, mrfMesAno, crsID, rrsID, rsgID, grrCodigo, rrsParticipacao) VALUES "
        "('11001', '2024-01-01', -1, 1, 501, '01', 40), ('11001', '2024-01-01', -1, 2, 501, '02', 45), "
        "('11001', '2024-01-01', -1, 3, 502, '02', 55), ('11001', '2024-01-01', -2, 4, 502, NULL, 100);\n"
        "INSERT INTO ValoresTiposContrRsgR (entCodigo, mrfMesAno, crsID, cmpID, vdrValor) VALUES ('11001', '2024-01-01', -1, 6934, 1);\n");
    // Built with Geracao::PorGrupo, the report finds contract -1 among the group rows above; group
    // retentions 1500 and 2500 print as 1.500,00 and 2.500,00.
    TRptContratosResseguro rel(kEmp, kJan, -1, base.con.get(), resseguro::Geracao::PorGrupo);
    ASSERT_TRUE(rel.temDados());
    const QString texto = textoPdf(rel, QStringLiteral("grupo.pdf"));
    for (const QString &s :
         {QStringLiteral("GR-7"), QStringLiteral("Grupos Cobertos:"), QStringLiteral("Cobertura por Grupo"),
          QStringLiteral("(informada para cada Grupo)"), QStringLiteral("Excesso de danos por stop loss"), QStringLiteral("12%"),
          QStringLiteral("Grupo:"), QStringLiteral("Patrimonial"), QStringLiteral("1.500,00"), QStringLiteral("2.500,00"),
          QStringLiteral("Companhias \\ Grupo de Resseguro"), QStringLiteral("Resseg Alfa"), QStringLiteral("40,00"),
          QStringLiteral("45,00"), QStringLiteral("Seguradora Beta"), QStringLiteral("55,00"), QStringLiteral("Contrato finalizado")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    // Nothing of the by-line contract: no premiums, policy term or
    // provisional commission.
    for (const QString &s : {QStringLiteral("Prêmio Mínimo"), QStringLiteral("Vigência média"), QStringLiteral("Comissão provisóaria")})
        EXPECT_FALSE(texto.contains(s)) << s.toStdString();

    // A global group contract prints its own retentions and one share per
    // company, no table by group.
    TRptContratosResseguro global(kEmp, kJan, -2, base.con.get(), resseguro::Geracao::PorGrupo);
    // The global contract prints its maximum retention 77 as 77,00 and company 502's share of 100
    // as 100,00.
    const QString g = textoPdf(global, QStringLiteral("global.pdf"));
    for (const QString &s : {QStringLiteral("GL-8"), QStringLiteral("Cobertura global da carteira"), QStringLiteral("77,00"),
                             QStringLiteral("Resseguradora:"), QStringLiteral("100,00")})
        EXPECT_TRUE(g.contains(s)) << s.toStdString() << "\n" << g.toStdString();
    // A global contract has no table by group, so the table's heading is absent.
    EXPECT_FALSE(g.contains(QStringLiteral("Grupo de Resseguro")));
    // The by-line tables hold no contract -1 of this month: nothing prints.
    EXPECT_FALSE(TRptContratosResseguro(kEmp, kJan, -1, base.con.get()).temDados());
}

} // namespace
