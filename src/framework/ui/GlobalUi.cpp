/*
 * Keeps the program-wide wait state (an override cursor plus one window with painting frozen) and
 * paints controls in the editable or read-only colour. It walks a container to switch each control
 * between editable and read-only by its kind. Popup menus are stored as a widget property and
 * shown through a context-menu handler hooked once per widget. ExecutaProtegido wraps a command so
 * that an escaping std::exception releases the wait state before the error is shown.
 */
#include "framework/ui/GlobalUi.h"

#include "framework/Global.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/FormQOR.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>

namespace qor {

QColor corEditavel() { return QColor(0xFF, 0xFF, 0xFF); }
// $C8D0D4 in the blue-green-red order of colour values: red 212, green 208, blue 200.
QColor corSomenteLeitura() { return QColor(212, 208, 200); }

// ---------------------------------------------------------------------------
// Wait state
// ---------------------------------------------------------------------------
namespace {
// g_waiting records whether AtivaEspera pushed the override cursor. g_frozen is the window whose
// painting was turned off; being a QPointer, it becomes null if that window is destroyed.
bool g_waiting = false;
QPointer<QWidget> g_frozen;
} // namespace

// Repeated calls with true push the cursor and freeze a window only once. Calls are not counted,
// so a single false releases everything, including a wait an inner Espera ends inside an outer
// one.
void AtivaEspera(bool on)
{
    if (on) {
        if (!g_waiting)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        g_waiting = true;
        if (!g_frozen) {
            if (QWidget *w = QApplication::activeWindow()) {
                // A window that already has painting off is neither touched nor recorded, so the
                // release does not turn on painting someone else turned off.
                if (w->updatesEnabled()) {
                    w->setUpdatesEnabled(false);
                    g_frozen = w;
                }
            }
        }
    } else {
        // The release happens whether or not the frozen window is still active. If that window was
        // destroyed, the pointer is null and only the cursor is restored.
        if (g_frozen)
            g_frozen->setUpdatesEnabled(true);
        g_frozen = nullptr;
        if (g_waiting)
            QApplication::restoreOverrideCursor();
        g_waiting = false;
    }
}

bool EsperaAtiva() { return g_waiting; }

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------
namespace {
constexpr const char *kPropCor = "qorCor";

bool isInputControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

bool hasReadOnly(const QWidget *w)
{
    return w->metaObject()->indexOfProperty("readOnly") >= 0;
}

// Controls whose inner widgets are their own business: the walk does not go
// into them.
bool isLeafControl(const QWidget *w)
{
    return isInputControl(w) || qobject_cast<const QAbstractButton *>(w) || hasReadOnly(w);
}
} // namespace

void DefineCorControle(QWidget *control, const QColor &color)
{
    if (!control)
        return;
    QPalette pal = control->palette();
    // Input controls paint their text area with the Base role. Other widgets need the Window role
    // plus autoFillBackground, or the parent shows through.
    if (isInputControl(control)) {
        pal.setColor(QPalette::Base, color);
    } else {
        pal.setColor(QPalette::Window, color);
        control->setAutoFillBackground(true);
    }
    control->setPalette(pal);
    // The colour is recorded so CorControle can report the last colour given; the palette alone
    // cannot tell that this function set it.
    control->setProperty(kPropCor, color);
}

void DefineCorControle(QWidget *control, bool editable)
{
    DefineCorControle(control, editable ? corEditavel() : corSomenteLeitura());
}

QColor CorControle(const QWidget *control)
{
    if (!control)
        return {};
    return control->property(kPropCor).value<QColor>();
}

// ---------------------------------------------------------------------------
// Editable / read-only switch
// ---------------------------------------------------------------------------
namespace {

// Which controls take the colour: windows and the input controls; panels,
// group boxes, labels and every kind of button keep theirs.
bool takesColour(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QGroupBox *>(w))
        return false;
    if (isInputControl(w) || hasReadOnly(w))
        return true;
    return qobject_cast<const TFormQOR *>(w) != nullptr || w->isWindow();
}

// Which controls are enabled or disabled: combo boxes, push buttons and check
// boxes (radio buttons and tool buttons are left to the window).
bool takesEnabled(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QCheckBox *>(w))
        return true;
    return qobject_cast<const QPushButton *>(w) != nullptr;
}

void habilita(QWidget *w, bool editable)
{
    // Leaf controls are not entered, so a spin box's or combo's inner editor keeps its own state.
    // Children are handled before the parent itself.
    if (!isLeafControl(w)) {
        const auto kids = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *c : kids)
            habilita(c, editable);
        // A scroll area's content sits under its viewport, not as a direct child, so it is visited
        // explicitly. The contains check stops it being walked twice.
        if (auto *sa = qobject_cast<QScrollArea *>(w); sa && sa->widget()
            && !kids.contains(sa->widget()))
            habilita(sa->widget(), editable);
    }
    if (takesColour(w))
        DefineCorControle(w, editable);
    if (hasReadOnly(w)) {
        w->setProperty("readOnly", !editable);
        // Read-only controls can still be focused by a click but are skipped by Tab.
        w->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (takesEnabled(w))
        w->setEnabled(editable);
}

} // namespace

void HabilitaControles(QWidget *container, bool editable)
{
    if (container)
        habilita(container, editable);
}

// ---------------------------------------------------------------------------
// Popup menus
// ---------------------------------------------------------------------------
namespace {
constexpr const char *kPropPopup = "PopupMenu";
constexpr const char *kPropPopupHooked = "qorPopupHooked";
} // namespace

bool TemPopupMenu(const QObject *component)
{
    return qobject_cast<const QWidget *>(component) != nullptr;
}

QMenu *RetornaPopupMenu(const QObject *component)
{
    if (!TemPopupMenu(component))
        return nullptr;
    return qobject_cast<QMenu *>(component->property(kPropPopup).value<QObject *>());
}

void DefinePopupMenu(QObject *component, QMenu *menu)
{
    auto *w = qobject_cast<QWidget *>(component);
    if (!w)
        return;
    w->setProperty(kPropPopup, QVariant::fromValue<QObject *>(menu));
    // The flag keeps the signal connected once, however often the menu is replaced. The lambda
    // reads the property at click time, so it shows the current menu; after a null menu, nothing
    // is shown.
    if (!w->property(kPropPopupHooked).toBool()) {
        w->setProperty(kPropPopupHooked, true);
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, w, [w](const QPoint &pos) {
            QWidget *origin = w;
            // Scroll areas report the click position in viewport coordinates, so it is mapped to
            // global coordinates from the viewport.
            if (auto *sa = qobject_cast<QAbstractScrollArea *>(w))
                origin = sa->viewport();
            if (QMenu *m = RetornaPopupMenu(w))
                m->popup(origin->mapToGlobal(pos));
        });
    }
}

void ExecutaProtegido(const std::function<void()> &comando)
{
    try {
        comando();
    } catch (const std::exception &e) {
        AtivaEspera(false);
        showError(TextoErro(e));
    }
}

} // namespace qor
