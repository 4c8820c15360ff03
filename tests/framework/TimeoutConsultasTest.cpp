// The long statement limit of long-running windows, on the file and on the
// PostgreSQL test server: lifted while a window lives, given back when the
// last such window goes.

#include "common/Servidor.h"
#include "common/TestUtil.h"
#include "framework/TimeoutConsultas.h"
#include "platform/Database.h"
#include "platform/PostgresProvider.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

using namespace qor;

namespace {

enum class MotorTimeout { Arquivo, Servidor };

class TimeoutConsultas : public ::testing::TestWithParam<MotorTimeout> {
protected:
    void SetUp() override
    {
        if (GetParam() == MotorTimeout::Arquivo) {
            conexao = std::make_unique<db::Connection>(
                QStringLiteral("Provider=QSQLITE;Data Source=%1").arg(pasta.file(QStringLiteral("qor.db"))));
            conexao->open(db::Connection::OpenMode::CreateIfMissing);
            return;
        }
        servidor = std::make_unique<qortest::BaseServidor>();
        QOR_EXIGE_SERVIDOR(*servidor);
        conexao = std::make_unique<db::Connection>(servidor->conexao());
        conexao->open();
    }

    // The limit the server applies to this session, in milliseconds; the
    // limit the connection keeps on the file engine, which has none of its own.
    long long limiteEmVigor()
    {
        if (!db::isPostgres(*conexao))
            return db::statementTimeout(*conexao);
        return conexao->selectNative(QStringLiteral("SELECT setting::bigint FROM pg_settings WHERE name = 'statement_timeout'"))
            .value(0, 0)
            .toLongLong();
    }

    qortest::ScratchDir pasta;
    std::unique_ptr<qortest::BaseServidor> servidor;
    std::unique_ptr<db::Connection> conexao;
};

TEST_P(TimeoutConsultas, LiftedWhileTheLastWindowLivesThenGivenBack)
{
    db::setStatementTimeout(*conexao, 250);
    const long long longo = kTimeoutConsultasLongas * 1000LL;
    auto janela1 = std::make_unique<QObject>();
    auto janela2 = std::make_unique<QObject>();
    // A dataset of the window on a second connection is lifted too.
    db::Connection outra(conexao->connectionString());
    outra.open();
    new db::Query(&outra, janela2.get());

    AjustaTimeoutConsultas(*janela1, *conexao);
    AjustaTimeoutConsultas(*janela2, *conexao);
    EXPECT_EQ(limiteEmVigor(), longo);
    EXPECT_EQ(db::statementTimeout(outra), longo);
    if (db::isPostgres(*conexao)) {
        // Longer than the limit the connection had: it runs to its end.
        EXPECT_NO_THROW(conexao->selectNative(QStringLiteral("SELECT pg_sleep(0.4)")));
    }

    janela1.reset();
    EXPECT_EQ(limiteEmVigor(), longo) << "another window still runs long statements";
    janela2.reset();
    EXPECT_EQ(limiteEmVigor(), 250);
    EXPECT_EQ(db::statementTimeout(outra), 0);
    if (db::isPostgres(*conexao)) {
        EXPECT_THROW(conexao->selectNative(QStringLiteral("SELECT pg_sleep(0.4)")), db::DbError);
    }

    // A reopened connection keeps the limit it was given back.
    conexao->close();
    conexao->open();
    EXPECT_EQ(limiteEmVigor(), 250);
}

TEST_P(TimeoutConsultas, WindowOutlivingItsConnectionLeavesNothingBehind)
{
    auto janela = std::make_unique<QObject>();
    AjustaTimeoutConsultas(*janela, *conexao);
    conexao.reset();
    EXPECT_NO_FATAL_FAILURE(janela.reset());
}

INSTANTIATE_TEST_SUITE_P(Motores, TimeoutConsultas,
                         ::testing::Values(MotorTimeout::Arquivo, MotorTimeout::Servidor),
                         [](const auto &i) { return i.param == MotorTimeout::Arquivo ? "Arquivo" : "Servidor"; });

} // namespace
