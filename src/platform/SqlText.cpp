/*
 * Finds ":name" parameter markers in SQL text while stepping over quoted literals, bracketed names
 * and, depending on the dialect, date literals or comments, so that a colon inside them is never
 * taken for a marker. One scanner walks the text and reports each marker's span and name to a
 * callback. jetParamNames collects the names found in a Jet statement. positionalize rebuilds
 * engine-dialect text with each marker replaced by "?" and lists the names in the same order, so
 * values can be bound by position.
 */
#include "platform/SqlText.h"

namespace qor::db::detail {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past a literal that opens at i with `close`; quotes doubled
// inside the literal stand for themselves.
int skipDelimited(const QString &s, int i, QChar close, bool doubledEscapes)
{
    // The scan starts after the opening character. With doubledEscapes, the text 'it''s' steps
    // over the pair "''" and goes on, returning the index just past the final quote.
    int j = i + 1;
    while (j < s.size()) {
        if (s[j] == close) {
            if (doubledEscapes && j + 1 < s.size() && s[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    // An unterminated literal swallows the rest of the text, so no marker after it is reported.
    return s.size();
}

// Scans the text; calls onMarker(start, end, name) for every marker.
template <typename F>
void scan(const QString &s, bool jet, F onMarker)
{
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = skipDelimited(s, i, c, true);
        } else if (c == QLatin1Char('[')) {
            i = skipDelimited(s, i, QLatin1Char(']'), false);
        } else if (jet && c == QLatin1Char('#')) {
            // A date literal holds times ("#01/02/2024 10:30:00#"); its colons
            // are no markers.
            i = skipDelimited(s, i, QLatin1Char('#'), false);
        } else if (!jet && c == QLatin1Char('`')) {
            i = skipDelimited(s, i, QLatin1Char('`'), false);
        } else if (!jet && c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            // A -- comment runs to the newline. Without a newline, the scan ends at the end of the
            // text.
            const int e = s.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e + 1;
        } else if (!jet && c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(s[i + 1])
                   && (i == 0 || (!isNameChar(s[i - 1]) && s[i - 1] != QLatin1Char(':')))) {
            // This branch is reached only when ':' is followed by a letter or '_' and is not
            // preceded by a name character or another colon, so "a::b" and "x:y" yield no marker.
            // In "id = :id1 AND", the span covers ":id1" and the name is "id1".
            int j = i + 1;
            while (j < n && isNameChar(s[j]))
                ++j;
            onMarker(i, j, s.mid(i + 1, j - i - 1));
            i = j;
        } else {
            ++i;
        }
    }
}

} // namespace

QStringList jetParamNames(const QString &jetSql)
{
    QStringList names;
    scan(jetSql, true, [&](int, int, const QString &name) { names.append(name); });
    return names;
}

QString positionalize(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    int last = 0;
    scan(sql, false, [&](int start, int end, const QString &name) {
        // Copies the text between the previous marker and this one unchanged: "a = :x AND b = :y"
        // becomes "a = ? AND b = ?" with the names x and y.
        out.append(QStringView(sql).mid(last, start - last));
        out.append(QLatin1Char('?'));
        // names is optional; when it is null, only the rewritten text is produced.
        if (names)
            names->append(name);
        last = end;
    });
    // Appends the tail after the last marker, or the whole text when there is no marker.
    out.append(QStringView(sql).mid(last));
    return out;
}

} // namespace qor::db::detail
