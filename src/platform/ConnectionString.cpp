/*
 * Parses and writes "key=value;..." text as an ordered list of pairs held in m_pairs. The
 * constructor splits the text. value, contains and setValue each find a key through indexOf, which
 * trims it, compares without regard to case and takes the first match. toString joins the pairs
 * back, quoting any value that would not read back as written. read, write and forFile each build
 * a ConnectionString, do one step and return.
 */
#include "platform/ConnectionString.h"

namespace qor::db {

namespace {

// Only space and tab count as blanks, both for quoting and when skipping to a quoted value.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A value that would read back differently when written bare: a ";" ends
// it, a leading quote starts a quoted one, blanks at the ends are trimmed by
// some readers.
bool needsQuotes(const QString &v)
{
    if (v.isEmpty())
        return false;
    if (v.contains(QLatin1Char(';')) || v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        return true;
    return isBlank(v.front()) || isBlank(v.back());
}

// Doubles each double quote and wraps the value in double quotes, so a"b is written "a""b"; single
// quotes inside need no doubling, because the opening quote decides which quote is doubled.
QString quoted(const QString &v)
{
    QString q = v;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

ConnectionString::ConnectionString(const QString &text)
{
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        // Key: up to "=" or ";".
        int j = i;
        // Each pass reads one pair and leaves i just past its ";". Text like "Foo;" gives the pair
        // (Foo, empty), and an empty key, as in ";;" or "=x", adds nothing.
        while (j < n && text[j] != QLatin1Char('=') && text[j] != QLatin1Char(';'))
            ++j;
        const QString key = text.mid(i, j - i).trimmed();
        if (j >= n || text[j] == QLatin1Char(';')) {
            if (!key.isEmpty())
                m_pairs.append({key, QString()});
            i = j + 1;
            continue;
        }
        ++j; // past "="
        int k = j;
        // Only blanks before a quote are skipped; a bare value keeps its blanks, so "A= b " gives
        // the value " b ".
        while (k < n && isBlank(text[k]))
            ++k;
        QString value;
        if (k < n && (text[k] == QLatin1Char('"') || text[k] == QLatin1Char('\''))) {
            // Quoted value: the same quote doubled stands for itself; anything
            // else, ";" included, is part of the value.
            const QChar q = text[k];
            int m = k + 1;
            bool closed = false;
            while (m < n) {
                if (text[m] == q) {
                    if (m + 1 < n && text[m + 1] == q) {
                        value += q;
                        m += 2;
                        continue;
                    }
                    closed = true;
                    ++m;
                    break;
                }
                value += text[m++];
            }
            // With X="abc;Y=1 the value is "abc with its quote, and Y=1 still parses as its own
            // pair.
            if (!closed) {
                // An unclosed quote is read as written, to the next ";".
                const int end = text.indexOf(QLatin1Char(';'), j);
                value = text.mid(j, (end < 0 ? n : end) - j);
                i = end < 0 ? n : end + 1;
            } else {
                // Anything between the closing quote and the next ";" is dropped.
                const int end = text.indexOf(QLatin1Char(';'), m);
                i = end < 0 ? n : end + 1;
            }
        } else {
            const int end = text.indexOf(QLatin1Char(';'), j);
            value = text.mid(j, (end < 0 ? n : end) - j);
            i = end < 0 ? n : end + 1;
        }
        if (!key.isEmpty())
            m_pairs.append({key, value});
    }
}

int ConnectionString::indexOf(const QString &key) const
{
    const QString k = key.trimmed();
    for (int i = 0; i < m_pairs.size(); ++i)
        if (m_pairs[i].first.compare(k, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ConnectionString::value(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? QString() : m_pairs[i].second;
}

bool ConnectionString::contains(const QString &key) const
{
    return indexOf(key) >= 0;
}

void ConnectionString::setValue(const QString &key, const QString &value)
{
    const int i = indexOf(key);
    if (value.isEmpty()) {
        // Every pair of that key goes, so a later read cannot find a stale one.
        for (int j = m_pairs.size() - 1; j >= 0; --j)
            if (m_pairs[j].first.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                m_pairs.removeAt(j);
        return;
    }
    // A new key is stored trimmed at the end; an existing one keeps its place and its first
    // spelling.
    if (i < 0)
        m_pairs.append({key.trimmed(), value});
    else
        m_pairs[i].second = value;
}

QString ConnectionString::toString() const
{
    QStringList out;
    out.reserve(m_pairs.size());
    for (const auto &p : m_pairs)
        out.append(p.first + QLatin1Char('=') + (needsQuotes(p.second) ? quoted(p.second) : p.second));
    return out.join(QLatin1Char(';'));
}

QString ConnectionString::read(const QString &text, const QString &key)
{
    return ConnectionString(text).value(key);
}

QString ConnectionString::write(const QString &text, const QString &key, const QString &value)
{
    ConnectionString cs(text);
    cs.setValue(key, value);
    return cs.toString();
}

QString ConnectionString::forFile(const QString &file)
{
    // Provider comes first and Data Source second; an empty file adds no Data Source pair, since
    // setValue drops empty values.
    ConnectionString cs;
    cs.setValue(QStringLiteral("Provider"), QStringLiteral("QSQLITE"));
    cs.setValue(QStringLiteral("Data Source"), file);
    return cs.toString();
}

} // namespace qor::db
