#pragma once
// A table model over a dataset, for grids and reports: one column per field,
// one row per visible record. Edits go through the dataset (edit, setValue,
// post), so its rules and events apply.

#include "platform/DbTypes.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace qor::db {

class Query;

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Query *dataset = nullptr, QObject *parent = nullptr);

    void setDataset(Query *dataset);
    Query *dataset() const { return m_q; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the value as text (dates dd/MM/yyyy, floats by the
    // field's display format or with the decimal comma); EditRole: the value;
    // FieldNameRole: the field name.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Moves the dataset to the row, edits, sets and posts. A failed post is
    // cancelled and returns false; the error is in lastError().
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The dataset's current row (follows it); setting it moves the dataset.
    int currentRow() const;
    void setCurrentRow(int row);
    QString lastError() const { return m_lastError; }

    enum Roles { FieldNameRole = Qt::UserRole + 1 };

signals:
    void currentRowChanged(int row);

private:
    void connectDataset();
    QPointer<Query> m_q;
    QList<QMetaObject::Connection> m_links;
    QString m_lastError;
};

// Text of a value as grids and reports show it under a display format:
// ",#0.00" / "#,##0.00" style masks for numbers (pt-BR separators), dd/MM/yyyy
// dates; without a format, floats use the decimal comma.
QString formatDisplay(const QVariant &v, FieldType type, const QString &displayFormat);

} // namespace qor::db
