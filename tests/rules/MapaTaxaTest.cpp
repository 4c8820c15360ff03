// The supervision-fee map.

#include "RegrasFixture.h"

using namespace qortest;

// Fixture for the fee map. mapa replaces the single map row with MtfID 1 on each call, and ufs
// ticks states for that map in March 2015.
class MapaTaxa : public RegrasBase {
protected:
    void mapa(const QString &mes, int atividade, const QString &pagamento, double pago, double total, int pessoas = 0)
    {
        // Deleting first keeps exactly one map row, so a loop can rewrite id 1 on every case.
        exec(QStringLiteral("DELETE FROM MapaTaxaFiscalizacao"));
        // pagamento is spliced in raw, so callers pass a quoted date or NULL. Amounts are written
        // with two decimals, e.g. 1000.01.
        exec(QStringLiteral("INSERT INTO MapaTaxaFiscalizacao (entcodigo, mrfmesano, MtfID, Ataid, MtfDataGRUPagamento, "
                            "MtfValorPagoGRU, MtfTotal, MtfNumUfsPessoas) VALUES ('20001', '%1', 1, %2, %3, %4, %5, %6)")
                 .arg(mes)
                 .arg(atividade)
                 .arg(pagamento)
                 .arg(pago, 0, 'f', 2)
                 .arg(total, 0, 'f', 2)
                 .arg(pessoas));
    }
    // Ticks the first n entries of the 27-state list by setting the given column to -1. n must not
    // exceed 27.
    void ufs(int n, const char *coluna)
    {
        static const char *siglas[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                       "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
        for (int i = 0; i < n; ++i)
            exec(QStringLiteral("INSERT OR REPLACE INTO MapaTaxaFiscalizacaoUFs (EntCodigo, MrfMesAno, MtfID, UfSigla, %1) VALUES "
                                "('20001', '2015-03-01', 1, '%2', -1)")
                     .arg(QLatin1String(coluna), QLatin1String(siglas[i])));
    }
};

TEST_F(MapaTaxa, StatesDeclaredAndTicked)
{
    EXPECT_EQ(roda(7195).count(), 0);   // no map, no states
    // Declares 3 states for Pessoas via the last argument, with no payment date.
    mapa(QStringLiteral("2015-03-01"), 1, QStringLiteral("NULL"), 0, 0, 3);
    ufs(27, "MtuDanos");
    // Of all 27 states ticked under MtuDanos, only AC and AL are also ticked under MtuPessoas.
    exec(QStringLiteral("UPDATE MapaTaxaFiscalizacaoUFs SET MtuPessoas = -1 WHERE UfSigla IN ('AC', 'AL')"));
    Execucao e = roda(7195);
    // 7195 compares each activity's declared count with its ticked count. Pessoas gives 3 against
    // 2.
    ASSERT_EQ(e.count(), 2) << e.falha.toStdString();
    EXPECT_EQ(e.at(0).TextoOp1, QStringLiteral("Nº de Ufs para o ramo de Pessoas"));
    EXPECT_EQ(e.at(0).ValorOp1.toInt(), 3);
    EXPECT_EQ(e.at(0).ValorOp2.toInt(), 2);
    EXPECT_EQ(e.at(1).ValorOp1.toInt(), 0);   // ticks of an activity declared 0 also fail
    // 7199 is expected to report 27 against 26, and nothing once the TO row is deleted, leaving 26
    // ticked states.
    e = roda(7199);
    ASSERT_EQ(e.count(), 1);
    EXPECT_EQ(e.at(0).ValorOp1.toInt(), 27);
    EXPECT_EQ(e.at(0).ValorOp2.toInt(), 26);
    exec(QStringLiteral("DELETE FROM MapaTaxaFiscalizacaoUFs WHERE UfSigla = 'TO'"));
    EXPECT_EQ(roda(7199).count(), 0);
}

TEST_F(MapaTaxa, PaymentByTheDueDate)
{
    // r7197 and r7198 are the expected report counts for each rule. Activity 8 for February 2015:
    // paying 1000 of 1000.01 on 04-10 trips 7197, full payment on 04-11 trips 7198, and overpaying
    // on 04-11 trips neither. Activity 1 for December 2014 splits at 01-10 against 01-11.
    const struct {
        const char *mes;
        int atividade;
        const char *pagamento;
        double pago, total;
        int r7197, r7198;
    } casos[] = {
        {"2015-02-01", 8, "'2015-04-10'", 1000, 1000.01, 1, 0},
        {"2015-02-01", 8, "'2015-04-11'", 1000, 1000, 0, 1},
        {"2015-02-01", 8, "'2015-04-11'", 1000.01, 1000, 0, 0},
        {"2015-02-01", 8, "NULL", 1000, 1000.01, 1, 0},
        {"2014-12-01", 1, "'2015-01-10'", 5, 6, 1, 0},
        {"2014-12-01", 1, "'2015-01-11'", 5, 6, 0, 1},
        {"2015-02-01", 1, "'2015-04-11'", 5, 6, 0, 0},
    };
    for (const auto &c : casos) {
        const QDate mes = QDate::fromString(QLatin1String(c.mes), Qt::ISODate);
        // Each case sets the entity up for its own month and rewrites the map before running both
        // rules for that month.
        empresa(QStringLiteral("20001"), mes);
        mapa(QLatin1String(c.mes), c.atividade, QLatin1String(c.pagamento), c.pago, c.total);
        EXPECT_EQ(roda(7197, QStringLiteral("20001"), mes).count(), c.r7197) << c.mes << " " << c.pagamento;
        EXPECT_EQ(roda(7198, QStringLiteral("20001"), mes).count(), c.r7198) << c.mes << " " << c.pagamento;
    }
}
