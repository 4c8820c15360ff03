/*
 * Registers the reinsurance menu commands. Each one is a parameterless call wrapped in
 * ExecutaProtegido through abridorResseguro, which ignores the menu arguments. The keys
 * "TrptValidaLimiteRet.Imprime" and "frmPrinc.VLR1Click" run the same retention-limit print, so a
 * menu item under either name reaches it. A third key prints the version with errors.
 */
#include "app/ui/JanelasResseguro.h"

#include "app/ui/MenuPrinc.h"
#include "framework/ui/GlobalUi.h"
#include "quadros/reinsurance/ui/AgRating.h"
#include "quadros/reinsurance/ui/CadContratosRsg.h"
#include "quadros/reinsurance/ui/CadContratosRsgPrint.h"
#include "quadros/reinsurance/ui/CadMovResseg.h"
#include "quadros/reinsurance/ui/CadastroLRS.h"
#include "quadros/reinsurance/ui/CadPremSinRet.h"
#include "quadros/reinsurance/ui/CadResseguradora.h"
#include "quadros/reinsurance/ui/ManutencaoContrRess.h"
#include "quadros/reinsurance/ui/MovRes.h"
#include "quadros/reinsurance/ui/ProvRessegLocais.h"
#include "quadros/reinsurance/ui/ProvisoesResseguradoras.h"
#include "quadros/reinsurance/ui/ValidaLimiteRet.h"

namespace qor::app {

namespace {

void abridorResseguro(const char *nome, std::function<void()> fn)
{
    // The stored fn belongs to a non-mutable closure, so it is passed to ExecutaProtegido as a
    // const lvalue. It is not consumed, and the command can run again on every click.
    RegistraAbridor(QLatin1String(nome), [fn = std::move(fn)](const QStringList &) { ExecutaProtegido(fn); });
}

} // namespace

void RegistraJanelasResseguro()
{
    abridorResseguro("TfrmCadContratosRsg.Abre", [] { TfrmCadContratosRsg::Abre(); });
    abridorResseguro("TfrmCadContratosRsgPrint.Executa", [] { TfrmCadContratosRsgPrint::Executa(); });
    abridorResseguro("TfrmCadContratosRsgR.Abre", [] { TfrmCadContratosRsgR::Abre(); });
    abridorResseguro("TfrmCadContratosRsgRPrint.Executa", [] { TfrmCadContratosRsgRPrint::Executa(); });
    abridorResseguro("TfrmCadResseguradora.Abre", [] { TfrmCadResseguradora::Abre(); });
    abridorResseguro("TFrmManutencaoContrRess.Abre", [] { TFrmManutencaoContrRess::Abre(); });
    abridorResseguro("TfrmMovResAceite.Abre", [] { TfrmMovResAceite::Abre(); });
    abridorResseguro("TfrmMovResRepasse.Abre", [] { TfrmMovResRepasse::Abre(); });
    abridorResseguro("TfrmProvRessegLocais.Abre", [] { TfrmProvRessegLocais::Abre(); });
    abridorResseguro("TfrmProvisoesResseguradoras.Abre", [] { TfrmProvisoesResseguradoras::Abre(); });
    abridorResseguro("TrptValidaLimiteRet.Imprime", [] { ImprimeLimiteRetencao(); });
    // Second key for the same print as "TrptValidaLimiteRet.Imprime".
    abridorResseguro("frmPrinc.VLR1Click", [] { ImprimeLimiteRetencao(); });
    abridorResseguro("frmPrinc.VLRComErros1Click", [] { ImprimeLimiteRetencaoErros(); });
    abridorResseguro("TfrmCadPremSinRet.Abre", [] { TfrmCadPremSinRet::Abre(); });
    abridorResseguro("TfrmAgRating.Abre", [] { TfrmAgRating::Abre(); });
    abridorResseguro("TfrmCadMovResseg.Abre", [] { TfrmCadMovResseg::Abre(); });
    abridorResseguro("TfrmCadMovRessegM.Abre", [] { TfrmCadMovRessegM::Abre(); });
    abridorResseguro("TfrmCadastroLRS.Abre", [] { TfrmCadastroLRS::Abre(); });
}

} // namespace qor::app
