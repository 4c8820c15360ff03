/*
 * Implements a string grid on top of QTableView, where each column object holds its own list of
 * cell texts and flags. The rows are kept as parallel lists across all columns plus a list of
 * per-row object pointers. SetCell encodes text with ListToCommaText into the column's list, and
 * reads decode it with CommaTextToList. A table model exposes only the visible columns, and a
 * delegate and two header classes hand every drawing call back to paintCell and paintTitle. Fixed
 * columns are hidden in the table and drawn in the vertical-header area instead. Structural
 * changes go through rebuildVisible, resetModel and relayout, with m_busy muting the header signal
 * handlers while the grid moves or sizes sections itself.
 */
#include "components/ui/KStringGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace qor {

// ---------------------------------------------------------------------------
// Text routines
// ---------------------------------------------------------------------------
namespace kstr {

// Counts overlapping matches, because each search restarts one character after the previous hit:
// "aa" in "aaa" gives 2. An empty pattern or text gives 0.
int CountSubstring(const QString &part, const QString &text)
{
    if (part.isEmpty() || text.isEmpty())
        return 0;
    int n = 0;
    for (qsizetype i = text.indexOf(part); i >= 0; i = text.indexOf(part, i + 1))
        ++n;
    return n;
}

// Without the separator the whole text comes back untrimmed. Otherwise only the part before it
// comes back, trimmed: ":" in " a : b" gives "a".
QString TextBeforeSeparator(const QString &sep, const QString &text)
{
    const qsizetype i = text.indexOf(sep);
    return i < 0 ? text : text.left(i).trimmed();
}

// Mirrors TextBeforeSeparator: with no separator the text is returned as is, otherwise the trimmed
// rest after the first separator.
QString TextAfterSeparator(const QString &sep, const QString &text)
{
    const qsizetype i = text.indexOf(sep);
    return i < 0 ? text : text.mid(i + sep.size()).trimmed();
}

namespace {
// True when an item holds a space, control character, double quote or comma. Unquoted,
// CommaTextToList would split or misread such an item. An empty item returns false and is written
// as nothing.
bool precisaAspas(const QString &line)
{
    for (QChar c : line)
        if (c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(','))
            return true;
    return false;
}
} // namespace

// Turns line-broken text into one comma-separated line, quoting items that need it and doubling
// inner quotes. For example "a b\nc" becomes "\"a b\",c", and "a\n\nb" becomes "a,,b". Empty input
// gives an empty string.
QString ListToCommaText(const QString &lines)
{
    if (lines.isEmpty())
        return QString();
    // CRLF is tried before the lone CR and LF, so a Windows break counts as one break, not two
    // with an empty item between them.
    static const QRegularExpression br(QStringLiteral("\r\n|\r|\n"));
    const QStringList parts = lines.split(br);
    QString out;
    for (int i = 0; i < parts.size(); ++i) {
        const QString &p = parts.at(i);
        if (precisaAspas(p)) {
            QString q = p;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            out += QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out += p;
        }
        // The comma goes only between items, so a trailing newline shows up as a trailing comma:
        // "a\n" becomes "a,".
        if (i + 1 < parts.size())
            out += QLatin1Char(',');
    }
    return out;
}

// Reverses ListToCommaText and returns the items joined with CRLF. Commas and unquoted blanks both
// end an item, so "a b" parses as two items and gives "a\r\nb". Quoted items keep blanks and
// commas, and a doubled quote inside them stands for one quote.
QString CommaTextToList(const QString &commaText)
{
    QStringList items;
    const qsizetype n = commaText.size();
    qsizetype p = 0;
    // The bounds check lets the skip loops run to the end of the text without a separate length
    // test. Every character code up to the space counts as blank.
    auto blank = [&](qsizetype i) { return i < n && commaText.at(i).unicode() <= ' '; };
    while (blank(p))
        ++p;
    while (p < n) {
        QString s;
        // A quoted item runs to the next single quote. If the closing quote never comes, the item
        // takes the rest of the text.
        if (commaText.at(p) == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (commaText.at(p) == QLatin1Char('"')) {
                    if (p + 1 < n && commaText.at(p + 1) == QLatin1Char('"')) {
                        s += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += commaText.at(p++);
            }
        } else {
            // An unquoted item ends at the first blank or comma. When p already sits on a comma,
            // the item is empty, which is how "a,,b" yields an empty middle item.
            const qsizetype start = p;
            while (p < n && commaText.at(p).unicode() > ' ' && commaText.at(p) != QLatin1Char(','))
                ++p;
            s = commaText.mid(start, p - start);
        }
        items << s;
        while (blank(p))
            ++p;
        // A comma as the very last character adds one empty item, because the loop would otherwise
        // end without one. "a," thus gives "a" and "", which decodes to "a\r\n".
        if (p < n && commaText.at(p) == QLatin1Char(',')) {
            if (p + 1 == n)
                items << QString();
            do {
                ++p;
            } while (blank(p));
        }
    }
    return items.join(QStringLiteral("\r\n"));
}

// Wraps text for display with 1-based positions. pos is the scan position, col the column on the
// current output line, linePos where that line starts, and breakPos the last tab, space, hyphen or
// period seen outside quotes. When col passes maxCol, the text up to and including breakPos is
// emitted and a CRLF is added. Text inside single or double quotes is never broken.
QString WrapText(const QString &line, int maxCol)
{
    const QString brk = QStringLiteral("\r\n");
    auto isBreakChar = [](QChar c) {
        return c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QLatin1Char('-')
            || c == QLatin1Char('.');
    };
    auto isQuote = [](QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); };
    const int len = int(line.size());
    QString result;
    // Example with maxCol 5 and "abc def": the space sets breakPos to 4. After 'd', col is 6, so
    // "abc " is emitted with a CRLF and "def" follows, giving "abc \r\ndef".
    int col = 1, pos = 1, linePos = 1, breakPos = 0;
    QChar quote = QLatin1Char(' ');
    bool existing = false;
    auto at = [&](int i) { return line.at(i - 1); };
    while (pos <= len) {
        const QChar cur = at(pos);
        if (cur == QLatin1Char('\r')) {
            if (quote == QLatin1Char(' ')) {
                // A CRLF outside quotes forces a break at once. pos steps onto the LF so the
                // emitted piece includes the whole CRLF, which is why no extra break is added for
                // it later.
                existing = line.mid(pos - 1, 2) == brk;
                if (existing) {
                    pos += 1;
                    breakPos = pos;
                }
            }
        } else if (isBreakChar(cur)) {
            if (quote == QLatin1Char(' '))
                breakPos = pos;
        } else if (isQuote(cur)) {
            // Only the same kind of quote closes an open quote, so an apostrophe inside double
            // quotes is treated as text.
            if (cur == quote)
                quote = QLatin1Char(' ');
            else if (quote == QLatin1Char(' '))
                quote = cur;
        }
        ++pos;
        ++col;
        // The breakPos > linePos test means a word longer than maxCol with no break point before
        // it is not split; that line simply runs long.
        if (!isQuote(quote) && (existing || (col > maxCol && breakPos > linePos))) {
            col = pos - breakPos;
            result += line.mid(linePos - 1, breakPos - linePos + 1);
            if (!isQuote(cur))
                while (pos <= len && (isBreakChar(at(pos)) || at(pos) == QLatin1Char('\r')
                                      || at(pos) == QLatin1Char('\n')))
                    ++pos;
            // A forced break already carries its own CRLF. A break is also not added when the scan
            // has reached the last character.
            if (!existing && pos < len)
                result += brk;
            ++breakPos;
            linePos = breakPos;
            existing = false;
        }
    }
    // Whatever follows the last break, including all text when no break happened, is appended
    // unchanged.
    result += line.mid(linePos - 1);
    return result;
}

} // namespace kstr

// ---------------------------------------------------------------------------
// Model over the columns
// ---------------------------------------------------------------------------
class KGridModel : public QAbstractTableModel {
public:
    // The grid is both the QObject parent and the source of all data. The model stores nothing
    // itself and reads the grid's visible-column list on every call.
    explicit KGridModel(TKStringGrid *g) : QAbstractTableModel(g), m_grid(g) {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        // An empty grid still shows one blank row.
        return p.isValid() ? 0 : (m_grid->m_empty ? 1 : m_grid->RowCount());
    }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : m_grid->ColCount();
    }
    // Column indexes here are positions in the visible list, not in the full column list.
    // QList::value returns null for out-of-range positions, and the blank row of an empty grid has
    // no stored cell, so both cases yield an empty variant.
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return {};
        TKGridColumn *c = m_grid->m_visible.value(i.column());
        if (!c || i.row() >= c->m_cells.size())
            return {};
        if (role == Qt::DisplayRole) {
            // Bit 1 of the cell flags marks a multi-line cell. Such cells are returned as stored;
            // the others are decoded from comma text first.
            if (c->m_flags.value(i.row()) & 1)
                return c->m_cells.at(i.row());
            return kstr::CommaTextToList(c->m_cells.at(i.row()));
        }
        if (role == Qt::EditRole) {
            // The editor of the blank row starts empty; GetCell would throw there, because
            // RowCount is 0 in an empty grid.
            if (m_grid->m_empty)
                return QString();
            // The decoded text goes through OnGetEditText, when set, before it reaches the editor.
            QString v = m_grid->GetCell(i.column(), i.row());
            if (m_grid->OnGetEditText)
                m_grid->OnGetEditText(i.column(), i.row(), v);
            return v;
        }
        if (role == Qt::TextAlignmentRole)
            return int(c->Alignment() | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            if (TKGridColumn *c = m_grid->m_visible.value(s))
                return c->Caption();
        return QAbstractTableModel::headerData(s, o, role);
    }
    // A cell becomes editable only when editing is on, the grid has real rows, the column is
    // neither read-only nor a check-box column, and it is not a fixed column.
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        TKGridColumn *c = m_grid->m_visible.value(i.column());
        if (c && m_grid->Editing() && !m_grid->m_empty && !c->ReadOnly() && !c->UsaCheckBox()
            && i.column() >= m_grid->FixedCols())
            f |= Qt::ItemIsEditable;
        return f;
    }
    // The blank row of an empty grid rejects edits. Otherwise OnSetEditText sees the new text
    // before SetCell stores it, and SetCell throws on a bad position.
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        if (role != Qt::EditRole || !i.isValid() || m_grid->IsEmpty())
            return false;
        const QString text = v.toString();
        if (m_grid->OnSetEditText)
            m_grid->OnSetEditText(i.column(), i.row(), text);
        m_grid->SetCell(i.column(), i.row(), text);
        return true;
    }
    // The reset pair makes every attached view drop its cached rows, columns and current index and
    // query the grid again.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void cellChanged(int col, int row)
    {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
        // Fixed columns are drawn by the vertical header, which dataChanged does not repaint, so
        // its viewport is updated by hand.
        if (col < m_grid->FixedCols())
            m_grid->verticalHeader()->viewport()->update();
    }
    // The qMax keeps the last section at 0 when there are no columns, instead of passing -1.
    void headersChanged() { emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1)); }

private:
    TKStringGrid *m_grid;
};

// ---------------------------------------------------------------------------
// Drawing of the cells and titles
// ---------------------------------------------------------------------------
class KGridDelegate : public QStyledItemDelegate {
public:
    explicit KGridDelegate(TKStringGrid *g) : QStyledItemDelegate(g), m_grid(g) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        // Style and option drawing are skipped; only the cell rectangle, position and selected
        // state are passed to the grid's own painter.
        m_grid->paintCell(p, opt.rect, i.column(), i.row(), opt.state & QStyle::State_Selected);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &o,
                          const QModelIndex &i) const override
    {
        QWidget *e = nullptr;
        // Multi-line cells get a plain-text editor with a fixed vertical scroll bar; all other
        // cells get the standard line editor.
        if (m_grid->GetCellFlags(i.column(), i.row()) & 1) {
            auto *pe = new QPlainTextEdit(parent);
            pe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            e = pe;
        } else {
            e = QStyledItemDelegate::createEditor(parent, o, i);
        }
        if (e) {
            if (TKGridColumn *c = m_grid->m_visible.value(i.column())) {
                // The editor shows the text as the column draws it.
                e->setFont(c->Font());
                e->setProperty("ImeName", c->ImeName());
                e->setProperty("ImeMode", int(c->ImeMode()));
                if (c->ImeMode() == TImeMode::imDisable)
                    e->setAttribute(Qt::WA_InputMethodEnabled, false);
            }
            // Hooks the new editor so that changes in its selected-text length are reported
            // through OnSelChange.
            m_grid->watchEditor(e);
        }
        return e;
    }
    void setEditorData(QWidget *e, const QModelIndex &i) const override
    {
        if (auto *pe = qobject_cast<QPlainTextEdit *>(e)) {
            pe->setPlainText(i.data(Qt::EditRole).toString());
            // The whole text starts selected, as the standard line editor does, so typing replaces
            // it.
            pe->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(e, i);
    }
    void setModelData(QWidget *e, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        if (auto *pe = qobject_cast<QPlainTextEdit *>(e)) {
            QString t = pe->toPlainText();
            // QPlainTextEdit returns LF breaks; converting them to CRLF keeps the stored text in
            // the same break form that CommaTextToList produces.
            t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            m->setData(i, t, Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(e, m, i);
    }
    void updateEditorGeometry(QWidget *e, const QStyleOptionViewItem &o,
                              const QModelIndex &i) const override
    {
        if (qobject_cast<QPlainTextEdit *>(e)) {
            QRect r = o.rect;
            // The multi-line editor is 100 pixels tall from the cell's top. If that passes the
            // viewport, it is moved up to end at the bottom: with a viewport 300 high and a cell
            // at y 250, it spans 200 to 300.
            r.setHeight(100);
            const int bottom = m_grid->viewport()->height();
            if (r.bottom() > bottom)
                r.moveBottom(bottom);
            e->setGeometry(r);
            return;
        }
        QStyledItemDelegate::updateEditorGeometry(e, o, i);
    }

private:
    TKStringGrid *m_grid;
};

class KGridHeader : public QHeaderView {
public:
    explicit KGridHeader(TKStringGrid *g) : QHeaderView(Qt::Horizontal, g), m_grid(g)
    {
        // Clickable sections feed sectionClicked, which the grid connects to HeaderClick for
        // sorting.
        setSectionsClickable(true);
        setHighlightSections(false);
    }

protected:
    // Passes the logical section index, which equals the visible-column position once restoreOrder
    // has undone any drag.
    void paintSection(QPainter *p, const QRect &rect, int logical) const override
    {
        m_grid->paintTitle(p, rect, logical);
    }

private:
    TKStringGrid *m_grid;
};

// The fixed columns: drawn in the row-header area beside the viewport, so
// that they keep their place when the other columns scroll horizontally and
// follow the rows when they scroll vertically. Dragging a row border here
// sizes the row, dragging a row moves it (when the options allow).
class KGridFixedColumns : public QHeaderView {
public:
    explicit KGridFixedColumns(TKStringGrid *g) : QHeaderView(Qt::Vertical, g), m_grid(g)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
    }
    // The width is the sum of the fixed column widths, so the row-header area is exactly as wide
    // as the fixed columns it draws.
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.setWidth(m_grid->FixedWidth());
        return s;
    }

protected:
    // Each section is one row. The row's fixed cells are drawn left to right from the section's
    // left edge, with the optional dividing lines in the palette's dark colour.
    void paintSection(QPainter *p, const QRect &rect, int logical) const override
    {
        int x = rect.left();
        const int fixed = m_grid->FixedCols();
        for (int c = 0; c < fixed; ++c) {
            const int w = m_grid->m_visible.at(c)->Width();
            m_grid->paintCell(p, QRect(x, rect.top(), w, rect.height()), c, logical, false);
            p->save();
            p->setPen(m_grid->palette().color(QPalette::Dark));
            if (m_grid->Options() & goFixedVertLine)
                p->drawLine(x + w - 1, rect.top(), x + w - 1, rect.bottom());
            if (m_grid->Options() & goFixedHorzLine)
                p->drawLine(x, rect.bottom(), x + w - 1, rect.bottom());
            p->restore();
            x += w;
        }
    }

private:
    TKStringGrid *m_grid;
};

// The titles of the fixed columns, over the corner above them. A click sorts
// like any title; near a column's right edge the pointer sizes the column.
class KGridFixedTitles : public QWidget {
public:
    // Mouse tracking lets moves without a button update the cursor near column edges.
    explicit KGridFixedTitles(TKStringGrid *g) : QWidget(g), m_grid(g)
    {
        setMouseTracking(true);
        setObjectName(QStringLiteral("FixedTitles"));
    }
    // The fixed column whose right edge lies within 3 pixels, or -1.
    int edgeAt(int x) const
    {
        int right = 0;
        for (int c = 0; c < m_grid->FixedCols(); ++c) {
            right += m_grid->m_visible.at(c)->Width();
            if (std::abs(x - right) <= 3)
                return c;
        }
        return -1;
    }
    // The fixed column containing x with one pixel of margin, or -1.
    int colAt(int x) const
    {
        int left = 0;
        for (int c = 0; c < m_grid->FixedCols(); ++c) {
            const int right = left + m_grid->m_visible.at(c)->Width();
            if (x >= left + 1 && x < right - 1)
                return c;
            left = right;
        }
        return -1;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        int x = 0;
        for (int c = 0; c < m_grid->FixedCols(); ++c) {
            const int w = m_grid->m_visible.at(c)->Width();
            m_grid->paintTitle(&p, QRect(x, 0, w, height()), c);
            x += w;
        }
    }
    // A press near an edge starts sizing and records the start x and width. Any other press
    // remembers the column under the pointer, or -1.
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(e);
        const int x = e->position().toPoint().x();
        const int edge = edgeAt(x);
        if (edge >= 0) {
            m_sizing = edge;
            m_startX = x;
            m_startW = m_grid->m_visible.at(edge)->Width();
        } else {
            m_pressed = colAt(x);
        }
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        const int x = e->position().toPoint().x();
        // The new width is the start width plus the drag distance, never below 1. Starting at 80
        // wide, a press at x 100 moved to x 120 gives 100.
        if (m_sizing >= 0) {
            m_grid->setFixedColWidth(m_sizing, qMax(1, m_startW + x - m_startX));
            return;
        }
        if (e->buttons() == Qt::NoButton)
            setCursor(edgeAt(x) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
        else
            m_pressed = -1; // a drag, not a click
    }
    // A click sorts only when the button comes up over the same column it went down on and no drag
    // happened in between.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (m_sizing >= 0) {
            m_sizing = -1;
            return;
        }
        const int pressed = m_pressed;
        m_pressed = -1;
        if (pressed >= 0 && colAt(e->position().toPoint().x()) == pressed)
            m_grid->HeaderClick(pressed);
    }

private:
    TKStringGrid *m_grid;
    // m_sizing is the fixed column being sized, or -1. m_startX and m_startW are the press
    // position and that column's width at the press.
    int m_sizing = -1, m_startX = 0, m_startW = 0;
    int m_pressed = -1;
};

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------
TKGridColumn::TKGridColumn(TKStringGrid *grid) : QObject(grid), m_grid(grid)
{
    // A new column takes the header's default width and copies the grid's cell and title fonts as
    // they are now.
    m_width = grid->horizontalHeader()->defaultSectionSize();
    m_font = grid->font();
    m_headerFont = grid->HeaderFont;
}

// The position in the full column list, hidden columns included, or -1 when the column is not in
// it.
int TKGridColumn::Index() const { return int(m_grid->m_columns.m_items.indexOf(const_cast<TKGridColumn *>(this))); }

// While m_parentFont is set, the grid's current font is used, so later grid font changes show at
// once.
QFont TKGridColumn::Font() const { return m_parentFont ? m_grid->font() : m_font; }

// Setting an explicit font ends following the grid's font.
void TKGridColumn::setFont(const QFont &f)
{
    m_font = f;
    m_parentFont = false;
    m_grid->viewport()->update();
}

QFont TKGridColumn::HeaderFont() const { return m_parentHeaderFont ? m_grid->HeaderFont : m_headerFont; }

void TKGridColumn::setHeaderFont(const QFont &f)
{
    m_headerFont = f;
    m_parentHeaderFont = false;
    m_grid->horizontalHeader()->viewport()->update();
}

void TKGridColumn::setParentHeaderFont(bool v)
{
    if (v == m_parentHeaderFont)
        return;
    // On takes the grid's font again; off keeps the one in use now.
    m_headerFont = m_grid->HeaderFont;
    m_parentHeaderFont = v;
    m_grid->horizontalHeader()->viewport()->update();
}

// Only the model's header signal is needed; the caption is read on every title paint.
void TKGridColumn::setCaption(const QString &c)
{
    m_caption = c;
    m_grid->m_model->headersChanged();
}

// Names are compared case-insensitively against every other column. On a clash the exception is
// thrown before assignment, so the old name stays.
void TKGridColumn::setName(const QString &n)
{
    for (TKGridColumn *o : m_grid->m_columns.m_items)
        if (o != this && o->m_name.compare(n, Qt::CaseInsensitive) == 0)
            throw EKGridColumnsError(QStringLiteral("Column name \"%1\" already exists").arg(n));
    m_name = n;
}

// The width is always stored, even for a hidden column. A fixed column is sized through
// setFixedColWidth, because its table column is hidden; any other visible column is sized through
// the view.
void TKGridColumn::setWidth(int w)
{
    m_width = w;
    const int pos = int(m_grid->m_visible.indexOf(this));
    if (pos >= 0 && pos < m_grid->FixedCols())
        m_grid->setFixedColWidth(pos, w);
    else if (pos >= 0)
        m_grid->setColumnWidth(pos, w);
}

void TKGridColumn::setIndex(int index)
{
    QList<TKGridColumn *> &items = m_grid->m_columns.m_items;
    // The target is clamped into the list, so a too-large index moves the column to the end.
    index = qBound(0, index, int(items.size()) - 1);
    const int from = Index();
    if (from < 0 || from == index)
        return;
    items.move(from, index);
    m_grid->columnsChanged();
}

void TKGridColumn::setVisible(bool v)
{
    if (m_visible == v)
        return;
    m_visible = v;
    // The active column is dropped because this column may leave or join the view. columnsChanged
    // then makes the first non-fixed column current.
    m_grid->m_active = nullptr;
    m_grid->columnsChanged();
}

void TKGridColumn::setAlignment(Qt::Alignment a)
{
    m_alignment = a;
    m_grid->viewport()->update();
}

void TKGridColumn::setColor(const QColor &c)
{
    m_color = c;
    m_grid->viewport()->update();
}

void TKGridColumn::setHeaderColor(const QColor &c)
{
    m_headerColor = c;
    m_grid->horizontalHeader()->viewport()->update();
}

void TKGridColumn::setUsaCheckBox(bool v)
{
    m_usaCheck = v;
    m_grid->viewport()->update();
}

// Sorting runs only for a real order and only when AutoSort is on; the wait cursor covers the
// sort.
void TKGridColumn::setSortOrder(TColumnSorting s)
{
    m_sort = s;
    if (s != TColumnSorting::csNone && m_grid->AutoSort()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_grid->SortRows();
        QApplication::restoreOverrideCursor();
    }
    m_grid->horizontalHeader()->viewport()->update();
}

// The new column gets one empty cell and zero flags per existing row object, so every column's
// lists stay as long as m_objects.
TKGridColumn *TKGridColumns::Add()
{
    auto *c = new TKGridColumn(m_grid);
    const int rows = int(m_grid->m_objects.size());
    for (int i = 0; i < rows; ++i) {
        c->m_cells.append(QString());
        c->m_flags.append(0);
    }
    m_items.append(c);
    const bool first = m_grid->m_visible.isEmpty();
    m_grid->columnsChanged();
    // The first column ever shown becomes the active column straight away, with the change signal
    // sent from no previous column.
    if (first) {
        m_grid->m_active = c;
        m_grid->DoActiveColChanged(nullptr, c);
    }
    return c;
}

// The column is taken out and the view rebuilt before it is deleted, so the model never points at
// a freed column.
void TKGridColumns::Delete(int index)
{
    TKGridColumn *c = m_items.takeAt(index);
    if (m_grid->m_active == c)
        m_grid->m_active = nullptr;
    m_grid->columnsChanged();
    delete c;
}

// ---------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------
TKStringGrid::TKStringGrid(QWidget *parent)
    : QTableView(parent), m_columns(this), m_model(new KGridModel(this))
{
    // Title and fixed-cell colours start from the application palette; the active title and fixed
    // cell use grey with white text.
    HeaderColor = QApplication::palette().color(QPalette::Button);
    ActiveHeaderColor = QColor(0x80, 0x80, 0x80);
    FixedColor = HeaderColor;
    ActiveFixedColor = QColor(0x80, 0x80, 0x80);
    ActiveRowColor = QApplication::palette().color(QPalette::ToolTipBase);
    SelectedColor = QApplication::palette().color(QPalette::Highlight);
    SelectedFontColor = QApplication::palette().color(QPalette::HighlightedText);
    HeaderFont = font();
    HeaderFont.setBold(true);
    ActiveHeaderFont = HeaderFont;

    FixedFont = font();
    ActiveFixedFont = font();
    HeaderFontColor = QApplication::palette().color(QPalette::WindowText);
    ActiveHeaderFontColor = QColor(Qt::white);
    FixedFontColor = HeaderFontColor;
    ActiveFixedFontColor = QColor(Qt::white);

    // The vertical header is replaced by the fixed-column painter. The corner widget for the fixed
    // titles stays hidden until relayout finds fixed columns.
    setHorizontalHeader(new KGridHeader(this));
    m_fixedCols = new KGridFixedColumns(this);
    setVerticalHeader(m_fixedCols);
    m_fixedTitles = new KGridFixedTitles(this);
    m_fixedTitles->hide();
    setModel(m_model);
    setItemDelegate(new KGridDelegate(this));
    // Editing starts switched off here. applyOptions then sets the real edit triggers from the
    // option bits.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // 18 pixels is the base row height. Rows only grow past it through growRow, and the resize
    // handlers shrink them back to it.
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setMinimumSectionSize(18);
    setWordWrap(false);
    applyOptions();
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TKStringGrid::HeaderClick);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int w) {
        // m_busy is set while the grid sizes sections itself. Skipping then keeps programmatic
        // widths from being written back as user changes.
        if (m_busy || w <= 0)
            return;
        if (TKGridColumn *c = m_visible.value(logical))
            c->m_width = w;
        // Wrapped rows grow again as they are drawn.
        for (int r = 0; r < RowCount(); ++r)
            if (rowHeight(r) != 18)
                setRowHeight(r, 18);
    });
    // A dragged title or row: the header only moved its picture; the cells
    // move once the drag is over, and the header goes back to the model order.
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (m_busy)
            return;
        // Queued, so the header finishes its own drag handling before restoreOrder moves the
        // section back. A move that touches a fixed column is undone with a full reset instead of
        // moving data.
        QMetaObject::invokeMethod(this, [this, from, to] {
            restoreOrder(horizontalHeader());
            const int fixed = FixedCols();
            if (from < fixed || to < fixed)
                resetModel();
            else
                MoveColumn(from, to);
        }, Qt::QueuedConnection);
    });
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (m_busy)
            return;
        QMetaObject::invokeMethod(this, [this, from, to] {
            restoreOrder(verticalHeader());
            // The blank row of an empty grid cannot be moved, so only the header picture is
            // restored.
            if (m_empty)
                resetModel();
            else
                MoveRow(from, to);
        }, Qt::QueuedConnection);
    });
}

TKStringGrid::~TKStringGrid() = default;

// An empty grid reports 0 rows even though the model shows one blank row.
int TKStringGrid::RowCount() const { return m_empty ? 0 : int(m_objects.size()); }

void TKStringGrid::setEditing(bool v)
{
    setOptions(v ? (m_options | goEditing) : (m_options & ~goEditing));
}

// Every option change goes through applyOptions, so the view settings always follow the stored
// bits.
void TKStringGrid::setOptions(TGridOptions o)
{
    m_options = o;
    applyOptions();
}

void TKStringGrid::applyOptions()
{
    horizontalHeader()->setSectionResizeMode(m_options & goColSizing ? QHeaderView::Interactive
                                                                     : QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(m_options & goRowSizing ? QHeaderView::Interactive
                                                                   : QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(m_options & goColMoving);
    verticalHeader()->setSectionsMovable(m_options & goRowMoving);
    setEditTriggers(m_options & goEditing
                        ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed)
                        : QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(m_options & goRowSelect ? QAbstractItemView::SelectRows
                                                 : QAbstractItemView::SelectItems);
    // The view's own grid lines show when either line option is set; the two cannot be told apart
    // here.
    setShowGrid(m_options & (goVertLine | goHorzLine));
    viewport()->update();
}

// At least one column always stays out of the fixed area. With 3 wanted and 2 columns this gives
// 1; with no columns it gives 0.
int TKStringGrid::FixedCols() const
{
    return qMin(m_fixedColsWanted, qMax(0, ColCount() - 1));
}

void TKStringGrid::setFixedCols(int n)
{
    // The wanted count is kept unclamped, so adding columns later can bring fixed columns back.
    m_fixedColsWanted = qMax(0, n);
    const int row = currentIndex().row();
    relayout();
    // The current cell never lies in a fixed column.
    if (!m_visible.isEmpty() && currentIndex().isValid() && currentIndex().column() < FixedCols()) {
        // m_inSelect keeps OnSelectCell from vetoing this forced move of the current cell.
        m_inSelect = true;
        setCurrentIndex(m_model->index(qMax(0, row), FixedCols()));
        m_inSelect = false;
    }
}

// Uses the stored widths, because the fixed columns are hidden in the table and have no section
// width.
int TKStringGrid::FixedWidth() const
{
    int w = 0;
    for (int c = 0; c < FixedCols(); ++c)
        w += m_visible.at(c)->m_width;
    return w;
}

// Only fixed columns are sized here. Row heights go back to 18 so wrapped rows are measured again.
// updateGeometries lays out the row-header area again at the new FixedWidth.
void TKStringGrid::setFixedColWidth(int col, int width)
{
    if (col < 0 || col >= FixedCols())
        return;
    m_visible.at(col)->m_width = qMax(1, width);
    for (int r = 0; r < RowCount(); ++r)
        if (rowHeight(r) != 18)
            setRowHeight(r, 18);
    updateGeometries();
    verticalHeader()->viewport()->update();
    m_fixedTitles->update();
}

// Fixed columns are hidden in the table because the vertical header draws them. The others get
// their stored widths under m_busy, so sectionResized does not treat them as user sizing.
void TKStringGrid::relayout()
{
    m_busy = true;
    const int fixed = FixedCols();
    for (int i = 0; i < m_visible.size(); ++i) {
        setColumnHidden(i, i < fixed);
        if (i >= fixed)
            setColumnWidth(i, m_visible.at(i)->m_width);
    }
    verticalHeader()->setVisible(fixed > 0);
    m_fixedTitles->setVisible(fixed > 0);
    m_busy = false;
    updateGeometries();
    verticalHeader()->viewport()->update();
    m_fixedTitles->update();
}

// Moves sections back until each visual index equals its logical index. The grid's data, not the
// header, holds the real order. m_busy stops these moves from reaching the sectionMoved handlers.
void TKStringGrid::restoreOrder(QHeaderView *h)
{
    m_busy = true;
    for (int i = 0; i < h->count(); ++i)
        if (h->visualIndex(i) != i)
            h->moveSection(h->visualIndex(i), i);
    m_busy = false;
}

// A model reset lets the headers rebuild their sections, so relayout then applies the hidden fixed
// columns and stored widths again.
void TKStringGrid::resetModel()
{
    m_busy = true;
    m_model->reset();
    m_busy = false;
    relayout();
}

void TKStringGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // The fixed titles cover the corner above the row-header area and are raised above the header
    // views.
    if (m_fixedTitles && FixedCols() > 0) {
        m_fixedTitles->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(),
                                   horizontalHeader()->height());
        m_fixedTitles->raise();
    }
}

// Fixed columns are hidden in the table, so their rectangles are built by hand, left of the
// viewport at negative x. With a row-header width of 120 and fixed widths 50 and 70, column 1
// starts at x -70 and is 70 wide.
QRect TKStringGrid::visualRect(const QModelIndex &index) const
{
    const int fixed = FixedCols();
    if (!index.isValid() || index.column() >= fixed || index.column() >= ColCount())
        return QTableView::visualRect(index);
    int x = -verticalHeader()->width();
    for (int c = 0; c < index.column(); ++c)
        x += m_visible.at(c)->m_width;
    return QRect(x, rowViewportPosition(index.row()), m_visible.at(index.column())->m_width,
                 rowHeight(index.row()));
}

// Returns an empty rectangle for a bad position or a cell outside the visible area, otherwise the
// cell in grid-widget coordinates. The row test uses the model count, so the blank row of an empty
// grid is accepted.
QRect TKStringGrid::CellRect(int col, int row) const
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= m_model->rowCount())
        return QRect();
    QRect r = visualRect(m_model->index(row, col));
    // For fixed cells, the visible area reaches left over the row-header area.
    const int viewLeft = col < FixedCols() ? -verticalHeader()->width() : 0;
    const QRect area(viewLeft, 0, viewport()->width() - viewLeft, viewport()->height());
    if (!r.intersects(area))
        return QRect();
    return r.translated(viewport()->pos());
}

// from and to are visible positions. They are mapped to the full list, so hidden columns keep
// their place among the rest. The current cell follows the column it was on, and the signal
// reports the visible positions.
void TKStringGrid::MoveColumn(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= ColCount() || to >= ColCount())
        return;
    TKGridColumn *current = m_visible.value(currentIndex().column());
    const int row = currentIndex().row();
    QList<TKGridColumn *> &items = m_columns.m_items;
    items.move(items.indexOf(m_visible.at(from)), items.indexOf(m_visible.at(to)));
    rebuildVisible();
    resetModel();
    if (current && row >= 0) {
        m_inSelect = true;
        setCurrentIndex(m_model->index(row, int(m_visible.indexOf(current))));
        m_inSelect = false;
    }
    emit OnColumnMoved(from, to);
}

void TKStringGrid::MoveRow(int from, int to)
{
    const int rows = RowCount();
    if (from == to || from < 0 || to < 0 || from >= rows || to >= rows)
        return;
    // Every column's cells and flags move, hidden columns included, along with the row object, so
    // the parallel lists stay in step.
    for (TKGridColumn *c : m_columns.m_items) {
        c->m_cells.move(from, to);
        c->m_flags.move(from, to);
    }
    m_objects.move(from, to);
    // The current cell stays on the row it was on.
    int cur = GetRow();
    // Moving row 1 to row 3 shifts rows 2 and 3 up, so a current row 2 becomes 1. Moving row 3 to
    // 1 shifts the rows between down.
    if (cur == from)
        cur = to;
    else if (from < cur && cur <= to)
        --cur;
    else if (to <= cur && cur < from)
        ++cur;
    const int col = currentIndex().column();
    resetModel();
    if (col >= 0) {
        m_inSelect = true;
        setCurrentIndex(m_model->index(cur, col));
        m_inSelect = false;
    }
    emit OnRowMoved(from, to);
}

void TKStringGrid::setDefaultLook(bool v)
{
    m_defaultLook = v;
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void TKStringGrid::setAutoSort(bool v)
{
    // Turning AutoSort on sorts at once by the columns' current sort orders.
    m_autoSort = v;
    if (v)
        SortRows();
}

// Visible columns are kept in the order of the full list; the model and all positions in the grid
// index this list.
void TKStringGrid::rebuildVisible()
{
    m_visible.clear();
    for (TKGridColumn *c : m_columns.m_items)
        if (c->m_visible)
            m_visible.append(c);
}

void TKStringGrid::columnsChanged()
{
    // The row is read before the reset clears the current index. Afterwards the current cell goes
    // to the first non-fixed column.
    const int row = GetRow();
    rebuildVisible();
    resetModel();
    if (!m_visible.isEmpty() && !m_empty)
        setCurrentIndex(m_model->index(qMax(0, row), FixedCols()));
}

// col is a visible position. In an empty grid RowCount is 0, so every row fails here.
void TKStringGrid::checkCell(int col, int row) const
{
    if (col < 0 || col >= ColCount())
        throw EKGridError(QStringLiteral("Wrong column index"));
    if (row < 0 || row >= RowCount())
        throw EKGridError(QStringLiteral("Wrong row index"));
}

QString TKStringGrid::GetCell(int col, int row) const
{
    checkCell(col, row);
    return kstr::CommaTextToList(m_visible.at(col)->m_cells.at(row));
}

// The text is stored as comma text. Text with a line break also sets flag bit 1, so the cell is
// drawn and edited as multi-line; this never clears the bit.
void TKStringGrid::SetCell(int col, int row, const QString &text)
{
    checkCell(col, row);
    m_visible.at(col)->m_cells[row] = kstr::ListToCommaText(text);
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        SetCellFlags(col, row, GetCellFlags(col, row) | 1);
    m_model->cellChanged(col, row);
}

int TKStringGrid::GetCellFlags(int col, int row) const
{
    // The blank row, or a grid without columns, reports 0 instead of throwing, so painting and
    // editor setup can ask about any cell.
    if (m_empty || m_visible.isEmpty())
        return 0;
    checkCell(col, row);
    return m_visible.at(col)->m_flags.at(row);
}

void TKStringGrid::SetCellFlags(int col, int row, int flags)
{
    checkCell(col, row);
    TKGridColumn *c = m_visible.at(col);
    // An unchanged value returns before the adjustments below. Otherwise bit 1 is forced on for
    // text with line breaks and forced off when m_disableEditor is set, whatever the caller
    // passed.
    if (c->m_flags.at(row) == flags)
        return;
    const QString text = kstr::CommaTextToList(c->m_cells.at(row));
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        flags |= 1;
    if (m_disableEditor)
        flags &= ~1;
    c->m_flags[row] = flags;
    m_model->cellChanged(col, row);
}

// The pointer is only stored and moved with its row; the grid never dereferences or deletes it.
void *TKStringGrid::RowObject(int row) const
{
    if (row < 0 || row >= RowCount())
        throw EKGridError(QStringLiteral("Wrong row index"));
    return m_objects.at(row);
}

void TKStringGrid::SetRowObject(int row, void *obj)
{
    if (row < 0 || row >= RowCount())
        throw EKGridError(QStringLiteral("Wrong row index"));
    m_objects[row] = obj;
}

void TKStringGrid::InsertRow(int index)
{
    const int rows = RowCount();
    // The index is clamped, so any value past the end appends and a negative one inserts at the
    // top.
    index = qBound(0, index, rows);
    // An empty grid starts its lists afresh, so the new row becomes row 0 and the only row.
    if (m_empty) {
        m_objects.clear();
        for (TKGridColumn *c : m_columns.m_items) {
            c->m_cells.clear();
            c->m_flags.clear();
        }
    }
    for (TKGridColumn *c : m_columns.m_items) {
        c->m_cells.insert(index, QString());
        c->m_flags.insert(index, 0);
    }
    m_objects.insert(index, nullptr);
    const bool wasEmpty = m_empty;
    m_empty = false;
    // The current cell keeps its row number, not the row it was on. A grid that was empty goes to
    // row 0.
    const int row = GetRow();
    const int col = qMax(FixedCols(), currentIndex().column());
    resetModel();
    if (!m_visible.isEmpty())
        setCurrentIndex(m_model->index(wasEmpty ? 0 : qMax(0, row), col));
}

void TKStringGrid::DeleteRows(int first, int last)
{
    const int rows = RowCount();
    // The range is inclusive and must lie inside the real rows, otherwise EKGridError is thrown
    // and nothing is removed.
    if (first < 0 || last >= rows || first > last)
        throw EKGridError(QStringLiteral("Wrong row index"));
    const int row = GetRow();
    const int col = qMax(FixedCols(), currentIndex().column());
    for (TKGridColumn *c : m_columns.m_items) {
        c->m_cells.remove(first, last - first + 1);
        c->m_flags.remove(first, last - first + 1);
    }
    m_objects.remove(first, last - first + 1);
    m_empty = m_objects.isEmpty();
    resetModel();
    // The current row is clamped to the new last row when the rows below it were removed.
    if (!m_empty && !m_visible.isEmpty())
        setCurrentIndex(m_model->index(qBound(0, row, RowCount() - 1), col));
}

void TKStringGrid::Clear()
{
    for (TKGridColumn *c : m_columns.m_items) {
        c->m_cells.clear();
        c->m_flags.clear();
    }
    m_objects.clear();
    // After clearing, the model still shows one blank row, drawn without text or check marks.
    m_empty = true;
    resetModel();
}

void TKStringGrid::SetRowCount(int n)
{
    n = qMax(0, n);
    const int rows = RowCount();
    if (n == rows)
        return;
    // Zero goes to Clear and a smaller count deletes the tail. A larger count appends empty rows:
    // from 3 rows to 5 adds 2 cells to every column and 2 null row objects.
    if (n == 0) {
        Clear();
        return;
    }
    if (n < rows) {
        DeleteRows(n, rows - 1);
        return;
    }
    const bool wasEmpty = m_empty;
    if (m_empty) {
        m_objects.clear();
        for (TKGridColumn *c : m_columns.m_items) {
            c->m_cells.clear();
            c->m_flags.clear();
        }
    }
    const int add = n - int(m_objects.size());
    for (TKGridColumn *c : m_columns.m_items)
        for (int i = 0; i < add; ++i) {
            c->m_cells.append(QString());
            c->m_flags.append(0);
        }
    for (int i = 0; i < add; ++i)
        m_objects.append(nullptr);
    m_empty = false;
    const int row = GetRow();
    const int col = qMax(FixedCols(), currentIndex().column());
    resetModel();
    if (!m_visible.isEmpty())
        setCurrentIndex(m_model->index(wasEmpty ? 0 : qMax(0, row), col));
}

// Never returns a fixed column; with no current index this gives the first non-fixed column.
// Without visible columns it gives -1.
int TKStringGrid::GetCol() const
{
    if (m_visible.isEmpty())
        return -1;
    return qMax(FixedCols(), currentIndex().column());
}

// -1 only for an empty grid. Otherwise at least 0, even when nothing is current.
int TKStringGrid::GetRow() const
{
    if (m_empty)
        return -1;
    return qMax(0, currentIndex().row());
}

void TKStringGrid::SetRow(int row)
{
    // Invalid rows and columns are ignored without an error, unlike the cell accessors.
    if (m_empty || m_visible.isEmpty() || row < 0 || row >= RowCount())
        return;
    setCurrentIndex(m_model->index(row, GetCol()));
}

void TKStringGrid::SetCol(int col)
{
    if (m_empty || col < FixedCols() || col >= ColCount())
        return;
    setCurrentIndex(m_model->index(GetRow(), col));
}

void TKStringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // OnSelectCell can refuse a move. The previous cell is then restored under m_inSelect, so the
    // restore itself is not offered for veto, and the base class never sees the refused move.
    if (!m_inSelect && current.isValid() && OnSelectCell && !m_empty) {
        bool can = true;
        OnSelectCell(current.column(), current.row(), can);
        if (!can && previous.isValid()) {
            m_inSelect = true;
            setCurrentIndex(previous);
            m_inSelect = false;
            return;
        }
    }
    QTableView::currentChanged(current, previous);
    TKGridColumn *nc = m_visible.value(current.column());
    // The active column follows the current cell, and repaints and the signal go out only when it
    // really changes.
    if (current.isValid() && nc && nc != m_active) {
        TKGridColumn *old = m_active;
        m_active = nc;
        DoActiveColChanged(old, nc);
    }
    // Both viewports repaint, because the current row changes colour in the fixed area too.
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void TKStringGrid::DoActiveColChanged(TKGridColumn *oldCol, TKGridColumn *newCol)
{
    viewport()->update();
    horizontalHeader()->viewport()->update();
    emit OnActiveColChanged(oldCol, newCol);
}

void TKStringGrid::keyPressEvent(QKeyEvent *e)
{
    // Ctrl+Enter makes the current cell multi-line and opens the editor.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & Qt::ControlModifier) && Editing() && !m_empty) {
        // The flag is set before the editor opens, so the delegate creates the multi-line editor.
        SetCellFlags(GetCol(), GetRow(), GetCellFlags(GetCol(), GetRow()) | 1);
        edit(currentIndex());
        e->accept();
        return;
    }
    // A plain Enter opens the editor when none is open; while editing, the key goes to the base
    // class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Editing() && !m_empty
        && state() != EditingState) {
        edit(currentIndex());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

// Builds the colours and font for one cell. Unset colours fall back to the column colour and text
// palette colour. The default look uses platform palette colours. Otherwise the order is: fixed
// area, current row, selected cell, then active column. OnGetCellProps, when set, gets the
// finished properties last.
TKCellProperties TKStringGrid::cellProperties(int col, int row, bool selected) const
{
    TKGridColumn *c = m_visible.value(col);
    TKCellProperties p;
    p.font = c ? c->Font() : font();
    p.alignment = c ? c->Alignment() : Qt::AlignLeft;
    const QColor colColor = c && c->Color().isValid() ? c->Color() : palette().color(QPalette::Base);
    const QColor fontColor = palette().color(QPalette::Text);
    auto pick = [](const QColor &v, const QColor &fallback) { return v.isValid() ? v : fallback; };
    QColor bg = colColor;
    QColor fg = fontColor;
    const bool currentRow = !m_empty && row == GetRow();
    const bool wholeRow = selectionBehavior() == QAbstractItemView::SelectRows;
    if (m_defaultLook) {
        // What the platform grid would paint: fixed cells in the button
        // colour, selected ones highlighted, the rest in the grid's colour.
        const QPalette &pal = palette();
        if (col < FixedCols()) {
            bg = pal.color(QPalette::Button);
            fg = pal.color(QPalette::ButtonText);
            p.font = FixedFont;
        } else if (selected || (currentRow && wholeRow)) {
            bg = pal.color(QPalette::Highlight);
            fg = pal.color(QPalette::HighlightedText);
        } else {
            bg = pal.color(QPalette::Base);
        }
    } else if (col < FixedCols()) {
        const QColor fixed = pick(FixedColor, colColor);
        if (currentRow) {
            bg = pick(ActiveFixedColor, fixed);
            p.font = ActiveFixedFont;
            fg = pick(ActiveFixedFontColor, fontColor);
        } else {
            bg = fixed;
            p.font = FixedFont;
            fg = pick(FixedFontColor, fontColor);
        }
    } else if (currentRow) {
        // In whole-row selection the current row takes the selection colours; otherwise it takes
        // the active-row colours.
        bg = wholeRow ? pick(SelectedColor, colColor) : pick(ActiveRowColor, colColor);
        fg = wholeRow ? pick(SelectedFontColor, fontColor) : pick(ActiveRowFontColor, fontColor);
    } else if (selected) {
        bg = pick(SelectedColor, colColor);
        fg = pick(SelectedFontColor, fontColor);
    } else if (c && c == m_active) {
        bg = pick(ActiveColColor, colColor);
    }
    p.background = bg;
    p.fontColor = fg;
    if (OnGetCellProps)
        OnGetCellProps(col, row, p);
    return p;
}

void TKStringGrid::paintCell(QPainter *p, const QRect &rect, int col, int row, bool selected) const
{
    TKGridColumn *c = m_visible.value(col);
    if (!c)
        return;
    // All cell text and colours come from cellProperties, so OnGetCellProps affects the fixed area
    // and the table alike.
    const TKCellProperties props = cellProperties(col, row, selected);
    p->save();
    p->fillRect(rect, props.background);
    if (c->UsaCheckBox()) {
        // The check mark, centred; checked only for the checked value. The
        // blank row of an empty grid shows none.
        if (!m_empty && row < RowCount()) {
            QStyleOptionButton box;
            box.rect = QRect(0, 0, 15, 15);
            box.rect.moveCenter(rect.center());
            box.state = QStyle::State_Enabled
                        | (GetCell(col, row) == c->ValorMarcado() ? QStyle::State_On : QStyle::State_Off);
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, this);
        }
        p->restore();
        return;
    }
    QString raw;
    if (!m_empty && row < c->m_cells.size())
        raw = (c->m_flags.value(row) & 1) ? c->m_cells.at(row) : kstr::CommaTextToList(c->m_cells.at(row));
    p->setFont(props.font);
    p->setPen(props.fontColor);
    const QFontMetrics fm(props.font);
    // The character width is estimated as the width of W divided by 1.5. A cell 90 wide with W at
    // 12 gives 8 per character, so wrapping starts after round(11.25) = 11 characters.
    const double avg = fm.horizontalAdvance(QLatin1Char('W')) / 1.5;
    const int maxLen = qMax(1, int(std::lround(rect.width() / avg)));
    const QString text = kstr::WrapText(raw, maxLen);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const Qt::Alignment h = props.alignment & Qt::AlignHorizontal_Mask;
    auto drawLine = [&](const QString &s, int top) {
        const QRect r(rect.left() + 1, top, rect.width() - 2, fm.height());
        int x = rect.left() + 3;
        if (h & Qt::AlignRight)
            x = rect.right() - fm.horizontalAdvance(s) - 3;
        else if (h & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - fm.horizontalAdvance(s)) / 2;
        // Clipping to the cell keeps long lines from spilling into neighbouring cells.
        p->setClipRect(r);
        p->drawText(x, top + fm.ascent(), s);
    };
    if (lines.size() <= 1) {
        drawLine(text, rect.top() + 2);
    } else {
        // Each line needs its font height plus 3 pixels. A short row is grown through growRow,
        // because its height cannot change during painting.
        const int needed = int(lines.size()) * (fm.height() + 3);
        if (rect.height() < needed)
            const_cast<TKStringGrid *>(this)->growRow(row, needed);
        int top = rect.top() + 2;
        for (const QString &l : lines) {
            // Lines that do not fit the current row height are left out until the row has grown.
            if (top + fm.height() > rect.bottom() + 1)
                break;
            drawLine(l.trimmed(), top);
            top += fm.height() + 2;
        }
    }
    p->restore();
}

void TKStringGrid::paintTitle(QPainter *p, const QRect &rect, int col) const
{
    TKGridColumn *c = m_visible.value(col);
    if (!c)
        return;
    // The active column's title uses the active colour, font and text colour; the others use
    // titleColor and the column's own title font.
    const bool active = c == m_active;
    QColor bg = titleColor(col);
    if (active && ActiveHeaderColor.isValid())
        bg = ActiveHeaderColor;
    p->save();
    p->fillRect(rect, bg);
    p->setPen(palette().color(QPalette::Mid));
    p->drawRect(rect.adjusted(0, 0, -1, -1));
    p->setFont(active ? ActiveHeaderFont : c->HeaderFont());
    const QColor fg = active ? ActiveHeaderFontColor : HeaderFontColor;
    p->setPen(fg.isValid() ? fg : palette().color(QPalette::WindowText));
    p->drawText(rect.adjusted(3, 0, -3, 0), int((c->Alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                c->Caption());
    if (c->SortOrder() != TColumnSorting::csNone) {
        const int r = rect.right();
        const int t = rect.top();
        // The area under the arrow is filled again with the title colour, so a long caption does
        // not show through it.
        p->fillRect(QRect(QPoint(r - 23, t + 2), QPoint(r - 1, rect.bottom() - 2)), bg);
        QPolygon tri;
        // Ascending points up, with the apex at the top, and descending points down. The white
        // edge runs from the first corner to the apex.
        if (c->SortOrder() == TColumnSorting::csAsc)
            tri << QPoint(r - 20, t + 10) << QPoint(r - 12, t + 10) << QPoint(r - 16, t + 5);
        else
            tri << QPoint(r - 20, t + 5) << QPoint(r - 12, t + 5) << QPoint(r - 16, t + 10);
        p->setPen(Qt::black);
        p->setBrush(QColor(0xC0, 0xC0, 0xC0));
        p->drawPolygon(tri);
        p->setPen(Qt::white);
        p->drawLine(tri.at(0), tri.at(2));
    }
    p->restore();
}

// A fixed column is found by walking the stored widths from the left edge of the row-header area.
// Points above the rows keep their column with row -1. Points beside the rows, or in an empty
// grid, get -1 for both. The return value is the handled flag after OnContextPopup.
bool TKStringGrid::contextPopup(const QPoint &screenPos, const QPoint &vp)
{
    int col = -1, row = -1;
    if (vp.x() < 0) {
        // The fixed area beside the viewport.
        int left = -verticalHeader()->width();
        for (int c = 0; c < FixedCols(); ++c) {
            const int right = left + m_visible.at(c)->m_width;
            if (vp.x() >= left && vp.x() < right)
                col = c;
            left = right;
        }
    } else {
        col = horizontalHeader()->logicalIndexAt(vp.x());
    }
    if (vp.y() >= 0) {
        row = rowAt(vp.y());
        if (row < 0 || m_empty)
            col = row = -1;
    }
    bool handled = false;
    emit OnContextPopup(screenPos, col, row, handled);
    return handled;
}

bool TKStringGrid::event(QEvent *e)
{
    if (e->type() == QEvent::ContextMenu) {
        auto *ce = static_cast<QContextMenuEvent *>(e);
        QPoint screen = ce->globalPos();
        // A menu opened from the keyboard is placed at the current cell's top-left, or at the
        // viewport's corner when nothing is current.
        if (ce->reason() == QContextMenuEvent::Keyboard) {
            const QModelIndex cur = currentIndex();
            screen = viewport()->mapToGlobal(cur.isValid() ? visualRect(cur).topLeft() : QPoint(0, 0));
        }
        if (contextPopup(screen, viewport()->mapFromGlobal(screen))) {
            e->accept();
            return true;
        }
    }
    return QTableView::event(e);
}

bool TKStringGrid::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ContextMenu) {
        auto *ce = static_cast<QContextMenuEvent *>(e);
        // Mouse menus over the cells already carry viewport coordinates, so the position is used
        // directly.
        if (contextPopup(ce->globalPos(), ce->pos())) {
            e->accept();
            return true;
        }
    }
    return QTableView::viewportEvent(e);
}

void TKStringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Escape: the typed text is dropped without the set-text event.
    const bool cancelado = hint == QAbstractItemDelegate::RevertModelCache;
    // The current index is read before the base class closes the editor.
    const QModelIndex cur = currentIndex();
    QTableView::closeEditor(editor, hint);
    // On cancel, OnCancelEdit gets the stored text, which the dropped edit never changed.
    if (cancelado && OnCancelEdit && !m_empty && cur.isValid() && cur.row() < RowCount()
        && cur.column() < ColCount())
        OnCancelEdit(cur.column(), cur.row(), GetCell(cur.column(), cur.row()));
}

void TKStringGrid::watchEditor(QWidget *editor)
{
    m_editorSelLen = 0;
    editor->installEventFilter(this);
    // Mouse events of a plain-text editor go to its viewport, so the viewport is watched as well.
    if (auto *pe = qobject_cast<QPlainTextEdit *>(editor))
        pe->viewport()->installEventFilter(this);
}

bool TKStringGrid::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyRelease || e->type() == QEvent::MouseMove) {
        int len = -1;
        if (auto *le = qobject_cast<QLineEdit *>(o))
            len = int(le->selectedText().size());
        else if (auto *pe = qobject_cast<QPlainTextEdit *>(o))
            len = int(pe->textCursor().selectedText().size());
        else if (auto *pv = o->parent() ? qobject_cast<QPlainTextEdit *>(o->parent()) : nullptr)
            len = int(pv->textCursor().selectedText().size());
        // Only the length of the selection is compared, so a new selection of the same length is
        // not reported.
        if (len >= 0 && len != m_editorSelLen) {
            m_editorSelLen = len;
            emit OnSelChange();
        }
    }
    // The event is always passed on, so the editors keep all their input.
    return QTableView::eventFilter(o, e);
}

// The title colour is the column's own, then the grid's, then the column's cell colour, then the
// palette base.
QColor TKStringGrid::titleColor(int col) const
{
    TKGridColumn *c = m_visible.value(col);
    if (c && c->HeaderColor().isValid())
        return c->HeaderColor();
    if (HeaderColor.isValid())
        return HeaderColor;
    return c && c->Color().isValid() ? c->Color() : palette().color(QPalette::Base);
}

void TKStringGrid::growRow(int row, int height)
{
    // Deferred to the event loop, because painting cannot change row heights. The row is checked
    // again, since rows may be gone by then, and is only ever made taller.
    QTimer::singleShot(0, this, [this, row, height] {
        if (row < RowCount() && rowHeight(row) < height)
            setRowHeight(row, height);
    });
}

// Only visible columns with a sort order take part, in visible order, and the first difference
// decides. Cells are compared case-insensitively on their decoded text. The result is reduced to
// -1, 0 or 1 and reversed for descending columns.
int TKStringGrid::CompareRows(int a, int b) const
{
    QList<TKGridColumn *> sorted;
    for (TKGridColumn *c : m_visible)
        if (c->m_sort != TColumnSorting::csNone)
            sorted.append(c);
    int result = 0;
    for (TKGridColumn *c : sorted) {
        int r = QString::compare(kstr::CommaTextToList(c->m_cells.at(a)),
                                 kstr::CommaTextToList(c->m_cells.at(b)), Qt::CaseInsensitive);
        r = r < 0 ? -1 : (r > 0 ? 1 : 0);
        if (c->m_sort == TColumnSorting::csDsc)
            r = -r;
        if (r != 0) {
            result = r;
            break;
        }
    }
    // OnCompareRows, when set, gets the sorting columns, both rows and the computed result last.
    if (OnCompareRows)
        OnCompareRows(sorted, a, b, result);
    return result;
}

// Hidden columns and row objects swap too, so every list stays aligned.
void TKStringGrid::swapRows(int a, int b)
{
    for (TKGridColumn *c : m_columns.m_items) {
        c->m_cells.swapItemsAt(a, b);
        c->m_flags.swapItemsAt(a, b);
    }
    m_objects.swapItemsAt(a, b);
}

// A Hoare-style quicksort on row indexes. Rows are swapped in place, so when the pivot row itself
// is swapped, p follows it to its new index. Equal rows may change order.
void TKStringGrid::quickSort(int lo, int hi)
{
    int i = lo, j = hi, p = (lo + hi) / 2;
    do {
        while (CompareRows(i, p) < 0)
            ++i;
        while (CompareRows(j, p) > 0)
            --j;
        if (i <= j) {
            if (i != j) {
                swapRows(i, j);
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
            }
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j)
        quickSort(lo, j);
    if (i < hi)
        quickSort(i, hi);
}

void TKStringGrid::SortRows()
{
    bool any = false;
    for (TKGridColumn *c : m_visible)
        any = any || c->m_sort != TColumnSorting::csNone;
    // Sorting needs at least two rows and one sorting column, but the repaint signal goes out
    // either way.
    if (any && RowCount() > 1)
        quickSort(0, RowCount() - 1);
    if (RowCount() > 0)
        emit m_model->dataChanged(m_model->index(0, 0),
                                  m_model->index(RowCount() - 1, qMax(0, ColCount() - 1)));
    viewport()->update();
}

void TKStringGrid::HeaderClick(int col)
{
    if (m_visible.isEmpty() || col < 0 || col >= ColCount())
        return;
    if (m_autoSort) {
        TKGridColumn *clicked = m_visible.at(col);
        // Ascending turns into descending, and any other order turns into ascending. All other
        // columns are cleared first, so only one column sorts at a time.
        const TColumnSorting next =
            clicked->m_sort == TColumnSorting::csAsc ? TColumnSorting::csDsc : TColumnSorting::csAsc;
        for (TKGridColumn *c : m_columns.m_items)
            c->m_sort = TColumnSorting::csNone;
        clicked->setSortOrder(next);
    }
    emit OnHeaderClick(col);
    horizontalHeader()->viewport()->update();
    m_fixedTitles->update();
    // A title only partly in view: the columns advance by one.
    QHeaderView *h = horizontalHeader();
    if (col >= FixedCols() && h->sectionViewportPosition(col) + h->sectionSize(col) > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 1);
}

} // namespace qor
