// The program: splash, the long-lived modules and the main window in their
// order, at least one second of splash, then the message loop.

#include "app/ui/LigaJanelas.h"
#include "app/ui/Princ.h"
#include "app/ui/Splash.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "framework/Selecao.h"
#include "framework/Settings.h"
#include "platform/report/ui/ReportPreview.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ui/Validacao.h"

#include <QApplication>
#include <QDateTime>
#include <QMenuBar>
#include <QThread>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZORPA"));
    QApplication::setApplicationName(QStringLiteral("QORZORPA"));
    qor::InicializaFormatos();
    // Qt's own dialogs and buttons speak Portuguese like the rest.
    qor::InstalaTraducoesQt();

    const QDateTime horaFimSplash = QDateTime::currentDateTime().addSecs(1);

    auto *splash = new qor::app::TfrmSplash();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    qor::app::LigaJanelasPrograma();
    // Reports open in the preview window and the Validar buttons run the validation.
    qor::report::ui::installPreview();
    qor::validation::RegistraValidadorQOR();
    qor::rules::RegistraRegrasProgramadas();
    qor::rules::DefineBaseProcessos(qor::settings::LeBaseProcessos());

    // The modules that exist, in their order; the validation module must
    // exist before the main window hands it the connection.
    qor::validation::dmProcessaValidacao();

    qor::app::TfrmPrinc::Opcoes opcoes;
    opcoes.argumentos = QCoreApplication::arguments().mid(1);
    auto *princ = new qor::app::TfrmPrinc(opcoes);
    princ->setAttribute(Qt::WA_DeleteOnClose);

    if (princ->FalhaInicializacao()) {
        qor::app::FechaSplash();
        delete princ;
        return 1;
    }

    while (QDateTime::currentDateTime() < horaFimSplash) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    princ->show();
    return app.exec();
}
