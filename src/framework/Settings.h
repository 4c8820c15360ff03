#pragma once
// The user's settings that outlive a run: the database folder, the last
// company and month, and the main window's placement.
//
// They are kept with QSettings (organisation "ZORPA", application
// "QORZORPA", INI format, user scope): the values PathBase, Empresa and MesAno
// at the top level and the group "StartUp" for the window placement. Tests
// point the INI location at a scratch folder with QSettings::setPath.

#include <QDate>
#include <QString>
#include <optional>

namespace qor::settings {

// Database folder chosen by the user (written by the folder dialog).
QString LePathBase();
void GravaPathBase(const QString &pasta);

// Last company code and month ("mm/yyyy"); empty when never written.
QString LeEmpresa();
void GravaEmpresa(const QString &empresa);
QString LeMesAno();
void GravaMesAno(const QString &mesAno);
void GravaMesAno(const QDate &mes);   // written as "mm/yyyy"

// The regulator's process database (a database file with the table
// "processo"), value BaseProcessos; empty when not configured.
QString LeBaseProcessos();

// Main-window placement. Each value may be missing; only the values present
// are applied or written. The stored names are kept as the program always
// wrote them: "Altura" holds the WIDTH and "Largura" the HEIGHT.
struct PosicaoJanela {
    std::optional<int> Estado;   // 0 normal, 1 minimised, 2 maximised
    std::optional<int> PosX;
    std::optional<int> PosY;
    std::optional<int> Largura;  // window width  (stored as "Altura")
    std::optional<int> Altura;   // window height (stored as "Largura")
};
PosicaoJanela LePosicaoJanela();
void GravaPosicaoJanela(const PosicaoJanela &p);

} // namespace qor::settings
