// The database folder dialog: the checks of "&Selecionar", the switch of the
// main connection and of PathBase, and the old connection kept when the new
// file cannot be opened.

#include "MesesTestUtil.h"
#include "framework/Selecao.h"
#include "app/months/ui/SelecionaDir.h"
#include "framework/Global.h"
#include "framework/Settings.h"
#include "framework/ui/QorContext.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

using namespace qor;
using namespace qor::meses;

namespace {

// Two folders, each with a database, the main connection open on the first
// and the settings in a scratch folder.
class SelecionaDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every QSettings in user scope and INI format now lands in the scratch folder, so the
        // path saved by GravaPathBase below, and the one read back by LePathBase in the tests,
        // never touch the user's real settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ini.path());
        // Only antiga and nova get a database; vazia stays empty so the tests can use it as a
        // folder without one, or drop a broken file into it.
        QDir(raiz.path()).mkpath("antiga");
        QDir(raiz.path()).mkpath("nova");
        QDir(raiz.path()).mkpath("vazia");
        for (const char *p : {"antiga", "nova"}) {
            const QString arq = pasta(p) + "/QOR.MDB";
            ASSERT_TRUE(QFile::copy(mesestest::fixturePath(), arq));
            // The write bit is added so the copies can be updated even when the fixture file
            // itself is read-only.
            QFile::setPermissions(arq, QFile::permissions(arq) | QFileDevice::WriteOwner);
        }
        // The new one is told apart by a company of its own.
        {
            // This connection lives only inside the block, so it is gone before any test opens the
            // nova file through the main connection.
            db::Connection c("Provider=QSQLITE;Data Source=" + pasta("nova") + "/QOR.MDB");
            c.open();
            c.execute("UPDATE Entidades SET entNome = 'Base nova' WHERE entCodigo = '01001'");
        }
        con = std::make_unique<db::Connection>("Provider=QSQLITE;Data Source=" + pasta("antiga") + "/QOR.MDB");
        con->open();
        // The selection state is saved here so TearDown can give back the connection and base path
        // that were in force before this test.
        antes = qor::selecao().estado();
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = con.get(); });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.CaminhoBase = pasta("antiga") + "/"; });
        settings::GravaPathBase(pasta("antiga") + "/");
    }
    void TearDown() override
    {
        // The selection is restored before con is reset, so the global state never holds a pointer
        // to the destroyed connection.
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = antes.ConexaoPrincipal; });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.CaminhoBase = antes.CaminhoBase; });
        con.reset();
        // Settings are pointed away from the scratch ini folder, so nothing after this test reads
        // or writes the file these tests used.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ini.path() + "/fim");
    }
    QString pasta(const char *nome) const { return QDir(raiz.path()).filePath(QString::fromLatin1(nome)); }
    // Company 01001 is called "Base nova" only in the nova copy, so this name shows which file the
    // main connection is reading.
    QString nomeNaBase() { return con->scalar("SELECT entNome FROM Entidades WHERE entCodigo = '01001'").toString(); }

    qortest::ScratchDir ini;
    qortest::ScratchDir raiz;
    std::unique_ptr<db::Connection> con;
    qor::EstadoSelecao antes;
};

} // namespace

// The three spellings (no separator, one, two) must all end up as the folder with exactly one
// trailing "/".
TEST_F(SelecionaDirTest, FolderWithOrWithoutSeparatorSwitchesTheConnection)
{
    for (const QString &digitado : {pasta("nova"), pasta("nova") + "/", pasta("nova") + "//"}) {
        SCOPED_TRACE(digitado.toStdString());
        RecordingMessageService msgs;
        TfrmSelecionaDir d;
        d.show();
        // The edit starts out with the folder of the database in use, plus a trailing "/".
        EXPECT_EQ(d.txtDiretorio->text(), QFileInfo(con->databasePath()).path() + "/") << "the folder in use";
        d.txtDiretorio->setText(digitado);
        EXPECT_TRUE(d.btnSelecionarClick());
        EXPECT_EQ(msgs.count(), 0) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.diretorio(), pasta("nova") + "/");
        // After closing, the edit is empty but diretorio() still gives the chosen folder.
        EXPECT_TRUE(d.txtDiretorio->text().isEmpty()) << "the edit is cleared on closing";
        EXPECT_TRUE(con->isOpen());
        // QFileInfo values are compared so that two spellings of the same file count as equal.
        EXPECT_EQ(QFileInfo(con->databasePath()), QFileInfo(pasta("nova") + "/QOR.MDB"));
        EXPECT_EQ(nomeNaBase(), "Base nova");
        EXPECT_EQ(qor::selecao().estado().CaminhoBase, pasta("nova") + "/");
        EXPECT_EQ(settings::LePathBase(), pasta("nova") + "/");
    }
}

// An empty folder, a missing folder and an empty edit must each be refused with a single error,
// and nothing may change.
TEST_F(SelecionaDirTest, FolderWithoutDatabaseKeepsTheDialogOpen)
{
    const QString cases[] = {pasta("vazia"), pasta("inexistente"), QString()};
    for (const QString &digitado : cases) {
        SCOPED_TRACE(digitado.toStdString());
        RecordingMessageService msgs;
        TfrmSelecionaDir d;
        d.show();
        d.txtDiretorio->setText(digitado);
        // false means the dialog stayed open and nothing was switched.
        EXPECT_FALSE(d.btnSelecionarClick());
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.entries().first().kind, MsgKind::Error);
        EXPECT_EQ(msgs.texts().first(), QString::fromUtf8(kMsgBaseNaoEncontradaDir));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.diretorio().isEmpty());
        EXPECT_TRUE(con->isOpen());
        EXPECT_EQ(QFileInfo(con->databasePath()), QFileInfo(pasta("antiga") + "/QOR.MDB"));
        EXPECT_EQ(settings::LePathBase(), pasta("antiga") + "/");
    }
}

// A 4096-byte file of 'x' passes the check that QOR.MDB exists, but it cannot be opened as a
// database, so the switch fails after the folder has been accepted.
TEST_F(SelecionaDirTest, FailedOpenRestoresTheOldConnectionAndPathBase)
{
    {
        QFile lixo(pasta("vazia") + "/QOR.MDB");
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(4096, 'x'));
    }
    RecordingMessageService msgs;
    TfrmSelecionaDir d;
    d.show();
    d.txtDiretorio->setText(pasta("vazia"));
    // true here means the folder was accepted, even though the open then failed.
    EXPECT_TRUE(d.btnSelecionarClick());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.entries().first().kind, MsgKind::Error);
    const QString prefixo = QString::fromUtf8(kMsgErroConexaoDir);
    EXPECT_TRUE(msgs.texts().first().startsWith(prefixo));
    EXPECT_GT(msgs.texts().first().size(), prefixo.size()) << "the cause follows the message";
    // The dialog still closes with the folder; the program stays where it was.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.diretorio(), pasta("vazia") + "/");
    EXPECT_TRUE(con->isOpen());
    EXPECT_EQ(QFileInfo(con->databasePath()), QFileInfo(pasta("antiga") + "/QOR.MDB"));
    // The fixture's own company name shows that the main connection is still reading the antiga
    // file.
    EXPECT_EQ(nomeNaBase(), "Seguradora Teste S.A.");
    EXPECT_EQ(qor::selecao().estado().CaminhoBase, pasta("antiga") + "/");
    EXPECT_EQ(settings::LePathBase(), pasta("antiga") + "/");
}

// A connection that was closed before the switch must come back closed, yet still on its old file.
TEST_F(SelecionaDirTest, FailedOpenOfAClosedConnectionLeavesItClosed)
{
    con->close();
    QFile lixo(pasta("vazia") + "/QOR.MDB");
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    RecordingMessageService msgs;
    TfrmSelecionaDir d;
    // The dialog is never shown here; btnSelecionarClick is called on the hidden dialog.
    d.txtDiretorio->setText(pasta("vazia"));
    EXPECT_TRUE(d.btnSelecionarClick());
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(con->isOpen());
    EXPECT_EQ(QFileInfo(con->databasePath()), QFileInfo(pasta("antiga") + "/QOR.MDB"));
}

TEST(SelecionaDir, BrowserFillsTheEditAndCancelGivesNothing)
{
    // The stub browser returns a folder only when the starting text is empty, so the first click
    // fills the edit and the second one, which starts from "/dados/qor/", acts as a cancel.
    TfrmSelecionaDir::DefineEscolhaPasta([](QWidget *, const QString &inicial) {
        return inicial.isEmpty() ? QString("/dados/qor") : QString();
    });
    TfrmSelecionaDir d;
    d.btnBuscarClick();
    // The dialog adds the trailing "/" to the folder the browser returns.
    EXPECT_EQ(d.txtDiretorio->text(), "/dados/qor/");
    d.btnBuscarClick();   // the browser cancelled: the edit keeps its text
    EXPECT_EQ(d.txtDiretorio->text(), "/dados/qor/");
    // An empty function is set back, so later tests do not get this stub browser.
    TfrmSelecionaDir::DefineEscolhaPasta({});

    EXPECT_EQ(d.windowTitle(), "Selecionar diretório na rede");
    EXPECT_TRUE(d.btnSelecionar->isDefault());
    d.show();
    // Cancelar rejects the dialog, and diretorio() stays empty.
    d.btnCancelar->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.diretorio().isEmpty());
}
