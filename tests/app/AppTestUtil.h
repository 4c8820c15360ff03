#pragma once
// Shared pieces of the shell tests: a recording start-up UI, settings kept in
// a scratch folder, and small databases made from statements.

#include "app/InicioBase.h"
#include "app/ui/GanchosPrinc.h"
#include "common/TestUtil.h"
#include "platform/Database.h"

#include <QSettings>
#include <QStringList>

namespace apptest {

// The main window's hooks as they were before the test, put back after it.
struct GanchosTeste {
    qor::app::GanchosPrinc antes = qor::app::ganchosPrinc();
    ~GanchosTeste() { qor::app::ganchosPrinc() = antes; }
};

class UiGravada : public qor::app::IInicioUi {
public:
    void fechaSplash() override { ++splashFechado; }
    void mostraErro(const QString &t) override { erros << t; }
    void mostraInformacao(const QString &t) override { informacoes << t; }
    bool perguntaSimNao(const QString &t) override
    {
        perguntas << t;
        return respostaSim;
    }
    QString escolhePasta() override
    {
        ++escolhas;
        return pastas.isEmpty() ? QString() : pastas.takeFirst();
    }
    void ativaEspera(bool) override {}

    QStringList erros, informacoes, perguntas, pastas;
    bool respostaSim = true;
    int escolhas = 0;
    int splashFechado = 0;
};

// Points the user settings at a folder of its own for the test's life.
class SettingsIsolados {
public:
    SettingsIsolados()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    ~SettingsIsolados()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/fim"));
    }
private:
    qortest::ScratchDir m_dir;
};

// Creates a database file and runs the statements on it.
inline void criaBase(const QString &arquivo, const QStringList &comandos)
{
    qor::db::Connection c(qor::app::TextoConexao(arquivo));
    c.open(qor::db::Connection::OpenMode::CreateIfMissing);
    c.beginTrans();
    for (const QString &s : comandos)
        c.execute(s);
    c.commitTrans();
    c.close();
}

inline QString arquivoCompilado(const char *nome)
{
    return QStringLiteral(QOR_BINARY_DIR "/") + QString::fromLatin1(nome);
}

} // namespace apptest
