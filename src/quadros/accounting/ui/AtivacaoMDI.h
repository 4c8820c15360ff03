#pragma once
// Activation of an MDI window: the user brings it to the front from another
// window of the workspace (not the return from one of its own dialogs).

#include <functional>

namespace qor {

class TFormQOR;

// Runs `acao` (guarded: a failure is shown) each time the window becomes the
// active MDI window after another one was.
void AoAtivarJanela(TFormQOR *janela, std::function<void()> acao);

} // namespace qor
