// Two program instances on one server database: a month being created by
// one is invisible to the other until it is whole, and both may create the
// same month for their own companies at once.

#include "MesesTestUtil.h"
#include "app/months/CriaMes.h"
#include "common/Servidor.h"
#include "platform/ServerDatabase.h"

#include <atomic>
#include <thread>

using namespace qor;
using namespace qor::meses;

namespace {

class ConcorrenciaServidor : public mesestest::BaseTeste {
protected:
    void SetUp() override
    {
        mesestest::BaseTeste::SetUp();
        QOR_EXIGE_SERVIDOR(servidor);
        um = std::make_unique<db::Connection>(servidor.conexao());
        um->open();
        db::copyToServer(*con, *um);
        outro = std::make_unique<db::Connection>(servidor.conexao());
        outro->open();
    }

    int contaMes(db::Connection &c, const char *tabela, const QString &ent, const QDate &mes)
    {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :e AND mrfMesAno = :m").arg(QLatin1String(tabela)),
                        {{QStringLiteral("e"), ent}, {QStringLiteral("m"), mes}})
            .toInt();
    }

    qortest::BaseServidor servidor;
    std::unique_ptr<db::Connection> um, outro;
};

const QDate kMesOrigemConc(2024, 1, 1);
const QDate kMesNovoConc(2024, 2, 1);

TEST_F(ConcorrenciaServidor, MonthBeingCreatedIsInvisibleToTheOtherInstanceUntilWhole)
{
    const char *tabelas[] = {"Entidades", "Pessoas", "Dependencias", "Diretores"};
    QList<int> antes;
    for (const char *t : tabelas)
        antes << contaMes(*outro, t, QStringLiteral("01001"), kMesOrigemConc);

    int vistos = 0;
    Progresso p;
    p.aviso = [&](const QString &, int, int) {
        // Halfway through the other instance reads the company's months.
        for (const char *t : tabelas)
            vistos += contaMes(*outro, t, QStringLiteral("01001"), kMesNovoConc);
        EXPECT_EQ(MesesDaEntidade(*outro, QStringLiteral("01001")).contains(kMesNovoConc), false);
        QList<int> agora;
        for (const char *t : tabelas)
            agora << contaMes(*outro, t, QStringLiteral("01001"), kMesOrigemConc);
        EXPECT_EQ(agora, antes) << "the source month changed under the other instance";
    };
    CriacaoMes(*um, p).CriaMes(mesestest::pedido("01001", kMesNovoConc, kMesOrigemConc, Geracao::Segunda, mesestest::kCaixasSegunda));
    EXPECT_EQ(vistos, 0);

    // Whole once committed, with the rows of its source.
    EXPECT_TRUE(MesesDaEntidade(*outro, QStringLiteral("01001")).contains(kMesNovoConc));
    EXPECT_EQ(contaMes(*outro, "Entidades", QStringLiteral("01001"), kMesNovoConc), 1);
    EXPECT_EQ(contaMes(*outro, "Dependencias", QStringLiteral("01001"), kMesNovoConc), antes.at(2));
}

TEST_F(ConcorrenciaServidor, TwoInstancesCreateTheSameMonthForTheirOwnCompanies)
{
    const QDate marco(2024, 3, 1);
    ASSERT_EQ(outro->scalar(QStringLiteral("SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = #03/01/2024#")).toInt(), 0);
    const QString cs = servidor.conexao();
    std::atomic<bool> comecou{false};
    QString erroOutro;
    std::thread segundo;
    Progresso p;
    p.aviso = [&](const QString &, int, int) {
        if (comecou.exchange(true))
            return;
        // The other instance starts its own March while this one's is under
        // way: it waits for this one's month row, then goes on.
        segundo = std::thread([&] {
            try {
                db::Connection c(cs);
                c.open();
                c.setBusyTimeout(30000);
                PedidoMes pedido;
                pedido.entidade = QStringLiteral("01009");
                pedido.nome = QStringLiteral("Outra Seguradora S.A.");
                pedido.novoMes = marco;
                CriacaoMes(c).CriaMes(pedido);
            } catch (const std::exception &e) {
                erroOutro = QString::fromUtf8(e.what());
            }
        });
        // Long enough for the other instance to reach the month row.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    CriacaoMes(*um, p).CriaMes(mesestest::pedido("01001", marco, kMesOrigemConc, Geracao::Segunda, mesestest::kCaixasSegunda));
    ASSERT_TRUE(comecou);
    segundo.join();
    EXPECT_TRUE(erroOutro.isEmpty()) << erroOutro.toStdString();
    EXPECT_EQ(outro->scalar(QStringLiteral("SELECT COUNT(*) FROM MesesReferencia WHERE mrfMesAno = #03/01/2024#")).toInt(), 1);
    EXPECT_EQ(contaMes(*outro, "Entidades", QStringLiteral("01001"), marco), 1);
    EXPECT_EQ(contaMes(*outro, "Entidades", QStringLiteral("01009"), marco), 1);
}

} // namespace
