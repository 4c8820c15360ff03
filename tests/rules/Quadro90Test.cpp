// Quadro 90 against the total-asset register and the premium map.

#include "RegrasFixture.h"

using namespace qortest;

class Quadro90 : public RegrasBase {
public:
    using RegrasBase::exec;

protected:
    // The base SetUp has to run first so that the database exists before these inserts touch
    // TiposBens.
    void SetUp() override
    {
        RegrasBase::SetUp();
        // Each code gets indicator 'O' for two validity starts, 2000 and 2010. INSERT OR REPLACE
        // keeps this from failing if those rows are already present.
        for (const char *k : {"5325", "5332", "1091", "4112", "5337"})
            exec(QStringLiteral("INSERT OR REPLACE INTO TiposBens (bemCodigo, bemInicioVigencia, bemIndicador) VALUES ('%1', "
                                "'2000-01-01', 'O'), ('%1', '2010-01-01', 'O')")
                     .arg(QLatin1String(k)));
    }
public:
    // Gives each BensVinculados row a new bmvID. limpa never resets it, so the IDs keep rising
    // across cases.
    int seq = 0;
    // vencimento and emitente are pasted into the SQL as they are. Callers must pass quoted
    // literals such as "'2015-06-29'", or leave the default NULL.
    void ativo(const QString &tipo, double valor, const QString &vencimento = QStringLiteral("NULL"),
               const QString &emitente = QStringLiteral("NULL"))
    {
        // Every asset row goes to entity 20001, month 2015-03-01, with bmvOperacaoVinculada 'T'.
        // valor is written with two decimals.
        exec(QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, "
                            "bmvValorAvaliacao, bmvDataVencimento, bmvCGCEmitente) VALUES ('20001', '2015-03-01', %1, 'T', '%2', "
                            "%3, %4, %5)")
                 .arg(++seq)
                 .arg(tipo)
                 .arg(valor, 0, 'f', 2)
                 .arg(vencimento, emitente));
    }
    // Because of INSERT OR REPLACE, a second call for the same campo overwrites the first. Cases
    // that call q90 in dados use a different campo from c.campo, so both values are kept.
    void q90(int campo, double v)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO ValoresCAcred2 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES ('20001', "
                            "'2015-03-01', %1, %2)")
                 .arg(campo)
                 .arg(v, 0, 'f', 2));
    }
    // Clears the tables the cases write to. The TiposBens rows from SetUp are left in place.
    void limpa()
    {
        exec(QStringLiteral("DELETE FROM BensVinculados"));
        exec(QStringLiteral("DELETE FROM ValoresCAcred2"));
        exec(QStringLiteral("DELETE FROM ValoresMovRamos"));
    }
};

// Table-driven: each case rebuilds the data, runs one rule and checks whether it reports and with
// what recomputed amount.
TEST_F(Quadro90, AmountsRecomputedFromTheRegister)
{
    // R is 31/03/2015; R + 90 days is 29/06/2015.
    struct Caso {
        const char *nome;
        std::function<void(Quadro90 &)> dados;
        int regra;
        double q90;
        int campo;
        int mercado;
        bool reporta;
        double esperado;
    };
    // Example: 600 + 400 = 1000 in deposits. A declared 1000.90 falls within the margin, but 1031
    // reports 1000. For DPGE the expected values split each issuer's total at 20,000,000: 15M +
    // 10M gives 20M guaranteed and 5M excess, and 12M + 12M gives 20M and 4M.
    const Caso casos[] = {
        {"depósitos dentro da margem", [](Quadro90 &t) { t.ativo("5325", 600); t.ativo("5332", 400); }, 8179, 1000.90, 7395, 2,
         false, 0},
        {"depósitos fora da margem", [](Quadro90 &t) { t.ativo("5325", 600); t.ativo("5332", 400); }, 8179, 1031, 7395, 2, true,
         1000},
        {"sem ativos, margem de 1", [](Quadro90 &) {}, 8179, 0.80, 7395, 2, false, 0},
        {"vence em R + 90", [](Quadro90 &t) { t.ativo("1091", 500, "'2015-06-29'"); }, 8185, 0, 7400, 2, true, 500},
        {"vence em R + 90 e meio dia", [](Quadro90 &t) { t.ativo("1091", 500, "'2015-06-29 12:00:00'"); }, 8185, 0, 7400, 2,
         false, 0},
        {"longo: R + 91", [](Quadro90 &t) { t.ativo("4112", 500, "'2015-06-30'"); }, 8191, 0, 7406, 2, true, 500},
        {"longo: vencido há mais de 90 dias", [](Quadro90 &t) { t.ativo("4112", 500, "'2014-12-01'"); }, 8191, 0, 7406, 2, true,
         500},
        {"longo: R + 90 e meio dia", [](Quadro90 &t) { t.ativo("4112", 500, "'2015-06-29 12:00:00'"); }, 8191, 0, 7406, 2, false,
         0},
        {"longo: resseguradora admitida", [](Quadro90 &t) { t.ativo("4112", 500, "'2015-06-30'"); }, 8191, 0, 7406, 4, false, 0},
        {"DPGE curto e longo do mesmo emitente",
         [](Quadro90 &t) {
             t.ativo("5337", 15000000, "'2015-05-10'", "'E1'");
             t.ativo("5337", 10000000, "'2016-05-10'", "'E1'");
         },
         8187, 0, 7402, 2, true, 20000000},
        {"DPGE curto e longo, parte não garantida",
         [](Quadro90 &t) {
             t.ativo("5337", 15000000, "'2015-05-10'", "'E1'");
             t.ativo("5337", 10000000, "'2016-05-10'", "'E1'");
         },
         8189, 0, 7404, 2, true, 5000000},
        {"DPGE dois longos: garantido",
         [](Quadro90 &t) {
             t.ativo("5337", 12000000, "'2016-05-10'", "'E1'");
             t.ativo("5337", 12000000, "'2016-06-10'", "'E1'");
         },
         8187, 0, 7402, 2, true, 20000000},
        {"DPGE dois longos: excedente",
         [](Quadro90 &t) {
             t.ativo("5337", 12000000, "'2016-05-10'", "'E1'");
             t.ativo("5337", 12000000, "'2016-06-10'", "'E1'");
         },
         8189, 0, 7404, 2, true, 4000000},
        {"DPGE sem emitente, longo", [](Quadro90 &t) { t.ativo("5337", 25000000, "'2016-05-10'"); }, 8187, 0, 7402, 2, false, 0},
        {"DPGE sem emitente, longo, excedente", [](Quadro90 &t) { t.ativo("5337", 25000000, "'2016-05-10'"); }, 8189, 0, 7404, 2,
         true, 5000000},
        {"DPGE sem vencimento conta como curto",
         [](Quadro90 &t) {
             t.ativo("5337", 15000000, "NULL", "'E1'");
             t.ativo("5337", 10000000, "'2016-05-10'", "'E1'");
         },
         8189, 0, 7404, 2, true, 5000000},
    };
    // The order matters. limpa resets the tables, dados adds the assets, and only then is the
    // declared value written, so nothing carries over from the previous case.
    for (const Caso &c : casos) {
        limpa();
        c.dados(*this);
        q90(c.campo, c.q90);
        const Execucao e = roda(c.regra, QStringLiteral("20001"), kMes, c.mercado);
        // ASSERT ends the whole test at the first broken case. The name in the message says which
        // case it was.
        ASSERT_TRUE(e.falha.isEmpty()) << c.nome << ": " << e.falha.toStdString();
        ASSERT_EQ(e.count(), c.reporta ? 1 : 0) << c.nome;
        if (c.reporta) {
            EXPECT_DOUBLE_EQ(e.at(0).ValorOp2.toDouble(), c.esperado) << c.nome;
            // Every report from these rules compares with "deveria ser igual a" and uses a single
            // space as its key.
            EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("deveria ser igual a"));
            EXPECT_EQ(e.at(0).Chave, QVariant(QStringLiteral(" ")));
        }
    }
    // With no assets at all, a declared 1.20 is outside the margin of 1, unlike the 0.80 case
    // above. The expected value is then zero.
    limpa();
    q90(7395, 1.20);
    const Execucao e = roda(8179);
    ASSERT_EQ(e.count(), 1);
    // ValorOp2 here is compared as formatted text with a decimal comma, not as a number.
    EXPECT_EQ(e.at(0).ValorOp2, QVariant(QStringLiteral("0,00")));
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("Depósitos bancários"));
}

TEST_F(Quadro90, OverduePremiumsLeaveDpvatOut)
{
    // Groups 01 and 02 under ramo 14 add up to 100. The 900 in group 05, ramo 88, must not count,
    // because the expected ValorOp2 is 100.
    exec(QStringLiteral("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) VALUES "
                        "('20001', '2015-03-01', '01', '14', 12153, 60), ('20001', '2015-03-01', '02', '14', 12153, 40), "
                        "('20001', '2015-03-01', '05', '88', 12153, 900)"));
    // There is no limpa between cases. q90 replaces field 7409 each time, and the premium rows
    // stay the same.
    const struct {
        double q;
        int mercado;
        bool reporta;
    } casos[] = {{103, 2, false}, {103.5, 2, true}, {50, 2, false}, {103.5, 4, false}};
    for (const auto &c : casos) {
        q90(7409, c.q);
        const Execucao e = roda(8193, QStringLiteral("20001"), kMes, c.mercado);
        ASSERT_EQ(e.count(), c.reporta ? 1 : 0) << c.q << e.falha.toStdString();
        if (c.reporta) {
            EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral("deveria ser menor ou igual a"));
            EXPECT_DOUBLE_EQ(e.at(0).ValorOp2.toDouble(), 100);
        }
    }
}

// Same table-driven loop as above, but for the older rule numbers. relatos is the expected report
// count, not a flag.
TEST_F(Quadro90, EarlierVersionsOfTheLines)
{
    // R is 31/03/2015.
    struct Caso {
        const char *nome;
        std::function<void(Quadro90 &)> dados;
        int regra;
        double q90;
        int campo;
        int mercado;
        int relatos;
        double esperado;
    };
    // Pairs show how the rules differ. 6869 reports 10.90 against 10, where 7036 accepts it as
    // within the margin. 6902 counts a title 30 days overdue, and 7041 does not. In 6885, 9.99
    // against 10 reports, while 10 against 10.004 does not.
    const Caso casos[] = {
        {"6869 exata", [](Quadro90 &t) { t.ativo("5325", 10.90); }, 6869, 10, 7395, 2, 1, 10.90},
        {"7036 na margem", [](Quadro90 &t) { t.ativo("5325", 10.90); }, 7036, 10, 7395, 2, 0, 0},
        {"6902 vencido há 30 dias", [](Quadro90 &t) { t.ativo("1091", 50, "'2015-03-01'"); }, 6902, 0, 7400, 2, 1, 50},
        {"7041 vencido há 30 dias", [](Quadro90 &t) { t.ativo("1091", 50, "'2015-03-01'"); }, 7041, 0, 7400, 2, 0, 0},
        {"6902 resseguradora admitida", [](Quadro90 &t) { t.ativo("1091", 50, "'2015-03-01'"); }, 6902, 0, 7400, 4, 0, 0},
        {"6904 DPGE longo até a garantia", [](Quadro90 &t) { t.ativo("5337", 25000000, "'2015-10-17'"); }, 6904, 0, 7402, 2, 1,
         20000000},
        {"6905 DPGE longo, excedente", [](Quadro90 &t) { t.ativo("5337", 25000000, "'2015-10-17'"); }, 6905, 0, 7404, 2, 1,
         5000000},
        {"7042 DPGE na janela e depois",
         [](Quadro90 &t) {
             t.ativo("5337", 22000000, "'2015-04-20'", "'E1'");
             t.ativo("5337", 1000000, "'2016-04-20'", "'E1'");
         },
         7042, 0, 7402, 2, 1, 22000000},
        {"7045 inclui todos os ramos",
         [](Quadro90 &t) {
             // A ramo 88 row in field 5436. Rule 7045 is expected to count it, giving 100.
             t.exec(QStringLiteral("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) "
                                   "VALUES ('20001', '2015-03-01', '05', '88', 5436, 100)"));
         },
         7045, 104, 7409, 2, 1, 100},
        {"6885 provisão acima do título", [](Quadro90 &t) { t.q90(7400, 9.99); }, 6885, 10, 7401, 2, 1, 9.99},
        {"6885 provisão arredondada igual", [](Quadro90 &t) { t.q90(7400, 10); }, 6885, 10.004, 7401, 2, 0, 0},
        {"6885 fora dos mercados", [](Quadro90 &t) { t.q90(7400, 9.99); }, 6885, 10, 7401, 5, 0, 0},
    };
    for (const Caso &c : casos) {
        limpa();
        c.dados(*this);
        q90(c.campo, c.q90);
        const Execucao e = roda(c.regra, QStringLiteral("20001"), kMes, c.mercado);
        ASSERT_TRUE(e.falha.isEmpty()) << c.nome << ": " << e.falha.toStdString();
        ASSERT_EQ(e.count(), c.relatos) << c.nome;
        if (c.relatos) {
            EXPECT_DOUBLE_EQ(e.at(0).ValorOp2.toDouble(), c.esperado) << c.nome;
        }
    }
    // The older DPGE rules need every maturity; the newer count a missing one as short.
    limpa();
    // A single DPGE asset with no maturity date.
    ativo("5337", 1000, "NULL", "'E1'");
    // These rules must report an execution failure on this data.
    for (int regra : {6904, 6905, 7043})
        EXPECT_FALSE(roda(regra).falha.isEmpty()) << regra;
    // These rules must run with no failure on the same data.
    for (int regra : {7042, 8187, 8189})
        EXPECT_TRUE(roda(regra).falha.isEmpty()) << regra;
}
