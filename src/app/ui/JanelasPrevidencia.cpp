/*
 * Registers the pension and capitalisation menu commands, each through abridor, which wraps the
 * window call in ExecutaProtegido before registering it under its key. Boolean menu arguments
 * arrive as text and are compared with "True" ignoring case, so "true" and "TRUE" match and a
 * missing argument gives false. Two tables generate related keys. The per-plan quadros share
 * TfrmPorPlano with a different movement. Each process class yields three keys that open
 * TfrmBasePlanBen, either with the traditional plan type or with the type given as argument.
 */
#include "app/ui/JanelasPrevidencia.h"

#include "app/ui/MenuPrinc.h"
#include "framework/Global.h"
#include "framework/ui/GlobalUi.h"
#include "quadros/pension/RptCadPlanosBeneficios.h"
#include "quadros/pension/ui/BasePlanBen.h"
#include "quadros/pension/ui/CadPlanos.h"
#include "quadros/pension/ui/CadPlanosCapit.h"
#include "quadros/pension/ui/MovTitulos.h"
#include "quadros/pension/ui/MovimentoSorteioTitulos.h"
#include "quadros/pension/ui/PGBL.h"
#include "quadros/pension/ui/PGBLAdm.h"
#include "quadros/pension/ui/PGBLDistReg.h"
#include "quadros/pension/ui/PGBLMovimento.h"
#include "quadros/pension/ui/PGBLRentab.h"
#include "quadros/pension/ui/PorPlano.h"
#include "quadros/pension/ui/PrazosConsolidadosFIES.h"
#include "quadros/pension/ui/ProvMat.h"
#include "quadros/pension/ui/ProvTec.h"
#include "quadros/pension/ui/ProvTitulos.h"
#include "quadros/pension/ui/Transferencias.h"

namespace qor::app {

namespace {

void abridor(const char *nome, std::function<void(const QStringList &)> fn)
{
    // fn is moved into the registered closure, which owns it, so the function passed in does not
    // need to outlive this call.
    RegistraAbridor(QLatin1String(nome), [fn = std::move(fn)](const QStringList &args) { ExecutaProtegido([&] { fn(args); }); });
}

} // namespace

void RegistraJanelasPrevidencia()
{
    abridor("TfrmPGBL.Abre", [](const QStringList &) { TfrmPGBL::Abre(); });
    abridor("TfrmVGBL.Abre", [](const QStringList &) { TfrmVGBL::Abre(); });
    abridor("TfrmCadPlanos.Abre", [](const QStringList &) { TfrmCadPlanos::Abre(); });
    abridor("TfrmCadPlanos.AbreVidaIndividual", [](const QStringList &) { TfrmCadPlanos::AbreVidaIndividual(); });
    abridor("TfrmCadPlanosCapit.Abre", [](const QStringList &) { TfrmCadPlanosCapit::Abre(); });
    abridor("TfrmProvTec.Abre",
            [](const QStringList &a) { TfrmProvTec::Abre(a.value(0).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0); });
    abridor("TfrmProvTec.AbreBloqueados", [](const QStringList &) { TfrmProvTec::AbreBloqueados(); });
    abridor("TfrmProvTitulos.Abre", [](const QStringList &) { TfrmProvTitulos::Abre(); });
    abridor("TfrmPGBLDistReg.AbrePGBL", [](const QStringList &) { TfrmPGBLDistReg::AbrePGBL(); });
    abridor("TfrmPGBLDistReg.AbreVGBL", [](const QStringList &) { TfrmPGBLDistReg::AbreVGBL(); });
    abridor("TfrmPGBLMovimento.Abre", [](const QStringList &) { TfrmPGBLMovimento::Abre(); });
    abridor("TfrmMovTitulo.Abre", [](const QStringList &) { TfrmMovTitulo::Abre(); });
    abridor("TfrmMovTitulosQ101.Abre", [](const QStringList &) { TfrmMovTitulosQ101::Abre(); });
    abridor("TfrmPGBLAdm.Abre", [](const QStringList &) { TfrmPGBLAdm::Abre(); });
    // Quadro id and plan type.
    abridor("TfrmPGBLRentab.Abre", [](const QStringList &a) { TfrmPGBLRentab::Abre(a.value(0).toInt(), a.value(1).toInt()); });
    // Quadros 102 to 117: plan type, situation and "True" for the new-plans caption.
    const struct {
        const char *nome;
        previdencia::MovimentoPlano movimento;
    } porPlano[] = {{"TfrmContribuicoesSuper.Abre", previdencia::MovimentoPlano::Contribuicoes},
                    {"TfrmBeneficiosPagosSuper.Abre", previdencia::MovimentoPlano::Beneficios},
                    {"TFrmResgatesPagosSuper.Abre", previdencia::MovimentoPlano::Resgates},
                    {"TFrmProvisoesMat.Abre", previdencia::MovimentoPlano::Provisoes}};
    // Example: args {"5", "X", "true"} on "TfrmContribuicoesSuper.Abre" open TfrmPorPlano with
    // Contribuicoes, 5, "X" and true. Missing arguments become 0, an empty string and false.
    for (const auto &p : porPlano) {
        // The movement is copied into m, so each lambda captures its own value rather than a
        // reference to the loop variable.
        const previdencia::MovimentoPlano m = p.movimento;
        abridor(p.nome, [m](const QStringList &a) {
            TfrmPorPlano::Abre(m, a.value(0).toInt(), a.value(1), a.value(2).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
        });
    }
    // Movements by process: "True" for the new-plans caption, or the plan type.
    const struct {
        const char *classe;
        previdencia::MovimentoProcesso movimento;
    } porProcesso[] = {{"TfrmContribuicoes", previdencia::MovimentoProcesso::Contribuicoes},
                       {"TfrmBeneficiosPagos", previdencia::MovimentoProcesso::Beneficios},
                       {"TfrmResgatesPagos", previdencia::MovimentoProcesso::Resgates}};
    for (const auto &p : porProcesso) {
        const previdencia::MovimentoProcesso m = p.movimento;
        // Example: "TfrmContribuicoes" yields the keys "TfrmContribuicoes.Abre",
        // "TfrmContribuicoes.AbreBloqueados" and "TfrmContribuicoes.AbrePorTipo".
        const QString classe = QLatin1String(p.classe);
        // The QByteArray from toLatin1 lives until the end of the full expression. Within that
        // call, abridor turns the pointer into a QString key that the registry stores.
        abridor((classe + QStringLiteral(".Abre")).toLatin1().constData(), [m](const QStringList &a) {
            TfrmBasePlanBen::Abre(m, previdencia::kTipoTradicional, QStringLiteral("N"),
                                  a.value(0).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
        });
        abridor((classe + QStringLiteral(".AbreBloqueados")).toLatin1().constData(), [m](const QStringList &) {
            // The blocked variant ignores its arguments and opens with situation "B" and the
            // caption flag off. The other two variants use "N".
            TfrmBasePlanBen::Abre(m, previdencia::kTipoTradicional, QStringLiteral("B"), false);
        });
        abridor((classe + QStringLiteral(".AbrePorTipo")).toLatin1().constData(), [m](const QStringList &a) {
            // Example: args {"2"} opens plan type 2, and no argument opens type 0.
            TfrmBasePlanBen::Abre(m, a.value(0).toInt(), QStringLiteral("N"), false);
        });
    }
    abridor("TfrmProvMat.Abre",
            [](const QStringList &a) { TfrmProvMat::Abre(a.value(0).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0); });
    abridor("TfrmProvMat.AbreBloqueados", [](const QStringList &) { TfrmProvMat::AbreBloqueados(); });
    abridor("TfrmProvMat.AbrePorTipo", [](const QStringList &a) { TfrmProvMat::AbrePorTipo(a.value(0).toInt()); });
    abridor("TfrmProvMatFundo.Abre", [](const QStringList &a) { TfrmProvMatFundo::Abre(a.value(0).toInt()); });
    abridor("TfrmTransferencias.Abre", [](const QStringList &) { TfrmTransferencias::Abre(); });
    abridor("TfrmPortaExternas.Abre", [](const QStringList &) { TfrmPortaExternas::Abre(); });
    // Plan kind; the menu prints without a preview.
    abridor("TRptCadPlanosBeneficios.Imprime", [](const QStringList &a) { TRptCadPlanosBeneficios::Imprime(a.value(0).toInt(), false); });
    abridor("TformMovimentoSorteioTitulos.Executa", [](const QStringList &) { TformMovimentoSorteioTitulos::Executa(); });
    abridor("TfrmPrazosConsolidadosFIES.Abre", [](const QStringList &) { TfrmPrazosConsolidadosFIES::Abre(); });
}

} // namespace qor::app
