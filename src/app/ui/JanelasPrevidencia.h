#pragma once
// Menu commands of the pension and capitalisation windows (plan registers,
// the fund picker's callers and the plan-based quadros).

namespace qor::app {

void RegistraJanelasPrevidencia();

} // namespace qor::app
