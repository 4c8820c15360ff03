#include "app/ui/JanelasMeses.h"

namespace qor::app {

void RegistraJanelasBackup() {}

} // namespace qor::app
