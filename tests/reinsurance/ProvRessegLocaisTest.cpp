// Quadro 66: the local reinsurers of the month's operations, their buckets
// saved as typed with the row total, and no window without a local one.

#include "ResseguroFixture.h"

#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "quadros/reinsurance/ui/ProvRessegLocais.h"

#include <QCoreApplication>
#include <QEvent>

using namespace qor;
using resstest::kEmp;
using resstest::kJan;

namespace {

class ProvRessegLocaisTest : public resstest::BaseJanelas {
protected:
    void SetUp() override
    {
        resstest::BaseJanelas::SetUp();
        // Only the admitted reinsurer 502 is operated here, and the window must leave it out; the
        // row for local reinsurer 501 that the test reads is removed by the later delete on RSSID
        // 501.
        sql("INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (501, 'R0501', 'Local Um', 'L'), (502, 'R0502', 'Admitida', 'A');\n"
            "INSERT INTO OperacaoResseguradoras (entCodigo, mrfMesAno, rsgID, RSSID) VALUES ('11001', '2024-01-01', 502, 502);\n");
        seleciona(kJan, 2, {QStringLiteral("135")});
    }
};

TEST_F(ProvRessegLocaisTest, FaixasGravadasComOTotal)
{
    auto *f = TfrmProvRessegLocais::Abre();
    ASSERT_NE(f, nullptr);
    // A single row, for the local reinsurer alone.
    ASSERT_EQ(f->sqlProvisoes->recordCount(), 1);
    EXPECT_EQ(f->sqlProvisoes->value(QStringLiteral("RSSNOME")).toString(), QStringLiteral("Local Um"));
    f->sqlProvisoes->edit();
    f->sqlProvisoes->setValue(QStringLiteral("PRESEMGARANTIA31"), 10);
    f->sqlProvisoes->setValue(QStringLiteral("PRESEMGARANTIA181"), 5);
    f->sqlProvisoes->post();
    // After post the row total is 10 + 5 = 15, and both buckets are stored on 501's January row of
    // OperacaoResseguradoras.
    EXPECT_EQ(f->sqlProvisoes->value(QStringLiteral("Total")).toDouble(), 15);
    EXPECT_EQ(linhas(QStringLiteral("SELECT RSGID, PRESEMGARANTIA31, PRESEMGARANTIA181 FROM OPERACAORESSEGURADORAS WHERE RSGID = 501 "
                                    "AND MRFMESANO = '2024-01-01'")),
              QStringList{QStringLiteral("501|10|5")});
    EXPECT_TRUE(f->lblTotais->text().contains(QStringLiteral("15,00")));

    CloseAllForms();
    // With 501's operation removed no local reinsurer is left, so Abre returns nullptr and shows
    // the message.
    sql("DELETE FROM OperacaoResseguradoras WHERE RSSID = 501;\n");
    EXPECT_EQ(TfrmProvRessegLocais::Abre(), nullptr);
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Não existem resseguradoras locais com contratos no período de vigência.")));
}

} // namespace
