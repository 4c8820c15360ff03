#include "components/ui/KStringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>

namespace qor {

// ---------------------------------------------------------------------------
// Text routines
// ---------------------------------------------------------------------------
namespace kstr {

int CountSubstring(const QString &part, const QString &text)
{
    if (part.isEmpty() || text.isEmpty())
        return 0;
    int n = 0;
    for (qsizetype i = text.indexOf(part); i >= 0; i = text.indexOf(part, i + 1))
        ++n;
    return n;
}

QString TextBeforeSeparator(const QString &sep, const QString &text)
{
    const qsizetype i = text.indexOf(sep);
    return i < 0 ? text : text.left(i).trimmed();
}

QString TextAfterSeparator(const QString &sep, const QString &text)
{
    const qsizetype i = text.indexOf(sep);
    return i < 0 ? text : text.mid(i + sep.size()).trimmed();
}

namespace {
bool precisaAspas(const QString &line)
{
    for (QChar c : line)
        if (c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(','))
            return true;
    return false;
}
} // namespace

QString ListToCommaText(const QString &lines)
{
    if (lines.isEmpty())
        return QString();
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
        if (i + 1 < parts.size())
            out += QLatin1Char(',');
    }
    return out;
}

QString CommaTextToList(const QString &commaText)
{
    QStringList items;
    const qsizetype n = commaText.size();
    qsizetype p = 0;
    auto blank = [&](qsizetype i) { return i < n && commaText.at(i).unicode() <= ' '; };
    while (blank(p))
        ++p;
    while (p < n) {
        QString s;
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
            const qsizetype start = p;
            while (p < n && commaText.at(p).unicode() > ' ' && commaText.at(p) != QLatin1Char(','))
                ++p;
            s = commaText.mid(start, p - start);
        }
        items << s;
        while (blank(p))
            ++p;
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
    int col = 1, pos = 1, linePos = 1, breakPos = 0;
    QChar quote = QLatin1Char(' ');
    bool existing = false;
    auto at = [&](int i) { return line.at(i - 1); };
    while (pos <= len) {
        const QChar cur = at(pos);
        if (cur == QLatin1Char('\r')) {
            if (quote == QLatin1Char(' ')) {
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
            if (cur == quote)
                quote = QLatin1Char(' ');
            else if (quote == QLatin1Char(' '))
                quote = cur;
        }
        ++pos;
        ++col;
        if (!isQuote(quote) && (existing || (col > maxCol && breakPos > linePos))) {
            col = pos - breakPos;
            result += line.mid(linePos - 1, breakPos - linePos + 1);
            if (!isQuote(cur))
                while (pos <= len && (isBreakChar(at(pos)) || at(pos) == QLatin1Char('\r')
                                      || at(pos) == QLatin1Char('\n')))
                    ++pos;
            if (!existing && pos < len)
                result += brk;
            ++breakPos;
            linePos = breakPos;
            existing = false;
        }
    }
    result += line.mid(linePos - 1);
    return result;
}

} // namespace kstr

// ---------------------------------------------------------------------------
// Model over the columns
// ---------------------------------------------------------------------------
class KGridModel : public QAbstractTableModel {
public:
    explicit KGridModel(TKStringGrid *g) : QAbstractTableModel(g), m_grid(g) {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : m_grid->RowCount();
    }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : m_grid->ColCount();
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return {};
        TKGridColumn *c = m_grid->m_visible.value(i.column());
        if (!c || i.row() >= c->m_cells.size())
            return {};
        if (role == Qt::DisplayRole) {
            if (c->m_flags.value(i.row()) & 1)
                return c->m_cells.at(i.row());
            return kstr::CommaTextToList(c->m_cells.at(i.row()));
        }
        if (role == Qt::EditRole) {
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
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        TKGridColumn *c = m_grid->m_visible.value(i.column());
        if (c && m_grid->Editing() && !c->ReadOnly() && !c->UsaCheckBox())
            f |= Qt::ItemIsEditable;
        return f;
    }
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
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void cellChanged(int col, int row)
    {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
    }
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
        const bool selected = opt.state & QStyle::State_Selected;
        const TKCellProperties props = m_grid->cellProperties(i.column(), i.row(), selected);
        p->save();
        p->fillRect(opt.rect, props.background);
        TKGridColumn *c = m_grid->m_visible.value(i.column());
        if (c && c->UsaCheckBox()) {
            // The check mark, centred; checked only for the checked value.
            QStyleOptionButton box;
            box.rect = QRect(0, 0, 15, 15);
            box.rect.moveCenter(opt.rect.center());
            box.state = QStyle::State_Enabled
                        | (m_grid->GetCell(i.column(), i.row()) == c->ValorMarcado()
                               ? QStyle::State_On
                               : QStyle::State_Off);
            m_grid->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, m_grid);
            p->restore();
            return;
        }
        p->setFont(props.font);
        const QFontMetrics fm(props.font);
        const double avg = fm.horizontalAdvance(QLatin1Char('W')) / 1.5;
        const int maxLen = qMax(1, int(std::lround(opt.rect.width() / avg)));
        const QString text = kstr::WrapText(i.data(Qt::DisplayRole).toString(), maxLen);
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        const Qt::Alignment h = props.alignment & Qt::AlignHorizontal_Mask;
        auto drawLine = [&](const QString &s, int top) {
            const QRect r(opt.rect.left() + 1, top, opt.rect.width() - 2, fm.height());
            int x = opt.rect.left() + 3;
            if (h & Qt::AlignRight)
                x = opt.rect.right() - fm.horizontalAdvance(s) - 3;
            else if (h & Qt::AlignHCenter)
                x = opt.rect.left() + (opt.rect.width() - fm.horizontalAdvance(s)) / 2;
            p->setClipRect(r);
            p->drawText(x, top + fm.ascent(), s);
        };
        if (lines.size() <= 1) {
            drawLine(text, opt.rect.top() + 2);
        } else {
            const int needed = int(lines.size()) * (fm.height() + 3);
            if (opt.rect.height() < needed)
                m_grid->growRow(i.row(), needed);
            int top = opt.rect.top() + 2;
            for (const QString &l : lines) {
                if (top + fm.height() > opt.rect.bottom() + 1)
                    break;
                drawLine(l.trimmed(), top);
                top += fm.height() + 2;
            }
        }
        p->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &o,
                          const QModelIndex &i) const override
    {
        if (m_grid->GetCellFlags(i.column(), i.row()) & 1) {
            auto *e = new QPlainTextEdit(parent);
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            return e;
        }
        return QStyledItemDelegate::createEditor(parent, o, i);
    }
    void setEditorData(QWidget *e, const QModelIndex &i) const override
    {
        if (auto *pe = qobject_cast<QPlainTextEdit *>(e)) {
            pe->setPlainText(i.data(Qt::EditRole).toString());
            pe->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(e, i);
    }
    void setModelData(QWidget *e, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        if (auto *pe = qobject_cast<QPlainTextEdit *>(e)) {
            QString t = pe->toPlainText();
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
        setSectionsClickable(true);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter *p, const QRect &rect, int logical) const override
    {
        TKGridColumn *c = m_grid->VisibleColumns().value(logical);
        if (!c)
            return;
        const bool active = c == m_grid->ActiveColumn();
        QColor bg = m_grid->titleColor(logical);
        if (active && m_grid->ActiveHeaderColor.isValid())
            bg = m_grid->ActiveHeaderColor;
        p->save();
        p->fillRect(rect, bg);
        p->setPen(palette().color(QPalette::Mid));
        p->drawRect(rect.adjusted(0, 0, -1, -1));
        QFont f = active ? m_grid->ActiveHeaderFont : m_grid->HeaderFont;
        p->setFont(f);
        p->setPen(active ? QColor(Qt::white) : palette().color(QPalette::WindowText));
        p->drawText(rect.adjusted(3, 0, -3, 0), int(c->Alignment() | Qt::AlignVCenter), c->Caption());
        if (c->SortOrder() != TColumnSorting::csNone) {
            const int r = rect.right();
            const int t = rect.top();
            p->fillRect(QRect(QPoint(r - 23, t + 2), QPoint(r - 1, rect.bottom() - 2)), bg);
            QPolygon tri;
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

private:
    TKStringGrid *m_grid;
};

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------
TKGridColumn::TKGridColumn(TKStringGrid *grid) : QObject(grid), m_grid(grid)
{
    m_width = grid->horizontalHeader()->defaultSectionSize();
    m_font = grid->font();
}

int TKGridColumn::Index() const { return int(m_grid->m_columns.m_items.indexOf(const_cast<TKGridColumn *>(this))); }

QFont TKGridColumn::Font() const { return m_parentFont ? m_grid->font() : m_font; }

void TKGridColumn::setFont(const QFont &f)
{
    m_font = f;
    m_parentFont = false;
    m_grid->viewport()->update();
}

void TKGridColumn::setCaption(const QString &c)
{
    m_caption = c;
    m_grid->m_model->headersChanged();
}

void TKGridColumn::setName(const QString &n)
{
    for (TKGridColumn *o : m_grid->m_columns.m_items)
        if (o != this && o->m_name.compare(n, Qt::CaseInsensitive) == 0)
            throw EKGridColumnsError(QStringLiteral("Column name \"%1\" already exists").arg(n));
    m_name = n;
}

void TKGridColumn::setWidth(int w)
{
    m_width = w;
    const int pos = int(m_grid->m_visible.indexOf(this));
    if (pos >= 0)
        m_grid->setColumnWidth(pos, w);
}

void TKGridColumn::setVisible(bool v)
{
    if (m_visible == v)
        return;
    m_visible = v;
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
    if (first) {
        m_grid->m_active = c;
        m_grid->DoActiveColChanged(nullptr, c);
    }
    return c;
}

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

    setHorizontalHeader(new KGridHeader(this));
    setModel(m_model);
    setItemDelegate(new KGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setMinimumSectionSize(18);
    setWordWrap(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TKStringGrid::HeaderClick);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int w) {
        if (TKGridColumn *c = m_visible.value(logical))
            c->m_width = w;
        // Wrapped rows grow again as they are drawn.
        for (int r = 0; r < RowCount(); ++r)
            if (rowHeight(r) != 18)
                setRowHeight(r, 18);
    });
}

TKStringGrid::~TKStringGrid() = default;

int TKStringGrid::RowCount() const { return m_empty ? 0 : int(m_objects.size()); }

bool TKStringGrid::Editing() const { return editTriggers() != QAbstractItemView::NoEditTriggers; }

void TKStringGrid::setEditing(bool v)
{
    setEditTriggers(v ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                         | QAbstractItemView::AnyKeyPressed)
                      : QAbstractItemView::NoEditTriggers);
}

int TKStringGrid::FixedCols() const
{
    return qMin(m_fixedColsWanted, qMax(0, ColCount() - 1));
}

void TKStringGrid::setFixedCols(int n) { m_fixedColsWanted = qMax(0, n); }

void TKStringGrid::setAutoSort(bool v)
{
    m_autoSort = v;
    if (v)
        SortRows();
}

void TKStringGrid::rebuildVisible()
{
    m_visible.clear();
    for (TKGridColumn *c : m_columns.m_items)
        if (c->m_visible)
            m_visible.append(c);
}

void TKStringGrid::columnsChanged()
{
    const int row = GetRow();
    rebuildVisible();
    m_model->reset();
    for (int i = 0; i < m_visible.size(); ++i)
        setColumnWidth(i, m_visible.at(i)->m_width);
    if (!m_visible.isEmpty() && !m_empty)
        setCurrentIndex(m_model->index(qMax(0, row), 0));
}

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
    if (m_empty || m_visible.isEmpty())
        return 0;
    checkCell(col, row);
    return m_visible.at(col)->m_flags.at(row);
}

void TKStringGrid::SetCellFlags(int col, int row, int flags)
{
    checkCell(col, row);
    TKGridColumn *c = m_visible.at(col);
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
    index = qBound(0, index, rows);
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
    const int row = GetRow();
    const int col = qMax(0, currentIndex().column());
    m_model->reset();
    if (!m_visible.isEmpty())
        setCurrentIndex(m_model->index(wasEmpty ? 0 : qMax(0, row), col));
}

void TKStringGrid::DeleteRows(int first, int last)
{
    const int rows = RowCount();
    if (first < 0 || last >= rows || first > last)
        throw EKGridError(QStringLiteral("Wrong row index"));
    const int row = GetRow();
    const int col = qMax(0, currentIndex().column());
    for (TKGridColumn *c : m_columns.m_items) {
        c->m_cells.remove(first, last - first + 1);
        c->m_flags.remove(first, last - first + 1);
    }
    m_objects.remove(first, last - first + 1);
    m_empty = m_objects.isEmpty();
    m_model->reset();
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
    m_empty = true;
    m_model->reset();
}

void TKStringGrid::SetRowCount(int n)
{
    n = qMax(0, n);
    const int rows = RowCount();
    if (n == rows)
        return;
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
    const int col = qMax(0, currentIndex().column());
    m_model->reset();
    if (!m_visible.isEmpty())
        setCurrentIndex(m_model->index(wasEmpty ? 0 : qMax(0, row), col));
}

int TKStringGrid::GetCol() const
{
    if (m_visible.isEmpty())
        return -1;
    return qMax(0, currentIndex().column());
}

int TKStringGrid::GetRow() const
{
    if (m_empty)
        return -1;
    return qMax(0, currentIndex().row());
}

void TKStringGrid::SetRow(int row)
{
    if (m_empty || m_visible.isEmpty() || row < 0 || row >= RowCount())
        return;
    setCurrentIndex(m_model->index(row, GetCol()));
}

void TKStringGrid::SetCol(int col)
{
    if (m_empty || col < 0 || col >= ColCount())
        return;
    setCurrentIndex(m_model->index(GetRow(), col));
}

void TKStringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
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
    if (current.isValid() && nc && nc != m_active) {
        TKGridColumn *old = m_active;
        m_active = nc;
        DoActiveColChanged(old, nc);
    }
    viewport()->update();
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
        SetCellFlags(GetCol(), GetRow(), GetCellFlags(GetCol(), GetRow()) | 1);
        edit(currentIndex());
        e->accept();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Editing() && !m_empty
        && state() != EditingState) {
        edit(currentIndex());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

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
    if (currentRow) {
        bg = wholeRow ? pick(SelectedColor, colColor) : pick(ActiveRowColor, colColor);
        fg = wholeRow ? pick(SelectedFontColor, fontColor) : pick(ActiveRowFontColor, fontColor);
    } else if (selected) {
        bg = pick(SelectedColor, colColor);
        fg = pick(SelectedFontColor, fontColor);
    } else if (c && c == m_active) {
        bg = pick(ActiveColColor, colColor);
    }
    p.background = bg;
    Q_UNUSED(fg);
    if (OnGetCellProps)
        OnGetCellProps(col, row, p);
    return p;
}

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
    QTimer::singleShot(0, this, [this, row, height] {
        if (row < RowCount() && rowHeight(row) < height)
            setRowHeight(row, height);
    });
}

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
    if (OnCompareRows)
        OnCompareRows(sorted, a, b, result);
    return result;
}

void TKStringGrid::swapRows(int a, int b)
{
    for (TKGridColumn *c : m_columns.m_items) {
        c->m_cells.swapItemsAt(a, b);
        c->m_flags.swapItemsAt(a, b);
    }
    m_objects.swapItemsAt(a, b);
}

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
        const TColumnSorting next =
            clicked->m_sort == TColumnSorting::csAsc ? TColumnSorting::csDsc : TColumnSorting::csAsc;
        for (TKGridColumn *c : m_columns.m_items)
            c->m_sort = TColumnSorting::csNone;
        clicked->setSortOrder(next);
    }
    emit OnHeaderClick(col);
    horizontalHeader()->viewport()->update();
}

} // namespace qor
