// The start-up with its real boxes and dialogs, driven as a user would: the
// splash is on screen and active (as a window manager leaves it), the boxes
// must stay up until answered and the program must not end on its own.

#include "AppTestUtil.h"

#include "app/months/ui/SelecionaDir.h"
#include "app/ui/GanchosPrinc.h"
#include "app/ui/Princ.h"
#include "app/ui/Splash.h"
#include "framework/Global.h"
#include "framework/Settings.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::app;

namespace {

// What the user met on screen, in order.
struct Tela {
    QStringList vistos;
    bool splashPorCima = false;
    bool caixaDoSplash = false;
    QString pastaAEscolher;

    // Answers every box with its default button and the folder dialog with
    // the folder, noting what it saw; runs until stopped.
    void atende()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                vistos << QStringLiteral("caixa:") + box->text();
                caixaDoSplash = caixaDoSplash || (box->parentWidget() && box->parentWidget() == TfrmSplash::instancia());
                splashPorCima = splashPorCima || (TfrmSplash::instancia() && TfrmSplash::instancia()->isVisible());
                box->accept();
                return;
            }
            if (auto *d = qobject_cast<meses::TfrmSelecionaDir *>(w)) {
                vistos << QStringLiteral("pasta");
                d->txtDiretorio->setText(pastaAEscolher);
                d->btnSelecionar->click();
                return;
            }
        }
    }
};

struct Relogio {
    QTimer t;
    explicit Relogio(Tela &tela)
    {
        t.setInterval(20);
        QObject::connect(&t, &QTimer::timeout, [&tela] { tela.atende(); });
        t.start();
    }
};

// The splash as the program shows it, made the active window.
TfrmSplash *splashAtivo()
{
    auto *s = new TfrmSplash();
    s->show();
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    return s;
}

using apptest::GanchosTeste;

} // namespace

TEST(InicioNaTela, FolderWithoutTheDatabaseAsksForItAndGoesOn)
{
    apptest::SettingsIsolados settings;
    qortest::ScratchDir exe, vazia, dados;
    ASSERT_TRUE(QFile::copy(apptest::arquivoCompilado("fixture.db"), dados.file(QStringLiteral("QOR.MDB"))));
    Tela tela;
    tela.pastaAEscolher = dados.path();
    QPointer<TfrmSplash> splash = splashAtivo();

    TfrmPrinc::Opcoes o;
    o.argumentos = {vazia.path()};
    o.pastaExecutavel = exe.path();   // no installation marker there
    std::unique_ptr<TfrmPrinc> princ;
    {
        Relogio r(tela);
        princ = std::make_unique<TfrmPrinc>(o);
    }
    EXPECT_FALSE(princ->FalhaInicializacao());
    ASSERT_EQ(tela.vistos.size(), 2) << tela.vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tela.vistos[0].startsWith(QStringLiteral("caixa:A base de dados não foi localizada")));
    EXPECT_EQ(tela.vistos[1], QStringLiteral("pasta"));
    EXPECT_FALSE(tela.caixaDoSplash);
    EXPECT_FALSE(tela.splashPorCima);
    EXPECT_EQ(princ->dbQOR().databasePath(), dados.file(QStringLiteral("QOR.MDB")));
    delete splash.data();
}

TEST(InicioNaTela, EmptyDatabaseWithACompanyRememberedShowsTheErrorAndStaysOpen)
{
    apptest::SettingsIsolados settings;
    GanchosTeste g;
    ganchosPrinc().abreReferencia = [](QMainWindow *, bool) { return false; };
    qortest::ScratchDir exe, dados;
    ASSERT_TRUE(QFile::copy(apptest::arquivoCompilado("QorInstalacao"), dados.file(QStringLiteral("QOR.MDB"))));
    QFile::setPermissions(dados.file(QStringLiteral("QOR.MDB")),
                          QFile::permissions(dados.file(QStringLiteral("QOR.MDB"))) | QFileDevice::WriteOwner);
    settings::GravaEmpresa(QStringLiteral("01001"));
    settings::GravaMesAno(QStringLiteral("01/2024"));
    Tela tela;
    QPointer<TfrmSplash> splash = splashAtivo();

    TfrmPrinc::Opcoes o;
    o.argumentos = {dados.path()};
    o.pastaExecutavel = exe.path();
    auto *princ = new TfrmPrinc(o);
    QPointer<TfrmPrinc> vivo(princ);
    princ->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_FALSE(princ->FalhaInicializacao());
    {
        Relogio r(tela);
        princ->show();
        // The first showing's work runs from the event loop; a close request
        // from the window system meanwhile is refused.
        QTimer::singleShot(0, princ, [princ] { princ->close(); });
        for (int i = 0; i < 50 && tela.vistos.isEmpty(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(tela.vistos, QStringList{QStringLiteral("caixa:Não há empresas cadastradas na base de dados.")});
    EXPECT_FALSE(tela.caixaDoSplash);
    EXPECT_FALSE(tela.splashPorCima);
    ASSERT_TRUE(vivo);
    EXPECT_TRUE(princ->isVisible());
    princ->Finaliza();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(vivo);
    delete splash.data();
}
