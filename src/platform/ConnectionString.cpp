#include "platform/ConnectionString.h"

namespace qor::db {

ConnectionString::ConnectionString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        if (part.trimmed().isEmpty())
            continue;
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            m_pairs.append({part.trimmed(), QString()});
        else
            m_pairs.append({part.left(eq).trimmed(), part.mid(eq + 1)});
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
        out.append(p.first + QLatin1Char('=') + p.second);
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

} // namespace qor::db
