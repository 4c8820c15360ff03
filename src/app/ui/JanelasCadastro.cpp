#include "app/ui/JanelasCadastro.h"

#include "app/ui/GanchosPrinc.h"
#include "app/ui/MenuPrinc.h"
#include "app/ui/Princ.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "registration/ui/Cadastrais2.h"
#include "registration/ui/CadPessoas.h"

#include <QMenuBar>

namespace qor::app {

void RegistraJanelasCadastro()
{
    auto protegido = [](const std::function<void()> &fn) {
        try {
            fn();
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    };
    RegistraAbridor(QStringLiteral("TfrmCadPessoas.Abre"),
                    [protegido](const QStringList &) { protegido([] { TfrmCadPessoas::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmDadosCadastrais2.Abre"),
                    [protegido](const QStringList &) { protegido([] { TfrmDadosCadastrais2::Abre(); }); });
    cadastro::DefineReconstroiMenu([](const cadastro::FlagsCadastro &f) {
        auto *princ = TfrmPrinc::instancia();
        if (!princ || !ganchosPrinc().buildMarketMenu)
            return;
        ganchosPrinc().buildMarketMenu(princ->menuBar(), FlagsDoCadastro(f));
    });
}

} // namespace qor::app
