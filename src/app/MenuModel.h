#pragma once
// The main menu as data: every item with its name, caption, quadro id (Tag),
// month gates, the window generation by reference month and the key of the
// opener it runs; and the market rules that decide, for a selection, which
// items are shown, what some of them read, and which items of the market's
// hidden template are copied into the Editar menu.
//
// Nothing here touches widgets or the database: the visibility is one pure
// function of the selection, so the menu bar only applies its result.

#include "framework/PerfilEmpresa.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace qor::menu {

// Month gates of a command: tested when the item is clicked.
enum class Gate {
    None,
    TrimestralResseguro,   // March, June, September, December
    QuestTrimestral,       // from 2005: February, April, August, October
    QuestRiscosSeg,        // January (also July and August before 08/2005)
    QuestRiscosPrev,       // April
    QuestRiscosAnual,      // March
    QuestInformatica,      // July before 08/2005, then December
    QuestPrudencial,       // February and August
    RelRiscosSeg,          // printout: January, July and August
    RelRiscosPrev,         // printout: April, with its own message
    TransEstatistico,      // market 3 before 06/2015: quarter months only
};

struct MenuItem {
    QString name;            // the item's objectName
    QString caption;         // with "&" before the mnemonic
    int tag = 0;             // quadro id, 0 for none
    bool separator = false;
    bool designVisible = true;
    // Opener key ("TfrmBalanco.Abre") and its constant arguments; an empty
    // key is a submenu or a separator.
    QString opener;
    QStringList args;
    // Window generation by month: from `eraNova` on, `openerNovo` runs.
    QDate eraNova;
    QString openerNovo;
    // Out of validity before this month ("Quadro fora de vigência!").
    QDate desde;
    Gate gate = Gate::None;
    QList<MenuItem> children;

    bool isSubmenu() const { return !children.isEmpty(); }
    // The opener that runs for the month (the era's generation).
    QString openerFor(const QDate &mes) const;

    // Builder helpers for the static tree.
    MenuItem &comGate(Gate g) { gate = g; return *this; }
    MenuItem &comDesde(const QDate &d) { desde = d; return *this; }
    MenuItem &comEra(const QDate &d, const QString &novo) { eraNova = d; openerNovo = novo; return *this; }
    MenuItem &oculto() { designVisible = false; return *this; }
};

// The twelve operation flags of the company's registration row, in the order
// the selection passes them.
using FlagsEmpresa = qor::FlagsEmpresa;

// Everything the market menu depends on.
struct MenuInput {
    int mercado = 0;
    FlagsEmpresa flags;
    QDate mes;                       // first day of the reference month
    QStringList quadrosVigentes;     // ids in force, decimal text
    bool empresaEspecial = false;
    QString empresa;                 // company code (for the plan lookup)
    // True when PlanoFiscalizacao holds a row for the company and month.
    std::function<bool(const QString &empresa, const QDate &mes)> temPlanoFiscalizacao;
};

// One item copied into the Editar menu.
struct MenuCopy {
    const MenuItem *source = nullptr;
    QString caption;
    bool visible = true;
    QList<MenuCopy> children;
};

struct MenuResult {
    quint16 operacoes = 0;           // OperacoesEmpresa recomputed from the flags
    bool previdenciaBloqueada = false;
    QHash<QString, bool> visible;    // every named item of the tree
    QHash<QString, QString> caption; // every named item of the tree
    QList<MenuCopy> copias;          // in order, between the two separators

    bool isVisible(const QString &name) const { return visible.value(name, false); }
};

// The whole tree: the top-level menus in order, the hidden templates last.
const QList<MenuItem> &MenuTree();
// The item of that name, nullptr when none.
const MenuItem *FindItem(const QString &name);
// Names of every item below (and including) the given one.
QStringList ItemNames(const MenuItem &item);

// OperacoesEmpresa from the flags and the market.
quint16 OperacoesDasFlags(int mercado, const FlagsEmpresa &f);

// The market menu for a selection.
MenuResult BuildMarketMenu(const MenuInput &in);

// The message that refuses the command in the month (and market), empty when
// it may run.
QString GateMessage(const MenuItem &item, const QDate &mes, int mercado);

// Names of the fixed items the rules refer to.
inline constexpr const char *kMercadoInicio = "mnuMercadoInicio";
inline constexpr const char *kMercadoFim = "mnuMercadoFim";
inline constexpr const char *kEditar = "mnuEditar";

} // namespace qor::menu
