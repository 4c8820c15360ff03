// Reinsurance contracts against the premium map, and portability transfers.

#include "RegrasFixture.h"

using namespace qortest;

// Fixture for reinsurance contracts and the premium map of company 20001.
class Contratos : public RegrasBase {
protected:
    // Premium, date and term are spliced into the SQL as they are given. Callers therefore pass
    // NULL, a bare number or an already quoted date literal. Each modality in the list adds a row
    // of value 1 in ValoresTiposContrRsg, and an empty list adds none.
    void contrato(int id, const QString &numero, const QString &premio, const QString &data, const QString &vigencia = QStringLiteral("12"),
                  QList<int> modalidades = {1075})
    {
        exec(QStringLiteral("INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsPremioMinimo, "
                            "crsDataPremMin, crsVigenciaMediaApolices) VALUES ('20001', '2015-03-01', %1, '%2', %3, %4, %5)")
                 .arg(id)
                 .arg(numero, premio, data, vigencia));
        for (int m : modalidades)
            exec(QStringLiteral("INSERT INTO ValoresTiposContrRsg (entCodigo, mrfMesAno, crsID, cmpID, vdrValor) VALUES "
                                "('20001', '2015-03-01', %1, %2, 1)")
                     .arg(id)
                     .arg(m));
    }
    // Writes one amount of the premium map for the given month and line, always under group 01.
    void mapa(const QString &mes, int campo, double valor, const QString &ramo = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) VALUES "
                            "('20001', '%1', '01', '%2', %3, %4)")
                 .arg(mes, ramo)
                 .arg(campo)
                 .arg(valor));
    }
};

TEST_F(Contratos, MinimumPremiumsPerMonthAgainstQuadro2)
{
    // No contract: the map alone decides.
    mapa(QStringLiteral("2015-03-01"), 12039, 300);
    // Two lines of the same month add up: 300 + 200 = 500 is expected as the right operand,
    // against a cadastro value of "0,00".
    mapa(QStringLiteral("2015-03-01"), 12039, 200, QStringLiteral("02"));
    Execucao e = roda(8094);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("0,00")));
    EXPECT_DOUBLE_EQ(e.at(0).ValorOp2.toDouble(), 500);
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("Valor do premio mínimo no cadastro de resseguro para o mês/ano 03/2015"));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("Valor do premio mínimo no quadro 2, cmpid 12039, para o mês/ano 03/2015"));
    // Negating every map amount turns the total into -500, and the rule is then expected to report
    // nothing.
    exec(QStringLiteral("UPDATE ValoresMovRamos SET vdrValor = -vdrValor"));
    EXPECT_EQ(roda(8094).count(), 0);

    // Contracts due in March 2016, another month than the reference month.
    contrato(1, QStringLiteral("C1"), QStringLiteral("600"), QStringLiteral("'2016-03-10'"));
    contrato(2, QStringLiteral("C2"), QStringLiteral("400"), QStringLiteral("'2016-03-20'"));
    // Contract 3 is dated 2014 and contract 4 carries only modality 9999 and is due in April, so
    // only C1 and C2 are meant to count: 600 + 400 = 1000 for 03/2016.
    contrato(3, QStringLiteral("C3"), QStringLiteral("50"), QStringLiteral("'2014-12-20'"));   // before 2015: left out
    contrato(4, QStringLiteral("C4"), QStringLiteral("70"), QStringLiteral("'2016-04-02'"), QStringLiteral("12"), {9999});
    // Against 1000, a map of 1005 passes and 1020 is reported. A negative map of -1020 and an
    // empty map, where no row is written, are also expected to be reported, each with 1000 as the
    // left operand.
    const struct {
        double mapa;
        int relatos;
    } casos[] = {{1005, 0}, {1020, 1}, {-1020, 1}, {0, 1}};
    for (const auto &c : casos) {
        // Clearing the map first means each case sees only its own row for 03/2016.
        exec(QStringLiteral("DELETE FROM ValoresMovRamos"));
        if (c.mapa != 0)
            mapa(QStringLiteral("2016-03-01"), 12039, c.mapa);
        e = roda(8094);
        ASSERT_EQ(e.count(), c.relatos) << c.mapa << e.falha.toStdString();
        if (c.relatos) {
            EXPECT_DOUBLE_EQ(e.at(0).ValorOp1.toDouble(), 1000);
            EXPECT_TRUE(e.at(0).TextoOp1.endsWith(QStringLiteral("03/2016")));
        }
    }
}

TEST_F(Contratos, AdjustmentPremiumsAndPerContractChecks)
{
    // Four contracts cover zero, NULL and negative premiums, a missing date, a NULL or zero term,
    // and a contract with no modality row. Contract 3 has two modalities.
    contrato(1, QStringLiteral("C1"), QStringLiteral("0"), QStringLiteral("'2015-03-31'"));
    contrato(2, QStringLiteral("C2"), QStringLiteral("NULL"), QStringLiteral("'2015-04-01'"), QStringLiteral("NULL"));
    contrato(3, QStringLiteral("C3"), QStringLiteral("10"), QStringLiteral("NULL"), QStringLiteral("0"), {1075, 1077});
    contrato(4, QStringLiteral("C4"), QStringLiteral("-1"), QStringLiteral("'2015-01-01'"), QStringLiteral("3"), {});
    // Contract 1 gets one premium dated 2015-03-05 and one NULL amount dated May. Contract 2 gets
    // an amount of 5 with no date.
    exec(QStringLiteral("INSERT INTO ContratosResseguroPremios (entCodigo, mrfMesAno, crsID, crpID, crpValor, crpData, tppID) "
                        "VALUES ('20001', '2015-03-01', 1, 1, 100, '2015-03-05', 1), ('20001', '2015-03-01', 1, 2, NULL, "
                        "'2015-05-05', 2), ('20001', '2015-03-01', 2, 3, 5, NULL, 1)"));
    mapa(QStringLiteral("2015-03-01"), 12040, 100);
    const struct {
        int regra;
        QStringList contratos;
    } casos[] = {
        {8095, {}},
        {8096, {}},   // a month whose amounts are all empty and whose map is empty passes
        {8097, {QStringLiteral("C1")}},
        {8098, {QStringLiteral("C1")}},
        {8099, {QStringLiteral("C2"), QStringLiteral("C3")}},
        {8100, {QStringLiteral("C2")}},
        {8101, {QStringLiteral("C1")}},
        {8102, {QStringLiteral("C2"), QStringLiteral("C3")}},
        {8131, {QStringLiteral("C3)")}},
    };
    // For each rule the last word of every TextoOp1 is compared with the expected contract
    // numbers, in report order. The texts are taken to end with the contract number.
    for (const auto &c : casos) {
        const Execucao e = roda(c.regra);
        // ASSERT_TRUE stops the test at the first rule that raised, since an empty list would
        // otherwise look like a pass.
        ASSERT_TRUE(e.falha.isEmpty()) << c.regra << e.falha.toStdString();
        QStringList fins;
        for (const auto &ch : e.chamadas)
            fins << ch.TextoOp1.section(QLatin1Char(' '), -1);
        EXPECT_EQ(fins, c.contratos) << c.regra;
    }
    Execucao e = roda(8100);
    // The date and the month are expected back as digit strings, yyyymmdd for the contract date
    // and yyyymm for the reference month.
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("20150401")));
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("201503")));
    e = roda(8099);
    // The first report of 8099, for C2, carries a null left operand rather than an empty string.
    EXPECT_TRUE(e.at(0).ValorOp1.isNull());
    e = roda(8131);
    EXPECT_EQ(e.at(0).ValorOp1, QVariant(QStringLiteral("2,00")));
    // A date that is not a date stops the rule with a clear error.
    exec(QStringLiteral("UPDATE ContratosResseguro SET crsDataPremMin = 'amanhã' WHERE crsID = 1"));
    EXPECT_FALSE(roda(8100).falha.isEmpty());
}

// Fixture for portability transfers between plans, using the base setup as it is.
class Portabilidade : public RegrasBase {};

TEST_F(Portabilidade, PlansCompaniesAndRequiredColumns)
{
    // Plan 1 belongs to 20001 and plan 2 to 20002. Transfer rows mix both plans with NULL and an
    // unregistered plan 3.
    exec(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo) VALUES ('20001', 1), ('20002', 2)"));
    exec(QStringLiteral("INSERT OR REPLACE INTO RessegZorpa (rssID, rssCodigo) VALUES (1, '00500'), (2, '20000')"));
    exec(QStringLiteral("INSERT INTO Transferencias (entCodigo, mrfMesAno, traSeq, plnCodigoOrigem, plnCodigo) VALUES "
                        "('20001', '2015-03-01', 1, 1, 2), ('20001', '2015-03-01', 2, 2, 1), ('20001', '2015-03-01', 3, NULL, 3)"));
    // External transfers name a reinsurer code, an unregistered company code and the company
    // itself, with types R, X and NULL.
    exec(QStringLiteral("INSERT INTO TransferenciasExternas (EntCodigo, mrfMesAno, traSeq, plnCodigo, traEntCodigo, traTipoTransf) "
                        "VALUES ('20001', '2015-03-01', 1, 1, '00500', 'R'), ('20001', '2015-03-01', 2, 2, '20000', 'X'), "
                        "('20001', '2015-03-01', 3, NULL, '20001', NULL)"));
    const struct {
        int regra;
        QList<QVariant> valores1;
    } casos[] = {
        {8103, {QVariant(2), QVariant()}},      // origin registered only under another company; Null origin
        {8119, {QVariant(3)}},                  // destination of any company passes
        {8116, {QVariant()}},
        {8117, {}},
        {8107, {QVariant(2), QVariant()}},
        {8112, {QVariant()}},
        {8113, {QVariant(QStringLiteral("20000")), QVariant(QStringLiteral("20001"))}},
        {8114, {QVariant(QStringLiteral("20001"))}},
        {8115, {QVariant(), QVariant()}},
    };
    // ValorOp1 is compared both as text and for nullness, because toString gives an empty string
    // for a null QVariant as well.
    for (const auto &c : casos) {
        const Execucao e = roda(c.regra);
        ASSERT_TRUE(e.falha.isEmpty()) << c.regra << e.falha.toStdString();
        ASSERT_EQ(e.count(), c.valores1.size()) << c.regra;
        for (int i = 0; i < e.count(); ++i) {
            EXPECT_EQ(e.at(i).ValorOp1.toString(), c.valores1.at(i).toString()) << c.regra;
            EXPECT_EQ(e.at(i).ValorOp1.isNull(), c.valores1.at(i).isNull()) << c.regra;
            // Every portability report is expected to carry a single blank as its key.
            EXPECT_EQ(e.at(i).Chave, QVariant(QStringLiteral(" ")));
        }
    }
    Execucao e = roda(8114);
    // The right operand of 8114 is expected with the quotes around the company code.
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("'20001'")));
    e = roda(8115);
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("tipo de transferencia - X"));
    EXPECT_EQ(e.at(1).TextoOp1, QStringLiteral("tipo de transferencia - nulo"));
    EXPECT_EQ(roda(8119).at(0).ValorOp2, QVariant(QStringLiteral(" ")));
    // Registering April 2015 with no transfers in that month is expected to give rule 8103 nothing
    // to report.
    empresa(QStringLiteral("20001"), QDate(2015, 4, 1));
    EXPECT_EQ(roda(8103, QStringLiteral("20001"), QDate(2015, 4, 1)).count(), 0);
}

// Fixture for the balance sheet of each bond in quadro 439, on the base setup.
class BalancoSspe : public RegrasBase {};

TEST_F(BalancoSspe, ALineOfEachBondsBalanceSheet)
{
    // Titles are stored padded with blanks. The expected TextoOp1 "(Q142)L13856" shows them
    // without those blanks.
    for (int c : {13853, 13854, 13855, 13856})
        campo(c, 439, QStringLiteral("ValoresBalanDemonSSPE"), QStringLiteral(" L%1 ").arg(c));
    exec(QStringLiteral("INSERT INTO InformacoesLRS (Entcodigo, Mrfmesano, InfId, InfCodigoLRS) VALUES ('20001', '2015-03-01', 1, "
                        "'LRS-1'), ('20001', '2015-03-01', 2, 'LRS-2')"));
    // Writes one balance line for a bond (InfId) and field, replacing a previous value of the same
    // bond and field.
    auto v = [&](int inf, int cmp, double valor) {
        exec(QStringLiteral("INSERT OR REPLACE INTO ValoresBalanDemonSSPE (entCodigo, mrfMesAno, InfId, cmpID, vdrValor) VALUES "
                            "('20001', '2015-03-01', %1, %2, %3)")
                 .arg(inf)
                 .arg(cmp)
                 .arg(valor));
    };
    // Bond 1: max(0, 500 - 200 - 100) = 200 equals field 13856's 200. Bond 2: 100 with no other
    // lines equals 100. Both pass, so no report is expected.
    v(1, 13853, 500);
    v(1, 13854, 200);
    v(1, 13855, 100);
    v(1, 13856, 200);
    // The second bond: C stored for the first bond only counts 0 here.
    v(2, 13853, 100);
    v(2, 13856, 100);
    EXPECT_EQ(roda(8897).count(), 0);
    // Bond 1 now has 150 against 200. Bond 2 gets max(0, 100 - 300) = 0 against 100. Both are
    // reported, in bond order, with right operands "200,00" and "0,00".
    v(1, 13856, 150);
    v(2, 13854, 300);   // 100 - 300: expects zero
    const Execucao e = roda(8897);
    ASSERT_EQ(e.count(), 2) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("200,00")));
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("(Q142)L13856"));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("(Q142) maior entre 0 e ( L13853 - L13854 - L13855 )"));
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral(" Para Código LRS: LRS-1"));
    // The key of each report is the checked field, given as text.
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("13856")));
    EXPECT_EQ(e.at(1).ValorOp2, QVariant(QStringLiteral("0,00")));
    EXPECT_EQ(e.at(1).TextoOp2, QStringLiteral("(Q142) maior entre 0 e ( L13853 - L13854 -  )"));
}

// Fixture for reinsurance movement rules, which these tests run with rule type "C".
class MovimentosResseguro : public RegrasBase {};

TEST_F(MovimentosResseguro, ContractsAndReinsurersOfTheMovements)
{
    // Contract 1 has no group row and no modality row. Contract 2 has an empty operation and a
    // zero cession flag, but has both rows.
    exec(QStringLiteral("INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsOperacao, crsCessaoAceite, "
                        "crsRamosCobertura) VALUES ('20001', '2015-03-01', 1, 'C1', 'A', 1, 'S'), ('20001', '2015-03-01', 2, "
                        "'C2', '', 0, 'S')"));
    exec(QStringLiteral("INSERT INTO ContratosResseguroGruposR (entCodigo, mrfMesAno, crsID, grrCodigo) VALUES ('20001', "
                        "'2015-03-01', 2, '01')"));
    exec(QStringLiteral("INSERT INTO ValoresTiposContrRsgR (entCodigo, mrfMesAno, crsID, cmpID, vdrValor) VALUES ('20001', "
                        "'2015-03-01', 2, 1, 1)"));
    // Contract 1 lacks its groups and modality; contract 2's empty text and zero count as given.
    QStringList mensagens;
    // Message and pivot are joined so both the missing item and the contract it belongs to are
    // checked together.
    for (const auto &c : roda(8833, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C")).chamadas)
        mensagens << c.Mensagem + QLatin1Char('|') + c.TextoPivot;
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Grupo|Em Contratos de Resseguro. Código do contrato: C1"),
                                      QStringLiteral("Modalidade - Tipo Resseguro|Em Contratos de Resseguro. Código do contrato: C1")}));

    // Reinsurer 10 is local and in force. Reinsurer 11 is an insurer of type S. Reinsurer 12 ended
    // its term in February 2015, before the reference month.
    exec(QStringLiteral("INSERT INTO RessegZorpa (rssID, rssNome, rssInicioVigencia, rssFimVigencia, trsCodigo, TipoCompanhia, "
                        "rssSSPE) VALUES (10, 'Local', '2000-01-01', NULL, 'L', NULL, 0), (11, 'Seguradora', '2000-01-01', NULL, "
                        "NULL, 'S', 0), (12, 'Vencida', '2000-01-01', '2015-02-01', 'L', NULL, 0)"));
    exec(QStringLiteral("INSERT INTO bib_DefCampos (cmpID, cmpTitulo) VALUES (7001, 'Proporcional')"));
    // Onward-transfer rows: contract 3 has no ContratosResseguroR row. Contracts 2 and 4 each have
    // a row with reinsurer 0, and 540 is not among the registered reinsurers.
    exec(QStringLiteral("INSERT INTO ValoresMovResRepasse (entCodigo, mrfMesAno, crsid, rsgid, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', 1, 10, 7001, 1), ('20001', '2015-03-01', 1, 11, 7001, 1), "
                        "('20001', '2015-03-01', 2, 0, 7001, 1), ('20001', '2015-03-01', 3, 540, 7001, 1), "
                        "('20001', '2015-03-01', 4, 10, 7001, 1), ('20001', '2015-03-01', 4, 0, 7001, 2)"));
    // Contract 4 is registered only now, so 8839 reports contract 3 alone. 8840 still names C4 by
    // number for its reinsurer-0 row.
    exec(QStringLiteral("INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero) VALUES ('20001', '2015-03-01', 4, "
                        "'C4')"));
    // Acceptance rows: insurer 11 is expected to be admitted here, while expired reinsurer 12 is
    // reported by 8844.
    exec(QStringLiteral("INSERT INTO ValoresMovResAceite (entCodigo, mrfMesAno, crsid, rsgid, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', 1, 11, 7001, 1), ('20001', '2015-03-01', 2, 12, 7001, 1)"));
    const struct {
        int regra;
        QStringList mensagens;
    } casos[] = {
        {8839, {QStringLiteral("(Q51R) Contrato de Resseguro informado (CRSID: 3)")}},
        // A contract with one row naming no reinsurer fails, whatever else it names.
        {8840, {QStringLiteral("(Q51R) Contrato de Resseguro informado (Código do contrato: C2)"),
                QStringLiteral("(Q51R) Contrato de Resseguro informado (Código do contrato: C4)")}},
        // An insurer that is no SSPE is not admitted in cessions; acceptances admit it.
        {8841, {QStringLiteral("(Q51R) Resseguradora informada (Seguradora, Código do contrato: C1)")}},
        {8844, {QStringLiteral("(Q51AR) Resseguradora ou Seguradora informada (Vencida, Código do contrato: C2)")}},
    };
    for (const auto &c : casos) {
        // Every rule of this loop runs with type "C" and fails the test at once if it raised.
        const Execucao e = roda(c.regra, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
        ASSERT_TRUE(e.falha.isEmpty()) << c.regra << e.falha.toStdString();
        QStringList m;
        for (const auto &ch : e.chamadas)
            m << ch.Mensagem;
        EXPECT_EQ(m, c.mensagens) << c.regra;
    }
}

// Cessions by line. The same reinsurers are used as in the previous test, and contracts K1 to K3
// are registered in ContratosResseguro.
TEST_F(MovimentosResseguro, CessionsByLineOfBusiness)
{
    exec(QStringLiteral("INSERT INTO RessegZorpa (rssID, rssNome, rssInicioVigencia, rssFimVigencia, trsCodigo, TipoCompanhia, "
                        "rssSSPE) VALUES (10, 'Local', '2000-01-01', NULL, 'L', NULL, 0), (11, 'Seguradora', '2000-01-01', NULL, "
                        "NULL, 'S', 0), (12, 'Vencida', '2000-01-01', '2015-02-01', 'L', NULL, 0)"));
    // Both modality titles are registered, because the expected messages name the modality by its
    // title.
    exec(QStringLiteral("INSERT INTO bib_DefCampos (cmpID, cmpTitulo) VALUES (7001, 'Proporcional'), (7002, 'Não proporcional')"));
    exec(QStringLiteral("INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero) VALUES ('20001', '2015-03-01', 1, "
                        "'K1'), ('20001', '2015-03-01', 2, 'K2'), ('20001', '2015-03-01', 3, 'K3')"));
    // line, contract, reinsurer, modality
    for (const auto &[ramo, crs, rsg, cmp] : {std::tuple{"01", 1, 10, 7001}, std::tuple{"03", 1, 540, 7002},
                                              std::tuple{"04", 1, 12, 7001}, std::tuple{"01", 2, 11, 7001},
                                              std::tuple{"01", 2, 11, 7002}, std::tuple{"02", 3, 0, 7001},
                                              std::tuple{"01", 4, 540, 7001}})
        exec(QStringLiteral("INSERT INTO Cessoes (entCodigo, mrfMesAno, ramCodigo, graCodigo, crsID, rsgID, CmpId, cesCessoes) "
                            "VALUES ('20001', '2015-03-01', '%1', '01', %2, %3, %4, 1)")
                 .arg(QLatin1String(ramo))
                 .arg(crs)
                 .arg(rsg)
                 .arg(cmp));
    const struct {
        int regra;
        QStringList mensagens;
    } casos[] = {
        {8834, {QStringLiteral("(Q51) Contrato de Resseguro informado (CRSID: 4)")}},
        // Reinsurer 0 is reported here only; 540 names nobody but counts as named.
        {8835,
         {QStringLiteral("(Q51) Contrato de Resseguro informado (Grupo: 01, Ramo: 02, Código do contrato: K3, Modalidade: "
                         "Proporcional)")}},
        // Once per cession row: the insurer under both modalities.
        {8836,
         {QStringLiteral("(Q51) Resseguradora informada ( Vencida, Grupo: 01, Ramo: 04, Código do contrato: K1, Modalidade: "
                         "Proporcional)"),
          QStringLiteral("(Q51) Resseguradora informada ( Seguradora, Grupo: 01, Ramo: 01, Código do contrato: K2, Modalidade: "
                         "Proporcional)"),
          QStringLiteral("(Q51) Resseguradora informada ( Seguradora, Grupo: 01, Ramo: 01, Código do contrato: K2, Modalidade: "
                         "Não proporcional)")}},
    };
    // Each report of these cession rules is also expected to point to the repasse demonstration in
    // its pivot text.
    for (const auto &c : casos) {
        const Execucao e = roda(c.regra, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
        ASSERT_TRUE(e.falha.isEmpty()) << c.regra << e.falha.toStdString();
        QStringList m;
        for (const auto &ch : e.chamadas) {
            m << ch.Mensagem;
            EXPECT_EQ(ch.TextoPivot, QStringLiteral("Em Mapas Demonstrativos - Movimentação de Resseguros - Repasse.")) << c.regra;
        }
        EXPECT_EQ(m, c.mensagens) << c.regra;
    }
}

// Fixture for bond (LRS) registrations, with catalogue fields of quadro 437 and rows for two
// bonds.
class RegistroLrs : public RegrasBase {
protected:
    // Two bonds: LRS-1 in reais, LRS-2 in dollars; the catalogue holds two
    // required fields of each value table and the two amounts that may not
    // be negative in reais.
    void SetUp() override
    {
        RegrasBase::SetUp();
        // Five catalogue fields are numbered 1 to 5 across the two value tables. Field 13796 is
        // left optional, as the UPDATE below marks only the other four as required.
        for (const auto &[cmp, tabela, numero] :
             {std::tuple{13789, "ValoresInformacoesLRS", 1}, std::tuple{13790, "ValoresInformacoesLRS", 2},
              std::tuple{13796, "ValoresInformacoesLRS", 3}, std::tuple{13807, "ValoresAtuaMovLRS", 4},
              std::tuple{13808, "ValoresAtuaMovLRS", 5}})
            campo(cmp, 437, QLatin1String(tabela), QStringLiteral("T%1").arg(cmp), numero);
        exec(QStringLiteral("UPDATE bib_DefCampos SET cmpObrigatorio = 1 WHERE cmpID IN (13789, 13790, 13807, 13808)"));
        // LRS-1 has a state made only of blanks and a blank guarantee indicator. LRS-2 has an
        // operating agent with a blank name and no CNPJ, in dollars.
        exec(QStringLiteral(
            "INSERT INTO InformacoesLRS (Entcodigo, Mrfmesano, InfId, InfCodigoLRS, InfCNPJLRS, moeCodigo, InfDataEmisLRS, "
            "UfSigla, InfDataIniVig, InfDataFimVig, InfDataLim, InfOperagenFid, InfNomeAgenFid, InfCNPJAgenFid, Ramcodigo, "
            "IndRiscosCedidos, IndRenGar, IndIndRenGaran) VALUES "
            "('20001', '2015-03-01', 1, 'LRS-1', '11222333000144', 'REAL', '2015-01-10', '  ', '2015-01-01', '2016-01-01', "
            "'2017-01-01', 0, NULL, NULL, '01', 'Riscos', 1, ' '), "
            "('20001', '2015-03-01', 2, 'LRS-2', '11222333000144', 'USD', '2015-01-10', 'RJ', '2015-01-01', '2016-01-01', "
            "'2017-01-01', 1, ' ', NULL, '01', 'Riscos', 0, NULL)"));
        // LRS-1 fills 13789 and 13807, so its missing required items are 13790 and 13808. Both
        // bonds carry -1 in 13796.
        valorLrs(QStringLiteral("ValoresInformacoesLRS"), 1, 13789, 1000);
        valorLrs(QStringLiteral("ValoresInformacoesLRS"), 1, 13796, -1);
        valorLrs(QStringLiteral("ValoresInformacoesLRS"), 2, 13796, -1);
        valorLrs(QStringLiteral("ValoresAtuaMovLRS"), 1, 13807, 5);
        // LRS-1 gets two counterparties, the second with a zero premium. LRS-2 gets none.
        contraparte(1, 1, 600);
        contraparte(1, 2, 0);
    }
    // The table name is spliced into the SQL, so callers choose between the two LRS value tables.
    void valorLrs(const QString &tabela, int inf, int cmp, double v)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Entcodigo, Mrfmesano, InfId, cmpid, vdrvalor) VALUES ('20001', "
                            "'2015-03-01', %2, %3, %4)")
                 .arg(tabela)
                 .arg(inf)
                 .arg(cmp)
                 .arg(v));
    }
    // INSERT OR REPLACE on bond and counterparty lets a test change a premium by calling again
    // with the same ids.
    void contraparte(int inf, int id, double premio)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO InformacoesContraparte (Entcodigo, Mrfmesano, InfId, InfContId, "
                            "TipoContLRSId, InfContNome, InfContLRSPrem) VALUES ('20001', '2015-03-01', %1, %2, 1, 'Parte', %3)")
                 .arg(inf)
                 .arg(id)
                 .arg(premio));
    }
    // Each report as "message | right text | operator | pivot | key".
    static QStringList relatos(const Execucao &e)
    {
        // Joins the five parts with " | ". An empty key therefore ends the line with a trailing
        // separator, as in the expected items that are not catalogue fields.
        QStringList l;
        for (const auto &c : e.chamadas)
            l << QStringList{c.Mensagem, c.TextoOp2, c.TextoOperador, c.TextoPivot, c.Chave.toString()}.join(QStringLiteral(" | "));
        return l;
    }
};

TEST_F(RegistroLrs, RequiredItemsOfEachBondAndItsCounterparts)
{
    const QString o = QStringLiteral("Campo de preenchimento obrigatório");
    const QString n = QStringLiteral("Campo preenchido com valor menor que zero.");
    // The expected list gives LRS-1's items first, then LRS-2's, in the order the rule reports
    // them.
    const Execucao e = roda(8861, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    ASSERT_TRUE(e.falha.isEmpty()) << e.falha.toStdString();
    EXPECT_EQ(relatos(e),
              (QStringList{
                  // A state made of blanks is missing; a field of the catalogue by its title.
                  QStringLiteral("UF da emissão | ") + o + QStringLiteral(" |  |  Código LRS: LRS-1 | "),
                  QStringLiteral("T13790 | ") + o + QStringLiteral(" |  |  Código LRS: LRS-1 | 13790"),
                  QStringLiteral("T13796 | ") + n + QStringLiteral(" |   |  Código LRS: LRS-1 | 13796"),
                  // After the negative value the texts and the key are the report's own again.
                  QStringLiteral("Indicação da Rentabilidade Garantida | ") + o + QStringLiteral(" |  |  Código LRS: LRS-1 | "),
                  QStringLiteral("Prêmio total inicial | ") + o
                      + QStringLiteral(" |  | Para Código LRS: LRS-1 (Contraparte 2) | "),
                  QStringLiteral("T13808 | ") + o + QStringLiteral(" |  |  Código LRS: LRS-1 | 13808"),
                  // Dollars: the negative amount is allowed; the agent's data are asked for.
                  QStringLiteral("T13789 | ") + o + QStringLiteral(" |  |  Código LRS: LRS-2 | 13789"),
                  QStringLiteral("T13790 | ") + o + QStringLiteral(" |  |  Código LRS: LRS-2 | 13790"),
                  QStringLiteral("Nome do agente fiduciário | ") + o + QStringLiteral(" |  |  Código LRS: LRS-2 | "),
                  QStringLiteral("CNPJ do agente fiduciário | ") + o + QStringLiteral(" |  |  Código LRS: LRS-2 | "),
                  QStringLiteral("Informar pelo menos uma contraparte | ") + o + QStringLiteral(" |  |  Código LRS: LRS-2 | "),
                  QStringLiteral("T13807 | ") + o + QStringLiteral(" |  |  Código LRS: LRS-2 | 13807"),
                  QStringLiteral("T13808 | ") + o + QStringLiteral(" |  |  Código LRS: LRS-2 | 13808"),
              }));

    // A bond without any data: every item of its own, in order.
    exec(QStringLiteral("INSERT INTO InformacoesLRS (Entcodigo, Mrfmesano, InfId, InfCodigoLRS) VALUES ('20001', '2015-03-01', "
                        "3, 'LRS-3')"));
    // Keeps only LRS-3's own items, which have an empty key, so catalogue fields reported with
    // their id are left out.
    QStringList vazios;
    for (const auto &c : roda(8861).chamadas)
        if (c.TextoPivot == QStringLiteral(" Código LRS: LRS-3") && c.Chave.toString().isEmpty())
            vazios << c.Mensagem;
    EXPECT_EQ(vazios, (QStringList{QStringLiteral("CNPJ da LRS"), QStringLiteral("Data de emissão da LRS"),
                                   QStringLiteral("UF da emissão"), QStringLiteral("Data de início de vigência dos riscos cobertos"),
                                   QStringLiteral("Data de fim de vigência dos riscos cobertos"),
                                   QStringLiteral("Data limite para extinção das obrigações do contrato"),
                                   QStringLiteral("Moeda do valor emitido"), QStringLiteral("Ramo principal da operação"),
                                   QStringLiteral("Indicação dos riscos cedidos cobertos pelo contrato"),
                                   QStringLiteral("Informar pelo menos uma contraparte")}));
}

TEST_F(RegistroLrs, InitialPremiumAgainstTheCounterparts)
{
    // Counterparties 600 + 400 = 1000 match LRS-1's 1000. LRS-2 has neither a premium nor
    // counterparties, so no report is expected.
    contraparte(1, 2, 400);
    // LRS-2 has neither premium nor counterparts: 0 against 0.
    EXPECT_EQ(roda(8865).count(), 0);
    // With 600 + 300 = 900 against 1000, one report is expected, keyed by field 13789.
    contraparte(1, 2, 300);
    const Execucao e = roda(8865);
    ASSERT_EQ(e.count(), 1) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).ValorOp1.toDouble(), 1000);
    EXPECT_EQ(e.at(0).ValorOp2.toDouble(), 900);
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("Prêmio total inicial (em reais) "));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("Somatório do campo Prêmio total inicial (por contraparte)"));
    EXPECT_EQ(e.at(0).TextoPivot, QStringLiteral("Para Código LRS: LRS-1"));
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("13789")));
}
