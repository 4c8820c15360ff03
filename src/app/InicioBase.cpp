#include "app/InicioBase.h"
#include "app/months/TrocaBase.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "platform/Database.h"
#include "platform/PostgresProvider.h"
#include "platform/ServerDatabase.h"
#include "validation/ProcessaValidacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qor::app {

QString PastaBancoInicial(const QStringList &argumentos, const QString &pathBase,
                          const QString &pastaExecutavel)
{
    if (!argumentos.isEmpty())
        return argumentos.first();
    if (!pathBase.isEmpty())
        return pathBase;
    QString pasta = pastaExecutavel;
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

namespace {

// A connection string naming a PostgreSQL server ("Provider=QPSQL;Host=...;
// Data Source=...;User ID=..."), given as the first argument or stored as
// PathBase in place of a folder: a company's users then share that server
// database. It carries no password.
bool EhConexaoServidor(const QString &texto)
{
    return texto.contains(QLatin1Char('='))
           && db::isPostgresProviderName(db::ConnectionString::read(texto, QStringLiteral("Provider")));
}

} // namespace

QString TextoConexao(const QString &arquivo)
{
    if (EhConexaoServidor(arquivo))
        return arquivo;
    return db::ConnectionString::forFile(arquivo);
}

Abertura OpenDatabase(db::Connection &conexao, const QString &arquivo, IInicioUi &ui)
{
    QStringList tabelas;
    try {
        conexao.close();
        conexao.setConnectionString(TextoConexao(arquivo));
        conexao.open();
        selecao().defineConexao(&conexao);
        // The validation module works on the same connection.
        validation::dmProcessaValidacao().AtribuiConexao(&conexao);
        // A file that is not a database fails at its first reading.
        tabelas = conexao.tables();
    } catch (const db::DbError &e) {
        conexao.close();
        ui.fechaSplash();
        ui.mostraErro(QString::fromUtf8(kMsgErroConexao) + e.message());
        return Abertura::FalhaConexao;
    } catch (const std::exception &e) {
        conexao.close();
        ui.fechaSplash();
        ui.mostraErro(QString::fromUtf8(kMsgErroConexao) + QString::fromUtf8(e.what()));
        return Abertura::FalhaConexao;
    }

    for (QString &t : tabelas)
        t = t.toUpper();
    if (!tabelas.contains(QStringLiteral("CONSTS")))
        throw Exception(QString::fromUtf8(kMsgBaseMuitoAntiga));

    db::Query q(&conexao);
    q.setSql(QStringLiteral("SELECT * FROM CONSTS"));
    q.open();
    const QVariant esquema = q.isEmpty() ? QVariant() : q.value(QStringLiteral("cntVersaoEsquema"));
    const int fixas = q.isEmpty() ? 0 : q.value(QStringLiteral("cntVersaoTabelasFixas")).toInt();
    q.close();

    bool conversao = false;
    if (esquema.isNull())
        throw Exception(QString::fromUtf8(kMsgBaseIncompativel));
    const int v = esquema.toInt();
    if (v == -1 || v == 5 || v == 6)
        conversao = true;
    else if (v != meses::kVersaoEsquemaAtual)
        throw Exception(QString::fromUtf8(kMsgBaseIncompativel));

    if (!conversao)
        return Abertura::Ok;

    ui.fechaSplash();
    if (fixas < 82)
        throw Exception(QString::fromUtf8(kMsgBaseAnterior82));
    if (!ui.perguntaSimNao(QString::fromUtf8(kMsgPerguntaConversao)))
        return Abertura::Conversao;
    // The conversion needs the file for itself.
    conexao.close();
    const int convertida = ui.converteBens(QFileInfo(arquivo).absolutePath());
    ui.mostraInformacao(QString::fromUtf8(convertida == 1 ? kMsgConversaoConcluida : kMsgConversaoFalhou));
    return Abertura::Conversao;
}

bool InstalaBaseServidor(const QString &conexaoServidor, const QString &modelo, IInicioUi &ui)
{
    db::ServerDatabaseState estado;
    try {
        estado = db::serverDatabaseState(conexaoServidor);
    } catch (const db::DbError &) {
        // A server that is down or refuses the login: the opening says so.
        return true;
    }
    if (estado == db::ServerDatabaseState::Installed)
        return true;
    ui.fechaSplash();
    if (!QFileInfo::exists(modelo)) {
        ui.mostraErro(QString::fromUtf8(kMsgSemBaseInstalacao).arg(QFileInfo(modelo).absolutePath()));
        return false;
    }
    const QString nome = db::ConnectionString::read(conexaoServidor, QStringLiteral("Data Source"));
    if (!ui.perguntaSimNao(QString::fromUtf8(kMsgCriaBaseServidor).arg(nome)))
        return false;
    ui.ativaEspera(true);
    QString erro;
    try {
        db::createServerDatabase(conexaoServidor, modelo);
    } catch (const db::DbError &e) {
        erro = e.message();
    }
    ui.ativaEspera(false);
    if (!erro.isEmpty()) {
        ui.mostraErro(QString::fromUtf8(kMsgErroCriaBaseServidor) + erro);
        return false;
    }
    return true;
}

bool LocateDatabase(db::Connection &conexao, const QString &pasta, const QString &pastaExecutavel,
                    IInicioUi &ui)
{
    const QString modelo = JuntaCaminho(pastaExecutavel, QString::fromLatin1(kNomeModelo));
    // A server database that is missing or empty is made, when the user
    // agrees, from the same installation template as a new file.
    if (EhConexaoServidor(pasta))
        return InstalaBaseServidor(pasta, modelo, ui) && OpenDatabase(conexao, pasta, ui) == Abertura::Ok;
    QString caminho = JuntaCaminho(pasta, QString::fromLatin1(kNomeBase));
    const QString marcador = JuntaCaminho(pastaExecutavel, QString::fromLatin1(kNomeMarcador));

    if (!QFileInfo::exists(caminho)) {
        ui.fechaSplash();
        if (!QFileInfo::exists(marcador)) {
            bool primeira = true;
            while (!QFileInfo::exists(caminho)) {
                ui.mostraInformacao(QString::fromUtf8(primeira ? kMsgBaseNaoLocalizada
                                                               : kMsgBaseAindaNaoLocalizada));
                primeira = false;
                const QString escolhida = ui.escolhePasta();
                if (escolhida.isEmpty())
                    return false;
                // The folder dialog stores PathBase and the folder in use itself,
                // and only once the database there has opened.
                caminho = JuntaCaminho(escolhida, QString::fromLatin1(kNomeBase));
            }
        } else {
            if (!QFileInfo::exists(modelo)) {
                ui.mostraErro(QString::fromUtf8(kMsgSemBaseInstalacao).arg(modelo));
                return false;
            }
            ui.ativaEspera(true);
            QDir().mkpath(QFileInfo(caminho).absolutePath());
            QFile::remove(caminho);
            const bool copiou = QFile::copy(modelo, caminho);
            if (copiou) {
                // The copy of a read-only template must stay writable.
                QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadOwner);
                QFile::remove(marcador);
            }
            ui.ativaEspera(false);
            if (!copiou) {
                ui.mostraErro(QStringLiteral("Não foi possível copiar a base de instalação para %1.")
                                  .arg(caminho));
                return false;
            }
        }
    }
    return OpenDatabase(conexao, caminho, ui) == Abertura::Ok;
}

} // namespace qor::app
