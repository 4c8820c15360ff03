#pragma once
// The two string grids that windows place on their forms: the plain one with a
// cell-validation event, and the column-collection grid with the same event,
// check-mark cells and a popup menu that copies or exports the grid.

#include "framework/ui/GridExport.h"
#include "components/ui/KStringGrid.h"

#include <QTableWidget>

#include <functional>

class QMenu;

namespace qor {

// (column, row, value) -> accepted.
using TValidaCelula = std::function<bool(int col, int row, const QString &value)>;

// Plain string grid; OnValidateCell receives grid coordinates.
class TZorpaStringGrid : public QTableWidget, public IControleCadastro {
    Q_OBJECT
    Q_INTERFACES(qor::IControleCadastro)
public:
    explicit TZorpaStringGrid(QWidget *parent = nullptr);
    Tipo tipoControle() const override { return Tipo::GradeTexto; }
    TValidaCelula OnValidateCell;
    // Runs the validation of the current cell; false when refused.
    bool ValidaCelula();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
};

class TZorpaStringGridEx : public TKStringGrid {
    Q_OBJECT
public:
    explicit TZorpaStringGridEx(QWidget *parent = nullptr);

    TValidaCelula OnValidateCell;
    bool ValidaCelula();

    QMenu *PopupMenu() const { return m_popup; }

    // The popup commands.
    void CopiarParaClipboard();
    void ExportarExcel();
    void ExportarHTML();
    // Visible columns in collection order with every data row.
    gridexport::ExportTable TabelaExportacao() const;

    // Toggles a check-mark cell as a click does.
    void AlternaMarca(int col, int row);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QString editorText() const;
    QMenu *m_popup = nullptr;
    QModelIndex m_pressedCheck;
};

} // namespace qor
