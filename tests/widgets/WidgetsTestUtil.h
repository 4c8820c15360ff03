#pragma once
// Shared set-up of the window tests: a private copy of the fixture database
// opened as the main connection, and a context with the quadros in force.

#include "common/BaseDados.h"
#include "common/Janelas.h"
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

class FixtureDb : public CopiaBase {
public:
    FixtureDb()
    {
        EXPECT_TRUE(copia(fixtureDb()));
        qor::selecao().altera([&](qor::EstadoSelecao &s) {
            s.ConexaoPrincipal = con.get();
            s.EmpresaSelecionada = QStringLiteral("01001");
            s.MesReferenciaSelecionado = QDate(2024, 1, 1);
            s.MercadoEmpresa = qor::mercadoDoCodigo(2);
        });
    }
    ~FixtureDb()
    {
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
        con->close();
    }
};

} // namespace qortest
