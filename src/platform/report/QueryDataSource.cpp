/*
 * Adapts a database query to the report's row interface. Each method first checks that the query
 * still exists and is active, and otherwise answers as an empty dataset: zero rows and fields, row
 * -1, and empty names and values. Field metadata and values are read from the current record.
 */
#include "platform/report/QueryDataSource.h"

namespace qor::report {

// Opens only an inactive query, so calling open again does not re-run a query that already has
// rows.
void QueryDataSource::open()
{
    if (m_query && !m_query->isActive())
        m_query->open();
}

bool QueryDataSource::isOpen() const
{
    return m_query && m_query->isActive();
}

int QueryDataSource::rowCount() const
{
    return isOpen() ? m_query->recordCount() : 0;
}

// -1 means there is no current row. The report's controls treat that as "nothing to show".
int QueryDataSource::currentRow() const
{
    return isOpen() ? m_query->recNo() : -1;
}

// Row indices outside 0 to recordCount()-1 are ignored. When the query is already on the requested
// row, it is not repositioned.
void QueryDataSource::moveTo(int row)
{
    if (isOpen() && row >= 0 && row < m_query->recordCount() && m_query->recNo() != row)
        m_query->setRecNo(row);
}

int QueryDataSource::fieldCount() const
{
    return isOpen() ? m_query->fieldCount() : 0;
}

QString QueryDataSource::fieldName(int index) const
{
    return isOpen() && index >= 0 && index < m_query->fieldCount() ? m_query->field(index).name() : QString();
}

int QueryDataSource::fieldIndex(const QString &name) const
{
    return isOpen() ? m_query->fieldIndex(name) : -1;
}

bool QueryDataSource::isTextField(int index) const
{
    if (!isOpen() || index < 0 || index >= m_query->fieldCount())
        return false;
    const db::FieldType t = m_query->field(index).type();
    // When the field reports no type, the base class decides instead.
    if (t == db::FieldType::Unknown)
        return DataSource::isTextField(index);
    return db::isTextType(t);
}

QString QueryDataSource::displayFormat(int index) const
{
    return isOpen() && index >= 0 && index < m_query->fieldCount() ? m_query->field(index).displayFormat() : QString();
}

QString QueryDataSource::editMask(int index) const
{
    return isOpen() && index >= 0 && index < m_query->fieldCount() ? m_query->field(index).editMask() : QString();
}

// A negative recNo means the query has no current record, so an invalid QVariant is returned.
QVariant QueryDataSource::value(int index) const
{
    if (!isOpen() || m_query->recNo() < 0 || index < 0 || index >= m_query->fieldCount())
        return {};
    return m_query->field(index).value();
}

void QueryDataSource::setParam(const QString &name, const QVariant &value)
{
    if (m_query)
        m_query->setParam(name, value);
}

// Closing and opening again re-executes the query, so parameters set through setParam take effect.
// Sub-detail printing relies on this after it links parameters to the master row.
void QueryDataSource::reopen()
{
    if (!m_query)
        return;
    m_query->close();
    m_query->open();
}

} // namespace qor::report
