// The capital requirement of an insurance company and the rules of the
// asset registers.

#include "RegrasFixture.h"

#include <cmath>

using namespace qortest;

namespace {
// Entity code for the insurer runs. The asset tests use 20001 instead, and rule 5998 gives no
// figures for 20001.
const QString kSeguradora = QStringLiteral("01234");
}

// A reference set of two classes and three regions (six premium cells, two
// claims classes), factors 4/5 by default and twice those for an own model.
class ExigenciaCapital : public RegrasBase {
protected:
    // Builds the reference tables, and the data the capital rule reads, for entity 01234 in the
    // fixture month. The tests then change only projection starts, balances, regions and answers.
    void SetUp() override
    {
        RegrasBase::SetUp();
        empresa(kSeguradora);
        exec(QStringLiteral("INSERT INTO RamosSeguros (graCodigo, ramCodigo) VALUES ('01', '10'), ('02', '20'), ('04', '57')"));
        exec(QStringLiteral("INSERT INTO ClassesNegocio (graCodigo, ramCodigo, claCodigo) VALUES ('01', '10', '01'), "
                            "('02', '20', '02'), ('04', '57', '01')"));
        // The loop runs over the six premium cells, with class 0(i/3+1) and region i%3+1. For
        // example, i = 2 is class 01, region 3, with factor 0.3 under annex 4 and 0.6 under annex
        // 1.
        const double fp[6] = {0.1, 0.2, 0.3, 0.1, 0.1, 0.1};
        for (int i = 0; i < 6; ++i)
            for (const auto &[anexo, k] : {std::pair{"4", 1.0}, {"1", 2.0}})
                exec(QStringLiteral("INSERT INTO AnexoPremio (claCodigo, apreRegAtuacao, apreAnexo, apreFator) VALUES "
                                    "('0%1', '%2', '%3', %4)")
                         .arg(i / 3 + 1)
                         .arg(i % 3 + 1)
                         .arg(QLatin1String(anexo))
                         .arg(fp[i] * k));
        // These are the claims factors per class. The default figures use class 02's 0.25 under
        // annex 5, so 400 * 0.25 = 100. The own model uses annex 2's 0.5, which doubles that
        // figure.
        exec(QStringLiteral("INSERT INTO AnexoProvisao (claCodigo, aproAnexo, aproFator) VALUES ('01', '5', 0.5), "
                            "('02', '5', 0.25), ('01', '2', 1.0), ('02', '2', 0.5)"));
        // Identity for the premiums, rows entered out of key order.
        for (int i = 6; i >= 1; --i) {
            // With an identity matrix, the premium part is the plain sum of the squared cell
            // values.
            QStringList v;
            for (int j = 1; j <= 6; ++j)
                v << (i == j ? QStringLiteral("1") : QStringLiteral("0"));
            exec(QStringLiteral("INSERT INTO Matriz1Anexo3 (mtzLinha, mtzC01, mtzC02, mtzC03, mtzC04, mtzC05, mtzC06) VALUES "
                                "(%1, %2)")
                     .arg(i)
                     .arg(v.join(QLatin1Char(','))));
        }
        // Sets a claims correlation of 0.5 between the two classes. Only class 02 has claims here,
        // so the 0.5 never enters the tested figures.
        exec(QStringLiteral("INSERT INTO Matriz2Anexo3 (mtzLinha, mtzC01, mtzC02) VALUES (2, 0.5, 1), (1, 1, 0.5)"));
        // The CAS cases read the projected premium 2000 from field 900 (grouping 0) and the
        // projected claims 800 from field 901 (grouping 1).
        exec(QStringLiteral("INSERT INTO bib_DefCampos (cmpID, tabNome, cmpGrupamento) VALUES (900, 'ValoresSinPremProjetados', 0), "
                            "(901, 'ValoresSinPremProjetados', 1)"));
        // History of line 01/10: SP in the month before (region 3), a state
        // outside the lists twelve months before (region 1); a row thirteen
        // months back, one of the month itself and one of an excluded line
        // do not count.
        premio(QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("SP"), 1701, QStringLiteral("2015-02-01"), 1000);
        premio(QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("BA"), 7292, QStringLiteral("2014-03-01"), 500);
        premio(QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("RJ"), 1701, QStringLiteral("2014-02-01"), 9999);
        premio(QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("RJ"), 1701, QStringLiteral("2015-03-01"), 9999);
        // This row belongs to the excluded line. The rows thirteen months back and in the month
        // itself carry 9999, so counting any of them would show at once.
        premio(QStringLiteral("04"), QStringLiteral("57"), QStringLiteral("SP"), 1701, QStringLiteral("2015-02-01"), 7777);
        exec(QStringLiteral("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) VALUES "
                            "('01234', '2015-01-01', '02', '20', 6035, 400)"));
        // Projection of line 02/20.
        exec(QStringLiteral("INSERT INTO ValoresSinPremProjetados (entCodigo, mrfMesAno, RegOperacao, graCodigo, ramCodigo, cmpID, "
                            "sppValor) VALUES ('01234', '2015-03-01', '6', '02', '20', 900, 2000), "
                            "('01234', '2015-03-01', '1', '02', '20', 901, 800)"));
        // These two figures reappear below as EC (5,000,000) and PLA (6,000,000).
        balanco(1643, 5000000);
        balanco(5047, 6000000);
    }
    // Adds one premium distribution row for entity 01234. In one arg call mes, uf, g and r fill %1
    // to %4; the field and the value follow.
    void premio(const QString &g, const QString &r, const QString &uf, int cmp, const QString &mes, double v)
    {
        exec(QStringLiteral("INSERT INTO ValoresDistRegRamo (entCodigo, mrfMesAno, ufSigla, graCodigo, ramCodigo, cmpID, vdrValor) "
                            "VALUES ('01234', '%1', '%2', '%3', '%4', %5, %6)")
                 .arg(mes, uf, g, r)
                 .arg(cmp)
                 .arg(v));
    }
    // The shortfall check calls this again for 5047 and expects only the new figure, so a repeat
    // call must replace the row rather than add another.
    void balanco(int cmp, double v)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES "
                            "('01234', '2015-03-01', 'N', %1, %2)")
                 .arg(cmp)
                 .arg(v));
    }
    void projecaoDesde(const QString &inicio)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO SinPremProjetadosDataInicio (entCodigo, mrfMesAno, graCodigo, ramCodigo, "
                            "sppDataInicio) VALUES ('01234', '2015-03-01', '02', '20', '%1')")
                 .arg(inicio));
    }
    Execucao rodaSeguradora() { return roda(5998, kSeguradora, kMes, 2, 1); }
};

// Without a projection, CAS is sqrt(2500 + 90000 + 10000) = sqrt(102500), about 320.16. A start
// eleven months back adds the premium cell's 200 and swaps the claims figure 100 for 800 * 0.25 =
// 200. A start twelve months back, or after the month, falls back to history.
TEST_F(ExigenciaCapital, ComputesTheAdditionalCapitalFromProjectionOrHistory)
{
    // Premium cells weighted: (01,1) 500*0.1, (01,3) 1000*0.3 and, while line
    // 02/20 is projected, (02,2) 2000*0.1; claims class 02: projected 800 or
    // stored 400, times 0.25.
    const double historico = 50 * 50 + 300 * 300;
    const struct {
        const char *inicio;   // projection start of line 02/20
        double cas;
    } casos[] = {
        {nullptr, std::sqrt(historico + 100.0 * 100)},
        {"2014-04-15", std::sqrt(historico + 200.0 * 200 + 200.0 * 200)},   // eleven months back: projected
        {"2014-03-01", std::sqrt(historico + 100.0 * 100)},                 // twelve months back: history
        {"2015-04-01", std::sqrt(historico + 100.0 * 100)},                 // not started yet
    };
    for (const auto &c : casos) {
        exec(QStringLiteral("DELETE FROM SinPremProjetadosDataInicio"));
        if (c.inicio)
            projecaoDesde(QLatin1String(c.inicio));
        const Execucao e = rodaSeguradora();
        ASSERT_TRUE(e.falha.isEmpty()) << e.falha.toStdString();
        // Each run gives eight figures. Index 3 is CAS and index 4 is CMR, expected as 1,200,000
        // plus CAS.
        ASSERT_EQ(e.count(), 8) << (c.inicio ? c.inicio : "-");
        EXPECT_EQ(e.at(3).TextoOp1, QStringLiteral("Capital Adicional de Subscrição - CAS"));
        EXPECT_NEAR(e.at(3).ValorOp1.toDouble(), c.cas, 1e-6) << (c.inicio ? c.inicio : "-");
        EXPECT_NEAR(e.at(4).ValorOp1.toDouble(), 1200000 + c.cas, 1e-6);
    }
}

// The region row raises the capital base to 1,200,000 + 120,000 + 2,800,000 = 4,120,000. EC stays
// at 5,000,000, so a PLA of 6,000,000 leaves 1,000,000, which is 20% of EC. With PLA cut to
// 4,000,000, the amount becomes -1,000,000 under the Insuficiência labels.
TEST_F(ExigenciaCapital, ReportsEveryFigureAsAWarning)
{
    exec(QStringLiteral("INSERT INTO Regioes (entCodigo, mrfMesAno, rgoID, rgoRegiao1, rgoRegiao6, rgoRegiao8) VALUES "
                        "('01234', '2015-03-01', 1, '-1', '-1', '0')"));
    const Execucao e = rodaSeguradora();
    ASSERT_EQ(e.count(), 8) << e.falha.toStdString();
    const QStringList textos{QStringLiteral("Patrimônio Líquido Ajustado - PLA"),
                             QStringLiteral("Margem de Solvência - MS"),
                             QStringLiteral("Capital Base - CB"),
                             QStringLiteral("Capital Adicional de Subscrição - CAS"),
                             QStringLiteral("Capital Mínimo Requerido - CMR"),
                             QStringLiteral("Exigência de Capital - EC"),
                             QStringLiteral("Suficiência de capital (% da EC)"),
                             QStringLiteral("Suficiência de capital (R$)")};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(e.at(i).TextoOp1, textos.at(i));
        EXPECT_EQ(e.at(i).Warning, QStringLiteral("S"));
        EXPECT_EQ(e.at(i).TextoOp2, QStringLiteral(" "));
    }
    EXPECT_DOUBLE_EQ(e.at(0).ValorOp1.toDouble(), 6000000);
    EXPECT_DOUBLE_EQ(e.at(2).ValorOp1.toDouble(), 1200000 + 120000 + 2800000);
    EXPECT_DOUBLE_EQ(e.at(5).ValorOp1.toDouble(), 5000000);   // the margin exceeds the minimum
    EXPECT_NEAR(e.at(6).ValorOp1.toDouble(), 20, 1e-9);
    EXPECT_DOUBLE_EQ(e.at(7).ValorOp1.toDouble(), 1000000);
    EXPECT_EQ(e.at(2).Mensagem,
              QStringLiteral("Q1 - Dados Cadastrais - Regiões : Valor relativo às autorizações de operação por região."));

    // A shortfall is a positive percentage and a negative amount.
    balanco(5047, 4000000);
    const Execucao falta = rodaSeguradora();
    ASSERT_EQ(falta.count(), 8);
    EXPECT_EQ(falta.at(6).TextoOp1, QStringLiteral("Insuficiência de capital (% da EC)"));
    EXPECT_NEAR(falta.at(6).ValorOp1.toDouble(), 20, 1e-9);
    EXPECT_EQ(falta.at(7).TextoOp1, QStringLiteral("Insuficiência de capital (R$)"));
    EXPECT_DOUBLE_EQ(falta.at(7).ValorOp1.toDouble(), -1000000);
}

// Answering 'S' to questions 77 and 78, together with the padded answer ' 1 ', switches to the
// own-model factors. Those are twice the default ones, so CAS doubles to 2 * sqrt(102500).
TEST_F(ExigenciaCapital, OwnModelTakesItsOwnFactors)
{
    const double padrao = std::sqrt(50.0 * 50 + 300.0 * 300 + 100.0 * 100);
    exec(QStringLiteral("INSERT INTO RespostasSimNao (entcodigo, mrfmesano, qstid, RsnSimNao) VALUES "
                        "('01234', '2014-12-01', 77, 'S'), ('01234', '2014-12-01', 78, 'S')"));
    exec(QStringLiteral("INSERT INTO Respostas (entcodigo, mrfmesano, qstid, tqtid, resid, resvalor) VALUES "
                        "('01234', '2014-12-01', 78, 111, 1, ' 1 ')"));
    EXPECT_NEAR(rodaSeguradora().at(3).ValorOp1.toDouble(), 2 * padrao, 1e-6);
    // A later month answered without the model decides.
    exec(QStringLiteral("INSERT INTO RespostasSimNao (entcodigo, mrfmesano, qstid, RsnSimNao) VALUES "
                        "('01234', '2015-01-01', 77, 'N')"));
    EXPECT_NEAR(rodaSeguradora().at(3).ValorOp1.toDouble(), padrao, 1e-6);
}

// Entity 20001 gets no figures. Dropping row 2 of the claims matrix leaves one row against two
// claims classes, so the rule outputs nothing and its failure names the table.
TEST_F(ExigenciaCapital, OnlyInsurersAndOnlyConsistentReferenceTables)
{
    EXPECT_EQ(roda(5998, QStringLiteral("20001")).count(), 0);
    // A matrix that does not match the cells cannot give a requirement.
    exec(QStringLiteral("DELETE FROM Matriz2Anexo3 WHERE mtzLinha = 2"));
    const Execucao e = rodaSeguradora();
    EXPECT_EQ(e.count(), 0);
    EXPECT_TRUE(e.falha.contains(QStringLiteral("Matriz2Anexo3"))) << e.falha.toStdString();
}

// The asset registers: asset types, plan types and positions.
class RegistrosAtivos : public RegrasBase {
protected:
    // Asset type 3000 has two validity periods, and the messages below name it CDB. Type 1188
    // carries bemFundo -1 and is the quota asset in the quadro 20A test. Type 7000 has indicator
    // I.
    void SetUp() override
    {
        RegrasBase::SetUp();
        exec(QStringLiteral("INSERT INTO TiposBens (bemCodigo, bemNome, bemIndicador, bemFundo, bemInicioVigencia, bemFimVigencia) "
                            "VALUES ('1188', 'Quotas', 'O', -1, '2000-01-01', NULL), ('2000', 'LTN', 'T', 0, '2000-01-01', NULL), "
                            "('3000', 'CDB antigo', 'A', 0, '2000-01-01', '2010-12-01'), "
                            "('3000', 'CDB', 'M', 0, '2011-01-01', NULL), ('1189', 'Excluido', 'T', 0, '2000-01-01', NULL), "
                            "('4600', 'Ações', 'O', 0, '2000-01-01', NULL), ('7000', 'Imóvel', 'I', 0, '2000-01-01', NULL)"));
        // These plan types give the plan names used in the messages, for example PGBL for register
        // '4'.
        exec(QStringLiteral("INSERT INTO TiposPlanos (tpCodigo, tpNome) VALUES (4, 'PGBL'), (15, 'PRSA')"));
    }
    // Shared counter: each posicao call takes the next bmvID, whichever asset table it writes to.
    int id = 0;
    // Inserts one position of entity 20001 in the fixture month. The extra columns and values are
    // raw SQL text joined after a comma, so string values must carry their own quotes.
    void posicao(const QString &registro, const QString &bem, const QString &colunas = QString(),
                 const QString &valores = QString(), const QString &tabela = QStringLiteral("BensVinculados"))
    {
        exec(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo%2) VALUES "
                            "('20001', '2015-03-01', %3, '%4', '%5'%6)")
                 .arg(tabela, colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                 .arg(++id)
                 .arg(registro, bem, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }
    // Runs a rule for entity 20001 and renders each call as message|pivot text|key, so an empty
    // key leaves the line ending in '|'. A failure is only an EXPECT, so the list is still
    // returned.
    QStringList textos(int regra, const QString &tipo = QStringLiteral("C"))
    {
        const Execucao e = roda(regra, QStringLiteral("20001"), kMes, 2, 0, tipo);
        EXPECT_TRUE(e.falha.isEmpty()) << regra << ": " << e.falha.toStdString();
        QStringList l;
        for (const auto &c : e.chamadas)
            l << c.Mensagem + QLatin1Char('|') + c.TextoPivot + QLatin1Char('|') + c.Chave.toString();
        return l;
    }
};

// Only the first position, which matures the day before the month starts, is reported for register
// T. No message is expected for a maturity within the month, a later one, the excluded asset type,
// register L or real estate. Register 4 reads as PGBL and register X as the PRI quadro.
TEST_F(RegistrosAtivos, MaturitiesBeforeTheMonth)
{
    const QString colunas = QStringLiteral("bmvDataVencimento, bmvCodSelicCetip, bmvCGCEmitente, funCGC");
    posicao(QStringLiteral("T"), QStringLiteral("2000"), colunas, QStringLiteral("'2015-02-28', '760199', NULL, NULL"));
    posicao(QStringLiteral("T"), QStringLiteral("2000"), colunas, QStringLiteral("'2015-03-01', 'x', NULL, NULL"));  // during M
    posicao(QStringLiteral("T"), QStringLiteral("2000"), colunas, QStringLiteral("'2016-01-10', 'x', NULL, NULL"));  // later year
    posicao(QStringLiteral("T"), QStringLiteral("1189"), colunas, QStringLiteral("'2001-01-01', 'x', NULL, NULL"));  // excluded
    posicao(QStringLiteral("L"), QStringLiteral("2000"), colunas, QStringLiteral("'2001-01-01', 'x', NULL, NULL"));  // register
    posicao(QStringLiteral("4"), QStringLiteral("3000"), colunas, QStringLiteral("'2014-12-01', NULL, '111', 'F1'"));
    posicao(QStringLiteral("X"), QStringLiteral("2000"), colunas, QStringLiteral("'2014-12-01', '9', NULL, 'F2'"));
    posicao(QStringLiteral("T"), QStringLiteral("7000"), colunas, QStringLiteral("'2001-01-01', NULL, NULL, NULL"));  // real estate
    EXPECT_EQ(textos(5991),
              (QStringList{QStringLiteral("Quadro 17T - Ativos Totais - Títulos Públicos |Para Tipo: LTN, para Cetip/Selic: 760199, "
                                          "para Dt.Vencimento:  28/02/2015|"),
                           QStringLiteral("Quadro 48 - Ativos - Outras Aplicações - PGBL |Para Tipo: CDB, para Emitente: 111, para "
                                          "Dt.Vencimento:  01/12/2014, para Fundo: F1|"),
                           QStringLiteral("Quadro 47 - Ativos - Títulos Públicos - PRI -Previdência|Para Tipo: LTN, para "
                                          "Cetip/Selic: 9, para Dt.Vencimento:  01/12/2014, para Fundo: F2|")}));
}

// For fund F1, register L holds 100 + 50 = 150, against 30 on register A plus 100 reported for the
// month, which makes 130. The earlier month's 5 and fund F2 are left out. Once the month's 100
// becomes 120, 30 + 120 matches the 150 and nothing is reported.
TEST_F(RegistrosAtivos, QuotaValuesOfQuadro20AAgainstQuadros80And81)
{
    const QString colunas = QStringLiteral("bmvCGCFundo, bmvValorAvaliacao");
    posicao(QStringLiteral("L"), QStringLiteral("1188"), colunas, QStringLiteral("'F1', 100"));
    posicao(QStringLiteral("L"), QStringLiteral("1188"), colunas, QStringLiteral("'F1', 50"));
    posicao(QStringLiteral("A"), QStringLiteral("1188"), colunas, QStringLiteral("'F1', 30"));
    posicao(QStringLiteral("L"), QStringLiteral("2000"), colunas, QStringLiteral("'F2', 10"));   // not a quota
    exec(QStringLiteral("INSERT INTO ValoresResOutros (entCodigo, mrfMesAno, tpcodigo, entcodigofun, funcgc, cmpID, vdrValor) VALUES "
                        "('20001', '2015-01-01', 10, '99999', 'F1', 1, 5), ('20001', '2015-03-01', 10, '99999', 'F1', 1, 100), "
                        "('20001', '2015-03-01', 10, '99999', 'F2', 1, 1)"));
    // 150 in 20A against 30 + 100: once per quota position held in the fund.
    const Execucao e = roda(5650);
    ASSERT_EQ(e.count(), 3) << e.falha.toStdString();
    EXPECT_DOUBLE_EQ(e.at(0).ValorOp1.toDouble(), 150);
    EXPECT_DOUBLE_EQ(e.at(0).ValorOp2.toDouble(), 130);
    EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral("F1")));
    EXPECT_EQ(e.at(2).TextoPivot, QStringLiteral("(Para CNPJ do Fundo F1)"));
    exec(QStringLiteral("UPDATE ValoresResOutros SET vdrValor = 120 WHERE mrfMesAno = '2015-03-01' AND funcgc = 'F1'"));
    EXPECT_EQ(roda(5650).count(), 0);
}

// Shares (4600) are reported once per plan register: E2 repeats register 4, so only E1 shows.
// Register V shows as PRSA, '7' is not a listed plan type, and asset 2000 is not shares.
TEST_F(RegistrosAtivos, Asset4600OncePerPlanTypeHoldingIt)
{
    const QString colunas = QStringLiteral("bmvCGCEmitente");
    posicao(QStringLiteral("4"), QStringLiteral("4600"), colunas, QStringLiteral("'E1'"));
    posicao(QStringLiteral("4"), QStringLiteral("4600"), colunas, QStringLiteral("'E2'"));
    posicao(QStringLiteral("V"), QStringLiteral("4600"), colunas, QStringLiteral("'E3'"));
    posicao(QStringLiteral("7"), QStringLiteral("4600"), colunas, QStringLiteral("'E4'"));   // plan type not listed
    posicao(QStringLiteral("4"), QStringLiteral("2000"), colunas, QStringLiteral("'E5'"));
    const QString m = QStringLiteral("O Bem 4600 - Ações não deve ser preenchido para o quadro 48 - Ativos de Fundos - Ações - ");
    EXPECT_EQ(textos(6722), (QStringList{m + QStringLiteral("PGBL|Para o Emitente: E1|"),
                                         m + QStringLiteral("PRSA|Para o Emitente: E3|")}));
}

// Each row of AtivosCamposObrigatorios names a column required for an asset indicator, register
// and situation. A matching position with that column NULL yields one message, keyed
// indicator-register-situation-asset. The first position lacks both Q17T columns, the 'B' one
// matches no Q17T row, and the first 3000 position lacks bmvValorUnitario.
TEST_F(RegistrosAtivos, RequiredColumnsPerQuadroAndKind)
{
    exec(QStringLiteral("INSERT INTO AtivosCamposObrigatorios (quanum, cmpNome, bemindicador, bmvoperacaovinculada, bmvsituplano) "
                        "VALUES ('Q17T', 'bmvDataVencimento', 'T', 'T', 'N'), ('Q17T', 'bmvCodSelicCetip', 'T', 'T', 'N'), "
                        "('Q48', 'bmvValorUnitario', 'M', '4', 'N'), ('Q48', 'bmvQuantidade', 'M', '4', 'N'), "
                        "('Q19', 'bmvValorAvaliacao', 'I', 'S', 'B'), "
                        "('Q46B', 'bmvCGCEmitente', 'O', 'V', 'N'), ('Q47B', 'bmvTaxaJuros', 'T', '4', 'N')"));
    exec(QStringLiteral("INSERT INTO TiposPlanosDerivativos (TpCodigo, TpNome) VALUES (4, 'PGBL')"));
    const QString colunas = QStringLiteral("bmvSituPlano, bmvDataVencimento, bmvCodSelicCetip, bmvValorUnitario, bmvQuantidade");
    posicao(QStringLiteral("T"), QStringLiteral("2000"), colunas, QStringLiteral("'N', NULL, NULL, 1, 1"));
    posicao(QStringLiteral("T"), QStringLiteral("2000"), colunas, QStringLiteral("'B', NULL, NULL, 1, 1"));  // other situation
    posicao(QStringLiteral("4"), QStringLiteral("3000"), colunas, QStringLiteral("'N', NULL, NULL, NULL, 5"));
    posicao(QStringLiteral("4"), QStringLiteral("3000"), colunas, QStringLiteral("'N', NULL, NULL, 2, 5"));  // complete
    // Real estate on register S with situation B matches the Q19 row and lacks bmvValorAvaliacao.
    posicao(QStringLiteral("S"), QStringLiteral("7000"), QStringLiteral("bmvSituPlano"), QStringLiteral("'B'"));
    const QStringList esperado{
        QStringLiteral("bmvCodSelicCetip|Para o Quadro Q17T  e Para o Bem 2000|T-T-N-2000"),
        QStringLiteral("Data de Vencimento|Para o Quadro Q17T  e Para o Bem 2000|T-T-N-2000"),
        QStringLiteral("Valor do Imóvel|Para o Quadro Q19  - Planos bloqueados e Para o Bem 7000|I-S-B-7000"),
        QStringLiteral("Valor Unitário|Para o Quadro Q48 -PGBL e Para o Bem 3000|M-4-N-3000")};
    EXPECT_EQ(textos(5806, QStringLiteral("V")), esperado);

    // The fund assets: only quadros 46B to 48B.
    posicao(QStringLiteral("V"), QStringLiteral("4600"), QStringLiteral("bmvSituPlano"), QStringLiteral("'N'"),
            QStringLiteral("BensAtivosFIE"));
    // Register T matches neither fund-asset row, so only the 4600 position is reported.
    posicao(QStringLiteral("T"), QStringLiteral("2000"), QStringLiteral("bmvSituPlano"), QStringLiteral("'N'"),
            QStringLiteral("BensAtivosFIE"));
    EXPECT_EQ(textos(6786, QStringLiteral("V")),
              QStringList{QStringLiteral("CNPJ do Emitente|Para o Quadro Q46B  e Para o Bem 4600|O-15-N-4600")});

    // A column name that the asset table does not have never reaches a
    // statement: the rule stops with its error.
    exec(QStringLiteral("INSERT INTO AtivosCamposObrigatorios (quanum, cmpNome, bemindicador, bmvoperacaovinculada, bmvsituplano) "
                        "VALUES ('Q20', '1; DELETE FROM BensVinculados', 'M', 'T', 'N')"));
    // This runs rule 5806 with the default kind 'C'. The Q20 row's column name is not a column of
    // the asset table.
    const Execucao e = roda(5806);
    EXPECT_TRUE(e.falha.contains(QStringLiteral("não existe"))) << e.falha.toStdString();
}
