#pragma once
// Menu commands and start-up hooks of the companies-and-months windows.
#include <functional>

namespace qor::app {

// New company and new month, handed to the company and month choice.
void RegistraJanelasNovoMes();
// Zero fill, purge, month deletion, reorganisation, folder selection.
void RegistraJanelasManutencao();
// Backup, restore, export and import of years.
void RegistraJanelasBackup();

inline void RegistraJanelasMeses()
{
    RegistraJanelasNovoMes();
    RegistraJanelasManutencao();
    RegistraJanelasBackup();
}

// The reorganisation asks for a backup first: it clears BackupGerado, opens
// the backup window in its generate mode (modal) through the hook that the
// backup windows install, and goes on only when a successful backup set the
// flag again.
bool &BackupGerado();
using AbreGeracaoBackupFn = std::function<void()>;
void DefineAbreGeracaoBackup(AbreGeracaoBackupFn fn);
// Runs the installed hook; false when none is installed.
bool ChamaGeracaoBackup();

} // namespace qor::app
