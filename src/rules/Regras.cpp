#include "rules/Regras.h"

namespace qor::rules {

void RegistraRegrasProgramadas()
{
    RegistraZeroSinal();
    RegistraSinalSql();
    RegistraForaVigencia();
    RegistraQuadro28();
    RegistraCadastro();
    RegistraPortabilidade();
    RegistraContratos();
    RegistraFundosExclusivos();
    RegistraContrapartes();
    RegistraQuadro90();
    RegistraRecebiveis();
    RegistraMapaTaxa();
    RegistraVariacaoResultado();
}

} // namespace qor::rules
