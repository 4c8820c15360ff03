#pragma once
// A copy of the fixture database opened as the main connection, with the
// selection and the user settings isolated for the test's life.

#include "common/BaseDados.h"
#include "common/TestUtil.h"
#include "framework/Selecao.h"
#include "framework/Global.h"
#include "platform/Database.h"

#include <QFile>
#include <QSettings>

#include <memory>

namespace menutest {

class BaseFixture {
public:
    BaseFixture()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.file(QStringLiteral("ini")));
        EXPECT_TRUE(m_base.copia(qortest::fixtureDb()));
        m_anterior = qor::selecao().estado();
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = conexao.get(); });
    }
    ~BaseFixture()
    {
        qor::selecao().define(m_anterior);
        conexao->close();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.file(QStringLiteral("fim")));
    }
private:
    qortest::ScratchDir m_dir;
    qortest::CopiaBase m_base;

public:
    std::unique_ptr<qor::db::Connection> &conexao = m_base.con;

private:
    qor::EstadoSelecao m_anterior;
};

} // namespace menutest
