#pragma once
// Menu commands of the submission windows: disk output, the web upload and
// its result query, the direct transmission and the federations.

namespace qor::app {

void RegistraJanelasEnvio();

} // namespace qor::app
