#include "app/ui/JanelasPrevidencia.h"

#include "app/ui/MenuPrinc.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "quadros/pension/ui/PGBL.h"

namespace qor::app {

namespace {

void protegido(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
}

void abridor(const char *nome, std::function<void(const QStringList &)> fn)
{
    RegistraAbridor(QLatin1String(nome), [fn = std::move(fn)](const QStringList &args) { protegido([&] { fn(args); }); });
}

} // namespace

void RegistraJanelasPrevidencia()
{
    abridor("TfrmPGBL.Abre", [](const QStringList &) { TfrmPGBL::Abre(); });
    abridor("TfrmVGBL.Abre", [](const QStringList &) { TfrmVGBL::Abre(); });
}

} // namespace qor::app
