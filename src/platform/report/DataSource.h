#pragma once
// The rows a report walks through. The band engine only needs to move over
// cached rows and read values by field name; the database datasets, lists
// built in code and test fixtures all implement this.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qor::report {

class DataSource {
public:
    virtual ~DataSource() = default;

    // Makes the rows available (runs the query when it is not active).
    virtual void open() {}
    virtual bool isOpen() const { return true; }
    virtual int rowCount() const = 0;
    virtual int currentRow() const = 0;
    virtual void moveTo(int row) = 0;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    // Without regard to case; -1 when there is no such field.
    virtual int fieldIndex(const QString &name) const;
    // True for text fields (a crosstab key of such a field is quoted).
    virtual bool isTextField(int index) const;
    // Display mask and edit mask the field carries (used by data texts that
    // set none of their own).
    virtual QString displayFormat(int index) const { Q_UNUSED(index); return {}; }
    virtual QString editMask(int index) const { Q_UNUSED(index); return {}; }
    // Value of the current row; invalid QVariant when the field is unknown or
    // there is no current row.
    virtual QVariant value(int index) const = 0;
    QVariant value(const QString &name) const;

    // Linked sub-details: the engine sets the master's values as parameters
    // and re-opens the rows before walking them for each master record.
    virtual void setParam(const QString &name, const QVariant &value) = 0;
    virtual void reopen() = 0;

    bool isEmpty() const { return rowCount() == 0; }
};

// Rows held in memory: fixtures, and report lists computed in code. Its
// parameters filter the rows: after reopen() only rows whose field of the
// parameter's name equals the parameter's value remain (text compared
// without regard to case, as the database does).
class MemoryDataSource : public DataSource {
public:
    MemoryDataSource() = default;
    explicit MemoryDataSource(const QStringList &fields, const QList<QVariantList> &rows = {});

    void setFields(const QStringList &fields, const QList<bool> &textFields = {});
    void addRow(const QVariantList &row);
    void clear();

    int rowCount() const override { return int(m_visible.size()); }
    int currentRow() const override { return m_current; }
    void moveTo(int row) override;
    int fieldCount() const override { return int(m_fields.size()); }
    QString fieldName(int index) const override { return m_fields.value(index); }
    bool isTextField(int index) const override;
    QVariant value(int index) const override;
    using DataSource::value;
    void setParam(const QString &name, const QVariant &value) override;
    void reopen() override;

private:
    QStringList m_fields;
    QList<bool> m_text;
    QList<QVariantList> m_rows;
    QList<int> m_visible;
    QList<QPair<QString, QVariant>> m_params;
    int m_current = -1;
};

} // namespace qor::report
