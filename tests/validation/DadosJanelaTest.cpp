// What the validation window reads and writes, without the window: the
// justifications, the company profile, and the decision to go on sending.

#include "ValidacaoFixture.h"
#include "framework/PerfilEmpresa.h"
#include "validation/DadosJanelaValidacao.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::validation;

namespace {

class DadosJanela : public qortest::ValidacaoBase {};

TEST_F(DadosJanela, JustificationIsWrittenToItsResultOnlyAndReadBack)
{
    const QDate mes(2024, 3, 1);
    // Three rows for company 20001 with ERRSEQ 1, 2 and 3, and one row for 20002. All four share
    // REGID 7.
    direto(QStringLiteral("INSERT INTO ERROS (ENTCODIGO, MRFMESANO, ERRSEQ, ERRORIGEM, REGID, ERRPIVOT) VALUES "
                          "('20001', '2024-03-01', 1, 1, 7, 'L1'), ('20001', '2024-03-01', 2, 1, 7, 'L2'), "
                          "('20001', '2024-03-01', 3, 2, 7, 'L1'), ('20002', '2024-03-01', 1, 1, 7, 'L1')"));
    GravaJustificativa(*con, QStringLiteral("20001"), mes, 7, 2, QStringLiteral("Valor conferido.\nAprovado."));
    EXPECT_EQ(LeJustificativa(*con, QStringLiteral("20001"), mes, 7, 2), QStringLiteral("Valor conferido.\nAprovado."));
    // Reading by pivot L2 returns the text, so the fifth argument of GravaJustificativa selected
    // ERRSEQ 2. Origem cannot be what it matched: the row with origem 2 has pivot L1.
    EXPECT_EQ(LeJustificativaPorPivot(*con, QStringLiteral("20001"), mes, 7, QStringLiteral("L2")),
              QStringLiteral("Valor conferido.\nAprovado."));
    // Exactly one row carries a justification, so neither the other 20001 rows nor the 20002 row
    // were touched.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ERROS WHERE ERRJUSTIFICATIVA IS NOT NULL")).toInt(), 1);
    EXPECT_TRUE(LeJustificativa(*con, QStringLiteral("20001"), mes, 7, 1).isEmpty());
    // A result that does not exist reads back as empty text rather than throwing.
    EXPECT_TRUE(LeJustificativa(*con, QStringLiteral("20001"), mes, 7, 9).isEmpty());   // no such result
}

TEST_F(DadosJanela, FailedJustificationWriteKeepsTheStoredText)
{
    const QDate mes(2024, 3, 1);
    direto(QStringLiteral("INSERT INTO ERROS (ENTCODIGO, MRFMESANO, ERRSEQ, ERRORIGEM, REGID, ERRJUSTIFICATIVA) VALUES "
                          "('20001', '2024-03-01', 1, 1, 7, 'antes')"));
    // The trigger aborts every UPDATE on ERROS, which forces the write to fail. The next checks
    // then require that no transaction was left open and that the old text survives.
    direto(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON ERROS BEGIN SELECT RAISE(ABORT, 'bloqueio'); END"));
    EXPECT_ANY_THROW(GravaJustificativa(*con, QStringLiteral("20001"), mes, 7, 1, QStringLiteral("depois")));
    EXPECT_FALSE(con->inTransaction());
    EXPECT_EQ(LeJustificativa(*con, QStringLiteral("20001"), mes, 7, 1), QStringLiteral("antes"));
}

TEST_F(DadosJanela, ProfileReadsMarketFlagsNameAndKinds)
{
    // Sets the three columns to -1 on the company's March row. The profile read below must report
    // them as true.
    direto(QStringLiteral("UPDATE ENTIDADES SET pdeOperVida = -1, PDEOPERPGBL = -1, ENTOPERASSPE = -1 "
                          "WHERE entCodigo = '20001' AND mrfMesAno = '2024-03-01'"));
    // Asking for 15 March yields mes 1 March, so the month row is found from any day in it.
    const PerfilEmpresa p = LePerfilEmpresa(*con, QStringLiteral("20001"), QDate(2024, 3, 15));
    EXPECT_TRUE(p.cadastrada);
    EXPECT_EQ(p.nome, QStringLiteral("Seguradora Teste"));
    EXPECT_EQ(p.mes, QDate(2024, 3, 1));
    EXPECT_EQ(p.mercado, Mercado::Seguros);   // the test catalogue gives prefix 2 to market 2
    EXPECT_EQ(p.operacoes, opSeguros | opVidaIndividual | opSociedadeProposito);
    EXPECT_TRUE(p.flags.pgbl);
    EXPECT_FALSE(p.semFinsLucrativos);
    EXPECT_FALSE(p.flags.semFinsLucrativos);
    EXPECT_FALSE(p.empresaEspecial);

    // A code with no registry row still gets a market, operations and both special flags, while
    // cadastrada stays false.
    const PerfilEmpresa sem = LePerfilEmpresa(*con, QStringLiteral("10235"), QDate(2024, 4, 1));
    EXPECT_FALSE(sem.cadastrada);
    EXPECT_EQ(sem.mercado, Mercado::Previdencia);
    EXPECT_EQ(sem.operacoes, Operacoes(opPrevidencia));
    EXPECT_TRUE(sem.semFinsLucrativos);
    EXPECT_TRUE(sem.empresaEspecial);
    // An empty code and an unknown code are reported as two distinct markets.
    EXPECT_EQ(LeMercado(*con, QString()), Mercado::SemEmpresa);
    EXPECT_EQ(LeMercado(*con, QStringLiteral("90001")), Mercado::Desconhecido);
}

TEST(DecisaoDeEnvio, ErrorsAlertsAndInvalidDates)
{
    // Only the presence of an entry in each list matters, so default-built items are enough.
    TInfoRegra erro;
    TInfoRegraW alerta;
    // transmissao selects the wording "transmitir os dados" or "gerar o disco". DataInvalida turns
    // a question into a refusal only when there are errors.
    struct Caso {
        bool erros, alertas, dataInvalida, transmissao;
        DecisaoEnvio::Tipo tipo;
        const char *texto;
    } casos[] = {
        {false, false, false, true, DecisaoEnvio::Tipo::Prossegue, ""},
        {false, true, false, true, DecisaoEnvio::Tipo::Pergunta,
         "Existem alertas na validação. Deseja transmitir os dados assim mesmo?"},
        {true, false, false, false, DecisaoEnvio::Tipo::Pergunta,
         "Existem erros de validação. Deseja gerar o disco assim mesmo?"},
        {true, true, false, true, DecisaoEnvio::Tipo::Pergunta,
         "Existem erros e alertas de validação. Deseja transmitir os dados assim mesmo?"},
        {true, false, true, true, DecisaoEnvio::Tipo::Recusa,
         "Existem erros de validação que impedem a transmissão dos dados."},
        {true, true, true, false, DecisaoEnvio::Tipo::Recusa,
         "Existem erros e alertas de validação que impedem a geração do disco."},
        // An invalid date without errors stops nothing.
        {false, false, true, true, DecisaoEnvio::Tipo::Prossegue, ""},
    };
    for (const Caso &c : casos) {
        // A fresh result per case, so lists filled by one case never carry over to the next.
        ResultadosValidacao r;
        if (c.erros)
            r.ErrosSemOperandos.push_back(erro);
        if (c.alertas)
            r.AlertasComOperandos.push_back(alerta);
        r.DataInvalida = c.dataInvalida;
        const DecisaoEnvio d = DecideEnvio(r, c.transmissao);
        EXPECT_EQ(d.tipo, c.tipo) << c.texto;
        EXPECT_EQ(d.texto, QString::fromUtf8(c.texto));
    }
}

} // namespace
