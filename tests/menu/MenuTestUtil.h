#pragma once
// A copy of the fixture database opened as the main connection, with the
// selection and the user settings isolated for the test's life.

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
        const QString arquivo = m_dir.file(QStringLiteral("qor.db"));
        QFile::copy(QStringLiteral(QOR_BINARY_DIR "/fixture.db"), arquivo);
        conexao = std::make_unique<qor::db::Connection>(
            QStringLiteral("Provider=QSQLITE;Data Source=") + arquivo);
        conexao->open();
        m_anterior = qor::selecao().estado();
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = conexao.get(); });
    }
    ~BaseFixture()
    {
        qor::selecao().define(m_anterior);
        conexao->close();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.file(QStringLiteral("fim")));
    }
    std::unique_ptr<qor::db::Connection> conexao;

private:
    qortest::ScratchDir m_dir;
    qor::EstadoSelecao m_anterior;
};

} // namespace menutest
