/*
 * Holds the fixed list of rule families and runs each family's registrar in the list's order. The
 * list is a function-local static, built once on the first call, so FamiliasRegras and
 * RegistraRegrasProgramadas always walk the same table.
 */
#include "rules/Regras.h"

namespace qor::rules {

const std::vector<FamiliaRegras> &FamiliasRegras()
{
    // Entry order is registration order: each registrar appends its rule numbers to
    // RegrasRegistradas as it runs, so moving an entry moves its numbers in that list. A family
    // whose registrar is declared but has no entry here never has its rules registered.
    static const std::vector<FamiliaRegras> f = {
        {"ZeroSinal", RegistraZeroSinal},
        {"SinalSql", RegistraSinalSql},
        {"ForaVigencia", RegistraForaVigencia},
        {"Quadro28", RegistraQuadro28},
        {"VariacaoResultado", RegistraVariacaoResultado},
        {"Cadastro", RegistraCadastro},
        {"Portabilidade", RegistraPortabilidade},
        {"Contratos", RegistraContratos},
        {"FundosExclusivos", RegistraFundosExclusivos},
        {"Contrapartes", RegistraContrapartes},
        {"Recebiveis", RegistraRecebiveis},
        {"Quadro90", RegistraQuadro90},
        {"MapaTaxa", RegistraMapaTaxa},
        {"PremiosRamos", RegistraPremiosRamos},
        {"Planos", RegistraPlanos},
        {"MoedaContratosChaves", RegistraMoedaContratosChaves},
        {"ConselhoAcionistas", RegistraConselhoAcionistas},
        {"CamposObrigatoriosRisco", RegistraCamposObrigatoriosRisco},
        {"NumerosConselhoComite", RegistraNumerosConselhoComite},
        {"ExigenciaCapital", RegistraExigenciaCapital},
        {"Ativos", RegistraAtivos},
        {"ValoresUnicos", RegistraValoresUnicos},
        {"LimitesQuadro28", RegistraLimitesQuadro28},
        {"FormulasQuadro28", RegistraFormulasQuadro28},
        {"LinhasDerivadas", RegistraLinhasDerivadas},
        {"ProvisoesQuadro28", RegistraProvisoesQuadro28},
        {"BalancoSspe", RegistraBalancoSspe},
        {"RegistroLrs", RegistraRegistroLrs},
        {"MovimentosResseguro", RegistraMovimentosResseguro},
        {"MembrosConselhoComite", RegistraMembrosConselhoComite},
        {"Metodologias", RegistraMetodologias},
        {"RespostasObrigatorias", RegistraRespostasObrigatorias},
        {"ListasRepetidas", RegistraListasRepetidas},
        {"GestorRiscosRespostas", RegistraGestorRiscosRespostas},
        {"Organogramas", RegistraOrganogramas},
        {"Politicas", RegistraPoliticas},
        {"Continuidade", RegistraContinuidade},
    };
    return f;
}

void RegistraRegrasProgramadas()
{
    // Registering the same number again replaces the routine, so a second call re-registers every
    // rule in place.
    for (const FamiliaRegras &f : FamiliasRegras())
        f.registra();
}

} // namespace qor::rules
