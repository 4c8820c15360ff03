// The retention-limit check: each insurer's line limits against 5 % of its
// own PLA (read from the month the reference month takes it from), the
// reinsurer's limits by group, the reinsurers whose validation found a zero or
// missing limit, and the reports printed to PDF naming the PLA's month.

#include "ResseguroFixture.h"

#include "quadros/reinsurance/LimiteRetencao.h"
#include "quadros/reinsurance/RptValidaLimiteRet.h"

using namespace qor;
using namespace qor::resseguro;

namespace {

// Data for May 2024: three companies, their PLAs, line limits for two insurers and group limits
// for one reinsurer.
class LimiteRetencaoTest : public resstest::Base {
protected:
    void SetUp() override
    {
        // 01001 also has a PLA of 1 in May itself, so any result built on 1000000 proves that
        // December 2023 was read instead.
        resstest::Base::SetUp();
        // May 2024 takes the PLA of December 2023.
        sql("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01001', '2024-05-01', 'Alfa Seguros'), "
            "('02002', '2024-05-01', 'Beta Seguros'), ('30001', '2024-05-01', 'Gama Resseguros');\n"
            "INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
            "('01001', '2023-12-01', 'N', 5046, 1000000), ('01001', '2024-05-01', 'N', 5046, 1), ('02002', '2023-12-01', 'N', 5046, 2000000), "
            "('30001', '2023-12-01', 'N', 5046, 1000000);\n"
            "INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES "
            "('03', '09', 'Riscos diversos', '1900-01-01', '2999-12-01'), ('04', '09', 'Roubo', '1900-01-01', '2999-12-01');\n"
            "INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES "
            "('01001', '2024-05-01', '01', '09', 12028, 10), ('01001', '2024-05-01', '01', '09', 2011, 50000), "
            "('01001', '2024-05-01', '02', '09', 12028, 10), ('01001', '2024-05-01', '02', '09', 2011, 50000.01), "
            "('01001', '2024-05-01', '03', '09', 12028, 10), ('01001', '2024-05-01', '03', '09', 2011, 0), "
            "('01001', '2024-05-01', '04', '09', 12028, 10), "
            "('02002', '2024-05-01', '01', '09', 12028, 10), ('02002', '2024-05-01', '01', '09', 2011, 80000);\n"
            "INSERT INTO ValoresResMovGrupos (entCodigo, mrfMesAno, grrCodigo, cmpID, vdrValor) VALUES "
            "('30001', '2024-05-01', '01', 6839, 12345), ('30001', '2024-05-01', '02', 6839, 0);\n");
    }
    // The reference month used by every test in this file.
    const QDate kMaio{2024, 5, 1};
};

// Two reinsurers with stored errors of the zero-or-missing-limit rule: a
// non-zero limit passes whatever the error says, a company with nothing
// failing is left out, and an error of another rule or month counts for
// nothing.
class LimiteResseguradorasTest : public LimiteRetencaoTest {
protected:
    void SetUp() override
    {
        LimiteRetencaoTest::SetUp();
        // 30001 has Z1 at 12345, Z2 at 0 and no Z3 value; 30002 has Z1 at 7. The error rows add
        // rule 7100, April, and 01001 as the cases that must not count.
        sql("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('30002', '2024-05-01', 'Delta Resseguros');\n"
            "INSERT OR REPLACE INTO ListaEntidades (entCodigo, entNome) VALUES ('30001', 'Gama Resseguros'), ('30002', 'Delta Resseguros'), "
            "('01001', 'Alfa Seguros');\n"
            "INSERT INTO GruposRamos (graCodigo, graNome) VALUES ('Z1', 'Grupo Um'), ('Z2', 'Grupo Dois'), ('Z3', 'Grupo Três');\n"
            "INSERT INTO ValoresResMovGrupos (entCodigo, mrfMesAno, grrCodigo, cmpID, vdrValor) VALUES "
            "('30001', '2024-05-01', 'Z1', 6839, 12345), ('30001', '2024-05-01', 'Z2', 6839, 0), ('30002', '2024-05-01', 'Z1', 6839, 7);\n"
            "INSERT INTO ERROS (ENTCODIGO, MRFMESANO, ERRSEQ, REGID, ERRPIVOT, ERRJUSTIFICATIVA, ENTCODIGOQOR) VALUES "
            "('30001', '2024-05-01', 1, 7217, 'Z1', NULL, '30001'), "
            "('30001', '2024-05-01', 2, 7217, 'Z2', 'Limite \"zero\" aprovado', '30001'), "
            "('30001', '2024-05-01', 3, 7217, 'Z3', NULL, '30001'), "
            "('30001', '2024-05-01', 4, 7100, 'Z1', NULL, '30001'), "
            "('30001', '2024-04-01', 5, 7217, 'Z1', NULL, '30001'), "
            "('30002', '2024-05-01', 6, 7217, 'Z1', NULL, '30002'), "
            "('01001', '2024-05-01', 7, 7217, 'Z3', NULL, '01001');\n");
    }
};

TEST_F(LimiteRetencaoTest, MesDoPLA)
{
    // February to May take the previous December, August and November take June, and March takes
    // itself.
    const QList<QPair<QDate, QDate>> casos = {{{2024, 5, 1}, {2023, 12, 1}}, {{2024, 2, 1}, {2023, 12, 1}}, {{2024, 8, 1}, {2024, 6, 1}},
                                              {{2024, 11, 1}, {2024, 6, 1}}, {{2024, 3, 1}, {2024, 3, 1}}};
    for (const auto &c : casos)
        EXPECT_EQ(MesDoPLA(c.first), c.second) << c.first.toString().toStdString();
    EXPECT_EQ(NomeMesPLA(QDate(2024, 8, 1)), QStringLiteral("junho de 2024"));
}

TEST_F(LimiteRetencaoTest, CadaSeguradoraContraOProprioPLA)
{
    // Only 01001 is asked for, and its PLA is the December 1000000, not the May 1.
    const QList<EntidadeLimite> um = CalculaLimites(*base.con, RelatorioLimite::PorEmpresaSeguradora, QStringLiteral("01001"), kMaio);
    ASSERT_EQ(um.size(), 1);
    EXPECT_EQ(um[0].pla, 1000000);
    QStringList l;
    for (const LinhaLimite &x : um[0].linhas)
        l << x.legenda + QLatin1Char('|') + x.percentual + QLatin1Char('|') + x.limite + QLatin1Char('|') + x.status;
    EXPECT_EQ(l, (QStringList{QStringLiteral("09        Incêndio|5,0000%|50.000,00|Ok"),
                              QStringLiteral("09        Lucros cessantes|5,0000%|50.000,01|Acima de 5% do PLA"),
                              QStringLiteral("09        Riscos diversos|0,0000%|0,00|Campo com valor zero"),
                              QStringLiteral("09        Roubo|0,0000%||Não Informado")}));

    // The errors of every insurer: Beta's 80.000 is within 5 % of its own PLA.
    const QList<EntidadeLimite> erros = CalculaLimites(*base.con, RelatorioLimite::ErrosSeguradoras, {}, kMaio);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0].codigo, QStringLiteral("01001"));
    EXPECT_EQ(erros[0].linhas.size(), 3);

    const QList<EntidadeLimite> rs = CalculaLimites(*base.con, RelatorioLimite::PorEmpresaResseguradora, QStringLiteral("30001"), kMaio);
    ASSERT_EQ(rs.size(), 1);
    ASSERT_EQ(rs[0].linhas.size(), 2);
    // 12345 over the reinsurer's 1000000 PLA gives 1,2345%.
    EXPECT_EQ(rs[0].linhas[0].percentual, QStringLiteral("1,2345%"));
    // An insurer with no group limits gives an empty list.
    EXPECT_TRUE(CalculaLimites(*base.con, RelatorioLimite::PorEmpresaResseguradora, QStringLiteral("01001"), kMaio).isEmpty());
}

TEST_F(LimiteRetencaoTest, RelatorioEmPdfNomeiaOMesDoPLA)
{
    TrptValidaLimiteRet rel(RelatorioLimite::PorEmpresaSeguradora, QStringLiteral("01001"), kMaio, base.con.get());
    ASSERT_TRUE(rel.temDados());
    // texto holds the text read back from the PDF written to limite.pdf.
    const QString texto = textoPdf(rel, QStringLiteral("limite.pdf"));
    for (const QString &s : {QStringLiteral("Limite de Retenção"), QStringLiteral("Ref: 05/2024"), QStringLiteral("01001 - Alfa Seguros"),
                             QStringLiteral("PLA de dezembro de 2023:"), QStringLiteral("1.000.000,00"), QStringLiteral("50.000,00"),
                             QStringLiteral("Acima de 5% do PLA"), QStringLiteral("Não Informado"), QStringLiteral("Grupo Ramo")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    // The PLA month named must be December 2023 and no other.
    EXPECT_FALSE(texto.contains(QStringLiteral("junho de 2013")));

    TrptValidaLimiteRet vazio(RelatorioLimite::PorEmpresaResseguradora, QStringLiteral("01001"), kMaio, base.con.get());
    // A company with no group limits gives an empty report with this message.
    EXPECT_FALSE(vazio.temDados());
    EXPECT_EQ(vazio.mensagemVazio(), QStringLiteral("Empresa não apresenta limites de retenção preenchidos."));
}

TEST_F(LimiteResseguradorasTest, SoLimitesZeradosOuAusentesDosGruposComErro)
{
    // Z1 is left out because its 12345 is non-zero, despite its error; Z2 keeps its justification;
    // Z3, with no value, shows an empty limit.
    const QList<EntidadeLimite> l = CalculaLimites(*base.con, RelatorioLimite::ErrosResseguradoras, QStringLiteral("30001"), kMaio);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].codigo, QStringLiteral("30001"));
    EXPECT_EQ(l[0].pla, 1000000);
    EXPECT_TRUE(l[0].falhas);
    QStringList linhas;
    for (const LinhaLimite &x : l[0].linhas)
        linhas << QStringList{x.legenda, x.percentual, x.limite, x.status, x.justificativa}.join(QLatin1Char('|'));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Grupo Dois|0,0000%|0,00|Campo com valor zero|Limite \"zero\" aprovado"),
                                   QStringLiteral("Grupo Três|0,0000%||Não Informado|")}));
}

TEST_F(LimiteResseguradorasTest, RelatorioDeErrosEmPdf)
{
    TrptValidaLimiteRet rel(RelatorioLimite::ErrosResseguradoras, QStringLiteral("30001"), kMaio, base.con.get());
    ASSERT_TRUE(rel.temDados());
    const QString texto = textoPdf(rel, QStringLiteral("erros.pdf"));
    for (const QString &s : {QStringLiteral("Ref: 05/2024"), QStringLiteral("30001 - Gama Resseguros"), QStringLiteral("PLA de dezembro de 2023:"),
                             QStringLiteral("Status"), QStringLiteral("Justificativa"), QStringLiteral("Grupo Dois"),
                             QStringLiteral("Campo com valor zero"), QStringLiteral("Limite \"zero\" aprovado"), QStringLiteral("Não Informado")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    // Delta, whose 7 is non-zero, Grupo Um, which passes, and Alfa, of another company, must not
    // appear.
    for (const QString &s : {QStringLiteral("Delta"), QStringLiteral("Grupo Um"), QStringLiteral("Alfa")})
        EXPECT_FALSE(texto.contains(s)) << s.toStdString();

    // With no stored errors, no reinsurer fails, so the report has no data.
    sql("DELETE FROM ERROS;");
    TrptValidaLimiteRet vazio(RelatorioLimite::ErrosResseguradoras, QStringLiteral("30001"), kMaio, base.con.get());
    EXPECT_FALSE(vazio.temDados());
    EXPECT_EQ(vazio.mensagemVazio(), QStringLiteral("Não existem empresas com erros."));
}

} // namespace
