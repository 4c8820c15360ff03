/*
 * Registers the command that opens the rule maintenance window, and shows any std::exception it
 * throws as an error message.
 */
#include "app/ui/JanelasValidacao.h"

#include "app/ui/MenuPrinc.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "validation/ui/MostraRegras.h"

namespace qor::app {

void RegistraJanelasValidacao()
{
    RegistraAbridor(QStringLiteral("TfrmMostraRegras.Abre"), [](const QStringList &) {
        try {
            validation::TfrmMostraRegras::Abre();
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    });
}

} // namespace qor::app
