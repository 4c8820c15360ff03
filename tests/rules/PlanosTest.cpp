// Pension plans and fund returns.

#include "RegrasFixture.h"

using namespace qortest;

// The tests share only the RegrasBase setup. Each one inserts its own rows and reads the runs of
// roda through count(), at(), chamadas and falha.
class Planos : public RegrasBase {};

TEST_F(Planos, FrequenciesAndParticipants)
{
    exec(QStringLiteral("INSERT INTO TiposPlanosBeneficios (tpbSeq, tpbDescricao) VALUES (1, 'Renda')"));
    // Plans 1 to 3 have tpCodigo 1 and plan 4 has tpCodigo 2. All four use benefit type 1, and its
    // description Renda appears in the expected pivot text.
    exec(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq) VALUES ('20001', 1, 1, 'P1', 1), "
                        "('20001', 2, 1, 'P2', 1), ('20001', 3, 1, 'P3', 1), ('20001', 4, 2, 'P4', 1)"));
    // In March, plan 2 is the only row with a NULL frequency, while plans 3 and 4 hold explicit
    // zeros. The single report keyed P2 shows that stored zeros are not reported but the NULL is.
    exec(QStringLiteral("INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctafrequencia1, ctafrequencia2, "
                        "ctafrequencia3, ctafrequencia4, ctaQtdPartAnterior) VALUES "
                        "('20001', '2015-03-01', 1, 5, 5, 5, 5, 10), ('20001', '2015-03-01', 2, 5, 5, 5, NULL, 10), "
                        "('20001', '2015-03-01', 3, 1, 0, 1, 1, 10), ('20001', '2015-03-01', 4, 9, 0, 0, 0, 10)"));
    Execucao e = roda(1151);
    // ASSERT stops the test when the count differs, so at(0) is never reached on an empty result.
    // The failure text of the run is printed to explain the count.
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("P2")));
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("(Para Processo P2, para Plano Renda e para reg. )"));

    // The February counts work out as follows. Plan 1 gives 8 + 3 − 1 = 10, with its NULL
    // cancelled count adding nothing, which matches March's previous count of 10. Plan 2 gives 8 +
    // 3 − 0 − 0 = 11. Plan 3 has only NULLs. Rule 5653 is then expected to report plan 2 alone,
    // carrying 10 and 11 as its two values.
    exec(QStringLiteral("INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaQtdPartAnterior, ctaQtdPartInclusos, "
                        "ctaQtdPartExclusos, ctaQtdPartCancelados) VALUES ('20001', '2015-02-01', 1, 8, 3, 1, NULL), "
                        "('20001', '2015-02-01', 2, 8, 3, 0, 0), ('20001', '2015-02-01', 3, NULL, NULL, NULL, NULL)"));
    e = roda(5653);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp1.toInt(), 10);
    EXPECT_EQ(e.at(0).ValorOp2.toInt(), 11);
    // This rule's pivot names the plan before the process, the reverse of the order checked for
    // rule 1151.
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("(Para Plano Renda e para Processo P2)"));
}

TEST_F(Planos, FundsWithoutReturnsFollowTheOperations)
{
    // INSERT OR REPLACE writes types 4 and 7 whether or not rows with those codes already exist.
    exec(QStringLiteral("INSERT OR REPLACE INTO TiposPlanos (tpCodigo, tpNome) VALUES (4, 'PGBL'), (7, 'VGBL')"));
    // Every company gets the same three funds: F4 and F8 of type 4, and F7 of type 7.
    for (const char *emp : {"10001", "00001", "20001"})
        exec(QStringLiteral("INSERT INTO CNPJFie (Entcodigo, cnpjFundo, tpCodigo) VALUES ('%1', 'F4', 4), ('%1', 'F7', 7), "
                            "('%1', 'F8', 4)")
                 .arg(QLatin1String(emp)));
    // Only F8 has a PGBLRent row, and it has one in every company. F8 is expected in none of the
    // lists below.
    for (const char *emp : {"10001", "00001", "20001"})
        exec(QStringLiteral("INSERT INTO PGBLRent (entCodigo, mrfMesAno, funCGC, QuaID, tpCodigo) VALUES ('%1', '2015-03-01', 'F8', "
                            "231, 4)")
                 .arg(QLatin1String(emp)));
    // Only company 20001 has operation rows, both for F4 and in two different months.
    exec(QStringLiteral("INSERT INTO OperacaoFundos (entcodigo, mrfmesano, funcgc) VALUES ('20001', '2015-02-01', 'F4'), "
                        "('20001', '2015-03-01', 'F4')"));
    empresa(QStringLiteral("10001"));
    empresa(QStringLiteral("00001"));
    // Runs a rule for one company in market 2 and keeps the last blank-separated word of each
    // pivot text. The expected lists show that this word is the fund code.
    auto fundos = [&](int regra, const char *emp) {
        QStringList l;
        for (const auto &c : roda(regra, QString::fromLatin1(emp), kMes, 2, 0, QStringLiteral("C")).chamadas)
            l << c.TextoPivot.section(QLatin1Char(' '), -1);
        return l;
    };
    EXPECT_TRUE(fundos(6729, "10001").isEmpty());   // pension company without PGBL
    EXPECT_EQ(fundos(6729, "20001"), (QStringList{QStringLiteral("F4"), QStringLiteral("F7")}));
    EXPECT_TRUE(fundos(6729, "00001").isEmpty());   // insurer without PGBL and VGBL
    // Setting the flag to -1 on company 00001 makes rule 6730 list F7, its only type 7 fund, for
    // that company.
    exec(QStringLiteral("UPDATE Entidades SET pdeOperVGBL = -1 WHERE entCodigo = '00001'"));
    EXPECT_EQ(fundos(6730, "00001"), QStringList{QStringLiteral("F7")});
    // With the PGBL flag set, company 10001 gets the same F4 and F7 list from rule 6729 that 20001
    // got without it.
    exec(QStringLiteral("UPDATE Entidades SET pdeOperPGBL = -1 WHERE entCodigo = '10001'"));
    EXPECT_EQ(fundos(6729, "10001"), (QStringList{QStringLiteral("F4"), QStringLiteral("F7")}));
    // Only the funds operated, once each whatever the months of the operation rows.
    EXPECT_EQ(fundos(6772, "20001"), (QStringList{QStringLiteral("F4")}));
    // Repeats the run above so that the pivot and message of its single report can be checked.
    const Execucao e = roda(6772, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("O CNPJ não possui informações para o Quadro. Plano: PGBL - CNPJ: F4"));
    EXPECT_EQ(e.at(0).Mensagem, QStringLiteral("Q49C - Patrimônio em Diferimento"));
}

TEST_F(Planos, RequiredColumnsOfThePlanRegister)
{
    exec(QStringLiteral("INSERT OR REPLACE INTO TiposPlanos (tpCodigo, tpNome) VALUES (1, 'Tradicional'), (4, 'PGBL')"));
    exec(QStringLiteral("INSERT OR REPLACE INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, tabNome) VALUES "
                        "(99101, 'plnDataAprovacao', 'Data de Aprovação', 'Planos'), (99102, 'tprenid', 'Renda', 'Planos'), "
                        "(99103, 'plnPercRendaMin', 'Renda Mínima', 'Planos'), (99104, 'plnPartRV', 'Renda Variável', 'Planos'), "
                        "(99105, 'tpPsId', 'Sobrevivência', 'Planos')"));
    // Plan 1 (PGBL): every column filled but the approval date, the zero date.
    exec(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnDataAprovacao, plnDataComercializacao, "
                        "plnNomeFantasia, plnPrazoCarencia, plnPrazoResgates, tpbSeq, tpcid, tpdid, plnTaxaJuros, pnlCarregamento, "
                        "trgCodigo, tppgid, plnTipo, tprenid, plnPercRendaMin, plnPartRV, tpevid, tppsid, plnAtivo, plnSituPlano, "
                        "tpcbid) VALUES ('20001', 1, 4, 'P1', '1899-12-30', '2010-01-01', 'X', 1, 1, 1, 1, 1, 1, 1, 1, 1, 'C', 1, "
                        "NULL, 1, 3, NULL, 1, 'A', 1)"));
    exec(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnDataAprovacao, plnDataComercializacao, "
                        "plnNomeFantasia, plnPrazoCarencia, plnPrazoResgates, tpbSeq, tpcid, tpdid, plnTaxaJuros, pnlCarregamento, "
                        "trgCodigo, tppgid, plnTipo, tprenid, plnPercRendaMin, plnPartRV, tpevid, tppsid, plnAtivo, plnSituPlano, "
                        "tpcbid) VALUES ('20001', 2, 1, 'P2', '2010-01-01', '2010-01-01', 'X', 1, 1, 1, 1, 1, 1, 1, 1, 2, 'A', "
                        "NULL, 1, 1, 3, NULL, 1, 'A', 1)"));
    auto mensagens = [&](int regra, const QDate &mes, int mercado) {
        QStringList l;
        for (const auto &c : roda(regra, QStringLiteral("20001"), mes, mercado, 0, QStringLiteral("C")).chamadas)
            l << c.Mensagem + QLatin1Char('@') + c.TextoPivot.section(QLatin1Char(' '), -1);
        return l;
    };
    EXPECT_EQ(mensagens(6792, kMes, 1),
              (QStringList{QStringLiteral("Data de Aprovação@P1"), QStringLiteral("Renda Mínima e\\ou Renda Variável@P1"),
                           QStringLiteral("Renda@P2")}));
    EXPECT_TRUE(mensagens(6792, QDate(2010, 5, 1), 1).isEmpty());
    // The traditional plan misses its survival type (event 3) and its income type (payment 2).
    EXPECT_EQ(mensagens(6793, kMes, 1),
              (QStringList{QStringLiteral("Sobrevivência@P1"), QStringLiteral("Renda@P2"), QStringLiteral("Sobrevivência@P2")}));
    EXPECT_TRUE(mensagens(6793, kMes, 6).isEmpty());
}
