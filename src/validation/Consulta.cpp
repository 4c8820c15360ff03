/*
 * Turns stored QVariant values into text, integers, reals, Booleans and dates, giving the empty or
 * zero value for invalid or null input.
 */
#include "validation/Consulta.h"

#include "framework/Global.h"

#include <QLocale>

namespace qor::validation::detail {

QString texto(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole doubles below 1e15 print without a fraction: 3.0 gives "3", while 2.5 gives "2.5"
        // through the shortest form.
        if (d == double(qlonglong(d)) && qAbs(d) < 1e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return v.toString();
}

int inteiro(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // int(d) truncates toward zero, so "7.9" gives 7; text that does not parse as a number gives
    // 0.
    return ok ? int(d) : 0;
}

double real(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

bool logico(const QVariant &v)
{
    return ValorLogico(v);
}

QDate data(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QDate();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Only the first ten characters are read, so "2005-08-01 00:00:00" gives 2005-08-01; anything
    // else not in ISO form gives an invalid date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace qor::validation::detail
