// The message boxes as the user sees them: line breaks of the program's
// texts, the window a box belongs to, the splash out of the way, and Qt's
// own words in Portuguese.

#include "framework/ui/QorContext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

using namespace qor;

namespace {

// Shows one box through the service and, while it is open, reads it and
// presses its default button.
struct CaixaVista {
    QString texto;
    QPointer<QWidget> dono;
    bool splashVisivel = true;
};

CaixaVista mostra(const QString &texto, QWidget *splash = nullptr)
{
    CaixaVista v;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                v.texto = box->text();
                v.dono = box->parentWidget();
                v.splashVisivel = splash && splash->isVisible();
                box->accept();
            }
    });
    messages().show(MsgKind::Information, texto);
    return v;
}

} // namespace

TEST(Mensagens, CarriageReturnsBreakTheLine)
{
    struct Caso { const char *texto, *esperado; } casos[] = {
        {"Erro ao conectar com o banco de dados.\rO sistema será finalizado.\r\r", "Erro ao conectar com o banco de dados.\nO sistema será finalizado.\n\n"},
        {"Reorganização\r\n\r\nConfirmar?", "Reorganização\n\nConfirmar?"},
        {"uma\nlinha", "uma\nlinha"},
        {"sem quebra", "sem quebra"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(QuebrasDeLinha(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;

    // The box itself shows the lines apart.
    const CaixaVista v = mostra(QStringLiteral("A base de dados ainda não foi localizada.\rPor favor, indique o caminho"));
    EXPECT_EQ(v.texto, QStringLiteral("A base de dados ainda não foi localizada.\nPor favor, indique o caminho"));
}

TEST(Mensagens, BoxBelongsToTheMainWindowAndTheSplashStepsAside)
{
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.resize(200, 100);
    splash.show();
    QApplication::setActiveWindow(&splash);

    // Only the splash on screen: the box never belongs to it (it would go
    // with it), and the splash does not cover it.
    CaixaVista v = mostra(QStringLiteral("primeira"), &splash);
    EXPECT_EQ(v.texto, QStringLiteral("primeira"));
    EXPECT_NE(v.dono, &splash);
    EXPECT_FALSE(v.splashVisivel);

    QMainWindow principal;
    principal.resize(400, 300);
    principal.show();
    splash.show();
    QApplication::setActiveWindow(&splash);
    v = mostra(QStringLiteral("segunda"), &splash);
    EXPECT_EQ(v.dono, &principal);
    EXPECT_FALSE(v.splashVisivel);
}

TEST(Mensagens, QtOwnWordsInPortuguese)
{
    ASSERT_TRUE(InstalaTraducoesQt());
    EXPECT_TRUE(InstalaTraducoesQt());   // once is enough
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("Abrir"));
}
