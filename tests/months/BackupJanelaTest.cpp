// The backup window over a scratch database: names, the flag the
// reorganisation reads, the question before other windows close, and the
// restore that keeps the database when the file is no good.

#include "MesesTestUtil.h"
#include "framework/Selecao.h"
#include "app/months/Backup.h"
#include "app/months/ui/Backup.h"
#include "app/ui/JanelasMeses.h"
#include "framework/Global.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/QorContext.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace qor;
using namespace qor::meses;
using mesestest::dump;
using mesestest::rodaSql;

namespace {

// A minimal window whose close action is Free, so closing it destroys it and a QPointer to it
// becomes null.
class OutraJanela : public TFormQOR {
public:
    using TFormQOR::TFormQOR;
protected:
    CloseAction defaultCloseAction() const override { return CloseAction::Free; }
};

class BackupJanelaTest : public mesestest::BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = con.get(); });
        // The flag is a shared global, so it is cleared here to keep a backup made in one test
        // from showing up in the next.
        app::BackupGerado() = false;
    }
    void TearDown() override
    {
        // Every window is closed and deferred deletes are flushed before the main connection is
        // cleared, so no window is still alive when it goes.
        CloseAllForms();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
    }
    // Creates, loads and shows a backup window and switches it to the named page. Nothing here
    // deletes it; closing and the deferred deletes in teardown do.
    TfrmBackup *abre(const char *pagina)
    {
        auto *f = new TfrmBackup;
        f->ensureLoaded();
        f->show();
        f->MostraPagina(QString::fromLatin1(pagina));
        return f;
    }
    // Records every message shown and hands queued answers to questions. clear() empties it
    // between cases.
    RecordingMessageService msgs;
};

} // namespace

TEST_F(BackupJanelaTest, BackupNameGetsFbkOnlyWithoutExtensionAndSetsTheFlag)
{
    struct Caso {
        const char *digitado;
        const char *gravado;
    } casos[] = {{"copia", "copia.fbk"}, {"copia.bak", "copia.bak"}, {"outra.fbk", "outra.fbk"}};
    const QString original = dump(*con);
    for (const Caso &c : casos) {
        app::BackupGerado() = false;
        msgs.clear();
        QPointer<TfrmBackup> f = abre("Gera");
        // The default name is built from the current folder and today's date and is shown with
        // native separators.
        EXPECT_EQ(f->edtArquivoGera->text(),
                  QDir::toNativeSeparators(NomeBackupPadrao(QDir::currentPath(), QDate::currentDate())));
        f->edtArquivoGera->setText(dir.file(QString::fromLatin1(c.digitado)));
        f->btnGerarBackup->click();
        EXPECT_TRUE(app::BackupGerado()) << c.digitado;
        EXPECT_EQ(msgs.texts(), QStringList{"Backup concluído."}) << c.digitado;
        // The QPointer is null once the window has been deleted, so this check passes whether the
        // window was only hidden or destroyed.
        EXPECT_FALSE(f && f->isVisible()) << "the window closes after a backup";
        ASSERT_TRUE(QFileInfo::exists(dir.file(QString::fromLatin1(c.gravado)))) << c.gravado;
        EXPECT_TRUE(BaseCompativel(dir.file(QString::fromLatin1(c.gravado))));
        EXPECT_TRUE(con->isOpen());
        // Deferred deletes are flushed so that each case's window is gone before the next case
        // opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.file("copia.bak.fbk")));
    // The file of the first case is opened directly and must hold exactly the rows the database
    // had.
    db::Connection copia("Provider=QSQLITE;Data Source=" + dir.file("copia.fbk"));
    copia.open();
    EXPECT_EQ(original, dump(copia));
}

TEST_F(BackupJanelaTest, FailedBackupKeepsTheWindowOpenAndTheFlagClear)
{
    TfrmBackup *f = abre("Gera");
    // A target inside a folder that does not exist makes the backup fail. Two error texts are
    // shown, and the window stays on the Gera page with no animation running.
    f->edtArquivoGera->setText(dir.file("nao/existe/copia.fbk"));
    f->btnGerarBackupClick();
    EXPECT_FALSE(app::BackupGerado());
    EXPECT_EQ(msgs.texts(), (QStringList{"Erro ao gerar o backup.", "Erro na geração de backup."}));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->paginaAtual(), "Gera");
    EXPECT_FALSE(f->animando());
    EXPECT_TRUE(con->isOpen());
}

TEST_F(BackupJanelaTest, OtherWindowsCloseOnlyAfterYes)
{
    struct Caso {
        MsgResult resposta;
        bool gravou;
    } casos[] = {{MsgResult::No, false}, {MsgResult::Yes, true}};
    for (const Caso &c : casos) {
        msgs.clear();
        QPointer<OutraJanela> outra = new OutraJanela;
        outra->ensureLoaded();
        outra->show();
        TfrmBackup *f = abre("Gera");
        const QString alvo = dir.file(c.gravou ? "sim.fbk" : "nao.fbk");
        f->edtArquivoGera->setText(alvo);
        // The answer is queued before the click so that the close-all question receives it.
        msgs.queueAnswer(c.resposta);
        f->btnGerarBackupClick();
        ASSERT_GE(msgs.count(), 1);
        EXPECT_EQ(msgs.entries().first().text, "Todas as telas abertas serão fechadas. Deseja prosseguir?");
        EXPECT_EQ(msgs.entries().first().buttons, MsgButtons::YesNo);
        EXPECT_EQ(QFileInfo::exists(alvo), c.gravou);
        EXPECT_EQ(app::BackupGerado(), c.gravou);
        EXPECT_EQ(outra && outra->isVisible(), !c.gravou);
        if (!c.gravou) {
            EXPECT_EQ(msgs.count(), 1) << "No ends the operation silently";
        }
        // Windows are closed and deleted between cases so that the next case starts with only its
        // own two windows.
        CloseAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // With only the backup window open, nothing is asked.
    msgs.clear();
    TfrmBackup *f = abre("Gera");
    f->edtArquivoGera->setText(dir.file("so.fbk"));
    f->btnGerarBackupClick();
    EXPECT_EQ(msgs.texts(), QStringList{"Backup concluído."});
}

TEST_F(BackupJanelaTest, RestoreOfABadFileKeepsTheDatabase)
{
    QFile lixo(dir.file("lixo.fbk"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto nao e um banco de dados");
    lixo.close();
    struct Caso {
        const char *arquivo;
        const char *mensagem;   // start of the error shown
    } casos[] = {
        {"lixo.fbk", "Erro na recuperação do backup. Verifique se há alguém usando o sistema e tente outra vez."},
        {"naoexiste.fbk", "Arquivo de backup não encontrado."},
    };
    // A row is deleted first, so the dump compared after each case is of a state the bad files
    // could not bring back.
    rodaSql(*con, "DELETE FROM Dependencias WHERE depSeq = 2;");
    const QString antes = dump(*con);
    for (const Caso &c : casos) {
        msgs.clear();
        QPointer<TfrmBackup> f = abre("Recupera");
        f->edtArquivoRecupera->setText(dir.file(QString::fromLatin1(c.arquivo)));
        f->btnRecuperarBackupClick();
        ASSERT_EQ(msgs.count(), 1) << c.arquivo;
        EXPECT_EQ(msgs.entries().first().kind, MsgKind::Error);
        EXPECT_TRUE(msgs.entries().first().text.startsWith(QString::fromUtf8(c.mensagem)))
            << msgs.entries().first().text.toStdString();
        // While the window still exists, its modal result must be mrCancel. Once it has been
        // deleted, the check compares mrCancel to itself and passes.
        EXPECT_EQ(f ? f->modalResult() : int(mrCancel), int(mrCancel));
        EXPECT_FALSE(f && f->isVisible());
        ASSERT_TRUE(con->isOpen());
        EXPECT_EQ(antes, dump(*con)) << c.arquivo;
        EXPECT_FALSE(QFileInfo::exists(dir.file("qorOld.mdb")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BackupJanelaTest, RestoreThroughTheModalWindowPutsTheBackupBack)
{
    const QString original = dump(*con);
    // The path GeraBackup returns is what the window is given later, because the file it writes
    // need not be named exactly "guardado".
    const QString backup = GeraBackup(*con, dir.file("guardado"));
    rodaSql(*con, "DELETE FROM Dependencias;");
    ASSERT_NE(original, dump(*con));

    bool viuJanela = false;
    // The zero timer fires only once the modal loop of AbreRecuperacaoBackup is running. It then
    // finds the backup window among the open ones and drives it; without it the call would wait
    // for input.
    QTimer::singleShot(0, [&] {
        for (TFormQOR *w : FormsAbertos())
            if (auto *f = qobject_cast<TfrmBackup *>(w)) {
                viuJanela = true;
                EXPECT_EQ(f->windowTitle(), "Recuperar Backup");
                EXPECT_EQ(f->paginaAtual(), "Recupera");
                f->edtArquivoRecupera->setText(QDir::toNativeSeparators(backup));
                f->btnRecuperarBackup->click();
            }
    });
    EXPECT_TRUE(TfrmBackup::AbreRecuperacaoBackup());
    EXPECT_TRUE(viuJanela);
    EXPECT_EQ(msgs.texts(), QStringList{"Recuperação concluída."});
    ASSERT_TRUE(con->isOpen());
    EXPECT_EQ(original, dump(*con));
    EXPECT_FALSE(QFileInfo::exists(dir.file("qorOld.mdb")));
}

TEST_F(BackupJanelaTest, WindowCannotBeClosedWhileTheAnimationRuns)
{
    TfrmBackup *f = abre("Gera");
    // While the animation page is shown, Close returns false and the window stays visible. After
    // ParaAnimacao it closes.
    f->IniciaAnimacao("Gerando backup");
    EXPECT_EQ(f->paginaAtual(), "Animacao");
    EXPECT_FALSE(f->Close());
    EXPECT_TRUE(f->isVisible());
    f->ParaAnimacao();
    EXPECT_TRUE(f->Close());
}
