#pragma once
// Menu commands of the asset windows (linked, free and total assets, real
// estate, quadro 16A, the total-assets report and the coverage map).

namespace qor::app {

void RegistraJanelasAtivos();

} // namespace qor::app
