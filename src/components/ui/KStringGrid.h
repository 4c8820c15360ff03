#pragma once
// Grid of text cells kept per column in a collection of column objects, for
// result tables that are not bound to a dataset. Cells are addressed by data
// row (the title row excluded); long texts wrap and make their row taller; a
// click on a column title sorts the rows.

#include "framework/Global.h"
#include "framework/ui/ControleCadastro.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QList>
#include <QObject>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace qor {

// Errors of cell and column addressing.
class EKGridError : public Exception {
public:
    using Exception::Exception;
};
class EKGridColumnsError : public Exception {
public:
    using Exception::Exception;
};

// Text routines of the grid's cells.
namespace kstr {
// Positions where the part starts (overlapping ones count); 0 when either is empty.
int CountSubstring(const QString &part, const QString &text);
// Text before/after the first separator, trimmed; the whole text (untrimmed
// for "before") when the separator does not occur.
QString TextBeforeSeparator(const QString &sep, const QString &text);
QString TextAfterSeparator(const QString &sep, const QString &text);
// Lines (CR LF, CR or LF) joined by ","; a line holding a blank, a control
// character, a quote or a comma is quoted with inner quotes doubled.
QString ListToCommaText(const QString &lines);
// The reverse: lines joined by CR LF.
QString CommaTextToList(const QString &commaText);
// Inserts CR LF after tab, blank, "-" or "." so that no line passes maxLen,
// never inside quoted parts.
QString WrapText(const QString &text, int maxLen);
} // namespace kstr

enum class TColumnSorting { csNone, csAsc, csDsc };

// How the input method behaves in a column's cell editor; imDisable turns it
// off, the others are kept on the editor for the input method to read.
enum class TImeMode {
    imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha,
    imHira, imSKata, imKata, imChinese, imSHanguel, imHanguel
};

class TKStringGrid;
class TKGridColumns;

class TKGridColumn : public QObject {
    Q_OBJECT
public:
    QString Caption() const { return m_caption; }
    void setCaption(const QString &c);
    QString Name() const { return m_name; }
    // Unique among the grid's columns (any case), EKGridColumnsError otherwise.
    void setName(const QString &n);
    int Width() const { return m_width; }
    void setWidth(int w);
    bool Visible() const { return m_visible; }
    void setVisible(bool v);
    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment a);
    QColor Color() const { return m_color; }          // invalid: the grid's colour
    void setColor(const QColor &c);
    QColor HeaderColor() const { return m_headerColor; }
    void setHeaderColor(const QColor &c);
    QFont Font() const;
    void setFont(const QFont &f);
    // While ParentHeaderFont is on, the title font follows the grid's
    // HeaderFont; setting a font turns it off, turning it on again takes the
    // grid's font back.
    QFont HeaderFont() const;
    void setHeaderFont(const QFont &f);
    bool ParentHeaderFont() const { return m_parentHeaderFont; }
    void setParentHeaderFont(bool v);
    // Handed to the cell editor when it opens in this column.
    QString ImeName() const { return m_imeName; }
    void setImeName(const QString &n) { m_imeName = n; }
    TImeMode ImeMode() const { return m_imeMode; }
    void setImeMode(TImeMode m) { m_imeMode = m; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool r) { m_readOnly = r; }
    TColumnSorting SortOrder() const { return m_sort; }
    void setSortOrder(TColumnSorting s);

    // Check-mark cells.
    bool UsaCheckBox() const { return m_usaCheck; }
    void setUsaCheckBox(bool v);
    QString ValorMarcado() const { return m_marcado; }
    void setValorMarcado(const QString &v) { m_marcado = v; }
    QString ValorDesmarcado() const { return m_desmarcado; }
    void setValorDesmarcado(const QString &v) { m_desmarcado = v; }

    TKStringGrid *GetGrid() const { return m_grid; }
    int Index() const;    // collection index
    // Moves the column in the collection, and so among the visible columns.
    void setIndex(int index);

private:
    friend class TKStringGrid;
    friend class TKGridColumns;
    friend class KGridModel;
    friend class KGridDelegate;
    explicit TKGridColumn(TKStringGrid *grid);
    TKStringGrid *m_grid;
    QString m_caption, m_name;
    int m_width = 64;
    bool m_visible = true;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QColor m_color, m_headerColor;
    QFont m_font;
    bool m_parentFont = true;
    QFont m_headerFont;
    bool m_parentHeaderFont = true;
    QString m_imeName;
    TImeMode m_imeMode = TImeMode::imDontCare;
    bool m_readOnly = false;
    TColumnSorting m_sort = TColumnSorting::csNone;
    bool m_usaCheck = false;
    QString m_marcado, m_desmarcado;
    QStringList m_cells;     // comma text per data row
    QList<int> m_flags;      // bit 0: multi-line
};

class TKGridColumns {
public:
    TKGridColumn *Add();
    int Count() const { return int(m_items.size()); }
    TKGridColumn *Items(int index) const { return m_items.at(index); }
    // Frees the column and its cells.
    void Delete(int index);
private:
    friend class TKStringGrid;
    friend class TKGridColumn;
    explicit TKGridColumns(TKStringGrid *g) : m_grid(g) {}
    TKStringGrid *m_grid;
    QList<TKGridColumn *> m_items;
};

struct TKCellProperties {
    QFont font;
    QColor background;
    Qt::Alignment alignment;
    QColor fontColor;
};

// What the user may do with the grid.
enum TGridOption {
    goFixedVertLine = 0x0001,
    goFixedHorzLine = 0x0002,
    goVertLine = 0x0004,
    goHorzLine = 0x0008,
    goRangeSelect = 0x0010,
    goDrawFocusSelected = 0x0020,
    goRowSizing = 0x0040,
    goColSizing = 0x0080,
    goRowMoving = 0x0100,
    goColMoving = 0x0200,
    goEditing = 0x0400,
    goTabs = 0x0800,
    goRowSelect = 0x1000,
    goAlwaysShowEditor = 0x2000,
    goThumbTracking = 0x4000,
};
using TGridOptions = int;

class KGridModel;
class KGridFixedColumns;
class KGridFixedTitles;

class TKStringGrid : public QTableView, public IControleCadastro {
    Q_OBJECT
    Q_INTERFACES(qor::IControleCadastro)
public:
    explicit TKStringGrid(QWidget *parent = nullptr);
    ~TKStringGrid() override;
    Tipo tipoControle() const override { return Tipo::GradeColunas; }

    TKGridColumns &Columns() { return m_columns; }
    const TKGridColumns &Columns() const { return m_columns; }
    // Visible columns in their order.
    QList<TKGridColumn *> VisibleColumns() const { return m_visible; }
    int ColCount() const { return int(m_visible.size()); }

    int RowCount() const;
    void SetRowCount(int n);
    void InsertRow(int index);
    void DeleteRows(int first, int last);
    void DeleteRow(int row) { DeleteRows(row, row); }
    void Clear();
    bool IsEmpty() const { return m_empty; }

    int GetCol() const;        // -1 without visible columns
    int GetRow() const;        // data row, -1 while empty
    void SetRow(int row);
    void SetCol(int col);

    QString GetCell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    int GetCellFlags(int col, int row) const;
    void SetCellFlags(int col, int row, int flags);

    // The untyped row objects, kept in step with the rows.
    void *RowObject(int row) const;
    void SetRowObject(int row, void *obj);

    bool AutoSort() const { return m_autoSort; }
    void setAutoSort(bool v);
    // Draw with the standard colours of the platform instead of the colour
    // properties below.
    bool DefaultLook() const { return m_defaultLook; }
    void setDefaultLook(bool v);
    bool DisableEditor() const { return m_disableEditor; }
    void setDisableEditor(bool v) { m_disableEditor = v; }
    bool Editing() const { return m_options & goEditing; }
    void setEditing(bool v);
    TGridOptions Options() const { return m_options; }
    void setOptions(TGridOptions o);
    // The wanted count is kept; the grid uses at most the visible columns
    // minus one. Fixed columns stay in place when the rest scrolls.
    int FixedCols() const;
    void setFixedCols(int n);
    // Total width of the fixed columns.
    int FixedWidth() const;

    // A cell's rectangle in the grid's own coordinates; empty when the cell is
    // scrolled out of view.
    QRect CellRect(int col, int row) const;
    // Fixed cells are drawn beside the viewport, whatever the horizontal scroll.
    QRect visualRect(const QModelIndex &index) const override;

    // Moves a visible column (its cells travel with it, the collection follows)
    // or a data row (cells, flags and row object), then fires the event.
    void MoveColumn(int from, int to);
    void MoveRow(int from, int to);

    // Colours (invalid = none: falls back as described for each).
    QColor HeaderColor, ActiveHeaderColor, FixedColor, ActiveFixedColor, ActiveColColor,
        ActiveRowColor, ActiveRowFontColor, SelectedColor, SelectedFontColor;
    QFont HeaderFont, ActiveHeaderFont, FixedFont, ActiveFixedFont;
    // Text colours of the fonts above.
    QColor HeaderFontColor, ActiveHeaderFontColor, FixedFontColor, ActiveFixedFontColor;

    TKGridColumn *ActiveColumn() const { return m_active; }

    // Sorts by the visible columns that have a sort order.
    void SortRows();
    int CompareRows(int a, int b) const;
    // A title click on a visible column.
    void HeaderClick(int col);

    // Events.
    std::function<void(int col, int row, TKCellProperties &props)> OnGetCellProps;
    std::function<void(int col, int row, bool &canSelect)> OnSelectCell;
    std::function<void(const QList<TKGridColumn *> &sorted, int i1, int i2, int &result)> OnCompareRows;
    std::function<void(int col, int row, QString &value)> OnGetEditText;
    std::function<void(int col, int row, const QString &value)> OnSetEditText;
    // Escape left the editor; the value is the cell's stored text.
    std::function<void(int col, int row, const QString &value)> OnCancelEdit;

    // Paint helpers for the delegate and header.
    TKCellProperties cellProperties(int col, int row, bool selected) const;
    QColor titleColor(int col) const;
    // Draws one cell (text, wrapping, row growth) or one title.
    void paintCell(QPainter *p, const QRect &rect, int col, int row, bool selected) const;
    void paintTitle(QPainter *p, const QRect &rect, int col) const;

signals:
    void OnHeaderClick(int col);
    void OnActiveColChanged(TKGridColumn *oldCol, TKGridColumn *newCol);
    // Visible-column positions / data rows before and after the move.
    void OnColumnMoved(int fromIndex, int toIndex);
    void OnRowMoved(int fromIndex, int toIndex);
    // Before the context menu opens: the pointer's screen position (the
    // current cell's top-left corner when asked from the keyboard), the cell
    // there (-1 for none, row -1 on the title row); handled = true keeps the
    // menu closed.
    void OnContextPopup(const QPoint &screenPos, int col, int row, bool &handled);
    // The length of the selection inside the cell editor changed.
    void OnSelChange();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void updateGeometries() override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    virtual void DoActiveColChanged(TKGridColumn *oldCol, TKGridColumn *newCol);
    void rebuildVisible();
    void checkCell(int col, int row) const;
    KGridModel *model_() const { return m_model; }

private:
    friend class TKGridColumn;
    friend class TKGridColumns;
    friend class KGridModel;
    friend class KGridDelegate;
    friend class KGridFixedColumns;
    friend class KGridFixedTitles;
    void swapRows(int a, int b);
    void quickSort(int lo, int hi);
    void columnsChanged();
    void growRow(int row, int height);
    // After a model reset: widths, the hidden fixed sections, the fixed area.
    void relayout();
    void resetModel();
    // The header back in model order after it showed a drag.
    void restoreOrder(QHeaderView *h);
    void applyOptions();
    bool contextPopup(const QPoint &screenPos, const QPoint &viewportPos);
    void watchEditor(QWidget *editor);
    void setFixedColWidth(int col, int width);
    int firstScrollableCol() const { return FixedCols(); }

    TKGridColumns m_columns;
    QList<TKGridColumn *> m_visible;
    QList<void *> m_objects;
    KGridModel *m_model;
    TKGridColumn *m_active = nullptr;
    bool m_empty = true;
    bool m_autoSort = true;
    bool m_disableEditor = false;
    bool m_defaultLook = false;
    int m_fixedColsWanted = 0;
    bool m_inSelect = false;
    TGridOptions m_options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing;
    KGridFixedColumns *m_fixedCols = nullptr;
    KGridFixedTitles *m_fixedTitles = nullptr;
    int m_editorSelLen = 0;
    bool m_busy = false;     // relayout in progress: header signals are ours
};

} // namespace qor
