#pragma once
// Menu commands of the accounting windows (maps, credit-risk capital and the
// other accounting quadros).

namespace qor::app {

void RegistraJanelasContabeis();

} // namespace qor::app
