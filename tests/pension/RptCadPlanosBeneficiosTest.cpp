// The printed register of the traditional pension and individual-life plans:
// printed to PDF and read back as text.

#include "PrevidenciaFixture.h"

#include "common/TextoPdf.h"
#include "quadros/pension/RptCadPlanosBeneficios.h"

#include <QTemporaryDir>

using namespace qor;
using namespace prevtest;

namespace {

class RelPlanos : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // Kind 1: a blocked plan for event 3, a new one for event 2 with income
        // payment, one for event 2 with a payment that takes no tables, one
        // without a regime; and an individual-life plan (kind 2).
        sql(QStringLiteral(
            "INSERT INTO TiposEventosPrev (Tpevid, tpevnome) VALUES (2, 'Invalidez'), (3, 'Sobrevivência');"
            "INSERT INTO tiposCoberturas (Tpcbid, tpcbnome) VALUES (1, 'Cobertura Integral');"
            "INSERT INTO TiposPlanosSobrevivencia (tppsid, tppsnome) VALUES (1, 'Renda Imediata');"
            "INSERT INTO TiposPagamentos (tppgid, tppgnome) VALUES (3, 'Outro');"
            "INSERT INTO TabuaBiometrica (tboid, ttbid, ttbinome) VALUES (31, 2, 'IAPB-57'), (39, 3, 'Álvaro Vindas');"
            "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, Tpevid, tppgid, tppsid, Tpcbid, "
            "plnTaxaJuros, pnlCarregamento, PlnLimRet, indID, plnSituPlano, plnAtivo, PlnMicrosseguro, pnltabsecessao, "
            "tboidMortFem, tboidMortMasc, tboidMortInv, tboidEntrInv) VALUES "
            "('11001', 1, 1, 'PROC-T1', 3, 1, 3, 1, 1, NULL, 6, 10, 50000, 1, 'B', 'A', 1, 0, 1, 1, NULL, NULL),"
            "('11001', 2, 1, 'PROC-T2', 9, 1, 2, 2, NULL, 1, 4.5, 7, NULL, 2, 'N', 'I', 0, 1, NULL, NULL, 31, 39),"
            "('11001', 3, 1, 'PROC-T3', 3, 1, 2, 3, NULL, 1, 1, 1, NULL, NULL, 'N', 'A', 0, 0, NULL, NULL, NULL, NULL),"
            "('11001', 4, 1, 'PROC-SEM-REGIME', 3, NULL, 3, 1, 1, NULL, 1, 1, NULL, NULL, 'N', 'A', 0, 0, 1, 1, NULL, NULL),"
            "('11001', 5, 2, 'PROC-VIDA', 3, 1, 3, 1, 1, NULL, 2, 3, 900, NULL, 'N', 'A', 0, 0, 1, 1, NULL, NULL)"));
    }
    // The report of the kind as text, or "" when it prints nothing.
    QString texto(int tipo, bool bloqueada, const QDate &mes = kJan)
    {
        TRptCadPlanosBeneficios rel(tipo, kPrev, mes, bloqueada, base.con.get());
        if (rel.semInformacoes())
            return QString();
        return qortest::textoPdf(rel.Monta(), dir.filePath(QStringLiteral("planos.pdf")));
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(RelPlanos, TradicionaisPorTipoERegimeComAsTabuasDeCadaEvento)
{
    const QString t = texto(1, true);
    for (const char *esperado : {"Cadastro de Planos de Previdência Tradicionais", "PLNCODIGO:", "Número do Processo:",
                                 "Bloqueado:", "Novo", "Inativo", "Limite de Retenção (Valor):", "50.000,00", "4,50",
                                 "Tábua de Secessão:", "Mortalidade de Inválidos", "IAPB-57", "Entrada em Invalidez",
                                 "Álvaro Vindas", "AT-2000", "Renda Imediata", "Cobertura Integral", "IGP-M"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // By plan type (Plano Gerador before Renda Vitalícia), then regime and code;
    // no plan without a regime, no plan of the other kind.
    EXPECT_LT(t.indexOf(QStringLiteral("PROC-T2")), t.indexOf(QStringLiteral("PROC-T1")));
    EXPECT_LT(t.indexOf(QStringLiteral("PROC-T1")), t.indexOf(QStringLiteral("PROC-T3")));
    EXPECT_FALSE(t.contains(QStringLiteral("PROC-SEM-REGIME")));
    EXPECT_FALSE(t.contains(QStringLiteral("PROC-VIDA")));
    // Each plan prints only its own tables: the plan after one with general
    // mortality (event 2, payment 3) has none.
    EXPECT_EQ(t.count(QStringLiteral("Mortalidade Geral")), 1);
    EXPECT_EQ(t.count(QStringLiteral("Mortalidade de Inválidos")), 1);
    EXPECT_EQ(t.count(QStringLiteral("Valor:")), 2);
    // Cover for events 1 and 2, the survival plan type for the others.
    EXPECT_EQ(t.count(QStringLiteral("Cobertura:")), 2);
    EXPECT_EQ(t.count(QStringLiteral("Planos:")), 1);
}

TEST_F(RelPlanos, SemPrevidenciaBloqueadaVidaIndividualESemMes)
{
    EXPECT_FALSE(texto(1, false).contains(QStringLiteral("Bloqueado")));
    const QString vida = texto(2, true);
    EXPECT_TRUE(vida.contains(QStringLiteral("PROC-VIDA"))) << vida.toStdString();
    EXPECT_TRUE(vida.contains(QStringLiteral("Cadastro de planos de Seguros de Pessoas"))) << vida.toStdString();
    EXPECT_FALSE(vida.contains(QStringLiteral("PROC-T1")));
    EXPECT_FALSE(vida.contains(QStringLiteral("Limite de Retenção")));
    EXPECT_FALSE(vida.contains(QStringLiteral("900,00")));
    // A month the company has no row for prints nothing.
    EXPECT_TRUE(texto(1, true, QDate(2023, 5, 1)).isEmpty());
}
