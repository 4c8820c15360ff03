/*
 * Base::SetUp makes the copy and writes the selection both into the global selection and into the
 * context escopo installs, so it must run before sql, linhas or any window is used; seleciona can
 * be called again to change company, mercado, month or quadros. mensagens records the messages
 * shown. TearDown closes the forms, runs their pending deletions and clears the connection from
 * the selection before the members, and with them the copy, are destroyed.
 */
#pragma once
// A private copy of the fixture database opened as the main connection, the
// insurer 01001 in 01/2024 selected, and the accounting quadros in force.

#include "common/BaseDados.h"
#include "common/Tabelas.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Selecao.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/QorContext.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace contabiltest {

// Types into a number edit as the user does (focus, then the text).
inline void digita(qor::TZORPAFloatEdit *e, const QString &texto)
{
    e->setFocus();
    // Emptying first makes insert replace the text instead of adding to it.
    e->clear();
    e->insert(texto);
}

class Base : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.copia(qortest::fixtureDb(), QStringLiteral("QOR.MDB")));
        seleciona(QStringLiteral("01001"), 2, quadros);
    }
    void TearDown() override
    {
        qor::CloseAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qor::selecao().altera([](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
    }
    void seleciona(const QString &empresa, int mercado, const QStringList &vigentes, const QDate &mes = QDate(2024, 1, 1))
    {
        qor::selecao().altera([&](qor::EstadoSelecao &g) {
            g.ConexaoPrincipal = base.con.get();
            g.EmpresaSelecionada = empresa;
            g.MesReferenciaSelecionado = mes;
            g.MercadoEmpresa = qor::mercadoDoCodigo(mercado);
            g.ListaQuadrosVigentes = vigentes;
        });
        ctx.setQuadrosVigentes(vigentes);
    }
    void sql(const QString &texto) { qortest::rodaSql(*base.con, texto); }
    QStringList linhas(const QString &consulta) { return qortest::linhasDoArquivo(base.path, consulta); }

    QStringList quadros = {QStringLiteral("143"), QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("354"),
                           QStringLiteral("355"), QStringLiteral("357"), QStringLiteral("360"), QStringLiteral("363")};
    qortest::CopiaBase base;
    qor::MemoryQorContext ctx;
    // Declared after ctx, so this scope ends before ctx is destroyed.
    qor::ScopedQorContext escopo{&ctx};
    qor::RecordingMessageService mensagens;
};

} // namespace contabiltest
