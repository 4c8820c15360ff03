#pragma once
// "key=value;key=value" connection strings. Keys are compared without regard
// to case; a pair keeps its place when its value changes. A value may be
// enclosed in double or single quotes (the quote doubled inside stands for
// itself), so a ";" or a quote in a file name reads back as written; values
// are written quoted whenever they need it.

#include <QList>
#include <QPair>
#include <QString>

namespace qor::db {

class ConnectionString {
public:
    ConnectionString() = default;
    explicit ConnectionString(const QString &text);

    // Value of the first pair whose key matches, empty when there is none.
    QString value(const QString &key) const;
    bool contains(const QString &key) const;
    // Replaces the value of an existing key in place, appends a new key at the
    // end; an empty value removes the pair.
    void setValue(const QString &key, const QString &value);

    // The pairs joined with ";" (no trailing ";").
    QString toString() const;
    QList<QPair<QString, QString>> pairs() const { return m_pairs; }

    // One-shot forms over a text.
    static QString read(const QString &text, const QString &key);
    static QString write(const QString &text, const QString &key, const QString &value);

    // The connection string of an embedded database file, the path quoted
    // when it needs it: whatever its folder or name, exactly that file opens.
    static QString forFile(const QString &file);

private:
    int indexOf(const QString &key) const;
    QList<QPair<QString, QString>> m_pairs;
};

} // namespace qor::db
