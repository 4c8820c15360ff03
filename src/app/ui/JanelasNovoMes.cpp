#include "app/ui/JanelasMeses.h"

namespace qor::app {

void RegistraJanelasNovoMes() {}

} // namespace qor::app
