/*
 * Keeps the one EstadoEnvio as a function-local static, built on first call.
 */
#include "submission/EstadoEnvio.h"

namespace qor::envio {

EstadoEnvio &Envio()
{
    static EstadoEnvio e;
    return e;
}

} // namespace qor::envio
