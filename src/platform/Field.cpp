/*
 * Converts field values between the kinds a dataset holds and the typed forms callers ask for,
 * using the decimal comma and dd/MM/yyyy in text. The free functions read user text (decimal
 * comma, optional thousands points, yes/no words) and throw DbError when it cannot be read.
 * convertForField shapes a value to a field type before it is stored. Field is a thin handle: it
 * reads and writes the owning Query's current record by column index and rethrows conversion
 * errors with its own name.
 */
#include "platform/Field.h"

#include "platform/Query.h"

#include <cmath>

namespace qor::db {

namespace {

QString floatText(double d)
{
    // Keeps up to 15 significant digits, then the point becomes a comma: 1234.5 gives "1234,5".
    // There is no thousands grouping, and very large or small values keep the exponent form.
    QString s = QString::number(d, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Numbers typed by users carry the decimal comma and may carry thousands
// points ("1.234,56"); numbers from programs carry the decimal point.
bool parseNumber(const QString &text, double *out)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    // Only text holding a comma is read in the user form: "1.234,56" loses its points and becomes
    // 1234.56. "1.234" has no comma and reads as 1.234, and "1,2,3" becomes "1.2.3" and fails.
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok && out)
        *out = d;
    return ok;
}

// out is written only when the text is recognised, and it must point to a valid bool.
bool parseBool(const QString &text, bool *out)
{
    const QString s = text.trimmed().toLower();
    if (s == u"true" || s == u"s" || s == u"sim" || s == u"yes" || s == u"verdadeiro") {
        *out = true;
        return true;
    }
    if (s == u"false" || s == u"n" || s == u"não" || s == u"nao" || s == u"no" || s == u"falso") {
        *out = false;
        return true;
    }
    // Anything else is read as a number, so "0" and "0,0" are false and "2" is true; other text
    // returns false.
    double d = 0;
    if (parseNumber(s, &d)) {
        *out = d != 0.0;
        return true;
    }
    return false;
}

} // namespace

QString variantAsString(const QVariant &v, FieldType t)
{
    if (nullish(v))
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A datetime shows only its date when the field is a Date or the time is exactly midnight.
        if (t == FieldType::Date || dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return floatText(v.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        break;
    }
    // Reached for numbers and strings. In a Boolean field, -1 or 1 shows as "True", and text that
    // parseBool cannot read throws DbError.
    if (t == FieldType::Boolean)
        return variantAsBoolean(v) ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

double variantAsFloat(const QVariant &v)
{
    // Null and blank text both read as 0. Bools give 1.0 for true, not the -1 used in storage.
    if (nullish(v))
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1.0 : 0.0;
    case QMetaType::QString: {
        double d = 0;
        if (v.toString().trimmed().isEmpty())
            return 0.0;
        if (!parseNumber(v.toString(), &d))
            throw DbError(QStringLiteral("\"%1\" não é um número válido.").arg(v.toString()));
        return d;
    }
    // Other kinds that cannot convert give 0; only unreadable text throws.
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? d : 0.0;
    }
    }
}

bool variantAsBoolean(const QVariant &v)
{
    if (nullish(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        bool b = false;
        if (!parseBool(v.toString(), &b))
            throw DbError(QStringLiteral("\"%1\" não é um valor lógico válido.").arg(v.toString()));
        return b;
    }
    // Any value that is neither string nor bool is true when its numeric value is non-zero.
    return v.toDouble() != 0.0;
}

QDate variantAsDate(const QVariant &v)
{
    if (nullish(v))
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // valueFromStorage returns its input unchanged when it cannot parse it, so checking the
    // result's type tells a parsed date from a failure.
    const QVariant d = valueFromStorage(v, FieldType::Date);
    if (d.typeId() == QMetaType::QDate)
        return d.toDate();
    throw DbError(QStringLiteral("\"%1\" não é uma data válida.").arg(v.toString()));
}

QDateTime variantAsDateTime(const QVariant &v)
{
    if (nullish(v))
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QVariant d = valueFromStorage(v, FieldType::DateTime);
    if (d.typeId() == QMetaType::QDateTime)
        return d.toDateTime();
    throw DbError(QStringLiteral("\"%1\" não é uma data válida.").arg(v.toString()));
}

QVariant convertForField(const QVariant &v, FieldType t, const QString &fieldName)
{
    if (nullish(v))
        return QVariant();
    // Blank text means Null for every non-text type, while a text field keeps it as empty text.
    const bool emptyText = v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
    auto invalid = [&](const QString &what) {
        return DbError(QStringLiteral("\"%1\" não é %2 para o campo %3.").arg(v.toString(), what, fieldName));
    };
    switch (t) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        // Text fields take the plain string form with no field type, so a bool becomes "True" or
        // "False" and a date becomes dd/MM/yyyy.
        return variantAsString(v, FieldType::Unknown);
    case FieldType::Date:
        if (emptyText)
            return QVariant();
        try {
            return variantAsDate(v);
        } catch (const DbError &) {
            throw invalid(QStringLiteral("uma data válida"));
        }
    case FieldType::DateTime:
        if (emptyText)
            return QVariant();
        try {
            return variantAsDateTime(v);
        } catch (const DbError &) {
            throw invalid(QStringLiteral("uma data válida"));
        }
    case FieldType::Boolean:
        if (emptyText)
            return QVariant();
        try {
            return variantAsBoolean(v);
        } catch (const DbError &) {
            throw invalid(QStringLiteral("um valor lógico válido"));
        }
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
    case FieldType::AutoInc: {
        if (emptyText)
            return QVariant();
        if (v.typeId() == QMetaType::Bool)
            return qlonglong(v.toBool() ? -1 : 0); // the stored form of True
        // Text must be a whole integer: "12,5" and "12.5" are refused here, unlike in asLargeInt.
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const qlonglong n = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw invalid(QStringLiteral("um número inteiro válido"));
            return n;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw invalid(QStringLiteral("um número inteiro válido"));
        // Other numbers are rounded half away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        return qlonglong(std::llround(d));
    }
    case FieldType::Float:
    case FieldType::Currency: {
        if (emptyText)
            return QVariant();
        try {
            return variantAsFloat(v);
        } catch (const DbError &) {
            throw invalid(QStringLiteral("um número válido"));
        }
    }
    case FieldType::Blob:
        // Values that are not byte arrays are stored as their string form in UTF-8.
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
    case FieldType::Unknown:
        return v;
    }
    return v;
}

// --------------------------------------------------------------------- Field

Field::Field(Query *owner, int index, const QString &name, FieldType type)
    : m_owner(owner), m_index(index), m_name(name), m_type(type)
{
}

// Reads the owner's current record, so the result changes as the Query moves between rows.
QVariant Field::value() const
{
    return m_owner->currentValue(m_index);
}

bool Field::isNull() const
{
    return nullish(value());
}

QString Field::asString() const
{
    return variantAsString(value(), m_type);
}

int Field::asInteger() const
{
    // Goes through asLargeInt, so text and doubles round the same way, then casts the result to
    // int.
    return int(asLargeInt());
}

qlonglong Field::asLargeInt() const
{
    const QVariant v = value();
    if (nullish(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        // True reads as 1 here, not the -1 of the stored form.
        return v.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return std::llround(v.toDouble());
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        // Whole integers are taken as they are; otherwise the user number form is tried and
        // rounded, so "1.234,56" gives 1235.
        const qlonglong n = s.toLongLong(&ok);
        if (ok)
            return n;
        double d = 0;
        if (parseNumber(s, &d))
            return std::llround(d);
        throw DbError(QStringLiteral("\"%1\" não é um número inteiro válido (campo %2).").arg(s, m_name));
    }
    default:
        return v.toLongLong();
    }
}

double Field::asFloat() const
{
    // The error is rethrown with the field name, so the message says which field held the bad
    // value.
    try {
        return variantAsFloat(value());
    } catch (const DbError &) {
        throw DbError(QStringLiteral("\"%1\" não é um número válido (campo %2).").arg(value().toString(), m_name));
    }
}

bool Field::asBoolean() const
{
    try {
        return variantAsBoolean(value());
    } catch (const DbError &) {
        throw DbError(QStringLiteral("\"%1\" não é um valor lógico válido (campo %2).").arg(value().toString(), m_name));
    }
}

QDate Field::asDate() const
{
    try {
        return variantAsDate(value());
    } catch (const DbError &) {
        throw DbError(QStringLiteral("\"%1\" não é uma data válida (campo %2).").arg(value().toString(), m_name));
    }
}

QDateTime Field::asDateTime() const
{
    try {
        return variantAsDateTime(value());
    } catch (const DbError &) {
        throw DbError(QStringLiteral("\"%1\" não é uma data válida (campo %2).").arg(value().toString(), m_name));
    }
}

void Field::setValue(const QVariant &v)
{
    // Writes go through the owner, which applies them to its current record.
    m_owner->setFieldValue(m_index, v);
}

} // namespace qor::db
