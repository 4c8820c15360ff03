#pragma once
// The main window's menu bar built from the menu model: one action per item
// (objectName = the item's name), the market rules applied on every change
// of selection, and the market's items copied into Editar.
//
// Commands run through a registry of openers by key: every window registers
// the class procedures it offers ("TfrmBalanco.Abre") and the menu calls them
// with the item's constant arguments. An item whose opener is not registered
// is left out of the menu, and a submenu with nothing left in it too.

#include "app/MenuModel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace qor {

using MenuOpener = std::function<void(const QStringList &args)>;

// Registers (or replaces) the opener of a key; an empty function removes it.
void RegistraAbridor(const QString &key, MenuOpener fn);
bool TemAbridor(const QString &key);
MenuOpener Abridor(const QString &key);

// Opening an address in the user's browser (replaceable for tests). Returns
// false when the system could not open it.
using UrlOpener = std::function<bool(const QUrl &)>;
void DefineAbridorUrl(UrlOpener fn);   // empty: back to the desktop service
bool AbreUrl(const QUrl &url);

// The regulator's web application (scheme and host), from the settings
// (value "HostZorpa") with a default.
QString HostZorpa();

class MenuPrinc : public QObject {
    Q_OBJECT
public:
    // Builds every menu of the model into the bar and registers the
    // commands that exist (window arrangement, help, exports, connection
    // test, choice and name dialogs) unless already registered.
    explicit MenuPrinc(QMenuBar *bar);

    // The menu built into the bar, nullptr when none.
    static MenuPrinc *of(QMenuBar *bar);

    QMenuBar *menuBar() const { return m_bar; }

    // Applies the market rules of the selection and renews the copies in
    // Editar.
    void BuildMarketMenu(const menu::MenuInput &in);
    // Re-applies the last result (after openers were registered).
    void Reaplica();

    const menu::MenuResult &resultado() const { return m_result; }
    // The action of a fixed item (a submenu's menuAction), nullptr if none.
    QAction *acao(const QString &name) const { return m_actions.value(name); }
    // The actions currently inserted between the two separators of Editar.
    QList<QAction *> copias() const;
    // True when the item can be shown: its opener is registered, or it is a
    // submenu with something available, or a separator.
    bool disponivel(const menu::MenuItem &item) const;

    // The command of an item: month gate, then its opener with its arguments.
    void ExecutaItem(const menu::MenuItem &item);

private:
    QMenu *buildMenu(const menu::MenuItem &item, QWidget *parent);
    void addItem(QMenu *menu, const menu::MenuItem &item);
    // Shows or hides the item and what is below it; true when it shows.
    bool apply(const menu::MenuItem &item);
    bool applyCopy(QMenu *into, QAction *before, const menu::MenuCopy &c);
    void clearCopies();
    void fillWindowList(QMenu *janelas);

    QMenuBar *m_bar;
    QHash<QString, QAction *> m_actions;
    menu::MenuResult m_result;
    QDate m_mes;
    QList<QAction *> m_windowActions;
};

// The pieces the main window and the selection call.
MenuPrinc *ConstroiMenuPrinc(QMenuBar *bar);
void BuildMarketMenu(QMenuBar *bar, const menu::MenuInput &in);

} // namespace qor
