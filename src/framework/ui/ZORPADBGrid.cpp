/*
 * Shows a dataset in a table view through a DatasetModel wrapped in a header proxy, and keeps a
 * column collection that is either built from the dataset's visible fields each time it opens or
 * given by the owner. applyColumns turns that collection into the header's hidden columns, visual
 * order and widths. The view's current cell and the dataset's current record follow each other,
 * with m_syncing stopping each side from echoing the other. A title click rewrites the
 * collection's sort marks and the dataset's sort text together. The popup commands build one
 * export table from the visible columns.
 */
#include "framework/ui/ZORPADBGrid.h"

#include "framework/ui/QorContext.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qor {

// Shows the column titles of the collection, with a mark for the sort
// direction of each sorted column.
class TZORPADBGrid::TitleModel : public QIdentityProxyModel {
public:
    TitleModel(TZORPADBGrid *grid) : QIdentityProxyModel(grid), m_grid(grid) {}

    // Sections are model columns, which are dataset field indexes. Each is mapped by field name to
    // its collection entry, so the arrow follows the field even after the columns are moved on
    // screen. Sections with no entry, and every other role or orientation, fall through to the
    // source model.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) {
            const int col = m_grid->columnOfField(section);
            if (col >= 0) {
                QString t = m_grid->columnTitle(col);
                switch (m_grid->m_columns[col].sort) {
                case SortDirection::Ascending: t += QStringLiteral(" ▲"); break;
                case SortDirection::Descending: t += QStringLiteral(" ▼"); break;
                case SortDirection::None: break;
                }
                return t;
            }
        }
        return QIdentityProxyModel::headerData(section, o, role);
    }

    // Re-reads every horizontal title, so a change in sort marks or titles shows without a model
    // reset.
    void refreshHeaders()
    {
        const int n = columnCount();
        if (n > 0)
            emit headerDataChanged(Qt::Horizontal, 0, n - 1);
    }

private:
    TZORPADBGrid *m_grid;
};

TZORPADBGrid::TZORPADBGrid(QWidget *parent)
    : QTableView(parent)
{
    // The model starts without a dataset. setDataset hands it one later.
    m_model = new db::DatasetModel(nullptr, this);
    m_proxy = new TitleModel(this);
    m_proxy->setSourceModel(m_model);
    // The view's selection model exists only after setModel, so the connection to currentChanged
    // below has to come after this call.
    setModel(m_proxy);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setReadOnly(false);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TZORPADBGrid::onSectionClicked);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &cur, const QModelIndex &) { onViewCurrentChanged(cur); });
    // A move of the dataset's record moves the view's current cell. A reset of the model
    // re-applies the column layout first, so the cell is then picked among the columns that are
    // actually shown.
    connect(m_model, &db::DatasetModel::currentRowChanged, this, [this](int) { syncCurrentFromDataset(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); syncCurrentFromDataset(); });

    // The grid's own popup: owners may add entries before the grid's ones.
    m_popup = new QMenu(this);
    // The separator is the first entry, so anything the owner inserts at the top stays apart from
    // the export commands.
    m_popup->addSeparator();
    m_popup->addAction(QString::fromUtf8(gridexport::kMenuCopiar), this, &TZORPADBGrid::CopiarParaClipboard);
    m_popup->addAction(QString::fromUtf8(gridexport::kMenuExcel), this, &TZORPADBGrid::ExportarExcel);
    m_popup->addAction(QString::fromUtf8(gridexport::kMenuHtml), this, &TZORPADBGrid::ExportarHTML);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_popup->popup(viewport()->mapToGlobal(p)); });
}

TZORPADBGrid::~TZORPADBGrid() = default;

void TZORPADBGrid::setDataset(db::Query *q)
{
    // Connections to the previous dataset are dropped first, so an older query can no longer reach
    // this grid.
    for (const auto &c : m_links)
        disconnect(c);
    m_links.clear();
    m_dataset = q;
    if (q) {
        m_links << connect(q, &db::Query::afterOpen, this, &TZORPADBGrid::onDatasetOpened);
        // A dataset that is destroyed detaches itself, which leaves the model with no dataset
        // instead of a dead one.
        m_links << connect(q, &QObject::destroyed, this, [this] { setDataset(nullptr); });
    }
    m_model->setDataset(q);
    // A dataset that is already open gets its columns and current row now, because afterOpen will
    // not fire again for it.
    if (q && q->isActive())
        onDatasetOpened();
    else
        applyColumns();
}

void TZORPADBGrid::onDatasetOpened()
{
    // Runs only in automatic mode. Columns the owner gave are kept as they are, and only
    // re-applied to the new fields.
    if (!m_ownColumns && m_dataset) {
        QList<Column> cols;
        for (int i = 0; i < m_dataset->fieldCount(); ++i) {
            const db::Field &f = m_dataset->field(i);
            if (!f.visible())
                continue;
            Column c;
            c.fieldName = f.name();
            cols.append(c);
        }
        // Keep the sort marks of columns that remain.
        for (Column &c : cols) {
            // Marks are matched by field name without regard to case. For example, old columns [ID
            // ▲, NOME] reopened with fields ID, NOME, DATA give ID ▲, NOME and DATA unsorted.
            for (const Column &old : std::as_const(m_columns))
                if (old.fieldName.compare(c.fieldName, Qt::CaseInsensitive) == 0)
                    c.sort = old.sort;
        }
        m_columns = cols;
    }
    applyColumns();
    syncCurrentFromDataset();
}

void TZORPADBGrid::setColumns(const QList<Column> &cols)
{
    m_columns = cols;
    m_ownColumns = true;
    applyColumns();
}

void TZORPADBGrid::addColumn(const QString &fieldName, const QString &title, int width)
{
    // The first column added replaces any columns built from the fields, and switches the grid to
    // owner columns.
    if (!m_ownColumns) {
        m_columns.clear();
        m_ownColumns = true;
    }
    Column c;
    c.fieldName = fieldName;
    c.title = title;
    c.width = width;
    m_columns.append(c);
    applyColumns();
}

void TZORPADBGrid::setColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].visible = visible;
    applyColumns();
}

void TZORPADBGrid::clearColumns()
{
    m_columns.clear();
    // Back to automatic mode: an open dataset rebuilds its columns from its fields at once.
    m_ownColumns = false;
    if (m_dataset && m_dataset->isActive())
        onDatasetOpened();
    else
        applyColumns();
}

QString TZORPADBGrid::columnTitle(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QString();
    const Column &c = m_columns[column];
    // Titles are chosen in this order: the column's own title, then the dataset field's display
    // label, then the bare field name when no dataset or no matching field exists.
    if (!c.title.isEmpty())
        return c.title;
    if (m_dataset) {
        const int fi = m_dataset->fieldIndex(c.fieldName);
        if (fi >= 0)
            return m_dataset->field(fi).displayLabel();
    }
    return c.fieldName;
}

int TZORPADBGrid::columnOfField(int modelColumn) const
{
    // Returns the collection index of the first entry whose field name matches the model column's
    // field, compared without case, or -1 when there is none.
    if (!m_dataset || modelColumn < 0 || modelColumn >= m_dataset->fieldCount())
        return -1;
    const QString name = m_dataset->field(modelColumn).name();
    for (int j = 0; j < m_columns.size(); ++j)
        if (m_columns[j].fieldName.compare(name, Qt::CaseInsensitive) == 0)
            return j;
    return -1;
}

void TZORPADBGrid::applyColumns()
{
    QHeaderView *h = horizontalHeader();
    const int n = m_proxy->columnCount();
    // Without a dataset or any model column, nothing can be hidden or moved, so only the titles
    // are refreshed.
    if (!m_dataset || n == 0) {
        m_proxy->refreshHeaders();
        return;
    }
    // Model columns with no entry in the collection, or whose entry is hidden, are hidden.
    for (int logical = 0; logical < n; ++logical) {
        const int col = columnOfField(logical);
        setColumnHidden(logical, col < 0 || !m_columns[col].visible);
    }
    // Sections are moved so that screen order follows collection order. Entries whose field is
    // missing take no slot, while hidden entries still take one. Example: collection [NOME, ID]
    // over fields ID=0, NOME=1 moves logical 1 from visual 1 to 0, and ID then already sits at
    // visual 1.
    int visual = 0;
    for (const Column &c : std::as_const(m_columns)) {
        const int logical = m_dataset->fieldIndex(c.fieldName);
        if (logical < 0 || logical >= n)
            continue;
        const int from = h->visualIndex(logical);
        if (from != visual)
            h->moveSection(from, visual);
        ++visual;
        // A width of 0 or less leaves the section's current width.
        if (c.width > 0)
            setColumnWidth(logical, c.width);
    }
    m_proxy->refreshHeaders();
}

void TZORPADBGrid::setReadOnly(bool ro)
{
    m_readOnly = ro;
    // When editable, editing starts with F2 or by typing. Double clicks do not start it, so they
    // stay free for gridDblClick.
    setEditTriggers(ro ? QAbstractItemView::NoEditTriggers
                       : (QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed));
}

void TZORPADBGrid::syncCurrentFromDataset()
{
    // The guard stops this from running while the view itself is moving the dataset. It also does
    // nothing without an active dataset or a valid record number.
    if (m_syncing || !m_dataset || !m_dataset->isActive())
        return;
    const int row = m_dataset->recNo();
    if (row < 0)
        return;
    m_syncing = true;
    QModelIndex cur = currentIndex();
    int col = cur.isValid() ? cur.column() : -1;
    // The view keeps its current column when that column is shown. Otherwise it takes the leftmost
    // column by screen position, so a hidden or moved column never becomes current.
    if (col < 0 || isColumnHidden(col)) {
        col = -1;
        // The leftmost column shown, by its place on screen.
        for (int v = 0; v < m_proxy->columnCount(); ++v) {
            const int c = horizontalHeader()->logicalIndex(v);
            if (c >= 0 && !isColumnHidden(c)) {
                col = c;
                break;
            }
        }
    }
    if (col >= 0) {
        const QModelIndex idx = m_proxy->index(row, col);
        // In row-selection mode the whole row is selected. Otherwise only the cell is current, and
        // the selection is cleared.
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect |
                                                   (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows
                                                                                      : QItemSelectionModel::NoUpdate));
        scrollTo(idx);
    }
    m_syncing = false;
}

void TZORPADBGrid::onViewCurrentChanged(const QModelIndex &cur)
{
    if (m_syncing || !cur.isValid() || !m_dataset || !m_dataset->isActive())
        return;
    // The dataset is already on this row, so there is nothing to move.
    if (cur.row() == m_dataset->recNo())
        return;
    // A row being inserted or edited keeps the dataset where it is.
    if (m_dataset->state() != db::DatasetState::Browse) {
        // The dataset is not moved. A queued call puts the view back on the dataset's row once the
        // view has finished its own change.
        QMetaObject::invokeMethod(this, [this] { syncCurrentFromDataset(); }, Qt::QueuedConnection);
        return;
    }
    m_syncing = true;
    try {
        // The guard keeps the model's currentRowChanged from calling syncCurrentFromDataset back
        // into the view. A database error is shown instead of thrown.
        m_model->setCurrentRow(cur.row());
    } catch (const db::DbError &e) {
        showError(e.message());
    }
    m_syncing = false;
}

bool TZORPADBGrid::canSortField(const QString &fieldName) const
{
    if (!m_dataset)
        return false;
    const db::Field *f = const_cast<db::Query *>(m_dataset.data())->findField(fieldName);
    // False without a dataset, for a field that is not found, and for calculated fields.
    return f && !f->isCalculated();
}

// clicked must be a valid index into columns, because it is not checked. The clicked column's term
// always comes last.
QString TZORPADBGrid::MontaTextoOrdenacao(QList<Column> &columns, int clicked, bool shift)
{
    auto termo = [](const Column &c) {
        return c.fieldName + (c.sort == SortDirection::Descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    };
    QStringList partes;
    for (int j = 0; j < columns.size(); ++j) {
        if (j == clicked)
            continue;
        // With Shift, the other sorted columns keep their direction and their order in the
        // collection. Without Shift, their marks are cleared.
        if (shift) {
            if (columns[j].sort != SortDirection::None)
                partes.append(termo(columns[j]));
        } else {
            columns[j].sort = SortDirection::None;
        }
    }
    Column &c = columns[clicked];
    // The direction goes from none or descending to ascending, and from ascending to descending.
    // Example: A asc, B none, C desc, with B clicked and Shift held, gives "A ASC, C DESC, B ASC"
    // and marks B ascending.
    c.sort = c.sort == SortDirection::Ascending ? SortDirection::Descending : SortDirection::Ascending;
    partes.append(termo(c));
    return partes.join(QStringLiteral(", "));
}

void TZORPADBGrid::onSectionClicked(int logical)
{
    const int col = columnOfField(logical);
    if (col < 0)
        return;
    // Shift is read from the keyboard state at the moment the signal is handled.
    TitleClick(col, QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
}

void TZORPADBGrid::TitleClick(int column, bool shift)
{
    // Nothing is sorted on a closed or empty dataset, or for an index outside the collection.
    if (!m_dataset || !m_dataset->isActive() || m_dataset->isEmpty())
        return;
    if (column < 0 || column >= m_columns.size())
        return;
    const int fi = m_dataset->fieldIndex(m_columns[column].fieldName);
    if (fi >= 0 && !canSortField(m_columns[column].fieldName))
        return; // calculated or lookup
    // Columns whose field is missing, and blob fields, are never sorted.
    if (fi < 0 || m_dataset->field(fi).type() == db::FieldType::Blob)
        return;

    // Screen updates stop while the sort runs. The current sort text and marks are kept, so a
    // failure can restore both.
    setUpdatesEnabled(false);
    const QString kept = m_dataset->sortText();
    const QList<Column> keptColumns = m_columns;
    try {
        QList<Column> cols = m_columns;
        const QString text = MontaTextoOrdenacao(cols, column, shift);
        m_columns = cols;
        m_dataset->setSortText(text);
    } catch (const std::exception &) {
        // The old columns and sort text are restored together. A failure while restoring is
        // ignored, so only the first error is shown.
        m_columns = keptColumns;
        try {
            m_dataset->setSortText(kept);
        } catch (const std::exception &) {
        }
        setUpdatesEnabled(true);
        m_proxy->refreshHeaders();
        showError(QStringLiteral("Não é possível ordernar esse campo. "));
        return;
    }
    setUpdatesEnabled(true);
    m_proxy->refreshHeaders();
    // Re-sorting can move the current record, so the view follows it.
    syncCurrentFromDataset();
}

gridexport::ExportTable TZORPADBGrid::TabelaExportacao(TextoCelula kind) const
{
    gridexport::ExportTable t;
    QList<int> campos;
    QList<db::FieldType> tipos;
    // Headers and column kinds come from the visible entries in collection order, even when there
    // is no dataset. A column whose field is missing gets type Unknown and empty cells.
    for (int j = 0; j < m_columns.size(); ++j) {
        const Column &c = m_columns[j];
        if (!c.visible)
            continue;
        const int fi = m_dataset ? m_dataset->fieldIndex(c.fieldName) : -1;
        t.headers.append(columnTitle(j));
        const db::FieldType tipo = fi >= 0 ? m_dataset->field(fi).type() : db::FieldType::Unknown;
        t.textColumns.append(db::isTextType(tipo));
        campos.append(fi);
        tipos.append(tipo);
    }
    if (!m_dataset || !m_dataset->isActive())
        return t;
    // Rows are read by index up to recordCount, not by moving the dataset, so the current record
    // stays where it is.
    const int n = m_dataset->recordCount();
    for (int r = 0; r < n; ++r) {
        QStringList linha;
        for (int k = 0; k < campos.size(); ++k) {
            const int fi = campos[k];
            if (fi < 0) {
                linha.append(QString());
            } else if (kind == TextoCelula::Exibicao) {
                linha.append(m_model->data(m_model->index(r, fi), Qt::DisplayRole).toString());
            } else {
                linha.append(db::variantAsString(m_dataset->value(r, fi), tipos[k]));
            }
        }
        t.rows.append(linha);
    }
    return t;
}

void TZORPADBGrid::CopiarParaClipboard()
{
    if (m_columns.isEmpty() || !m_dataset || !m_dataset->isActive())
        return;
    // The clipboard gets edit text, so it holds the raw values rather than their display form.
    gridexport::copyToClipboard(gridexport::clipboardText(TabelaExportacao(TextoCelula::Edicao)));
}

void TZORPADBGrid::ExportarExcel()
{
    if (m_columns.isEmpty())
        return;
    // The workbook export also fills the clipboard. Without an active dataset the clipboard is
    // left alone, and the export gets only the headers.
    CopiarParaClipboard();
    gridexport::exportToExcel(this, TabelaExportacao(TextoCelula::Edicao), m_tituloXls);
}

void TZORPADBGrid::ExportarHTML()
{
    if (m_columns.isEmpty() || !m_dataset || !m_dataset->isActive())
        return;
    gridexport::exportToHtml(this, objectName(), TabelaExportacao(TextoCelula::Exibicao));
}

void TZORPADBGrid::Refresh()
{
    if (!m_dataset || !m_dataset->isActive())
        return;
    try {
        // A pending insert or edit is posted before the re-read. Errors from either step are
        // shown, not thrown.
        if (m_dataset->state() == db::DatasetState::Insert || m_dataset->state() == db::DatasetState::Edit)
            m_dataset->post();
        m_dataset->refresh();
    } catch (const db::DbError &e) {
        showError(e.message());
    }
}

void TZORPADBGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableView::mouseDoubleClickEvent(e);
    emit gridDblClick();
}

namespace {

bool teclaEnter(const QKeyEvent *e)
{
    // Return, or Enter on the keypad, with no modifier except the keypad flag. For example,
    // Shift+Enter is not accepted.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

void TZORPADBGrid::keyPressEvent(QKeyEvent *e)
{
    // This applies only outside an editor. The editor's own Enter goes through closeEditor.
    if (m_enterComoTab && teclaEnter(e) && state() != EditingState) {
        // With tab navigation off, Enter leaves the grid for the next widget in focus order.
        if (!tabKeyNavigation()) {
            focusNextChild();
            return;
        }
        // Otherwise a synthetic Tab is sent to the base view, which moves to the next cell.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QTableView::keyPressEvent(&tab);
        return;
    }
    QTableView::keyPressEvent(e);
}

void TZORPADBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The editor's Enter: the value is already handed over; go on as Tab.
    if (m_enterComoTab && hint == QAbstractItemDelegate::SubmitModelCache && tabKeyNavigation())
        hint = QAbstractItemDelegate::EditNextItem;
    QTableView::closeEditor(editor, hint);
}

} // namespace qor
