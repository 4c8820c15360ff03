#pragma once
// One field of a dataset. A Field always speaks for the dataset's current row.

#include "platform/DbTypes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace qor::db {

// A value the database gave as Null, or no value at all.
inline bool nullish(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

class Query;

class Field {
public:
    Field(Query *owner, int index, const QString &name, FieldType type);

    QString name() const { return m_name; }
    FieldType type() const { return m_type; }
    int index() const { return m_index; }
    Query *dataset() const { return m_owner; }

    // Value of the current row (Null when the dataset is empty or closed).
    QVariant value() const;
    bool isNull() const;
    // Null gives "", 0, false, an invalid date. Floats as text use the
    // decimal comma; dates as text are dd/MM/yyyy (with " hh:mm:ss" when a
    // datetime has a time); Booleans as text are "True"/"False".
    QString asString() const;
    int asInteger() const;
    qlonglong asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    // Sets the current row's value; the dataset must be in Insert or Edit
    // state (DbError otherwise). Text is converted to the field's type.
    void setValue(const QVariant &v);
    void clear() { setValue(QVariant()); }

    // Schema facts.
    QString typeName() const { return m_typeName; }   // declared type text
    int size() const { return m_size; }
    QString tableName() const { return m_table; }     // source table, may be empty
    QString originName() const { return m_origin; }   // source column, may be empty
    bool isCalculated() const { return m_calculated; }

    // Presentation properties (kept across close/open of the dataset).
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &s) { m_displayLabel = s; }
    bool required() const { return m_required; }
    void setRequired(bool b) { m_required = b; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool b) { m_readOnly = b; }
    bool visible() const { return m_visible; }
    void setVisible(bool b) { m_visible = b; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &s) { m_displayFormat = s; }
    QString editFormat() const { return m_editFormat; }
    void setEditFormat(const QString &s) { m_editFormat = s; }
    QString editMask() const { return m_editMask; }
    void setEditMask(const QString &s) { m_editMask = s; }
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int w) { m_displayWidth = w; }

private:
    friend class Query;
    Query *m_owner;
    int m_index;
    QString m_name;
    FieldType m_type;
    QString m_typeName;
    int m_size = 0;
    QString m_table;
    QString m_origin;
    bool m_calculated = false;

    QString m_displayLabel;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_visible = true;
    QString m_displayFormat;
    QString m_editFormat;
    QString m_editMask;
    int m_displayWidth = 0;
};

// Conversions shared by Field and the grids: the same rules as Field's as*().
QString variantAsString(const QVariant &v, FieldType t);
double variantAsFloat(const QVariant &v);
bool variantAsBoolean(const QVariant &v);
QDate variantAsDate(const QVariant &v);
QDateTime variantAsDateTime(const QVariant &v);
// Converts a value (text from an edit, a number...) to the form a field of
// type t holds: QDate, QDateTime, bool, qlonglong, double or QString.
// Throws DbError when the text cannot be read as that type.
QVariant convertForField(const QVariant &v, FieldType t, const QString &fieldName = QString());

} // namespace qor::db
