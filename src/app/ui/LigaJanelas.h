#pragma once
// What the program connects at start-up: the main window's hooks (menu,
// company and month choice, release notes), the selection and ending
// services, and the commands of every window the program holds. The tests
// call it to see the menu exactly as the program builds it.

namespace qor::app {

void LigaJanelasPrograma();

} // namespace qor::app
