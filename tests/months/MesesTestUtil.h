#pragma once
// A scratch copy of the fixture database with the company data set, and a
// dump of every table to compare a database before and after a job.

#include "app/months/CriaMes.h"
#include "app/months/ManutencaoMes.h"
#include "common/BaseDados.h"
#include "common/Tabelas.h"
#include "common/TestUtil.h"
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <memory>

namespace mesestest {

// The day the month jobs of these tests run on.
inline const QDate kHoje(2024, 5, 2);

// Files that interrupted or failed jobs could leave behind.
inline QStringList temporarios(const QString &pasta)
{
    QStringList r;
    for (const QString &f : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
        if (f.contains(QLatin1String(".~")) || f.endsWith(QLatin1String("-journal")) || f.endsWith(QLatin1String(".cmp")))
            r << f;
    return r;
}

// The company and month the month-job windows of these tests select.
inline qor::meses::SelecaoMes selecaoTeste()
{
    qor::meses::SelecaoMes s;
    s.entidade = "01001";
    s.mes = QDate(2024, 1, 1);
    s.mercado = 2;
    return s;
}

inline QString fixturePath() { return qortest::fixtureDb(); }
inline QString modeloPath() { return qortest::modeloExportacao(); }

using qortest::dump;
using qortest::leArquivo;
using qortest::rodaSql;

// Every copy box of the second generation of the new-month dialog.
inline const QSet<QString> kCaixasSegunda = {
    "chkCadastro", "chkOperacoes", "chkDadosBasicos", "chkRamos", "chkGruposOpera", "chkAdministradores",
    "chkInstancia", "chkAssociados", "chkAuditorAtuarial", "chkAuditorContabil", "chkGestorRiscos",
    "chkgestorconformidade", "chkAuditorInterno", "chkParticipacoes", "chkDependencias", "chkRat", "chkContas",
    "chkRepresentacao", "chkApolice", "chkOperacao", "chkBensAcoes", "chkBensTitulos", "chkAdmFundos",
    "chkBensOutras", "chkBensImoveis", "ChkTitulosLivres", "ChkAcoesLivres", "ChkImoveisLivres", "ChkOutrasLivres",
    "ChkTotaisTitulos", "ChkTotaisAcoes", "ChkTotaisOutras", "ChkFundosAcoes", "ChkFundosTitulos",
    "ChkFundosOutras", "chkFiesAcoes", "chkFiesTitulos", "chkFiesOutras", "chkDFuturos", "chkDOpcoes",
    "chkCadPessoas", "chkCadContratos", "chkRating", "chkFundos", "chkOuvidoria", "chkEmpresasColigadas",
    "chkCadContratosMicrosseguro", "CHKLRS", "ChkPlano", "chkPatrimonioLiquido"};

// A copy request of the test company as the new-month dialog makes it.
inline qor::meses::PedidoMes pedido(const QString &ent, const QDate &novo, const QDate &origem,
                                    qor::meses::Geracao g, const QSet<QString> &caixas)
{
    qor::meses::PedidoMes p;
    p.entidade = ent;
    p.nome = QStringLiteral("Seguradora Teste S.A.");
    p.cnpj = QStringLiteral("11222333000181");
    p.novoMes = novo;
    p.mesOrigem = origem;
    p.copiar = true;
    p.geracao = g;
    p.caixas = caixas;
    return p;
}


inline int conta(qor::db::Connection &c, const QString &sql)
{
    return c.scalar(sql).toInt();
}

// A scratch copy of the fixture with the company data set, opened.
class BaseTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.copia(fixturePath(), QStringLiteral("QOR.MDB")));
        caminho = base.path;
        rodaSql(*con, leArquivo(qortest::dataPath(QStringLiteral("empresa.sql"))));
    }
    qortest::CopiaBase base;
    qortest::ScratchDir &dir = base.dir;
    QString caminho;
    std::unique_ptr<qor::db::Connection> &con = base.con;
};

} // namespace mesestest
