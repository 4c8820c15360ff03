/*
 * Registers the registration window commands by name, each ignoring its arguments and running its
 * opener inside ExecutaProtegido. It also gives the registration module a callback that rebuilds
 * the market menu of the main window whenever the registration flags change, converting them with
 * FlagsDoCadastro.
 */
#include "app/ui/JanelasCadastro.h"
#include "framework/ui/GlobalUi.h"

#include "app/ui/GanchosPrinc.h"
#include "app/ui/MenuPrinc.h"
#include "app/ui/Princ.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "registration/ui/Cadastrais.h"
#include "registration/ui/Cadastrais2.h"
#include "registration/ui/CadOuvidoria.h"
#include "registration/ui/CadPessoas.h"
#include "registration/ui/CadastroLRSPrint.h"
#include "registration/ui/CadastrosMenores.h"
#include "registration/ui/OperacaoCompanhias.h"

#include <QMenuBar>

namespace qor::app {

void RegistraJanelasCadastro()
{
    RegistraAbridor(QStringLiteral("TfrmCadPessoas.Abre"),
                    [](const QStringList &) { ExecutaProtegido([] { TfrmCadPessoas::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmDadosCadastrais.Abre"),
                    [](const QStringList &) { ExecutaProtegido([] { TfrmDadosCadastrais::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmDadosCadastrais2.Abre"),
                    [](const QStringList &) { ExecutaProtegido([] { TfrmDadosCadastrais2::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmCadOuvidoria.Abre"),
                    [](const QStringList &) { ExecutaProtegido([] { TfrmCadOuvidoria::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmCadAtoSocietario.Abre"),
                    [](const QStringList &) { ExecutaProtegido([] { TfrmCadAtoSocietario::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmCadContratosRepSeguros.Abre"),
                    [](const QStringList &) { ExecutaProtegido([] { TfrmCadContratosRepSeguros::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmCadContratosMicrosseguro.Abre"),
                    [](const QStringList &) { ExecutaProtegido([] { TfrmCadContratosMicrosseguro::Abre(); }); });
    RegistraAbridor(QStringLiteral("TFrmCadControleRecarga.Abre"),
                    [](const QStringList &) { ExecutaProtegido([] { TFrmCadControleRecarga::Abre(); }); });
    RegistraAbridor(QStringLiteral("TFrmOperacaoCompanhias.Abre"),
                    [](const QStringList &) { ExecutaProtegido([] { TFrmOperacaoCompanhias::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmOperacaoFundos.Abre"),
                    [](const QStringList &) { ExecutaProtegido([] { TfrmOperacaoFundos::Abre(); }); });
    RegistraAbridor(QStringLiteral("TFrmCadastroLRSPrint.Executa"),
                    [](const QStringList &) { ExecutaProtegido([] { TFrmCadastroLRSPrint::Executa(); }); });
    // The callback converts the registration flags to the menu's flags and hands them to the
    // buildMarketMenu hook; with no main window or no hook registered it does nothing, so a flag
    // change before either exists is dropped.
    cadastro::DefineReconstroiMenu([](const cadastro::FlagsCadastro &f) {
        // Looked up at each call rather than captured, so the callback uses whichever main window
        // exists when the flags change.
        auto *princ = TfrmPrinc::instancia();
        if (!princ || !ganchosPrinc().buildMarketMenu)
            return;
        ganchosPrinc().buildMarketMenu(princ->menuBar(), FlagsDoCadastro(f));
    });
}

} // namespace qor::app
