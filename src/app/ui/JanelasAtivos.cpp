/*
 * Binds the asset and fund window commands to their openers by name, so a menu command string can
 * run them. Every opener runs inside ExecutaProtegido, and only the two Outros Valores commands
 * that need a number read the command's first argument; all the others ignore their arguments.
 */
#include "app/ui/JanelasAtivos.h"

#include "app/ui/MenuPrinc.h"
#include "framework/Global.h"
#include "framework/ui/GlobalUi.h"
#include "quadros/assets/ui/BensRegistro.h"
#include "quadros/assets/ui/CadImoveis.h"
#include "quadros/assets/ui/ImprimeAtivos.h"
#include "quadros/assets/ui/MapaAtivos.h"
#include "quadros/assets/ui/ProvTecEstr.h"
#include "quadros/funds/ui/AtivosFundos.h"
#include "quadros/funds/ui/ComposicaoFundos.h"
#include "quadros/funds/ui/Derivativos.h"
#include "quadros/funds/ui/Rentabilidade.h"
#include "quadros/funds/ui/ResOutrosValores.h"

namespace qor::app {

namespace {

// The stored lambda moves fn into itself, so each registration owns its opener, and it discards
// the command's arguments before running fn through ExecutaProtegido.
void registra(const char *comando, std::function<void()> fn)
{
    RegistraAbridor(QLatin1String(comando), [fn = std::move(fn)](const QStringList &) { ExecutaProtegido(fn); });
}

} // namespace

void RegistraJanelasAtivos()
{
    registra("TFrmBensVinculadosPn.Abre", [] { TFrmBensVinculadosPn::Abre(); });
    registra("TFrmBensVinculadosPb.Abre", [] { TFrmBensVinculadosPb::Abre(); });
    registra("TFrmBensLivres.Abre", [] { TFrmBensLivres::Abre(); });
    registra("TFrmAtivosTotais.Abre", [] { TFrmAtivosTotais::Abre(); });
    registra("TfrmCadImoveis.Abre", [] { TfrmCadImoveis::Abre(); });
    registra("TfrmProvTecEstr.Abre", [] { TfrmProvTecEstr::Abre(); });
    // The report always runs with true as its argument, whatever arguments the command carries.
    registra("TRptBensAtivosTotais.Imprime", [] { ImprimeBensAtivosTotais(true); });
    registra("TfrmMapaCobDataAtivos.Executa", [] { TfrmMapaCobDataAtivos::Executa(); });
    registra("TFrmAtivosFundosPGBL.Abre", [] { TFrmAtivosFundosPGBL::Abre(); });
    registra("TFrmAtivosFundosPAGP.Abre", [] { TFrmAtivosFundosPAGP::Abre(); });
    registra("TFrmAtivosFundosPRGP.Abre", [] { TFrmAtivosFundosPRGP::Abre(); });
    registra("TFrmAtivosFundosVGBL.Abre", [] { TFrmAtivosFundosVGBL::Abre(); });
    registra("TFrmAtivosFundosVAGP.Abre", [] { TFrmAtivosFundosVAGP::Abre(); });
    registra("TFrmAtivosFundosVRGP.Abre", [] { TFrmAtivosFundosVRGP::Abre(); });
    registra("TFrmAtivosFundosVRSA.Abre", [] { TFrmAtivosFundosVRSA::Abre(); });
    registra("TFrmAtivosFundosPRSA.Abre", [] { TFrmAtivosFundosPRSA::Abre(); });
    registra("TFrmAtivosFundosPRIPREV.Abre", [] { TFrmAtivosFundosPRIPREV::Abre(); });
    registra("TFrmAtivosFundosPRIVI.Abre", [] { TFrmAtivosFundosPRIVI::Abre(); });
    registra("TFrmAtivosFundos.Abre", [] { TFrmAtivosFundos::Abre(); });
    registra("TFrmAtivosFundosFIE.Abre", [] { TFrmAtivosFundosFIE::Abre(); });
    registra("TfrmDerivativos.Abre", [] { TfrmDerivativos::Abre(); });
    registra("TfrmFundosExclusivos.Abre", [] { TfrmFundosExclusivos::Abre(); });
    registra("TFrmComposicaoFundos.Abre", [] { TFrmComposicaoFundos::Abre(); });
    registra("TfrmRentabDif.Abre", [] { TfrmRentabDif::Abre(); });
    registra("TfrmRentabBen.Abre", [] { TfrmRentabBen::Abre(); });
    // args.value(0) gives empty text when no argument came, and toInt turns that, or any
    // non-number, into 0: arguments {"3"} open with 3, {} or {"x"} open with 0.
    RegistraAbridor(QStringLiteral("TFrmResOutrosValores.Abre"), [](const QStringList &args) {
        ExecutaProtegido([&] { TFrmResOutrosValores::Abre(args.value(0).toInt()); });
    });
    RegistraAbridor(QStringLiteral("TFrmResOutrosValoresFIFE.Abre"), [](const QStringList &args) {
        ExecutaProtegido([&] { TFrmResOutrosValoresFIFE::Abre(args.value(0).toInt()); });
    });
    registra("TFrmResOutrosValoresFIE.Abre", [] { TFrmResOutrosValoresFIE::Abre(); });
    registra("TFrmResOutrosValoresFIF.Abre", [] { TFrmResOutrosValoresFIF::Abre(); });
}

} // namespace qor::app
