/*
 * Registers the menu commands that open the accounting windows, and installs the person-register
 * hook used by the linked-company detail window. Each command is stored under the key the menu
 * model looks up, and each runs inside protegido, so an exception from a window's Abre becomes an
 * error message instead of leaving the menu handler. Openers that take an argument read the first
 * menu argument as an integer.
 */
#include "app/ui/JanelasContabeis.h"

#include "app/ui/MenuPrinc.h"
#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "quadros/accounting/ui/Balanco.h"
#include "quadros/accounting/ui/BalancoListas.h"
#include "registration/ui/CadPessoas.h"
#include "quadros/accounting/ui/CapAdRiscCred.h"
#include "quadros/accounting/ui/DistribRegional.h"
#include "quadros/accounting/ui/Mapas.h"
#include "quadros/accounting/ui/MapasVigencia.h"
#include "quadros/accounting/ui/MovContaMoedaEstrang.h"
#include "quadros/accounting/ui/SinistroPremioProjetado.h"

namespace qor::app {

namespace {

// Catches only std::exception and its subclasses. Anything else thrown by fn reaches the caller
// unchanged.
void protegido(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
}

} // namespace

void RegistraJanelasContabeis()
{
    // A linked company is a legal person of the person register.
    TfrmBalancoEmpLigDet::incluiPessoa = [](QString &empresa, QDate &mes, int &pesID) {
        // The person kind is fixed to "J". The four arguments are non-const references forwarded
        // from the detail window's call.
        return TfrmCadPessoas::IncluiPessoa(empresa, mes, QStringLiteral("J"), pesID);
    };
    RegistraAbridor(QStringLiteral("TfrmMapas.Abre"), [](const QStringList &) { protegido([] { TfrmMapas::Abre(); }); });
    RegistraAbridor(QStringLiteral("TFrmCapAdiRiscCredcred1R.Abre"), [](const QStringList &args) {
        // Example: args {"3"} opens with 3, and an empty list opens with 0, because value(0) gives
        // an empty string and toInt turns it into 0. Capturing args by reference works because
        // protegido calls the lambda inside this call.
        protegido([&] { TFrmCapAdiRiscCredcred1R::Abre(args.value(0).toInt()); });
    });
    RegistraAbridor(QStringLiteral("TfrmCapAdRiscCred1.Abre"), [](const QStringList &args) {
        protegido([&] { TfrmCapAdRiscCred1::Abre(args.value(0).toInt()); });
    });
    RegistraAbridor(QStringLiteral("TfrmSinistroPremioProjetado.Abre"), [](const QStringList &args) {
        protegido([&] { TfrmSinistroPremioProjetado::Abre(args.value(0).toInt()); });
    });
    RegistraAbridor(QStringLiteral("TfrmDistribRegional.Abre"), [](const QStringList &args) {
        protegido([&] { TfrmDistribRegional::Abre(args.value(0).toInt()); });
    });
    RegistraAbridor(QStringLiteral("TfrmBalanco.Abre"), [](const QStringList &) { protegido([] { TfrmBalanco::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmMapasGrupos.Abre"),
                    [](const QStringList &) { protegido([] { TfrmMapasGrupos::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmMapasVigencia.Abre"),
                    [](const QStringList &) { protegido([] { TfrmMapasVigencia::Abre(); }); });
    RegistraAbridor(QStringLiteral("TFrmMapasVigencia2003.Abre"),
                    [](const QStringList &) { protegido([] { TFrmMapasVigencia2003::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmMovContaMoedaEstrang.Abre"),
                    [](const QStringList &) { protegido([] { TfrmMovContaMoedaEstrang::Abre(); }); });
    RegistraAbridor(QStringLiteral("TfrmCapAdRiscCredCred2.Abre"),
                    [](const QStringList &) { protegido([] { TfrmCapAdRiscCredCred2::Abre(); }); });
}

} // namespace qor::app
