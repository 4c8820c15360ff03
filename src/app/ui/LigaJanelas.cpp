/*
 * Connects the program at start-up. It first fills the main window's hooks: building the menu bar,
 * rebuilding the market menu from the current selection, opening the company and month choice, and
 * showing release notes. It then registers the menu openers of every window group and installs the
 * handler that ends the program.
 */
#include "app/ui/LigaJanelas.h"

#include "app/ui/Atualizacoes.h"
#include "app/ui/JanelasAtivos.h"
#include "app/ui/GanchosPrinc.h"
#include "app/ui/JanelasCadastro.h"
#include "app/ui/JanelasContabeis.h"
#include "app/ui/JanelasEnvio.h"
#include "app/ui/JanelasMeses.h"
#include "app/ui/JanelasPrevidencia.h"
#include "app/ui/JanelasResseguro.h"
#include "app/ui/JanelasValidacao.h"
#include "app/ui/MenuPrinc.h"
#include "app/ui/Princ.h"
#include "app/ui/Referencia.h"
#include "app/MenuModelComandos.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace qor::app {

void LigaJanelasPrograma()
{
    auto &g = ganchosPrinc();
    g.montaMenuPrincipal = [](QMainWindow *princ) { ConstroiMenuPrinc(princ->menuBar()); };
    // Each rebuild reads the market, month, company and valid quadros from selecao() when the hook
    // runs, so the menu follows the selection of that moment.
    g.buildMarketMenu = [](QMenuBar *bar, const FlagsEmpresa &flags) {
        menu::MenuInput in;
        in.mercado = selecao().mercado();
        in.flags = flags;
        in.mes = selecao().MesReferenciaSelecionado();
        in.empresa = selecao().EmpresaSelecionada();
        in.empresaEspecial = selecao().EmpresaEspecial();
        in.quadrosVigentes = selecao().ListaQuadrosVigentes();
        in.temPlanoFiscalizacao = [](const QString &empresa, const QDate &mes) {
            // Without the main window there is no connection to ask, and the inspection-plan check
            // reports false.
            if (!Princ())
                return false;
            return menu::TemPlanoFiscalizacao(Princ()->dbQOR(), empresa, mes);
        };
        qor::BuildMarketMenu(bar, in);
    };
    g.abreReferencia = [](QMainWindow *, bool forcado) { return TfrmReferencia::Executa(forcado); };
    g.mostraAtualizacoes = [](QMainWindow *) { MostraAtualizacoesInicio(); };
    DefineSelecionaEmpresaMes([](const QString &empresa, const QDate &mes) { SelectCompanyMonth(empresa, mes); });
    RegistraJanelasMeses();
    RegistraJanelasEnvio();
    RegistraJanelasCadastro();
    RegistraJanelasValidacao();
    RegistraJanelasContabeis();
    RegistraJanelasAtivos();
    RegistraJanelasPrevidencia();
    RegistraJanelasResseguro();
    // The main window's Finaliza runs before the event loop exits with code 0. With no main
    // window, only the exit happens.
    DefineFinalizaSistema([] {
        if (auto *p = TfrmPrinc::instancia())
            p->Finaliza();
        QCoreApplication::exit(0);
    });
}

} // namespace qor::app
