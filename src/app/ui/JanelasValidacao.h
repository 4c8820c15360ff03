#pragma once
// Menu commands of the validation's maintenance windows.

namespace qor::app {

// "TfrmMostraRegras.Abre": the rule maintenance window (hidden items).
void RegistraJanelasValidacao();

} // namespace qor::app
