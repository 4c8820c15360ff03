/*
 * Maps declared column types to field types and converts values between their in-program form and
 * the form written to and read from storage. fieldTypeFromDeclared parses a type text into a
 * FieldType and an optional length. storageValue prepares values for statement parameters and
 * valueFromStorage turns results back, and both share the local date parsers. DbError carries the
 * user-facing message alongside the driver text and statement, and Rows looks up read results by
 * row and by column name.
 */
#include "platform/DbTypes.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace qor::db {

namespace {
// Every DbError message starts with this prefix; driverText() keeps the text without it.
const QString kPrefix = QStringLiteral("Erro no banco de dados: ");
}

// The same prefixed text goes to std::runtime_error, so what() and message() carry the same words.
DbError::DbError(const QString &driverText, const QString &sql)
    : std::runtime_error((kPrefix + driverText).toStdString()),
      m_message(kPrefix + driverText), m_driverText(driverText), m_sql(sql)
{
}

FieldType fieldTypeFromDeclared(const QString &declaredType, int *size)
{
    // size is reset first, so it stays 0 for every non-text result and for an empty type text.
    if (size)
        *size = 0;
    QString t = declaredType.trimmed().toUpper();
    if (t.isEmpty())
        return FieldType::Unknown;
    // Takes the first run of digits after an opening parenthesis: "VARCHAR(20)" gives 20 and
    // "NUMERIC(10,2)" gives 10, though only text types report it.
    static const QRegularExpression lenRe(QStringLiteral("\\(\\s*(\\d+)"));
    const auto m = lenRe.match(t);
    int len = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int paren = t.indexOf(QLatin1Char('('));
    QString base = (paren >= 0 ? t.left(paren) : t).trimmed();
    // "VARCHAR(20) COLLATE NOCASE" and "INTEGER NOT NULL" keep only the type
    // words that matter.
    base = base.section(QLatin1Char(' '), 0, 0);

    // Only text types pass the length back; other types leave size at 0 even when the text had a
    // number.
    auto textType = [&](FieldType ft) {
        if (size)
            *size = len;
        return ft;
    };
    // The exact names are tried before the substring checks, on the first word only. So "DOUBLE
    // PRECISION", cut to "DOUBLE", is a Float, and "CHARACTER VARYING(30)", cut to "CHARACTER", is
    // a FixedChar of 30.
    if (base == u"DATE")
        return FieldType::Date;
    if (base == u"DATETIME" || base == u"TIMESTAMP")
        return FieldType::DateTime;
    if (base == u"BOOLEAN" || base == u"BOOL" || base == u"BIT" || base == u"YESNO" || base == u"LOGICAL")
        return FieldType::Boolean;
    if (base == u"COUNTER" || base == u"AUTOINCREMENT" || base == u"AUTOINC")
        return FieldType::AutoInc;
    if (base == u"SMALLINT" || base == u"SHORT" || base == u"TINYINT" || base == u"BYTE" || base == u"INTEGER2")
        return FieldType::SmallInt;
    if (base == u"BIGINT" || base == u"LARGEINT" || base == u"INTEGER8")
        return FieldType::LargeInt;
    if (base == u"INTEGER" || base == u"INT" || base == u"LONG" || base == u"INT4" || base == u"MEDIUMINT")
        return FieldType::Integer;
    // Amounts are REAL in storage and Float in datasets, whatever the column
    // was called in the old file.
    if (base == u"CURRENCY" || base == u"MONEY")
        return FieldType::Float;
    if (base == u"REAL" || base == u"DOUBLE" || base == u"FLOAT" || base == u"NUMERIC" || base == u"DECIMAL"
        || base == u"SINGLE" || base == u"NUMBER" || base == u"FLOAT8" || base == u"FLOAT4")
        return FieldType::Float;
    if (base == u"MEMO" || base == u"LONGTEXT" || base == u"LONGCHAR" || base == u"NOTE" || base == u"CLOB")
        return FieldType::Memo;
    if (base == u"CHAR" || base == u"NCHAR" || base == u"CHARACTER")
        return textType(FieldType::FixedChar);
    if (base == u"TEXT" || base == u"VARCHAR" || base == u"NVARCHAR" || base == u"STRING" || base == u"VARYING"
        || base == u"ALPHANUMERIC")
        return textType(FieldType::String);
    if (base == u"BLOB" || base == u"BINARY" || base == u"VARBINARY" || base == u"LONGBINARY" || base == u"IMAGE"
        || base == u"OLEOBJECT")
        return FieldType::Blob;
    // The engine's affinity rules for anything else.
    if (t.contains(u"INT"))
        return FieldType::Integer;
    // Reached only when "INT" is absent, so a type holding both "INT" and "CHAR" is already
    // Integer. "UNSIGNED BIG INT", whose first word matches no name above, also ends as Integer
    // rather than LargeInt.
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT"))
        return textType(FieldType::String);
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return FieldType::Float;
    // Anything else, such as bare numbers or unknown words, is Unknown with size 0.
    return FieldType::Unknown;
}

QString fieldTypeName(FieldType t)
{
    switch (t) {
    case FieldType::Unknown: return QStringLiteral("Unknown");
    case FieldType::String: return QStringLiteral("String");
    case FieldType::FixedChar: return QStringLiteral("FixedChar");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::SmallInt: return QStringLiteral("SmallInt");
    case FieldType::LargeInt: return QStringLiteral("LargeInt");
    case FieldType::AutoInc: return QStringLiteral("AutoInc");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::Blob: return QStringLiteral("Blob");
    }
    // Values outside the enumerators fall through the switch to an empty string.
    return QString();
}

bool isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo;
}

namespace {

// Invalid and null QVariants both count as Null.
bool isNullish(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Formats are tried in order: ISO on the first 10 characters, then two-digit day-first, then
// single-digit day and month on the first space-separated word. Text with a time after the date
// still yields the date.
QDate parseDate(const QString &s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return QDate();
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t.section(QLatin1Char(' '), 0, 0), QStringLiteral("d/M/yyyy"));
    return d;
}

QDateTime parseDateTime(const QString &s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return QDateTime();
    // The whole trimmed text must match one format, and the first that parses wins. Text matching
    // none falls back to parseDate at midnight; anything else gives an invalid QDateTime.
    for (const char *fmt : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz",
                            "yyyy-MM-dd hh:mm", "dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm"}) {
        QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(fmt));
        if (dt.isValid())
            return dt;
    }
    const QDate d = parseDate(t);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

} // namespace

QVariant storageValue(const QVariant &value, FieldType t)
{
    // Null in, Null out, whatever the type.
    if (isNullish(value))
        return QVariant();
    const int id = value.typeId();
    // The value's own kind decides when the caller gave no type.
    if (t == FieldType::Unknown) {
        // Only dates, datetimes and bools are recognised; any other untyped value passes through
        // unchanged.
        if (id == QMetaType::QDate)
            t = FieldType::Date;
        else if (id == QMetaType::QDateTime)
            t = FieldType::DateTime;
        else if (id == QMetaType::Bool)
            t = FieldType::Boolean;
        else
            return value;
    }
    switch (t) {
    case FieldType::Date:
    case FieldType::DateTime: {
        // A QDate is written as the ISO date even for a DateTime parameter.
        if (id == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        if (id == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            // A datetime at midnight is the date itself; months and days are
            // stored as plain dates so that text comparison matches them.
            if (t == FieldType::Date || dt.time() == QTime(0, 0))
                return dt.date().toString(Qt::ISODate);
            return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
        // Text is parsed with the same formats used for reading, so "dd/MM/yyyy hh:mm" input is
        // rewritten in ISO form before binding.
        if (id == QMetaType::QString) {
            const QDateTime dt = parseDateTime(value.toString());
            if (!dt.isValid())
                return value; // let the statement see what it was given
            if (t == FieldType::Date || dt.time() == QTime(0, 0))
                return dt.date().toString(Qt::ISODate);
            return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
        return value;
    }
    case FieldType::Boolean: {
        if (id == QMetaType::QString) {
            const QString s = value.toString().trimmed().toLower();
            // Any of the yes words or any non-zero number counts as true, and true is stored as
            // -1. Other text, such as "nao" or "abc", parses to 0 and is stored as 0.
            const bool b = s == u"true" || s == u"s" || s == u"sim" || s == u"yes" || (s.toDouble() != 0.0);
            return b ? -1 : 0;
        }
        if (id == QMetaType::Bool)
            return value.toBool() ? -1 : 0;
        // Numbers and other kinds are true when non-zero: 2 becomes -1 and 0 stays 0.
        return value.toDouble() != 0.0 ? -1 : 0;
    }
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
        // Bools bound to integer or text parameters use the same -1/0 form as Boolean columns.
        if (id == QMetaType::Bool)
            return value.toBool() ? -1 : 0;
        return value;
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        // Dates put into text columns use the same ISO forms as date columns.
        if (id == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        if (id == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (id == QMetaType::Bool)
            return value.toBool() ? -1 : 0;
        return value;
    // Float, Currency, Blob and any other type keep their value, except bools, which become -1/0.
    default:
        if (id == QMetaType::Bool)
            return value.toBool() ? -1 : 0;
        return value;
    }
}

QVariant valueFromStorage(const QVariant &stored, FieldType t)
{
    if (isNullish(stored))
        return QVariant();
    switch (t) {
    case FieldType::Date: {
        // Values that are already dates are kept. Text is parsed, and if it is no date it comes
        // back as stored, so callers can tell by the result's type.
        if (stored.typeId() == QMetaType::QDate)
            return stored;
        if (stored.typeId() == QMetaType::QDateTime)
            return stored.toDateTime().date();
        const QDate d = parseDate(stored.toString());
        return d.isValid() ? QVariant(d) : stored;
    }
    case FieldType::DateTime: {
        if (stored.typeId() == QMetaType::QDateTime)
            return stored;
        // A plain date read for a DateTime field becomes that date at midnight.
        if (stored.typeId() == QMetaType::QDate)
            return QDateTime(stored.toDate(), QTime(0, 0));
        const QDateTime dt = parseDateTime(stored.toString());
        return dt.isValid() ? QVariant(dt) : stored;
    }
    case FieldType::Boolean:
        if (stored.typeId() == QMetaType::QString) {
            const QString s = stored.toString().trimmed().toLower();
            // Text uses the same yes words as storageValue. Numbers are true when non-zero, so a
            // stored -1 reads back as true.
            return s == u"true" || s == u"s" || s == u"sim" || s == u"yes" || s.toDouble() != 0.0;
        }
        return stored.toDouble() != 0.0;
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::LargeInt: {
        // Integers are tried first. Text such as "12.7" fails that, converts as a double and is
        // truncated to 12; text that is no number at all comes back unchanged.
        bool ok = false;
        const qlonglong n = stored.toLongLong(&ok);
        if (ok)
            return n;
        const double d = stored.toDouble(&ok);
        return ok ? QVariant(qlonglong(d)) : stored;
    }
    case FieldType::Float:
    case FieldType::Currency: {
        bool ok = false;
        const double d = stored.toDouble(&ok);
        return ok ? QVariant(d) : stored;
    }
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        // Byte arrays are decoded as UTF-8; any other kind is turned into its string form.
        if (stored.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(stored.toByteArray());
        return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toString());
    default:
        return stored;
    }
}

int Rows::indexOf(const QString &column) const
{
    // Compares without letter case and returns the first match, so with duplicate column names
    // only the first can be reached by name.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Rows::value(int row, int column) const
{
    // The column is checked against that row's own length, so short rows read as Null. The -1 from
    // a missing column name also lands here.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows.at(row).size())
        return QVariant();
    return rows.at(row).at(column);
}

QVariant Rows::value(int row, const QString &column) const
{
    return value(row, indexOf(column));
}

} // namespace qor::db
