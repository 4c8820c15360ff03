#include "app/ui/JanelasMeses.h"

namespace qor::app {

void RegistraJanelasManutencao() {}

} // namespace qor::app
