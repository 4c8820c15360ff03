/*
 * Provides two string grids that run a caller's cell check before the cursor leaves the current
 * cell. Tab in event(), moving keys, mouse presses, the focus leaving the grid and the closing of
 * an editor all run OnValidateCell on the current cell. A refusal keeps the focus in the grid or
 * its editor. TZorpaStringGrid passes the row plus one, counting the header as row 0.
 * TZorpaStringGridEx passes TKStringGrid's GetCol and GetRow, toggles check-mark cells on mouse
 * release and adds copy and export commands built from TabelaExportacao.
 */
#include "components/ui/StringGridColunas.h"
#include "framework/ui/GlobalUi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace qor {

namespace {

// Keys that move the current cell or end an edit; Return and Enter count as moves.
bool isMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_End: case Qt::Key_Home: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Return: case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// Only line edits and plain-text edits give a text; any other editor gives an empty string.
QString textOfEditor(QWidget *w)
{
    if (auto *le = qobject_cast<QLineEdit *>(w))
        return le->text();
    if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
        return pe->toPlainText();
    return QString();
}

// The focus went somewhere outside the grid and its editor.
bool focusLeftGrid(QWidget *grid)
{
    // With no focus widget at all, for example while another application is active, this returns
    // false.
    QWidget *f = QApplication::focusWidget();
    return f && f != grid && !grid->isAncestorOf(f);
}

} // namespace

// ---------------------------------------------------------------------------
// TZorpaStringGrid
// ---------------------------------------------------------------------------
TZorpaStringGrid::TZorpaStringGrid(QWidget *parent) : QTableWidget(parent) {}

// With no rows, no columns or no handler, the cell is accepted. When no cell is current, row 0 and
// column 0 are used.
bool TZorpaStringGrid::ValidaCelula()
{
    if (rowCount() < 1 || columnCount() < 1 || !OnValidateCell)
        return true;
    const int row = currentRow() < 0 ? 0 : currentRow();
    const int col = currentColumn() < 0 ? 0 : currentColumn();
    QString value;
    // While editing, the editor is the index widget of the current cell, else a focused child of
    // the grid. When there is no editor, the item's stored text is checked instead.
    QWidget *ed = state() == EditingState ? indexWidget(currentIndex()) : nullptr;
    if (!ed)
        ed = QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget())
                     && state() == EditingState
                 ? QApplication::focusWidget()
                 : nullptr;
    if (ed)
        value = textOfEditor(ed);
    else if (QTableWidgetItem *it = item(row, col))
        value = it->text();
    // Grid coordinates: the header row counts as row 0.
    if (OnValidateCell(col, row + 1, value))
        return true;
    setFocus();
    return false;
}

bool TZorpaStringGrid::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(e);
        // Tab and Backtab are checked here, before the base class handles them. Returning true
        // consumes the key, so neither the cell nor the focus moves.
        if ((ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) && !ValidaCelula())
            return true;
    }
    return QTableWidget::event(e);
}

void TZorpaStringGrid::keyPressEvent(QKeyEvent *e)
{
    // Accepting without calling the base keeps the current cell.
    if (isMoveKey(e->key()) && !ValidaCelula()) {
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void TZorpaStringGrid::mousePressEvent(QMouseEvent *e)
{
    // A refused cell swallows the click, so the selection does not change.
    if (!ValidaCelula()) {
        e->accept();
        return;
    }
    QTableWidget::mousePressEvent(e);
}

void TZorpaStringGrid::focusOutEvent(QFocusEvent *e)
{
    // Switching windows and opening popups are ignored, so neither one triggers validation.
    QTableWidget::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    // The refocus is queued so that it runs after the focus change in progress has finished.
    if (focusLeftGrid(this) && !ValidaCelula())
        QTimer::singleShot(0, this, [this] { setFocus(); });
}

void TZorpaStringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // RevertModelCache closes the editor without checking. Otherwise a refused value keeps the
    // editor open and focused, and the base is not called, so the value is not committed.
    if (hint != QAbstractItemDelegate::RevertModelCache && OnValidateCell && rowCount() > 0
        && columnCount() > 0
        && !OnValidateCell(currentColumn(), currentRow() + 1, textOfEditor(editor))) {
        editor->setFocus();
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}

// ---------------------------------------------------------------------------
// TZorpaStringGridEx
// ---------------------------------------------------------------------------
TZorpaStringGridEx::TZorpaStringGridEx(QWidget *parent) : TKStringGrid(parent)
{
    // Reuses the popup already registered for the grid, or creates and registers a new one, then
    // appends the three commands below a separator.
    m_popup = RetornaPopupMenu(this);
    if (!m_popup) {
        m_popup = new QMenu(this);
        DefinePopupMenu(this, m_popup);
    }
    m_popup->addSeparator();
    m_popup->addAction(QString::fromUtf8(gridexport::kMenuCopiar), this,
                       &TZorpaStringGridEx::CopiarParaClipboard);
    m_popup->addAction(QString::fromUtf8(gridexport::kMenuExcelStringGrid), this,
                       &TZorpaStringGridEx::ExportarExcel);
    m_popup->addAction(QString::fromUtf8(gridexport::kMenuHtml), this,
                       &TZorpaStringGridEx::ExportarHTML);
}

// Reads the focused child while editing; empty when not editing or when the focus is outside the
// grid.
QString TZorpaStringGridEx::editorText() const
{
    if (state() != EditingState)
        return QString();
    QWidget *f = QApplication::focusWidget();
    if (f && isAncestorOf(f))
        return textOfEditor(f);
    return QString();
}

bool TZorpaStringGridEx::ValidaCelula()
{
    if (RowCount() < 1 || ColCount() < 1 || !OnValidateCell)
        return true;
    // Here the coordinates come straight from GetCol and GetRow, without the +1 shift of the plain
    // grid.
    const QString value = state() == EditingState ? editorText() : GetCell(GetCol(), GetRow());
    if (OnValidateCell(GetCol(), GetRow(), value))
        return true;
    setFocus();
    return false;
}

bool TZorpaStringGridEx::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(e);
        if ((ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) && !ValidaCelula())
            return true;
    }
    return TKStringGrid::event(e);
}

void TZorpaStringGridEx::keyPressEvent(QKeyEvent *e)
{
    // Moving keys are checked first. A printable key in a check-mark column is then swallowed,
    // while non-printing keys still reach the base.
    if (isMoveKey(e->key())) {
        if (!ValidaCelula()) {
            e->accept();
            return;
        }
    } else if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
        // Nothing is typed into a check-mark column.
        TKGridColumn *c = VisibleColumns().value(GetCol());
        if (c && c->UsaCheckBox()) {
            e->accept();
            return;
        }
    }
    TKStringGrid::keyPressEvent(e);
}

void TZorpaStringGridEx::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    TKGridColumn *c = i.isValid() ? VisibleColumns().value(i.column()) : nullptr;
    // A press on an editable check-mark cell while editing is only remembered. No editor opens and
    // no validation runs.
    if (c && c->UsaCheckBox() && !c->ReadOnly() && Editing() && RowCount() > 0) {
        // Swallowed: no editor, no validation; the release toggles.
        m_pressedCheck = i;
        e->accept();
        return;
    }
    // Any other press forgets an earlier check press and validates as usual.
    m_pressedCheck = QModelIndex();
    if (!ValidaCelula()) {
        e->accept();
        return;
    }
    TKStringGrid::mousePressEvent(e);
}

void TZorpaStringGridEx::mouseReleaseEvent(QMouseEvent *e)
{
    // The release toggles the check-mark cell under the pointer at release time, which may differ
    // from the pressed cell. If that cell is not an editable check-mark cell, the release is
    // swallowed without a toggle.
    if (m_pressedCheck.isValid()) {
        const QModelIndex i = indexAt(e->position().toPoint());
        m_pressedCheck = QModelIndex();
        TKGridColumn *c = i.isValid() ? VisibleColumns().value(i.column()) : nullptr;
        if (c && c->UsaCheckBox() && !c->ReadOnly())
            AlternaMarca(i.column(), i.row());
        e->accept();
        return;
    }
    TKStringGrid::mouseReleaseEvent(e);
}

// Any text other than the marked value becomes the marked value. Example: an empty cell becomes
// ValorMarcado(), and a marked cell becomes ValorDesmarcado().
void TZorpaStringGridEx::AlternaMarca(int col, int row)
{
    TKGridColumn *c = VisibleColumns().value(col);
    if (!c)
        return;
    const QString now = GetCell(col, row);
    SetCell(col, row, now == c->ValorMarcado() ? c->ValorDesmarcado() : c->ValorMarcado());
    viewport()->update();
}

void TZorpaStringGridEx::focusOutEvent(QFocusEvent *e)
{
    TKStringGrid::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    if (focusLeftGrid(this) && !ValidaCelula())
        QTimer::singleShot(0, this, [this] { setFocus(); });
}

void TZorpaStringGridEx::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint != QAbstractItemDelegate::RevertModelCache && OnValidateCell && RowCount() > 0
        && ColCount() > 0 && !OnValidateCell(GetCol(), GetRow(), textOfEditor(editor))) {
        editor->setFocus();
        return;
    }
    TKStringGrid::closeEditor(editor, hint);
}

// Every column is flagged as non-text. Each cell is read by its visible-column position.
gridexport::ExportTable TZorpaStringGridEx::TabelaExportacao() const
{
    gridexport::ExportTable t;
    const QList<TKGridColumn *> cols = VisibleColumns();
    for (TKGridColumn *c : cols) {
        t.headers << c->Caption();
        t.textColumns << false;
    }
    for (int r = 0; r < RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < cols.size(); ++c)
            row << GetCell(c, r);
        t.rows << row;
    }
    return t;
}

void TZorpaStringGridEx::CopiarParaClipboard()
{
    // A grid with no columns copies nothing.
    if (ColCount() == 0)
        return;
    gridexport::copyToClipboard(gridexport::clipboardText(TabelaExportacao()));
}

void TZorpaStringGridEx::ExportarExcel()
{
    // A grid with no columns exports nothing.
    if (ColCount() == 0)
        return;
    gridexport::exportToExcel(this, TabelaExportacao());
}

void TZorpaStringGridEx::ExportarHTML()
{
    // The grid's object name goes to the HTML export together with the table.
    if (ColCount() == 0)
        return;
    gridexport::exportToHtml(this, objectName(), TabelaExportacao());
}

} // namespace qor
