/*
 * Starts the Qt application: one main window holding an MDI area, sized 794 by 550, shown before
 * the event loop runs.
 */
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QORZORPA"));
    QMainWindow w;
    w.setObjectName(QStringLiteral("frmPrinc"));
    w.setWindowTitle(QStringLiteral("QORZORPA 2.2"));
    w.setCentralWidget(new QMdiArea(&w));
    w.resize(794, 550);
    w.show();
    return app.exec();
}
