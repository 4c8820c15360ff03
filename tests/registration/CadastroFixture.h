/*
 * Shared base for the registration tests. Each test gets its own writable copy of the built
 * fixture database, filled by cadastro.sql and opened as the main connection of the global
 * selection. SetUp copies and opens the file, runs the script and points the selection at 01001.
 * It then fills the in-memory context with the quadros of kQuadrosCadastro and with the fields in
 * force on 01/2024. TearDown runs in reverse: it closes forms, deletes them and detaches the
 * selection before it closes the connection. Free helpers dump tables, read a company option and
 * defer work to the next event loop.
 */
#pragma once
// A private copy of the fixture database with the registration data set,
// opened as the main connection, and a context with the quadros of Quadro 1
// in force; the selection is the insurer 01001 in 01/2024.

#include "common/Tabelas.h"
#include "common/TestUtil.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"
#include "registration/Cadastro.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace cadastrotest {

// The insurer and month most registration tests work on.
inline const QString kEmp = QStringLiteral("01001");
// First day of the month, to match the '2024-01-01' literals used in the SQL.
inline const QDate kMes(2024, 1, 1);

using qortest::rodaSql;

// Every row of the tables named, in a fixed order.
inline QString dump(qor::db::Connection &c, const QStringList &tabelas)
{
    // Each table gets a "## name" header line, then one '|'-joined line per row.
    QString out;
    for (const QString &t : tabelas) {
        QSqlQuery q(c.qtDatabase());
        // The rows are sorted by their first four columns by position, so the dump does not depend
        // on insert order.
        q.exec(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY 1, 2, 3, 4"));
        out += QStringLiteral("## ") + t + QLatin1Char('\n');
        while (q.next()) {
            QStringList v;
            // Null values become empty strings, which makes a null look the same as an empty text.
            for (int i = 0; i < q.record().count(); ++i)
                v << q.value(i).toString();
            out += v.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

// Quadro codes that SetUp puts in the context and that selecao() copies into every
// SelecaoCadastro.
inline const QStringList kQuadrosCadastro = {QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("12"),
                                            QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("64"),
                                            QStringLiteral("139"), QStringLiteral("305"), QStringLiteral("335"),
                                            QStringLiteral("410"), QStringLiteral("411"), QStringLiteral("412")};

class Base : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file lives in the ScratchDir and is named QOR.MDB.
        path = dir.file(QStringLiteral("QOR.MDB"));
        // QOR_BINARY_DIR comes from the build. If the copy fails, SetUp stops here and nothing
        // below runs.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QOR_BINARY_DIR "/fixture.db"), path));
        // Gives the owner read and write on the copy, so tests can write to it whatever
        // permissions the built file had.
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        con = std::make_unique<qor::db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + path);
        con->open();
        QFile f(qortest::dataPath(QStringLiteral("cadastro.sql")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Loads the registration data set on top of the fixture copy.
        rodaSql(*con, QString::fromUtf8(f.readAll()));
        // Market code 2 and the insurance plus individual life operation flags, combined with OR
        // into one mask.
        seleciona(QStringLiteral("01001"), 2, qor::opSeguros | qor::opVidaIndividual);
        ctx.setQuadrosVigentes(kQuadrosCadastro);
        // The fields in force, from the shipped catalogue, as the shell lists them.
        QStringList campos;
        QSqlQuery q(con->qtDatabase());
        q.exec(QStringLiteral("SELECT DISTINCT b.cmpNome || '=' || b.tabNome FROM bib_DefCampos b INNER JOIN VigenciaCampos v "
                              "ON b.cmpID = v.cmpID WHERE v.vgcInicioVigencia <= '2024-01-01' AND v.vgcFimVigencia >= '2024-01-01'"));
        while (q.next())
            campos << q.value(0).toString();
        ctx.setCamposEditaveis(campos);
    }
    void TearDown() override
    {
        // Open forms are closed and their deferred deletes are flushed first, so no form still
        // uses the connection when it closes.
        qor::CloseAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The selection's pointer is cleared before con is closed and later destroyed, so the
        // global state never holds a dangling connection.
        qor::selecao().altera([](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
        // Passing an empty value here keeps a setting made by one test from carrying into the
        // next.
        qor::cadastro::DefineReconstroiMenu({});
        con->close();
    }
    void seleciona(const QString &empresa, int mercado, quint16 operacoes, const QDate &mes = QDate(2024, 1, 1))
    {
        // All fields are set in one altera call. PrevidenciaBloqueada is reset to false on every
        // call, and mes defaults to 01/2024.
        qor::selecao().altera([&](qor::EstadoSelecao &g) {
            g.ConexaoPrincipal = con.get();
            g.EmpresaSelecionada = empresa;
            g.MesReferenciaSelecionado = mes;
            g.MercadoEmpresa = qor::mercadoDoCodigo(mercado);
            g.OperacoesEmpresa = qor::Operacoes::fromInt(operacoes);
            g.PrevidenciaBloqueada = false;
        });
    }
    // Copies the current global selection. quadrosVigentes is always kQuadrosCadastro, even when a
    // test has changed the context's list.
    qor::cadastro::SelecaoCadastro selecao() const
    {
        qor::cadastro::SelecaoCadastro s;
        s.empresa = qor::selecao().EmpresaSelecionada();
        s.mes = qor::selecao().MesReferenciaSelecionado();
        s.mercado = qor::selecao().mercado();
        s.operacoes = quint16(qor::selecao().OperacoesEmpresa().toInt());
        s.quadrosVigentes = kQuadrosCadastro;
        return s;
    }
    // Returns the first value of the result as an int, for COUNT(*) checks.
    int conta(const QString &sql) { return con->scalar(sql).toInt(); }

    // Declared first so it is destroyed last, after con has been released, and the directory goes
    // away only once nothing uses the file.
    qortest::ScratchDir dir;
    QString path;
    std::unique_ptr<qor::db::Connection> con;
    qor::MemoryQorContext ctx;
    // Declared after ctx, so ctx already exists when the scope takes its address and is still
    // alive when the scope ends.
    qor::ScopedQorContext escopo{&ctx};
    // Records every message shown. Tests read texts() and queue answers to questions with
    // queueAnswer.
    qor::RecordingMessageService mensagens;
};

// Runs `acao` once the next modal loop is running.
// A Boolean option of the company's own person (pesID 0) in a month.
inline bool opcaoDaEmpresa(qor::db::Connection &c, const QDate &mes, const char *coluna)
{
    // Reads the column for person 0 of kEmp in mes. Any non-zero value, such as -1, counts as
    // true, and a null reads as 0, which is false. The column name is pasted into the SQL, so only
    // a real column name can be passed.
    return c.scalar(QStringLiteral("SELECT %1 FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :m AND pesID = 0")
                        .arg(QLatin1String(coluna)),
                    {qor::db::Param(QStringLiteral("e"), qor::ftString, kEmp), qor::db::Param(QStringLiteral("m"), qor::ftDateTime, mes)})
               .toInt()
        != 0;
}

// A zero-delay single shot on qApp runs acao on the first event-loop pass after the call. When a
// dialog's exec starts right after, that pass happens inside its modal loop.
inline void quandoModal(std::function<void()> acao) { QTimer::singleShot(0, qApp, std::move(acao)); }

} // namespace cadastrotest
