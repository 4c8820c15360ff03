#pragma once
// Menu commands and start-up hooks of the companies-and-months windows.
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

} // namespace qor::app
