// The contract report printed to PDF and read back: its body, retentions,
// premiums, the participation table by line and the transfers; a contract
// gone prints nothing.

#include "ResseguroFixture.h"

#include "platform/report/Render.h"
#include "quadros/reinsurance/RptContratosResseguro.h"

#include <QProcess>

using namespace qor;
using resstest::kEmp;
using resstest::kJan;

namespace {

class RptContratosTest : public resstest::Base {};

TEST_F(RptContratosTest, ContratoImpressoEmPdf)
{
    sql("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) SELECT '11001', '2024-01-01', 'Seguradora Teste' WHERE NOT EXISTS "
        "(SELECT * FROM Entidades WHERE entCodigo = '11001' AND mrfMesAno = '2024-01-01');\n"
        "INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (501, 'R0501', 'Resseg Alfa', 'L'), (502, '00002', 'Seguradora Beta', NULL);\n"
        "INSERT INTO TiposPremios (tppID, tppDescricao) VALUES (1, 'Depósito');\n");
    contratoCompleto(QStringLiteral("2024-01-01"), -1);
    sql("INSERT INTO ContratosResseguroResseguradoras (entCodigo, mrfMesAno, crsID, rsgID) VALUES ('11001', '2024-01-01', -1, 502);\n"
        "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsCancelVigenciaCobertura) VALUES "
        "('11001', '2024-01-01', -2, 'ANTIGO-7', '2023-12-31');\n"
        "INSERT INTO TransferenciasContratosResseguro (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem, "
        "trcPremio, trcSinistro) VALUES ('11001', '2024-01-01', -1, '11001', '2024-01-01', -2, 321.5, 0);\n"
        "UPDATE ContratosResseguro SET crsOperacao = 'F', crsValorRessegurado = 98765.4, crsTransferencia = 1, "
        "crsAmbitoCoberturaPais = 1, crsCessaoProp = 35 WHERE crsID = -1;\n");
    TRptContratosResseguro rel(kEmp, kJan, -1, base.con.get());
    ASSERT_TRUE(rel.temDados());
    const QString pdf = base.dir.file(QStringLiteral("contrato.pdf"));
    QString erro;
    ASSERT_TRUE(report::writePdf(rel.Monta(), pdf, &erro)) << erro.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &s :
         {QStringLiteral("Contratos de Resseguros"), QStringLiteral("Código do contrato:"), QStringLiteral("C-1"),
          QStringLiteral("Facultativo"), QStringLiteral("98.765,40"), QStringLiteral("País"), QStringLiteral("Excedente de responsabilidade"),
          QStringLiteral("35%"), QStringLiteral("Cobertura por ramo"), QStringLiteral("09 - Incêndio"), QStringLiteral("10,00"),
          QStringLiteral("Depósito"), QStringLiteral("12,50"), QStringLiteral("Resseguradora \\ Ramos de Seguro"), QStringLiteral("09 - 01"),
          QStringLiteral("Resseg Alfa"), QStringLiteral("40,00"), QStringLiteral("Seguradora Beta"),
          QStringLiteral("Transferências de outros contratos:"), QStringLiteral("ANTIGO-7"), QStringLiteral("321,50"),
          QStringLiteral("Contrato não finalizado")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();

    TRptContratosResseguro sumiu(kEmp, kJan, -9, base.con.get());
    EXPECT_FALSE(sumiu.temDados());
    EXPECT_TRUE(sumiu.corpo().isEmpty());
}

} // namespace
