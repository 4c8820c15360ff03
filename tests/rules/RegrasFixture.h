#pragma once
// A small month of one company on a copy of the installation template: the
// fields in force that a case needs, value rows and the registration row,
// and a run of one coded rule through the registry with a spy on IncluiErro.

#include "common/BaseDados.h"
#include "common/TestUtil.h"
#include "platform/Connection.h"
#include "rules/Regras.h"
#include "validation/RegrasProgramadas.h"

#include <gtest/gtest.h>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace qortest {

using qor::validation::ChamadaIncluiErro;

inline const QDate kMes(2015, 3, 1);

// What a rule run gave: the reporter's calls, and the failure when it raised.
struct Execucao {
    QList<ChamadaIncluiErro> chamadas;
    QString falha;
    int count() const { return int(chamadas.size()); }
    const ChamadaIncluiErro &at(int i) const { return chamadas.at(i); }
};

class RegrasBase : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qor::rules::RegistraRegrasProgramadas(); }

    void SetUp() override
    {
        ASSERT_TRUE(base.copia(modeloInstalacao(), QStringLiteral("QOR.MDB")));
        con = base.con.get();
        empresa(QStringLiteral("20001"));
    }

    // The company's registration row of the month.
    void empresa(const QString &codigo, const QDate &mes = kMes)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('%1', '%2', 'Teste')")
                 .arg(codigo, mes.toString(Qt::ISODate)));
    }

    // A field of a quadro, in force from `inicio` to `fim`.
    void campo(int cmpId, int quaId, const QString &tabela, const QString &titulo = QString(), int numero = 0,
               const QDate &inicio = QDate(2000, 1, 1), const QDate &fim = QDate(2999, 12, 1),
               const QString &filtroSuperNormal = QString())
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO bib_DefCampos (cmpID, cmpTitulo, quaID, tabNome, cmpFiltroSuperNormal) "
                            "VALUES (%1, '%2', %3, '%4', %5)")
                 .arg(cmpId)
                 .arg(titulo.isEmpty() ? QStringLiteral("Campo %1").arg(cmpId) : titulo)
                 .arg(quaId)
                 .arg(tabela, filtroSuperNormal.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + filtroSuperNormal + QLatin1Char('\'')));
        vigencia(cmpId, inicio, fim, numero);
    }
    void vigencia(int cmpId, const QDate &inicio, const QDate &fim, int numero = 0)
    {
        exec(QStringLiteral("INSERT OR REPLACE INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) "
                            "VALUES (%1, '%2', '%3', %4)")
                 .arg(cmpId)
                 .arg(inicio.toString(Qt::ISODate), fim.toString(Qt::ISODate))
                 .arg(numero));
    }

    // A statement straight to the engine (fixture rows).
    void exec(const QString &sql)
    {
        QSqlQuery q(con->qtDatabase());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }

    // Runs rule `regra` through the registry as the engine does, with the
    // company, month and market given.
    Execucao roda(int regra, const QString &emp = QStringLiteral("20001"), const QDate &mes = kMes, int mercado = 2,
                  quint16 operacoes = 0, const QString &tipo = QStringLiteral("V"))
    {
        qor::validation::ResultadosValidacao res;
        qor::validation::TForm1 f(*con, parametros, res, emp, mes, mercado, operacoes);
        f.Metodo.RegId = regra;
        f.Metodo.TipoRegra = tipo;
        f.Metodo.Warning = QStringLiteral("N");
        f.Metodo.Tolerancia = tolerancia;
        Execucao e;
        f.ObservaIncluiErro = [&e](const ChamadaIncluiErro &c) { e.chamadas << c; };
        try {
            EXPECT_TRUE(qor::validation::ExecutaRegra(QStringLiteral("Regra%1").arg(regra), f)) << regra;
        } catch (const std::exception &x) {
            e.falha = QString::fromStdString(x.what());
        }
        return e;
    }

    CopiaBase base;
    qor::db::Connection *con = nullptr;
    // REGTOLERANCIA of the rules run, and the run's parameter set.
    double tolerancia = 0;
    qor::validation::TParametros parametros;
};

} // namespace qortest
