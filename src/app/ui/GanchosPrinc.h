#pragma once
// The points where the main window hands over to the windows that build the
// menu, the company and month choice and the release notes. Those windows
// register their entry points here when the program starts; a point nobody
// registered is simply skipped (no menu, no dialog), so the main window
// works with whatever the program holds.

#include "app/ServicosPrinc.h"

#include <functional>

class QMainWindow;
class QMenuBar;

namespace qor::app {

struct GanchosPrinc {
    // Builds the main menu of the window (once, at creation).
    std::function<void(QMainWindow *princ)> montaMenuPrincipal;
    // Shows the items of the company's market and month; called by every
    // selection with the twelve flags of the company's registration row.
    std::function<void(QMenuBar *menu, const FlagsEmpresa &flags)> buildMarketMenu;
    // The company and month choice dialog; `forcado`: closing without a
    // choice ends the program. True when a company and month were chosen
    // (the dialog selects them through SelectCompanyMonth).
    std::function<bool(QMainWindow *princ, bool forcado)> abreReferencia;
    // Opens the release-notes window (the window decides whether to stay).
    std::function<void(QMainWindow *princ)> mostraAtualizacoes;
};

GanchosPrinc &ganchosPrinc();

} // namespace qor::app
