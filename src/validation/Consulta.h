#pragma once
// The validation's readers of stored values: they accept every form a value
// takes in storage, whichever statement read it.

#include <QDate>
#include <QString>
#include <QVariant>

namespace qor::validation::detail {

// Value readers that accept the storage forms (ISO text dates, -1/0
// Booleans, numbers as text).
QString texto(const QVariant &v);
int inteiro(const QVariant &v);
double real(const QVariant &v);
bool logico(const QVariant &v);
QDate data(const QVariant &v);

// A letter, digit or underscore: a character of a field or table name in a
// rule's text.
inline bool ehCaractereNome(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
}

} // namespace qor::validation::detail
