/*
 * Draws the splash picture in code and shows it in a frameless window that stays on top, under a
 * title with a shadow and a version line. A QPointer keeps the live instance, so FechaSplash can
 * close it from anywhere and then finds nothing to close.
 */
#include "app/ui/Splash.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace qor::app {

namespace {
// The QPointer becomes null by itself when the widget is destroyed, and FecharSplash also clears
// it before deleting.
QPointer<TfrmSplash> g_splash;
constexpr int kLargura = 500;
constexpr int kAltura = 250;
const char *const kTitulo = "QORZORPA\nQuadros e Registros do Relatório Periódico";
} // namespace

TfrmSplash *TfrmSplash::instancia() { return g_splash.data(); }

void FechaSplash()
{
    if (TfrmSplash *s = TfrmSplash::instancia())
        s->FecharSplash();
}

QPixmap TfrmSplash::desenhaImagem()
{
    QPixmap pm(kLargura, kAltura);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, kLargura, kAltura);
    fundo.setColorAt(0.0, QColor(0x0b, 0x3d, 0x6e));
    fundo.setColorAt(1.0, QColor(0x2f, 0x7f, 0xb8));
    p.fillRect(pm.rect(), fundo);
    // A stack of report sheets, the program's emblem.
    for (int i = 0; i < 3; ++i) {
        // Each sheet is shifted 18 right and 14 down: sheet 2 starts at (366, 68), size 110 x 140.
        // Its fill alpha drops 235, 215, 195.
        const QRectF folha(330 + i * 18, 40 + i * 14, 110, 140);
        p.setPen(QPen(QColor(0x1b, 0x4f, 0x80), 1.5));
        p.setBrush(QColor(250, 250, 245, 235 - i * 20));
        p.drawRoundedRect(folha, 6, 6);
        p.setPen(QPen(QColor(0x9c, 0xb6, 0xd1), 2));
        // The right end of each line is cut by (l % 3) * 14, that is 0, 14 or 28 pixels, repeating
        // every three lines.
        for (int l = 0; l < 6; ++l)
            p.drawLine(QPointF(folha.left() + 12, folha.top() + 22 + l * 18),
                       QPointF(folha.right() - 12 - (l % 3) * 14, folha.top() + 22 + l * 18));
    }
    // A check mark over the top sheet: the validated report.
    QPainterPath marca;
    marca.moveTo(395, 150);
    marca.lineTo(415, 172);
    marca.lineTo(455, 118);
    p.setPen(QPen(QColor(0x2e, 0xa0, 0x4b), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(marca);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(24, 200, 476, 200);
    p.end();
    return pm;
}

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // With this attribute, any close of the window also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    g_splash = this;

    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setPixmap(desenhaImagem());
    imgSplash->setGeometry(0, 0, kLargura, kAltura);

    QFont f = font();
    f.setPointSize(15);
    f.setBold(true);
    // The shadow label is created first and sits 2 pixels lower and to the right, so the white
    // title created after it is painted on top.
    lblTituloSombra = new QLabel(QString::fromUtf8(kTitulo), this);
    lblTituloSombra->setObjectName(QStringLiteral("lblTituloSombra"));
    lblTituloSombra->setFont(f);
    lblTituloSombra->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    lblTituloSombra->setGeometry(26, 46, 300, 90);
    lblTitulo = new QLabel(QString::fromUtf8(kTitulo), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFont(f);
    lblTitulo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblTitulo->setGeometry(24, 44, 300, 90);
    lblTitulo->setWordWrap(true);
    lblTituloSombra->setWordWrap(true);

    lblVersao = new QLabel(this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblVersao->setGeometry(24, 210, 200, 24);
    setFixedSize(kLargura, kAltura);
}

TfrmSplash::~TfrmSplash()
{
    // The reference is cleared only if it still points here, so a newer splash keeps its own.
    if (g_splash == this)
        g_splash = nullptr;
}

void TfrmSplash::showEvent(QShowEvent *e)
{
    lblVersao->setText(QStringLiteral("Versão 2.2"));
    // Sized from the picture, which desenhaImagem makes kLargura x kAltura.
    setFixedSize(imgSplash->pixmap().size());
    QWidget::showEvent(e);
}

void TfrmSplash::FecharSplash()
{
    // Clearing first makes instancia return nullptr at once, though deletion waits for the event
    // loop; a second FechaSplash then does nothing.
    g_splash = nullptr;
    hide();
    deleteLater();
}

} // namespace qor::app
