// Finding, installing and opening the database, and the schema gate.

#include "AppTestUtil.h"

#include "app/InicioBase.h"
#include "framework/Global.h"
#include "framework/Settings.h"
#include "common/BaseDados.h"
#include "common/Servidor.h"
#include "platform/Database.h"
#include "platform/ServerDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::app;
using apptest::UiGravada;

// Precedence of the starting folder: an argument wins over the saved PathBase, which wins over the
// executable's folder. The third row shows the fallback gains a trailing separator: no argument
// and an empty PathBase give "/opt/qor/" from "/opt/qor", while the first two rows come back
// unchanged.
TEST(PastaBanco, ArgumentoVenceConfiguracaoQueVencePastaDoExecutavel)
{
    struct Caso {
        QStringList args;
        QString pathBase;
        QString esperado;
    } casos[] = {
        {{QStringLiteral("/dados/qor")}, QStringLiteral("/config"), QStringLiteral("/dados/qor")},
        {{}, QStringLiteral("/config"), QStringLiteral("/config")},
        {{}, QString(), QStringLiteral("/opt/qor/")},
    };
    // The expected path is streamed on failure so the failing row can be told apart.
    for (const Caso &c : casos)
        EXPECT_EQ(PastaBancoInicial(c.args, c.pathBase, QStringLiteral("/opt/qor")), c.esperado)
            << c.esperado.toStdString();
}

namespace {

// One row of the schema-gate table; esperado is compared only when erro is nullptr, so error rows
// may leave it at any value.
struct CasoEsquema {
    const char *nome;
    QStringList comandos;   // the CONSTS of the database; empty: no CONSTS
    // The answer the recorded screen gives to every yes/no question in this row.
    bool respostaSim;
    Abertura esperado;      // when no exception
    const char *erro;       // expected exception text, or nullptr
    // How many questions and information messages the recorded screen must have collected, checked
    // even in rows that throw.
    int perguntas;
    int informacoes;
};

// Builds a CONSTS table with a single row. The schema version is passed as text so "NULL" can go
// in literally: consts("7", 70) yields INSERT INTO CONSTS VALUES (7, 70).
QStringList consts(const QString &esquema, int fixas)
{
    return {QStringLiteral("CREATE TABLE CONSTS (cntVersaoEsquema INTEGER, cntVersaoTabelasFixas INTEGER)"),
            QStringLiteral("INSERT INTO CONSTS VALUES (%1, %2)").arg(esquema).arg(fixas)};
}

} // namespace

// Schema 7 opens Ok whatever the fixed-table version, even 70. Schema -1 with fixed tables at 81
// throws kMsgBaseAnterior82. Schemas -1 or 6 with fixed tables at 82 or more ask once and return
// Conversao. Schemas 4 and 8 and a NULL version throw kMsgBaseIncompativel, and a database without
// CONSTS throws kMsgBaseMuitoAntiga.
TEST(PortaoEsquema, SoOEsquema7Segue)
{
    const CasoEsquema casos[] = {
        {"7 com fixas antigas", consts(QStringLiteral("7"), 70), true, Abertura::Ok, nullptr, 0, 0},
        {"-1 com fixas 81", consts(QStringLiteral("-1"), 81), true, Abertura::Conversao, kMsgBaseAnterior82, 0, 0},
        {"-1 com fixas 82, sim", consts(QStringLiteral("-1"), 82), true, Abertura::Conversao, nullptr, 1, 1},
        {"6 com fixas 90, não", consts(QStringLiteral("6"), 90), false, Abertura::Conversao, nullptr, 1, 0},
        {"4", consts(QStringLiteral("4"), 90), true, Abertura::Ok, kMsgBaseIncompativel, 0, 0},
        {"8", consts(QStringLiteral("8"), 90), true, Abertura::Ok, kMsgBaseIncompativel, 0, 0},
        {"vazio", consts(QStringLiteral("NULL"), 90), true, Abertura::Ok, kMsgBaseIncompativel, 0, 0},
        {"sem CONSTS", {QStringLiteral("CREATE TABLE Outra (a INTEGER)")}, true, Abertura::Ok, kMsgBaseMuitoAntiga, 0, 0},
    };
    for (const CasoEsquema &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh folder per row keeps one row's file from being opened by the next.
        qortest::ScratchDir dir;
        const QString arquivo = dir.file(QStringLiteral("QOR.MDB"));
        apptest::criaBase(arquivo, c.comandos);
        UiGravada ui;
        ui.respostaSim = c.respostaSim;
        db::Connection con;
        // In error rows OpenDatabase must throw; reaching ADD_FAILURE means it returned normally.
        if (c.erro) {
            try {
                OpenDatabase(con, arquivo, ui);
                ADD_FAILURE() << "sem exceção";
            } catch (const Exception &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.erro));
            }
        } else {
            EXPECT_EQ(OpenDatabase(con, arquivo, ui), c.esperado);
        }
        // These counts are zero in every throwing row, so those rows must throw before asking or
        // informing anything.
        EXPECT_EQ(ui.perguntas.size(), c.perguntas);
        EXPECT_EQ(ui.informacoes.size(), c.informacoes);
        // With a yes answer and the plain recorded screen, the conversion is reported as failed;
        // only the first message is compared.
        if (c.informacoes) {
            EXPECT_EQ(ui.informacoes.first(), QString::fromUtf8(kMsgConversaoFalhou));
        }
        con.close();
    }
}

namespace {
// Records the conversion asked of the screen and whether the main
// connection had let the file go by then.
class UiConversao : public UiGravada {
public:
    // Notes the folder to convert and whether the watched connection was still open at that
    // moment, then returns the preset result.
    int converteBens(const QString &pasta) override
    {
        pastas << pasta;
        // Without a watched connection this records false, as if the file had been let go.
        conexaoAbertaNaConversao = conexao && conexao->isOpen();
        return resultado;
    }
    // The next test pairs 1 with kMsgConversaoConcluida and 0 with kMsgConversaoFalhou.
    int resultado = 1;
    db::Connection *conexao = nullptr;
    // Starts true so a conversion that never calls converteBens cannot pass the closed-connection
    // check.
    bool conexaoAbertaNaConversao = true;
};
} // namespace

// Every row returns Conversao after the same single question. A yes converts the database's folder
// and reports the result; a no converts nothing and informs nothing.
TEST(PortaoEsquema, ConversaoAceitaRodaComABaseFechadaEEncerraOPrograma)
{
    struct Caso {
        const char *esquema;
        bool sim;
        int resultado;
        const char *aviso;   // nullptr: no conversion ran
    } casos[] = {
        {"-1", true, 1, kMsgConversaoConcluida},
        {"5", true, 0, kMsgConversaoFalhou},
        {"6", true, 1, kMsgConversaoConcluida},
        {"6", false, 1, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.esquema) + (c.sim ? " sim" : " não"));
        qortest::ScratchDir dir;
        const QString arquivo = dir.file(QStringLiteral("QOR.MDB"));
        // Fixed tables at 82 keep these rows clear of the kMsgBaseAnterior82 refusal shown in the
        // table above.
        apptest::criaBase(arquivo, consts(QString::fromLatin1(c.esquema), 82));
        UiConversao ui;
        ui.respostaSim = c.sim;
        ui.resultado = c.resultado;
        db::Connection con;
        // The screen watches the very connection OpenDatabase uses, so it can see that connection
        // closed during the conversion.
        ui.conexao = &con;
        EXPECT_EQ(OpenDatabase(con, arquivo, ui), Abertura::Conversao);
        EXPECT_EQ(ui.perguntas, QStringList{QString::fromUtf8(kMsgPerguntaConversao)});
        if (c.aviso) {
            // The folder handed over is the absolute folder of the database file, not the file
            // itself.
            EXPECT_EQ(ui.pastas, QStringList{QFileInfo(arquivo).absolutePath()});
            EXPECT_FALSE(ui.conexaoAbertaNaConversao);
            EXPECT_EQ(ui.informacoes, QStringList{QString::fromUtf8(c.aviso)});
            // After a conversion, successful or failed, the connection is left closed.
            EXPECT_FALSE(con.isOpen());
        } else {
            EXPECT_TRUE(ui.pastas.isEmpty());
            EXPECT_TRUE(ui.informacoes.isEmpty());
        }
        EXPECT_TRUE(ui.erros.isEmpty());
        con.close();
    }
}

// 4096 bytes of 'x' are no database: the result is FalhaConexao, with a single error starting with
// kMsgErroConexao and the connection closed.
TEST(PortaoEsquema, ArquivoQueNaoEBaseDaErroDeConexao)
{
    qortest::ScratchDir dir;
    const QString arquivo = dir.file(QStringLiteral("QOR.MDB"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    UiGravada ui;
    db::Connection con;
    EXPECT_EQ(OpenDatabase(con, arquivo, ui), Abertura::FalhaConexao);
    ASSERT_EQ(ui.erros.size(), 1);
    EXPECT_TRUE(ui.erros.first().startsWith(QString::fromUtf8(kMsgErroConexao)));
    EXPECT_FALSE(con.isOpen());
}

namespace {
// exe is passed as the program's folder and dados as the data folder; settings are isolated for
// the lifetime of each Ambiente.
struct Ambiente {
    qortest::ScratchDir exe;
    qortest::ScratchDir dados;
    apptest::SettingsIsolados settings;
    // Copies the compiled installation template beside the program; a failed ASSERT here leaves
    // only this helper, not the test.
    void poeModelo() { ASSERT_TRUE(QFile::copy(apptest::arquivoCompilado("QorInstalacao"), exe.file(QStringLiteral("QorInstalacao")))); }
    // Opening for writing creates an empty QOR.ISC, the installation marker.
    void poeMarcador()
    {
        QFile f(exe.file(QStringLiteral("QOR.ISC")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};
} // namespace

// Marker and template, no database: the template is copied to dados/QOR.MDB at schema 7, and the
// marker is deleted.
TEST(LocalizaBase, MarcadorInstalaAPartirDoModeloEApagaOMarcador)
{
    Ambiente a;
    a.poeModelo();
    a.poeMarcador();
    UiGravada ui;
    db::Connection con;
    ASSERT_TRUE(LocateDatabase(con, a.dados.path(), a.exe.path(), ui));
    EXPECT_TRUE(QFileInfo::exists(a.dados.file(QStringLiteral("QOR.MDB"))));
    EXPECT_FALSE(QFileInfo::exists(a.exe.file(QStringLiteral("QOR.ISC"))));
    EXPECT_EQ(con.scalar(QStringLiteral("SELECT cntVersaoEsquema FROM CONSTS")).toInt(), 7);
    EXPECT_TRUE(ui.erros.isEmpty());
}

// An existing database wins over the marker. It is opened as found, with fixed tables still at 99,
// and the marker stays.
TEST(LocalizaBase, BaseExistenteComMarcadorEAbertaSemMudarNada)
{
    Ambiente a;
    a.poeModelo();
    a.poeMarcador();
    apptest::criaBase(a.dados.file(QStringLiteral("QOR.MDB")),
                      consts(QStringLiteral("7"), 99) << QStringLiteral("CREATE TABLE Minha (a INTEGER)"));
    UiGravada ui;
    db::Connection con;
    ASSERT_TRUE(LocateDatabase(con, a.dados.path(), a.exe.path(), ui));
    EXPECT_TRUE(QFileInfo::exists(a.exe.file(QStringLiteral("QOR.ISC"))));
    EXPECT_EQ(con.scalar(QStringLiteral("SELECT cntVersaoTabelasFixas FROM CONSTS")).toInt(), 99);
}

// Marker without a template: one error, false returned, the marker kept and no database made.
TEST(LocalizaBase, MarcadorSemModeloAvisaETerminaMantendoOMarcador)
{
    Ambiente a;
    a.poeMarcador();
    UiGravada ui;
    db::Connection con;
    EXPECT_FALSE(LocateDatabase(con, a.dados.path(), a.exe.path(), ui));
    ASSERT_EQ(ui.erros.size(), 1);
    EXPECT_TRUE(ui.erros.first().startsWith(QStringLiteral("A base de instalação não foi encontrada no diretório ")));
    EXPECT_TRUE(QFileInfo::exists(a.exe.file(QStringLiteral("QOR.ISC"))));
    EXPECT_FALSE(QFileInfo::exists(a.dados.file(QStringLiteral("QOR.MDB"))));
}

TEST(LocalizaBase, UsuarioEscolhePastasAteAcharOuDesiste)
{
    Ambiente a;
    qortest::ScratchDir outra;
    apptest::criaBase(outra.file(QStringLiteral("QOR.MDB")), consts(QStringLiteral("7"), 90));
    {
        UiGravada ui;
        // Folders are handed out in order, one per prompt. The first lacks QOR.MDB, so the user is
        // told first that the database was not located, then that it still was not.
        ui.pastas = {a.exe.path(), outra.path()};   // first without the file
        db::Connection con;
        ASSERT_TRUE(LocateDatabase(con, a.dados.path(), a.exe.path(), ui));
        EXPECT_EQ(ui.informacoes, QStringList({QString::fromUtf8(kMsgBaseNaoLocalizada),
                                               QString::fromUtf8(kMsgBaseAindaNaoLocalizada)}));
        // Writing PathBase is the folder dialog's, after its own successful
        // opening: a folder whose file then fails to open is never remembered.
        EXPECT_NE(settings::LePathBase(), outra.path());
    }
    {
        UiGravada ui;   // cancels at once
        db::Connection con;
        EXPECT_FALSE(LocateDatabase(con, a.dados.path(), a.exe.path(), ui));
        // One prompt shown, then giving up leaves the connection closed.
        EXPECT_EQ(ui.escolhas, 1);
        EXPECT_FALSE(con.isOpen());
    }
}

// A company's server database: made from the installation template by the
// server tool's routine, then opened by the start-up as the folder would be.
TEST(LocalizaBase, ConexaoDeServidorAbreOBancoFeitoDoModelo)
{
    qortest::BaseServidor base;
    QOR_EXIGE_SERVIDOR(base);
    int ultimas = -1, total = 0;
    // The progress callback records its last counts. The final call must report all steps done,
    // and it returns true each time.
    db::createServerDatabase(base.conexao(), qortest::modeloInstalacao(), [&](int feitas, int n) {
        ultimas = feitas;
        total = n;
        return true;
    });
    EXPECT_EQ(ultimas, total);
    // The template opened as a file, as the reference for table and row counts.
    db::Connection modelo(db::ConnectionString::forFile(qortest::modeloInstalacao()));
    modelo.open();

    Ambiente a; // no marker, no file: nothing may be installed or asked
    UiGravada ui;
    db::Connection con;
    // Given a connection string instead of a folder, LocateDatabase opens the server database
    // directly.
    ASSERT_TRUE(LocateDatabase(con, base.conexao(), a.exe.path(), ui));
    EXPECT_TRUE(ui.erros.isEmpty()) << ui.erros.join(u'\n').toStdString();
    EXPECT_EQ(ui.escolhas, 0);
    // No local file is created for a server connection.
    EXPECT_FALSE(QFileInfo::exists(a.dados.file(QStringLiteral("QOR.MDB"))));
    EXPECT_EQ(con.connectionString(), base.conexao());
    EXPECT_EQ(con.tables().size(), modelo.tables().size());
    // Row counts of a few template tables must match one for one.
    for (const char *t : {"CONSTS", "MERCADOS", "Quadros", "REGRAS", "bib_Tabelas"}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t));
        EXPECT_EQ(con.scalar(sql).toInt(), modelo.scalar(sql).toInt()) << t;
    }
    // A second copy into the same database is refused, and changes nothing.
    EXPECT_THROW(db::createServerDatabase(base.conexao(), qortest::modeloInstalacao()), db::DbError);
    // The refused second copy leaves the MERCADOS row count as it was.
    EXPECT_EQ(con.scalar(QStringLiteral("SELECT COUNT(*) FROM MERCADOS")).toInt(),
              modelo.scalar(QStringLiteral("SELECT COUNT(*) FROM MERCADOS")).toInt());
}

// A server database that is missing or empty is made from the installation
// template at the start-up, once the user agrees; refused, nothing is made.
TEST(LocalizaBase, BancoDoServidorAusenteOuVazioCriadoDoModeloComConsentimento)
{
    qortest::BaseServidor base; // made empty
    QOR_EXIGE_SERVIDOR(base);
    db::Connection modelo(db::ConnectionString::forFile(qortest::modeloInstalacao()));
    modelo.open();
    // Opens its own connection for each count, so the result reflects the server as it now stands.
    const auto tabelas = [](const QString &cs) {
        db::Connection c(cs);
        c.open();
        return c.tables().size();
    };

    Ambiente a;
    {
        // No template beside the program: said, and nothing asked.
        UiGravada ui;
        db::Connection con;
        // Without a template the missing template is reported once and nothing is asked.
        EXPECT_FALSE(LocateDatabase(con, base.conexao(), a.exe.path(), ui));
        ASSERT_EQ(ui.erros.size(), 1);
        EXPECT_TRUE(ui.erros.first().startsWith(QStringLiteral("A base de instalação não foi encontrada"))) << ui.erros.first().toStdString();
        EXPECT_TRUE(ui.perguntas.isEmpty());
    }
    a.poeModelo();
    {
        UiGravada ui;
        // Refusing the single question, which names the database, leaves it with no tables.
        ui.respostaSim = false;
        db::Connection con;
        EXPECT_FALSE(LocateDatabase(con, base.conexao(), a.exe.path(), ui));
        ASSERT_EQ(ui.perguntas.size(), 1);
        EXPECT_TRUE(ui.perguntas.first().contains(base.nome())) << ui.perguntas.first().toStdString();
        EXPECT_EQ(tabelas(base.conexao()), 0);
    }
    {
        UiGravada ui;
        db::Connection con;
        // With the recorded screen's default answer, the question is asked once and the database
        // is filled from the template.
        ASSERT_TRUE(LocateDatabase(con, base.conexao(), a.exe.path(), ui)) << ui.erros.join(u'\n').toStdString();
        EXPECT_EQ(ui.perguntas.size(), 1);
        EXPECT_EQ(con.tables().size(), modelo.tables().size());
        EXPECT_EQ(con.scalar(QStringLiteral("SELECT COUNT(*) FROM REGRAS")).toInt(),
                  modelo.scalar(QStringLiteral("SELECT COUNT(*) FROM REGRAS")).toInt());
    }
    {
        // Installed: opened without a question.
        UiGravada ui;
        db::Connection con;
        // Once filled, the database opens without a question.
        ASSERT_TRUE(LocateDatabase(con, base.conexao(), a.exe.path(), ui));
        EXPECT_TRUE(ui.perguntas.isEmpty());
    }
    {
        // A database the server does not have yet is created too.
        const QString novo = base.nome() + QStringLiteral("_novo");
        // Same server connection string, with the Data Source renamed to a database the server
        // lacks.
        const QString cs = db::ConnectionString::write(base.conexao(), QStringLiteral("Data Source"), novo);
        UiGravada ui;
        db::Connection con;
        const bool abriu = LocateDatabase(con, cs, a.exe.path(), ui);
        // The connection is closed and the database dropped before the expectations are checked,
        // so cleanup runs whatever the outcome; FORCE ends other sessions on it.
        con.close();
        db::Connection admin(qortest::servidorTeste());
        admin.open();
        admin.executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(novo));
        EXPECT_TRUE(abriu) << ui.erros.join(u'\n').toStdString();
        EXPECT_EQ(ui.perguntas.size(), 1);
    }
}
