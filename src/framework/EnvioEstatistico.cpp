/*
 * Gives the one statistical-run state, built on first use and shared by every caller.
 */
#include "framework/EnvioEstatistico.h"

namespace qor {

TEnvioEstatistico &EnvioEstatistico()
{
    static TEnvioEstatistico estado;
    return estado;
}

} // namespace qor
