#pragma once
// Menu commands of the reinsurance windows (contract registers and the
// reinsurance quadros).

namespace qor::app {

void RegistraJanelasResseguro();

} // namespace qor::app
