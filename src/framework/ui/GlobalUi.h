#pragma once
// Window helpers shared by every window: the wait state around long jobs,
// switching a container of controls between editable and read-only, and the
// popup menu of a control.

#include <QColor>

#include <functional>

class QMenu;
class QObject;
class QWidget;

namespace qor {

// Editable controls are white, read-only ones a light grey.
QColor corEditavel();
QColor corSomenteLeitura();

// True: hourglass cursor for the whole program and painting of the active
// window frozen; false: both released (whatever window held the freeze).
void AtivaEspera(bool on);
bool EsperaAtiva();

// Runs a command the user asked for. A failure releases the wait state and is
// shown to the user (Portuguese text of the error) instead of leaving the
// event loop.
void ExecutaProtegido(const std::function<void()> &comando);

// RAII form of AtivaEspera, released also when an exception passes.
class Espera {
public:
    Espera() { AtivaEspera(true); }
    ~Espera() { AtivaEspera(false); }
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;
};

// Walks the container and everything inside it (children first) and sets
// colour, read-only state, tab stop and enabled state by the kind of each
// control.
void HabilitaControles(QWidget *container, bool editable);

// Paints one control in the colour of the editable or read-only state (the
// input background of edits, combos, lists and grids; the background of
// windows).
void DefineCorControle(QWidget *control, bool editable);
void DefineCorControle(QWidget *control, const QColor &color);
// The colour last given to the control (invalid when none).
QColor CorControle(const QWidget *control);

// Popup menus: every widget can carry one (shown on a right click).
bool TemPopupMenu(const QObject *component);
QMenu *RetornaPopupMenu(const QObject *component);
void DefinePopupMenu(QObject *component, QMenu *menu);

} // namespace qor
