#pragma once
// The program's data grid: a table over a dataset with sorting by a click on
// a column title (Shift adds the column to the columns already sorted), and a
// popup menu that copies the rows to the clipboard or exports them to a
// workbook or to an HTML page.

#include "framework/ui/GridExport.h"
#include "platform/Database.h"

#include <QIdentityProxyModel>
#include <QPointer>
#include <QTableView>

class QMenu;

namespace qor {

class TZORPADBGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(QString TituloXLS READ TituloXLS WRITE setTituloXLS)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)

public:
    enum class SortDirection { None, Ascending, Descending };

    // One column of the grid's column collection.
    struct Column {
        QString fieldName;
        QString title;        // empty: the field's display label
        bool visible = true;
        int width = 0;        // 0: the grid's default
        SortDirection sort = SortDirection::None;
    };

    explicit TZORPADBGrid(QWidget *parent = nullptr);
    ~TZORPADBGrid() override;

    // The dataset shown (the data source's dataset). The columns are rebuilt
    // from its fields unless columns were given.
    void setDataset(db::Query *q);
    db::Query *dataset() const { return m_dataset; }
    db::DatasetModel *datasetModel() const { return m_model; }

    // The column collection. Without columns of its own the grid shows one
    // column per field (hidden fields left out) each time the dataset opens.
    const QList<Column> &Columns() const { return m_columns; }
    void setColumns(const QList<Column> &cols);
    void addColumn(const QString &fieldName, const QString &title = QString(), int width = 0);
    void setColumnVisible(int column, bool visible);
    void clearColumns();
    // Title caption of a column as shown (its title or the field's label).
    QString columnTitle(int column) const;

    QString TituloXLS() const { return m_tituloXls; }
    void setTituloXLS(const QString &t) { m_tituloXls = t; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool ro);

    QMenu *PopupMenu() const { return m_popup; }

    // Enter moves to the next cell as Tab does, handing the typed value over
    // first; off by default (Enter then stays in its cell).
    bool EnterComoTab() const { return m_enterComoTab; }
    void setEnterComoTab(bool v) { m_enterComoTab = v; }

    // Title click on a column of the collection, with or without Shift.
    void TitleClick(int column, bool shift);
    // The sort text a title click gives, and the new directions of the
    // columns (the grid applies both). Pure: no dataset involved.
    static QString MontaTextoOrdenacao(QList<Column> &columns, int clicked, bool shift);

    // The popup commands.
    void CopiarParaClipboard();
    void ExportarExcel();
    void ExportarHTML();

    // What the commands export: visible columns in collection order; cells as
    // edit text (copy, Excel) or display text (HTML).
    enum class TextoCelula { Edicao, Exibicao };
    gridexport::ExportTable TabelaExportacao(TextoCelula kind) const;

    // Re-reads the dataset keeping the current record.
    void Refresh();

signals:
    // Double click on a data row.
    void gridDblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    class TitleModel;
    void onSectionClicked(int logical);
    void onDatasetOpened();
    void applyColumns();
    void syncCurrentFromDataset();
    void onViewCurrentChanged(const QModelIndex &cur);
    int columnOfField(int modelColumn) const;
    bool canSortField(const QString &fieldName) const;

    QPointer<db::Query> m_dataset;
    db::DatasetModel *m_model = nullptr;
    TitleModel *m_proxy = nullptr;
    QList<Column> m_columns;
    bool m_ownColumns = false;
    QString m_tituloXls;
    bool m_readOnly = false;
    bool m_enterComoTab = false;
    QMenu *m_popup = nullptr;
    bool m_syncing = false;
    QList<QMetaObject::Connection> m_links;
};

} // namespace qor
