#pragma once
// Shared set-up of the window tests: a private copy of the fixture database
// opened as the main connection, and a context with the quadros in force.

#include "common/TestUtil.h"
#include "framework/Selecao.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <functional>
#include <memory>

namespace qortest {

class FixtureDb {
public:
    FixtureDb()
    {
        const QString origem = QStringLiteral(QOR_BINARY_DIR "/fixture.db");
        path = dir.file(QStringLiteral("qor.db"));
        QFile::copy(origem, path);
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        con = std::make_unique<qor::db::Connection>(QStringLiteral("Provider=QSQLITE;Data Source=") + path);
        con->open();
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = con.get(); });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada = QStringLiteral("01001"); });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(2024, 1, 1); });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MercadoEmpresa = qor::mercadoDoCodigo(2); });
    }
    ~FixtureDb()
    {
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
        con->close();
    }
    QVariant scalar(const QString &sql, const qor::db::ParamList &p = {}) { return con->scalar(sql, p); }
    int count(const QString &sql, const qor::db::ParamList &p = {}) { return scalar(sql, p).toInt(); }

    ScratchDir dir;
    QString path;
    std::unique_ptr<qor::db::Connection> con;
};

// Runs `acao` once the next modal loop is running (dialogs are shown modally).
inline void quandoModal(std::function<void()> acao)
{
    QTimer::singleShot(0, qApp, std::move(acao));
}

} // namespace qortest
