// The program: splash, the long-lived modules and the main window in their
// order, at least one second of splash, then the message loop.

#include "app/ServicosPrinc.h"
#include "app/ui/Atualizacoes.h"
#include "app/ui/GanchosPrinc.h"
#include "app/ui/JanelasCadastro.h"
#include "app/ui/JanelasEnvio.h"
#include "app/ui/JanelasMeses.h"
#include "app/ui/MenuPrinc.h"
#include "app/ui/Princ.h"
#include "app/ui/Referencia.h"
#include "app/ui/Splash.h"
#include "framework/Global.h"
#include "platform/Database.h"
#include "platform/report/ui/ReportPreview.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ui/Validacao.h"

#include <QApplication>
#include <QDateTime>
#include <QMenuBar>
#include <QThread>

namespace {

// Connects the main window to the menu, the choice dialog and the release
// notes.
void ligaJanelas()
{
    using namespace qor;
    auto &g = app::ganchosPrinc();
    g.montaMenuPrincipal = [](QMainWindow *princ) { ConstroiMenuPrinc(princ->menuBar()); };
    g.buildMarketMenu = [](QMenuBar *bar, const app::FlagsEmpresa &flags) {
        menu::MenuInput in;
        in.mercado = Global().MercadoEmpresa;
        in.flags = flags;
        in.mes = Global().MesReferenciaSelecionado;
        in.empresa = Global().EmpresaSelecionada;
        in.empresaEspecial = Global().EmpresaEspecial;
        if (app::Princ())
            in.quadrosVigentes = app::Princ()->ListaQuadrosVigentes;
        in.temPlanoFiscalizacao = [](const QString &empresa, const QDate &mes) {
            if (!app::Princ())
                return false;
            return app::Princ()
                       ->dbQOR()
                       .scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFiscalizacao PF WHERE "
                                              "(PF.EntCodigo = :EntCod) AND (PF.MrfMesAno = :MesAno)"),
                               {db::Param(QStringLiteral("EntCod"), ftString, empresa),
                                db::Param(QStringLiteral("MesAno"), ftDateTime, mes)})
                       .toInt()
                   > 0;
        };
        BuildMarketMenu(bar, in);
    };
    g.abreReferencia = [](QMainWindow *, bool forcado) { return TfrmReferencia::Executa(forcado); };
    g.mostraAtualizacoes = [](QMainWindow *) { MostraAtualizacoesInicio(); };
    DefineSelecionaEmpresaMes([](const QString &empresa, const QDate &mes) {
        app::SelectCompanyMonth(empresa, mes);
    });
    app::RegistraJanelasMeses();
    app::RegistraJanelasEnvio();
    app::RegistraJanelasCadastro();
    DefineFinalizaSistema([] {
        if (auto *p = app::TfrmPrinc::instancia())
            p->close();
        QCoreApplication::exit(0);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZORPA"));
    QApplication::setApplicationName(QStringLiteral("QORZORPA"));
    qor::InicializaFormatos();

    const QDateTime horaFimSplash = QDateTime::currentDateTime().addSecs(1);

    auto *splash = new qor::app::TfrmSplash();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    ligaJanelas();
    // Reports open in the preview window and the Validar buttons run the validation.
    qor::report::ui::installPreview();
    qor::validation::RegistraValidadorQOR();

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
