// Foreign-currency days, health cession contracts and policy keys.

#include "RegrasFixture.h"

using namespace qortest;

class MoedaContratosChaves : public RegrasBase {};

// With no movement rows, 6721 for entity 40001 in market 4 reports once per day. That gives 29 for
// February 2016 and 28 for February 2100, a century year not divisible by 400, so not a leap year.
// March 2015 gives 31.
TEST_F(MoedaContratosChaves, EveryDayOfTheMonthMoves)
{
    const struct {
        QDate mes;
        int dias;
    } casos[] = {{QDate(2016, 2, 1), 29}, {QDate(2100, 2, 1), 28}, {QDate(2015, 3, 1), 31}};
    for (const auto &c : casos)
        EXPECT_EQ(roda(6721, QStringLiteral("40001"), c.mes, 4).count(), c.dias) << c.mes.toString().toStdString();
    // Three rows cover two distinct days, 2 and 31 March. The duplicate on the 2nd counts once, so
    // 31 minus 2 leaves 29 reports.
    exec(QStringLiteral("INSERT INTO MovContMoedaEstrang (entCodigo, mrfMesAno, mcmeID, mcmeDataDia) VALUES "
                        "('40001', '2015-03-01', 1, '2015-03-02'), ('40001', '2015-03-01', 2, '2015-03-02'), "
                        "('40001', '2015-03-01', 3, '2015-03-31')"));
    const Execucao e = roda(6721, QStringLiteral("40001"), kMes, 4, 0, QStringLiteral("C"));
    EXPECT_EQ(e.count(), 29);
    // The first missing day is 1 March, shown as dd/MM/yyyy.
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("DIA SEM MOVIMENTAÇÃO: 01/03/2015"));
    // Entity 20001 in market 2 gets no report.
    EXPECT_EQ(roda(6721, QStringLiteral("20001"), kMes, 2).count(), 0);
}

TEST_F(MoedaContratosChaves, HealthCessionContracts)
{
    exec(QStringLiteral("INSERT OR REPLACE INTO RessegZorpa (rssID, rssCodigo) VALUES (1, '09999'), (2, '00100'), (3, '00200')"));
    // C1 to C3 have crsCessaoAceite 1 and C4 has 2.
    exec(QStringLiteral("INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsCessaoAceite) VALUES "
                        "('20001', '2015-03-01', 1, 'C1', 1), ('20001', '2015-03-01', 2, 'C2', 1), ('20001', '2015-03-01', 3, "
                        "'C3', 1), ('20001', '2015-03-01', 4, 'C4', 2)"));
    // C1 links reinsurers 1 and 2, C2 only 1, C3 links 2 and 3, and C4 links 1 and 2.
    exec(QStringLiteral("INSERT INTO ContratosResseguroResseguradorasR (entCodigo, mrfMesAno, crsID, rsgID) VALUES "
                        "('20001', '2015-03-01', 1, 1), ('20001', '2015-03-01', 1, 2), ('20001', '2015-03-01', 2, 1), "
                        "('20001', '2015-03-01', 3, 2), ('20001', '2015-03-01', 3, 3), ('20001', '2015-03-01', 4, 1), "
                        "('20001', '2015-03-01', 4, 2)"));
    const Execucao e = roda(6751, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    // Only C1 is reported. It pairs reinsurer 1, coded '09999', with another reinsurer. C2 has 1
    // alone and C3 lacks 1. C4 has the same pair as C1, but its crsCessaoAceite is 2.
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("Contrato de Resseguro: C1"));
}

TEST_F(MoedaContratosChaves, PolicyKeysInSequence)
{
    // Names for key ids 3, 4, 5 and 7. Ids 6 and 8, used below, have no entry.
    exec(QStringLiteral("INSERT INTO cmpchaveapolice (ccaid, ccaValor) VALUES (3, 'Ramo'), (4, 'Apólice'), (5, 'Item'), "
                        "(7, 'Não Aplicável')"));
    // Each case sets a name for failure output, a record type, the key ids in sequence, an
    // optional OBS and the expected pivots. Type 0 appears as Apólice and type 1 as Endosso.
    const struct {
        const char *nome;
        int tipo;
        QList<int> chaves;
        const char *obs;
        QStringList pivots;
    } casos[] = {
        {"todas não aplicáveis com nota", 0, {7, 7, 7, 7, 7}, "nota", {}},
        {"todas não aplicáveis sem nota", 0, {7, 7, 7, 7, 7}, nullptr,
         {QStringLiteral("O Campo OBS para o Tipo = Apólice deve ser preenchido")}},
        {"repetida no início", 0, {3, 3, 7, 7, 7}, nullptr,
         {QStringLiteral("Para o Campo Sequência 1 = Ramo, Para o Tipo = Apólice")}},
        {"fora de sequência", 0, {7, 3, 7, 4, 5}, nullptr,
         {QStringLiteral("Para Campo Sequência = Não Aplicável, Para o Tipo = Apólice")}},
        {"sem não aplicável", 0, {3, 4, 5, 6, 8}, nullptr,
         {QStringLiteral("Para Campo Sequência = Não Aplicável, Para o Tipo = Apólice")}},
        {"endosso: a sexta chave conta", 1, {7, 3, 4, 5, 6, 5}, nullptr,
         {QStringLiteral("Para o Campo Sequência 4 = Item, Para o Tipo = Endosso")}},
    };
    for (const auto &c : casos) {
        // One fresh row per case. A case with five keys stores 1 as the sixth, and a null obs
        // stores SQL NULL instead of a quoted string.
        exec(QStringLiteral("DELETE FROM chaveapolice"));
        exec(QStringLiteral("INSERT INTO chaveapolice (ENTCODIGO, MRFMESANO, chpTipoReg, CCAID1, CCAID2, CCAID3, CCAID4, CCAID5, "
                            "CCAID6, OBS) VALUES ('20001', '2015-03-01', '%1', %2, %3, %4, %5, %6, %7, %8)")
                 .arg(c.tipo)
                 .arg(c.chaves.at(0))
                 .arg(c.chaves.at(1))
                 .arg(c.chaves.at(2))
                 .arg(c.chaves.at(3))
                 .arg(c.chaves.at(4))
                 .arg(c.chaves.size() > 5 ? QString::number(c.chaves.at(5)) : QStringLiteral("1"))
                 .arg(c.obs ? QStringLiteral("'%1'").arg(QLatin1String(c.obs)) : QStringLiteral("NULL")));
        QStringList l;
        // Collects 5851's pivots in run order and compares them to the case's list, empty when
        // nothing should be reported.
        for (const auto &ch : roda(5851, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C")).chamadas)
            l << ch.TextoPivot;
        EXPECT_EQ(l, c.pivots) << c.nome;
    }
}
