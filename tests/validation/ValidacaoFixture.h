#pragma once
// A copy of the installation template with the test rule catalogue, and a
// validation module on it.

#include "common/BaseDados.h"
#include "common/Servidor.h"
#include "common/TestUtil.h"
#include "platform/Database.h"
#include "platform/ServerDatabase.h"
#include "validation/ProcessaValidacao.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <sqlite3.h>

namespace qortest {

// The month most validation tests run on.
inline const QDate kMarco(2024, 3, 1);

inline void aplicaSql(const QString &banco, const QString &arquivoSql)
{
    QFile f(arquivoSql);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivoSql.toStdString();
    const QByteArray sql = f.readAll();
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(banco.toUtf8().constData(), &db), SQLITE_OK);
    char *erro = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &erro);
    const std::string msg = erro ? erro : "";
    sqlite3_free(erro);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

class ValidacaoBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.copiaSemAbrir(modeloInstalacao(), QStringLiteral("QOR.MDB")));
        caminho = base.path;
        ASSERT_NO_FATAL_FAILURE(aplicaSql(caminho, dataPath(QStringLiteral("catalogo.sql"))));
        con = std::make_unique<qor::db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + caminho);
        con->open();
        dm.AtribuiConexao(con.get());
    }

    qor::validation::ResultadosValidacao roda(const QDate &mes, int regra = 0, const QString &quadros = QString())
    {
        qor::validation::ContextoValidacao ctx;
        ctx.Empresa = QStringLiteral("20001");
        ctx.MesReferencia = mes;
        ctx.Regra = regra;
        ctx.Quadros = quadros;
        qor::validation::ResultadosValidacao r;
        retorno = dm.ExecutaValidacao(ctx, r);
        return r;
    }

    // A statement straight to the database engine, for what Jet SQL cannot
    // say (triggers, concatenation, several rows at once).
    void direto(const QString &sql)
    {
        QSqlQuery q(con->qtDatabase());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    QVariant valor(const QString &sql, const qor::db::ParamList &p = {}) { return con->scalar(sql, p); }

    CopiaBase base;
    ScratchDir &dir = base.dir;
    QString caminho;
    std::unique_ptr<qor::db::Connection> con;
    qor::validation::TdmProcessaValidacao dm;
    int retorno = -1;
};

// The same catalogue and data on the file or on a server database copied
// from it (skipped, saying why, where there is no test server).
enum class MotorValidacao { Arquivo, Servidor };

class ValidacaoMotores : public ValidacaoBase, public ::testing::WithParamInterface<MotorValidacao> {
protected:
    void SetUp() override
    {
        ValidacaoBase::SetUp();
        if (GetParam() == MotorValidacao::Arquivo)
            return;
        servidor = std::make_unique<BaseServidor>();
        QOR_EXIGE_SERVIDOR(*servidor);
        auto s = std::make_unique<qor::db::Connection>(servidor->conexao());
        s->open();
        qor::db::copyToServer(*con, *s);
        con = std::move(s);
        dm.AtribuiConexao(con.get());
    }
    void TearDown() override
    {
        dm.AtribuiConexao(nullptr);
        con.reset();
    }

    std::unique_ptr<BaseServidor> servidor;
};

inline std::string nomeMotorValidacao(const ::testing::TestParamInfo<MotorValidacao> &i)
{
    return i.param == MotorValidacao::Arquivo ? "Arquivo" : "Servidor";
}

} // namespace qortest
