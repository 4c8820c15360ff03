#pragma once
// Small readings shared by the month jobs.

#include <QDate>
#include <QString>
#include <QVariant>

namespace qor::meses {

// Table and column names as the catalogue writes them: case does not matter.
inline bool igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A stored date, whether the driver gives it as a date, a date-time or ISO text.
inline QDate comoData(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace qor::meses
