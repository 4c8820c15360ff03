#pragma once
// Basic types shared by every part of the data-access layer.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace qor {
namespace db {

// Field and parameter types. The names follow the types the program has
// always used for its datasets and parameters.
enum class FieldType {
    Unknown,
    String,
    FixedChar,
    Memo,
    Integer,
    SmallInt,
    LargeInt,
    AutoInc,
    Boolean,
    Float,
    Currency,
    Date,
    DateTime,
    Blob
};

// A failure of the database or of a statement. message() is the text shown to
// the user ("Erro no banco de dados: " + the driver's text); sql() is the
// statement as the caller wrote it (before translation).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &driverText, const QString &sql = QString());
    QString message() const { return m_message; }
    QString driverText() const { return m_driverText; }
    QString sql() const { return m_sql; }

private:
    QString m_message;
    QString m_driverText;
    QString m_sql;
};

// One statement parameter. Names are matched without regard to case.
// With FieldType::Unknown the type follows the value (QDate binds as a date,
// bool as a Boolean, and so on).
struct Param {
    QString name;
    FieldType type = FieldType::Unknown;
    QVariant value;

    Param() = default;
    Param(const QString &n, FieldType t, const QVariant &v) : name(n), type(t), value(v) {}
    Param(const QString &n, const QVariant &v) : name(n), type(FieldType::Unknown), value(v) {}
};
using ParamList = QList<Param>;

// Rows read once, front to back: the result's column names and every row's
// values in column order (Null as an invalid QVariant).
struct Rows {
    QStringList columns;
    QList<QList<QVariant>> rows;

    int count() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    // Index of a column by name, in any letter case; -1 when there is none.
    int indexOf(const QString &column) const;
    // Null when the row or the column does not exist.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &column) const;
};

// What a result column is, as far as the engine can tell.
struct ResultColumn {
    QString name;          // the column's name in the result
    QString declaredType;  // declared type of the source column, empty for expressions
    QString table;         // source table, empty for expressions
    QString origin;        // source column name, empty for expressions
};

// How a transaction takes the database. Deferred takes the write lock at the
// first write; Immediate at once, so that a job that must write never
// finds, halfway, that someone else holds the database.
enum class TransactionMode { Deferred, Immediate };

// One column of a table as the schema reports it.
struct ColumnInfo {
    QString name;
    FieldType type = FieldType::Unknown;
    QString typeName;   // declared type text, e.g. "VARCHAR(50)"
    int size = 0;       // declared length of text columns, else 0
    bool notNull = false;
    bool primaryKey = false;
    bool autoNumber = false; // the engine numbers new rows when no value is given
};

// The field type of a declared column type ("DATE", "VARCHAR(20)", "BIT"...),
// and the declared length when the text carries one.
FieldType fieldTypeFromDeclared(const QString &declaredType, int *size = nullptr);

// Name of a field type, for messages and schema listings ("String", "Date"...).
QString fieldTypeName(FieldType t);

// True for the text field types (String, FixedChar, Memo).
bool isTextType(FieldType t);

// The storage form of a value for a parameter of type t: dates as ISO text
// "yyyy-MM-dd", datetimes as "yyyy-MM-dd hh:mm:ss" or, at midnight, as the
// plain date (reference months are passed as datetimes and must match the
// stored dates); Booleans as -1/0; Null stays Null.
QVariant storageValue(const QVariant &value, FieldType t);

// A stored value read back as the field type gives it: ISO text to QDate /
// QDateTime, any non-zero to true for Booleans, numbers as numbers.
QVariant valueFromStorage(const QVariant &stored, FieldType t);

} // namespace db

// The short names used across the program.
inline constexpr db::FieldType ftUnknown = db::FieldType::Unknown;
inline constexpr db::FieldType ftString = db::FieldType::String;
inline constexpr db::FieldType ftFixedChar = db::FieldType::FixedChar;
inline constexpr db::FieldType ftMemo = db::FieldType::Memo;
inline constexpr db::FieldType ftInteger = db::FieldType::Integer;
inline constexpr db::FieldType ftSmallint = db::FieldType::SmallInt;
inline constexpr db::FieldType ftLargeint = db::FieldType::LargeInt;
inline constexpr db::FieldType ftAutoInc = db::FieldType::AutoInc;
inline constexpr db::FieldType ftBoolean = db::FieldType::Boolean;
inline constexpr db::FieldType ftFloat = db::FieldType::Float;
inline constexpr db::FieldType ftCurrency = db::FieldType::Currency;
inline constexpr db::FieldType ftDate = db::FieldType::Date;
inline constexpr db::FieldType ftDateTime = db::FieldType::DateTime;
inline constexpr db::FieldType ftBlob = db::FieldType::Blob;

} // namespace qor
