#pragma once
// A scratch copy of the fixture database with the company data set, and a
// dump of every table to compare a database before and after a job.

#include "app/months/CriaMes.h"
#include "common/SqlScript.h"
#include "common/TestUtil.h"
#include "platform/Database.h"

#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <memory>

namespace mesestest {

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

inline QString fixturePath() { return QStringLiteral(QOR_BINARY_DIR "/fixture.db"); }
inline QString modeloPath() { return QStringLiteral(QOR_BINARY_DIR "/Expt.dat"); }

using qortest::rodaSql;

inline QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Every row of every table, in a fixed order.
inline QString dump(qor::db::Connection &c)
{
    QSqlDatabase db = c.qtDatabase();
    QString out;
    QStringList tabelas = db.tables(QSql::Tables);
    tabelas.sort();
    for (const QString &t : tabelas) {
        QSqlQuery q(db);
        const int n = db.record(t).count();
        QStringList ordem;
        for (int i = 1; i <= n; ++i)
            ordem << QString::number(i);
        q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(t, ordem.join(QLatin1Char(','))));
        out += QStringLiteral("## ") + t + QLatin1Char('\n');
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < n; ++i)
                v << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out += v.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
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
        caminho = dir.file(QStringLiteral("QOR.MDB"));
        ASSERT_TRUE(QFile::copy(fixturePath(), caminho));
        QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::WriteOwner);
        con = std::make_unique<qor::db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + caminho);
        con->open();
        rodaSql(*con, leArquivo(qortest::dataPath(QStringLiteral("empresa.sql"))));
    }
    qortest::ScratchDir dir;
    QString caminho;
    std::unique_ptr<qor::db::Connection> con;
};

} // namespace mesestest
