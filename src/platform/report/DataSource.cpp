/*
 * Implements the shared lookups of the row source and its in-memory variant. Field names resolve
 * by a case-insensitive search, and reads by name go through that search to the index-based
 * value(). MemoryDataSource keeps every added row in m_rows and the indices of the visible rows in
 * m_visible. rowCount, moveTo and value work on the visible list, and m_current is a position in
 * it. addRow makes each new row visible at once, while setParam only records filters that take
 * effect at the next reopen(), which rebuilds the visible list.
 */
#include "platform/report/DataSource.h"

namespace qor::report {

int DataSource::fieldIndex(const QString &name) const
{
    // Linear scan; when two fields differ only in case, the first one wins.
    const int n = fieldCount();
    for (int i = 0; i < n; ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool DataSource::isTextField(int index) const
{
    if (rowCount() == 0 || index < 0)
        return false;
    // The first row decides the type, and the remembered position is put back with moveTo(keep),
    // so the caller's current row is unchanged afterwards.
    const int keep = currentRow();
    auto *self = const_cast<DataSource *>(this);
    self->moveTo(0);
    const bool text = value(index).typeId() == QMetaType::QString;
    self->moveTo(keep);
    return text;
}

QVariant DataSource::value(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? QVariant() : value(i);
}

MemoryDataSource::MemoryDataSource(const QStringList &fields, const QList<QVariantList> &rows)
{
    setFields(fields);
    for (const auto &r : rows)
        addRow(r);
}

void MemoryDataSource::setFields(const QStringList &fields, const QList<bool> &textFields)
{
    m_fields = fields;
    m_text = textFields;
    clear();
}

void MemoryDataSource::addRow(const QVariantList &row)
{
    m_rows.append(row);
    // New rows are visible whatever the parameters are; filtering happens only in reopen().
    m_visible.append(int(m_rows.size()) - 1);
    // The first row added becomes current; later rows leave the position alone.
    if (m_current < 0)
        m_current = 0;
}

void MemoryDataSource::clear()
{
    m_rows.clear();
    m_visible.clear();
    m_current = -1;
}

void MemoryDataSource::moveTo(int row)
{
    // Any out-of-range row, negative or too large, leaves no current row instead of clamping.
    m_current = (row >= 0 && row < rowCount()) ? row : -1;
}

bool MemoryDataSource::isTextField(int index) const
{
    // Explicit flags from setFields win; fields beyond the flag list fall back to the type of the
    // first row's value.
    if (index >= 0 && index < m_text.size())
        return m_text.at(index);
    return DataSource::isTextField(index);
}

QVariant MemoryDataSource::value(int index) const
{
    if (m_current < 0 || m_current >= m_visible.size())
        return {};
    // The position maps through m_visible to the stored row; an index past that row's length reads
    // as an invalid QVariant.
    return m_rows.at(m_visible.at(m_current)).value(index);
}

void MemoryDataSource::setParam(const QString &name, const QVariant &value)
{
    // Names match without regard to case, so setting the same parameter twice replaces its value
    // instead of adding a second filter.
    for (auto &p : m_params) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    m_params.append({name, value});
}

static bool sameValue(const QVariant &a, const QVariant &b)
{
    // When either side is text, both are compared as strings ignoring case, so the number 5
    // matches the text "5".
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

void MemoryDataSource::reopen()
{
    m_visible.clear();
    for (int r = 0; r < m_rows.size(); ++r) {
        bool keep = true;
        for (const auto &p : m_params) {
            // A parameter that names no field is skipped rather than filtering out every row.
            const int f = fieldIndex(p.first);
            if (f >= 0 && !sameValue(m_rows.at(r).value(f), p.second)) {
                keep = false;
                break;
            }
        }
        if (keep)
            m_visible.append(r);
    }
    // The position resets to the first matching row, or to none when nothing matches.
    m_current = m_visible.isEmpty() ? -1 : 0;
}

} // namespace qor::report
