// The Jet functions that translated statements call, registered on a SQLite
// connection. Values follow the storage forms of the program: dates are ISO
// text, Booleans -1/0, amounts REAL. Texts made from numbers use the
// program's fixed Brazilian format (decimal comma), as Jet does under it.

#include "platform/jet/JetSql.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace qor::jet {

namespace {

// ---- values

struct Val {
    // The tag t tells which of i, r or s holds the value. A Blob keeps only its tag and no bytes,
    // so textOf() gives it an empty text.
    enum T { Null, Int, Real, Text, Blob } t = Null;
    qint64 i = 0;
    double r = 0;
    QString s;

    // Copies an SQLite argument into a Val by its storage class. Text is decoded as UTF-8 using
    // the byte count from sqlite3_value_bytes rather than a terminator.
    static Val of(sqlite3_value *v)
    {
        Val out;
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            out.t = Int;
            out.i = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            out.t = Real;
            out.r = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT:
            out.t = Text;
            out.s = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
            break;
        case SQLITE_BLOB:
            out.t = Blob;
            break;
        // SQLITE_NULL and any other class stay Null.
        default:
            break;
        }
        return out;
    }
    bool isNull() const { return t == Null; }
    bool isNumber() const { return t == Int || t == Real; }
    // Meaningful only when isNumber() holds. For Text or Null it returns r, which is still 0.
    double num() const { return t == Int ? double(i) : r; }
};

// Thrown by the Jet functions and turned into an SQL error by call<>(). The message is the
// Portuguese text the user sees.
struct Error {
    QString message;
};

// SQLITE_TRANSIENT makes SQLite take its own copy of the bytes, which is required because the
// QByteArray b is destroyed when this function returns.
void setText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void setNumber(sqlite3_context *ctx, double d)
{
    // A whole, finite value below 9e15 in magnitude goes back as INTEGER, so 3.0 is returned as 3.
    // Fractions, NaN and infinities stay REAL. The bound stays below 2^53, about 9.007e15, where
    // every whole double still converts exactly.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, qint64(d));
    else
        sqlite3_result_double(ctx, d);
}

// Day 0 of the serial date count used by serialOf() and fromSerial(). Serial 1 is 1899-12-31 and
// serial 2 is 1900-01-01.
const QDate kDayZero(1899, 12, 30);

// Text of a number as Jet writes it here: no exponent for usual sizes,
// no trailing zeros, decimal comma.
QString numberText(double d)
{
    // A whole number below 1e15 prints as an integer, so 42.0 gives "42". Other values use 15
    // significant digits, which drops trailing zeros: 2.5 gives "2,5".
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // With 'g', large or tiny values come out in exponent form such as "1e+20". The point is
    // swapped for a comma there as well.
    QString s = QString::number(d, 'g', 15);
    if (s.contains(u'e'))
        return s.replace(u'.', u',');
    return s.replace(u'.', u',');
}

QString textOf(const Val &v)
{
    switch (v.t) {
    case Val::Int:
        return QString::number(v.i);
    case Val::Real:
        return numberText(v.r);
    case Val::Text:
        return v.s;
    default:
        // Null and Blob give an empty QString.
        return {};
    }
}

// A number read from text: plain ("12", "-3.5", "1e3") or Brazilian
// ("1.234,56", "3,5").
std::optional<double> parseNumber(const QString &raw)
{
    const QString s = raw.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // An optional sign, then digits with an optional point or a point followed by digits, then an
    // optional exponent. This form is tried first, so "1.234" reads as 1.234 and not as one
    // thousand two hundred thirty-four.
    static const QRegularExpression plainRe(uR"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"_qs);
    // The integer part is either plain digits or groups of three split by points, followed by
    // optional comma decimals. For "1.234,56", the points are removed, the comma becomes a point,
    // and "1234.56" gives 1234.56.
    static const QRegularExpression brRe(uR"(^[+-]?(\d{1,3}(\.\d{3})+|\d+)(,\d*)?$)"_qs);
    if (plainRe.match(s).hasMatch()) {
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d;
    }
    if (brRe.match(s).hasMatch()) {
        QString t = s;
        t.remove(u'.');
        t.replace(u',', u'.');
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            return d;
    }
    // Anything else is not a number, such as "12abc", an empty text or a blank text.
    return std::nullopt;
}

struct DateVal {
    // hasTime records that the source carried a time. Because of it, a midnight written out
    // explicitly is still printed with its time.
    QDateTime dt;
    bool hasTime = false;
};

double serialOf(const QDateTime &dt)
{
    // Whole days from kDayZero plus the fraction of the day in milliseconds. For 1900-01-01 12:00
    // that is 2 + 0.5 = 2.5. Before day zero the day count goes negative while the time fraction
    // is still added: 1899-12-29 06:00 gives -1 + 0.25 = -0.75.
    const qint64 days = kDayZero.daysTo(dt.date());
    return double(days) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime fromSerial(double serial)
{
    // floor() splits a negative serial so that its time stays a positive offset from the day. For
    // -0.75 the day is -1 (1899-12-29) and the offset 0.25 gives 06:00. The fraction is rounded to
    // the nearest millisecond, and a fraction that rounds up to a full day carries into the next
    // date through addMSecs.
    const double days = std::floor(serial);
    const qint64 ms = qint64(std::llround((serial - days) * 86400000.0));
    return QDateTime(kDayZero.addDays(qint64(days)), QTime(0, 0)).addMSecs(ms);
}

std::optional<DateVal> parseDateText(const QString &raw)
{
    // Three forms are accepted. ISO is year-month-day with an optional time; fractional seconds
    // are matched but ignored. Brazilian is day/month/year with an optional time. The third is
    // month/year, taken as day 1.
    const QString s = raw.trimmed();
    static const QRegularExpression iso(
        uR"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$)"_qs);
    static const QRegularExpression br(
        uR"(^(\d{1,2})/(\d{1,2})/(\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"_qs);
    static const QRegularExpression monthYear(uR"(^(\d{1,2})/(\d{4})$)"_qs);
    int y = 0, m = 0, d = 0;
    QRegularExpressionMatch mt = iso.match(s);
    if (mt.hasMatch()) {
        y = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        d = mt.captured(3).toInt();
    } else if ((mt = br.match(s)).hasMatch()) {
        d = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        y = mt.captured(3).toInt();
        // Years of one or two digits pivot at 30, so "05" gives 2005 and "45" gives 1945.
        // Three-digit years are kept as written.
        if (mt.captured(3).size() <= 2)
            y += y < 30 ? 2000 : 1900;
    } else if (auto my = monthYear.match(s); my.hasMatch()) {
        // The month/year form has no time groups, so it returns here, before the shared time
        // handling below.
        const QDate date(my.captured(2).toInt(), my.captured(1).toInt(), 1);
        if (!date.isValid())
            return std::nullopt;
        return DateVal{QDateTime(date, QTime(0, 0)), false};
    } else {
        return std::nullopt;
    }
    // QDate rejects impossible dates such as 31/02 or month 13, which then yield nullopt rather
    // than a rolled-over date.
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    DateVal out{QDateTime(date, QTime(0, 0)), false};
    // Capture 4 is the hour and is empty when there is no time. An absent seconds capture converts
    // to 0, so "10:30" becomes 10:30:00.
    if (!mt.captured(4).isEmpty()) {
        const QTime t(mt.captured(4).toInt(), mt.captured(5).toInt(), mt.captured(6).toInt());
        if (!t.isValid())
            return std::nullopt;
        out.dt.setTime(t);
        out.hasTime = true;
    }
    return out;
}

std::optional<DateVal> dateOf(const Val &v)
{
    // A number is a serial. hasTime is set only when its fraction gives a nonzero time, so 45000.0
    // counts as a plain date.
    if (v.isNumber()) {
        const QDateTime dt = fromSerial(v.num());
        return DateVal{dt, dt.time() != QTime(0, 0)};
    }
    if (v.t == Val::Text)
        return parseDateText(v.s);
    return std::nullopt;
}

QString isoText(const QDateTime &dt, bool withTime)
{
    // The storage form of the program: "yyyy-MM-dd hh:mm:ss" with a time, or "yyyy-MM-dd" without
    // one.
    if (withTime)
        return dt.toString(u"yyyy-MM-dd hh:mm:ss"_qs);
    return dt.date().toString(u"yyyy-MM-dd"_qs);
}

// The time is printed when the source had one or when it is not midnight.
QString isoText(const DateVal &d) { return isoText(d.dt, d.hasTime || d.dt.time() != QTime(0, 0)); }

// ---- rounding

double bankersRound(double x, int digits = 0)
{
    // The value is scaled by 10^digits. A fractional part within a small relative tolerance of one
    // half goes to the even neighbour; anything else rounds to the nearest. 2.5 gives 2 and 3.5
    // gives 4. For -2.5 the floor is -3, which is odd, so the result is -2.
    const double p = std::pow(10.0, digits);
    const double y = x * p;
    const double fl = std::floor(y);
    const double diff = y - fl;
    const double eps = 1e-9 * std::max(1.0, std::fabs(y));
    double r;
    if (std::fabs(diff - 0.5) <= eps)
        r = std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
    else
        r = std::round(y);
    return r / p;
}

// ---- argument access with Jet's errors

double numberOf(const Val &v, const char *fn)
{
    // Numbers pass through unchanged. Text is tried first as a number in either form, then as a
    // date, which gives its serial. Null, Blob and unreadable text throw, and fn names the
    // operator or function in the message.
    if (v.isNumber())
        return v.num();
    if (v.t == Val::Text) {
        if (auto d = parseNumber(v.s))
            return *d;
        if (auto dt = parseDateText(v.s))
            return serialOf(dt->dt);
    }
    if (v.isNull())
        throw Error{u"uso inválido de Null em %1"_qs.arg(QLatin1StringView(fn))};
    throw Error{u"tipos incompatíveis em %1: \"%2\" não é um número"_qs.arg(QLatin1StringView(fn), textOf(v))};
}

// The longest text (in bytes) the connection takes: texts are checked
// against it before they are built, not after.
qint64 lengthLimit(sqlite3_context *ctx)
{
    // Passing -1 to sqlite3_limit reads the current limit without changing it.
    return sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
}

// Always throws, so callers need no code after it.
[[noreturn]] void tooLong(const char *fn, qint64 size, qint64 limit)
{
    throw Error{u"texto longo demais em %1: %2 caracteres, mais que o limite de %3"_qs.arg(QLatin1StringView(fn))
                    .arg(size)
                    .arg(limit)};
}

// A view of the arguments of one call. operator[] builds a new Val each time it is used, and it
// does no bounds check; indexes stay within the argument counts registered for each function.
struct Args {
    sqlite3_context *ctx;
    int argc;
    sqlite3_value **argv;

    Val operator[](int i) const { return Val::of(argv[i]); }
    // Looks at the raw SQLite types, so only real SQL NULLs count, not empty texts.
    bool anyNull() const
    {
        for (int i = 0; i < argc; ++i)
            if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
                return true;
        return false;
    }
    double number(int i, const char *fn) const { return numberOf((*this)[i], fn); }
    QString text(int i) const { return textOf((*this)[i]); }
    // Serials and date texts are accepted. A Null throws the Null message, and any other value
    // throws the incompatible types message.
    DateVal date(int i, const char *fn) const
    {
        const Val v = (*this)[i];
        if (auto d = dateOf(v))
            return *d;
        if (v.isNull())
            throw Error{u"uso inválido de Null em %1"_qs.arg(QLatin1StringView(fn))};
        throw Error{u"tipos incompatíveis em %1: \"%2\" não é uma data"_qs.arg(QLatin1StringView(fn), textOf(v))};
    }
};

using Fn = void (*)(const Args &);

template <Fn F>
void call(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Each function reports through a sqlite3_result_* call or by throwing. Error and
    // std::exception are caught here so they never unwind into SQLite's C code. The Error message
    // is passed with its byte length, and what() with -1, meaning up to its terminator.
    try {
        F(Args{ctx, argc, argv});
    } catch (const Error &e) {
        const QByteArray b = e.message.toUtf8();
        sqlite3_result_error(ctx, b.constData(), int(b.size()));
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---- operators

void fnConcat(const Args &a)
{
    // Jet's & operator. Null pieces are skipped, and the result is Null only when every argument
    // is Null or there are none, so Null & "a" gives "a".
    QString out;
    bool any = false;
    const qint64 limit = lengthLimit(a.ctx);
    for (int i = 0; i < a.argc; ++i) {
        const Val v = a[i];
        if (v.isNull())
            continue;
        any = true;
        const QString piece = textOf(v);
        // The limit is checked before each piece is appended, so an oversized result is never
        // built. The sizes compared are QString lengths in UTF-16 units.
        if (qint64(out.size()) + piece.size() > limit)
            tooLong("&", qint64(out.size()) + piece.size(), limit);
        out += piece;
    }
    if (!any)
        sqlite3_result_null(a.ctx);
    else
        setText(a.ctx, out);
}

Val textVal(const QString &s)
{
    Val v;
    v.t = Val::Text;
    v.s = s;
    return v;
}

// A number as setNumber() hands it to SQLite.
Val numberVal(double d)
{
    Val v;
    // Uses the same integer test as setNumber(), so a result held as a Val reaches SQLite in the
    // same kind setNumber() would choose.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) {
        v.t = Val::Int;
        v.i = qint64(d);
    } else {
        v.t = Val::Real;
        v.r = d;
    }
    return v;
}

void setVal(sqlite3_context *ctx, const Val &v)
{
    switch (v.t) {
    case Val::Int:
        return sqlite3_result_int64(ctx, v.i);
    case Val::Real:
        return sqlite3_result_double(ctx, v.r);
    case Val::Text:
        return setText(ctx, v.s);
    default:
        return sqlite3_result_null(ctx);
    }
}

// One "+" or "-" where the kinds of the operands are known only now.
Val addOrSubtract(const Val &x, const Val &y, int sign)
{
    // Null on either side gives Null. In a chain this carries forward, so jet_plus(1, NULL, 2) is
    // Null.
    if (x.isNull() || y.isNull())
        return Val{};
    // Two texts are joined even when both read as numbers: "1" + "2" gives "12". This check
    // applies only to "+".
    if (sign > 0 && x.t == Val::Text && y.t == Val::Text)
        return textVal(x.s + y.s);
    // A date (ISO text) and a number of days, or two dates.
    const auto dx = x.t == Val::Text && !parseNumber(x.s) ? parseDateText(x.s) : std::nullopt;
    const auto dy = y.t == Val::Text && !parseNumber(y.s) ? parseDateText(y.s) : std::nullopt;
    const char *fn = sign > 0 ? "+" : "-";
    // Two dates can be subtracted, giving the difference in days as a number. Adding two dates
    // throws.
    if (dx && dy) {
        if (sign > 0)
            throw Error{u"tipos incompatíveis: soma de duas datas"_qs};
        return numberVal(serialOf(dx->dt) - serialOf(dy->dt));
    }
    // A date with a number of days. "2024-01-31" + 1 gives "2024-02-01", and "2024-01-31" + 0.5
    // gives "2024-01-31 12:00:00". A number minus a date throws, while a date minus a number is
    // allowed.
    if (dx || dy) {
        const DateVal &d = dx ? *dx : *dy;
        if (dy && sign < 0)
            throw Error{u"tipos incompatíveis: número menos data"_qs};
        const double n = numberOf(dx ? y : x, fn);
        const QDateTime r = fromSerial(serialOf(d.dt) + sign * n);
        return textVal(isoText(r, d.hasTime || r.time() != QTime(0, 0)));
    }
    // Plain numbers. Two INTEGER operands stay integer, and a REAL on either side keeps the result
    // REAL. Numeric text otherwise lets numberVal() choose: "3" + 1 gives INTEGER 4, and "2,5" + 1
    // gives REAL 3.5.
    const double l = numberOf(x, fn), r = numberOf(y, fn);
    if (x.t == Val::Int && y.t == Val::Int) {
        Val v;
        v.t = Val::Int;
        v.i = sign > 0 ? x.i + y.i : x.i - y.i;
        return v;
    }
    if (x.t == Val::Real || y.t == Val::Real) {
        Val v;
        v.t = Val::Real;
        v.r = l + sign * r;
        return v;
    }
    return numberVal(l + sign * r);
}

// jet_plus(a, b, c, ...) is jet_plus(jet_plus(a, b), c), ...: a chain of
// one operator is one call instead of calls nested as deep as the chain.
void foldAddOrSubtract(const Args &a, int sign)
{
    // At least two operands are required. SQLite accepts any count for jet_plus and jet_minus, so
    // the check is made here.
    if (a.argc < 2)
        throw Error{u"número errado de argumentos em %1"_qs.arg(sign > 0 ? u"+"_qs : u"-"_qs)};
    // A left fold: jet_minus(10, 3, 2) is (10 - 3) - 2 = 5.
    Val acc = a[0];
    for (int i = 1; i < a.argc; ++i)
        acc = addOrSubtract(acc, a[i], sign);
    setVal(a.ctx, acc);
}
void fnPlus(const Args &a) { foldAddOrSubtract(a, 1); }
void fnMinus(const Args &a) { foldAddOrSubtract(a, -1); }

void fnIdiv(const Args &a)
{
    if (a.anyNull())
        return sqlite3_result_null(a.ctx);
    const double l = bankersRound(a.number(0, "\\")), r = bankersRound(a.number(1, "\\"));
    if (r == 0)
        throw Error{u"divisão por zero"_qs};
    sqlite3_result_int64(a.ctx, qint64(std::trunc(l / r)));
}

void fnMod(const Args &a)
{
    if (a.anyNull())
        return sqlite3_result_null(a.ctx);
    // The operands are rounded to integers. C++ % keeps the sign of the dividend, so -7 Mod 3
    // gives -1.
    const qint64 l = qint64(bankersRound(a.number(0, "Mod"))), r = qint64(bankersRound(a.number(1, "Mod")));
    if (r == 0)
        throw Error{u"divisão por zero"_qs};
    sqlite3_result_int64(a.ctx, l % r);
}

void fnPow(const Args &a)
{
    if (a.anyNull())
        return sqlite3_result_null(a.ctx);
    // Goes through setNumber(), so 2 ^ 3 comes back as INTEGER 8.
    setNumber(a.ctx, std::pow(a.number(0, "^"), a.number(1, "^")));
}

// A compared operand: text that reads as a number compares as that number.
void fnNum(const Args &a)
{
    // Numeric text in either form becomes its number, so "3,5" gives 3.5. Everything else, Null
    // included, is returned exactly as received.
    const Val v = a[0];
    if (v.t == Val::Text) {
        if (auto d = parseNumber(v.s))
            return setNumber(a.ctx, *d);
    }
    sqlite3_result_value(a.ctx, a.argv[0]);
}

// Matches s from index si against p from index pi. * or % matches any run and ? or _ matches one
// character. # matches one digit, and [...] matches a set with ! for negation and ranges like a-z.
// Any other character compares case-folded. Stars recurse over every split of the rest of s.
bool likeMatch(const QString &s, int si, const QString &p, int pi)
{
    while (pi < p.size()) {
        const QChar c = p[pi];
        if (c == u'*' || c == u'%') {
            // Consecutive stars are collapsed so that each run tries the splits only once.
            while (pi < p.size() && (p[pi] == u'*' || p[pi] == u'%'))
                ++pi;
            if (pi == p.size())
                return true;
            // k goes up to s.size() inclusive, so a star can also match an empty tail.
            for (int k = si; k <= s.size(); ++k)
                if (likeMatch(s, k, p, pi))
                    return true;
            return false;
        }
        // Every remaining token other than a star needs one character of s.
        if (si >= s.size())
            return false;
        if (c == u'?' || c == u'_') {
            ++si;
            ++pi;
        } else if (c == u'#') {
            if (!s[si].isDigit())
                return false;
            ++si;
            ++pi;
        } else if (c == u'[') {
            const int close = p.indexOf(u']', pi + 1);
            if (close < 0)
                throw Error{u"padrão de LIKE inválido: %1"_qs.arg(p)};
            QString set = p.mid(pi + 1, close - pi - 1);
            bool negate = false;
            // "[!]" on its own is the literal "!", since negation needs at least one character
            // after the "!".
            if (set.startsWith(u'!') && set.size() > 1) {
                negate = true;
                set.remove(0, 1);
            }
            const QChar ch = s[si].toCaseFolded();
            bool hit = false;
            for (int k = 0; k < set.size(); ++k) {
                // A range needs a character after the "-". In "[a-]" the "-" is taken literally.
                // Bounds compare case-folded UTF-16 codes.
                if (k + 2 < set.size() && set[k + 1] == u'-') {
                    const QChar lo = set[k].toCaseFolded(), hi = set[k + 2].toCaseFolded();
                    if (ch >= lo && ch <= hi)
                        hit = true;
                    k += 2;
                } else if (set[k].toCaseFolded() == ch) {
                    hit = true;
                }
            }
            // A plain set needs a hit, and a negated set needs the absence of one.
            if (hit == negate)
                return false;
            ++si;
            pi = close + 1;
        } else {
            if (s[si].toCaseFolded() != c.toCaseFolded())
                return false;
            ++si;
            ++pi;
        }
    }
    // The pattern is used up, so the match holds only if all of s was consumed too.
    return si == s.size();
}

void fnLike(const Args &a)
{
    if (a.anyNull())
        return sqlite3_result_null(a.ctx);
    // Both sides go through textOf(), so a number is matched as its decimal comma text: 2.5 is
    // matched as "2,5".
    sqlite3_result_int(a.ctx, likeMatch(a.text(0), 0, a.text(1), 0) ? 1 : 0);
}

// ---- text

int toInt(double d) { return int(std::clamp(d, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()))); }

void fnMid(const Args &a)
{
    // A Null text gives Null. start counts from 1 and must be at least 1; a missing or Null length
    // means the rest of the text. Mid("abcdef", 2, 3) takes mid(1, 3), which is "bcd". A start
    // past the end gives an empty text.
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    const QString s = a.text(0);
    const int start = toInt(a.number(1, "Mid"));
    if (start < 1)
        throw Error{u"argumento inválido em Mid: início %1"_qs.arg(start)};
    int len = s.size();
    if (a.argc > 2 && !a[2].isNull()) {
        len = toInt(a.number(2, "Mid"));
        if (len < 0)
            throw Error{u"argumento inválido em Mid: tamanho %1"_qs.arg(len)};
    }
    setText(a.ctx, s.mid(start - 1, len));
}

void leftRight(const Args &a, bool left)
{
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    // A count larger than the text gives the whole text. A negative count throws.
    const int n = toInt(a.number(1, left ? "Left" : "Right"));
    if (n < 0)
        throw Error{u"argumento inválido em %1: %2"_qs.arg(left ? u"Left"_qs : u"Right"_qs).arg(n)};
    const QString s = a.text(0);
    setText(a.ctx, left ? s.left(n) : s.right(n));
}
void fnLeft(const Args &a) { leftRight(a, true); }
void fnRight(const Args &a) { leftRight(a, false); }

void fnLen(const Args &a)
{
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    // Counts UTF-16 units of the text form, so Len(2.5) reads "2,5" and gives 3.
    sqlite3_result_int(a.ctx, int(a.text(0).size()));
}

void fnInstr(const Args &a)
{
    // InStr([start,] s1, s2 [, compare]); text compare ignores case.
    int start = 1, i = 0;
    // With three or four arguments the first one is the start position; with two the search starts
    // at 1. A Null start throws, while Null texts give Null.
    if (a.argc >= 3) {
        if (a[0].isNull())
            throw Error{u"uso inválido de Null em InStr"_qs};
        start = toInt(a.number(0, "InStr"));
        if (start < 1)
            throw Error{u"argumento inválido em InStr: início %1"_qs.arg(start)};
        i = 1;
    }
    const Val s1 = a[i], s2 = a[i + 1];
    if (s1.isNull() || s2.isNull())
        return sqlite3_result_null(a.ctx);
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    // Only a compare argument of 0 makes the search case-sensitive. It is read only when four
    // arguments are given.
    if (a.argc == 4 && !a[3].isNull() && a.number(3, "InStr") == 0)
        cs = Qt::CaseSensitive;
    const QString h = textOf(s1), n = textOf(s2);
    // A start beyond the text gives 0, even for an empty search text. Otherwise an empty search
    // text is found at start. indexOf's -1 for no match becomes 0.
    if (start > h.size())
        return sqlite3_result_int(a.ctx, 0);
    if (n.isEmpty())
        return sqlite3_result_int(a.ctx, start);
    sqlite3_result_int(a.ctx, int(h.indexOf(n, start - 1, cs)) + 1);
}

template <int Which>
void fnCase(const Args &a)
{
    // Which selects the operation: 0 is upper case, 1 lower case, 2 trims both sides, 3 trims the
    // left, 4 trims the right. Trimming removes only spaces, not tabs or newlines.
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    const QString s = a.text(0);
    switch (Which) {
    case 0: setText(a.ctx, s.toUpper()); break;
    case 1: setText(a.ctx, s.toLower()); break;
    case 2: {
        int b = 0, e = int(s.size());
        while (b < e && s[b] == u' ') ++b;
        while (e > b && s[e - 1] == u' ') --e;
        setText(a.ctx, s.mid(b, e - b));
        break;
    }
    case 3: {
        int b = 0;
        while (b < s.size() && s[b] == u' ') ++b;
        setText(a.ctx, s.mid(b));
        break;
    }
    case 4: {
        int e = int(s.size());
        while (e > 0 && s[e - 1] == u' ') --e;
        setText(a.ctx, s.left(e));
        break;
    }
    }
}

void fnString(const Args &a)
{
    // Null in either argument gives Null.
    if (a.anyNull())
        return sqlite3_result_null(a.ctx);
    const int n = toInt(a.number(0, "String"));
    if (n < 0)
        throw Error{u"argumento inválido em String: %1"_qs.arg(n)};
    const Val c = a[1];
    QChar ch;
    // A number gives the character with that code, taken modulo 0x10000. A text gives its first
    // UTF-16 unit. An empty text throws, as does a Blob, whose s is empty.
    if (c.isNumber())
        ch = QChar(char16_t(toInt(c.num()) & 0xFFFF));
    else if (!c.s.isEmpty())
        ch = c.s[0];
    else
        throw Error{u"argumento inválido em String: texto vazio"_qs};
    // The UTF-8 size is worked out before the text is built: one byte per unit below 0x80, two
    // below 0x800, otherwise three. The error reports n, the character count.
    const qint64 bytes = qint64(n) * (ch.unicode() < 0x80 ? 1 : ch.unicode() < 0x800 ? 2 : 3);
    if (bytes > lengthLimit(a.ctx))
        tooLong("String", n, lengthLimit(a.ctx));
    setText(a.ctx, QString(n, ch));
}

void fnSpace(const Args &a)
{
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    const int n = toInt(a.number(0, "Space"));
    if (n < 0)
        throw Error{u"argumento inválido em Space: %1"_qs.arg(n)};
    // A space is one byte, so the count is compared directly with the limit.
    if (n > lengthLimit(a.ctx))
        tooLong("Space", n, lengthLimit(a.ctx));
    setText(a.ctx, QString(n, u' '));
}

void fnStr(const Args &a)
{
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    // Str uses the decimal point whatever the region, and a leading blank
    // for numbers that are not negative.
    const double d = a.number(0, "Str");
    // This reuses numberText()'s integer test but keeps the point. Str(5) gives " 5" and Str(-2.5)
    // gives "-2.5".
    QString s = (d == std::floor(d) && std::fabs(d) < 1e15) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    if (d >= 0)
        s.prepend(u' ');
    setText(a.ctx, s);
}

void fnAsc(const Args &a)
{
    // Unlike most functions here, Null throws instead of returning Null.
    if (a[0].isNull())
        throw Error{u"uso inválido de Null em Asc"_qs};
    const QString s = a.text(0);
    if (s.isEmpty())
        throw Error{u"argumento inválido em Asc: texto vazio"_qs};
    // Returns the code of the first UTF-16 unit.
    sqlite3_result_int(a.ctx, s[0].unicode());
}

void fnChr(const Args &a)
{
    if (a[0].isNull())
        throw Error{u"uso inválido de Null em Chr"_qs};
    const int n = toInt(a.number(0, "Chr"));
    // Accepts 0 to 0xFFFF, always one UTF-16 unit.
    if (n < 0 || n > 0xFFFF)
        throw Error{u"argumento inválido em Chr: %1"_qs.arg(n)};
    setText(a.ctx, QString(QChar(char16_t(n))));
}

// ---- numbers

void numberKeepingKind(const Args &a, double d)
{
    // Only an INTEGER argument gives an INTEGER result. REAL and numeric text give REAL, so
    // Abs("3") gives 3.0.
    if (a[0].t == Val::Int)
        sqlite3_result_int64(a.ctx, qint64(d));
    else
        sqlite3_result_double(a.ctx, d);
}

void fnInt(const Args &a)
{
    // Rounding runs Int over every value of a month: numbers skip the
    // general conversion.
    switch (sqlite3_value_type(a.argv[0])) {
    case SQLITE_FLOAT:
        return sqlite3_result_double(a.ctx, std::floor(sqlite3_value_double(a.argv[0])));
    case SQLITE_INTEGER:
        return sqlite3_result_int64(a.ctx, sqlite3_value_int64(a.argv[0]));
    default:
        break;
    }
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    numberKeepingKind(a, std::floor(a.number(0, "Int")));
}

void fnFix(const Args &a)
{
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    // Cuts toward zero, unlike Int: Fix(-2.5) gives -2.
    numberKeepingKind(a, std::trunc(a.number(0, "Fix")));
}

void fnRound(const Args &a)
{
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    // The number of places defaults to 0, and a Null count also means 0. Negative counts throw.
    // The rounding is to even: Round(2.5) gives 2 and Round(0.125, 2) gives 0.12.
    int digits = 0;
    if (a.argc > 1 && !a[1].isNull())
        digits = toInt(a.number(1, "Round"));
    if (digits < 0)
        throw Error{u"argumento inválido em Round: %1 casas"_qs.arg(digits)};
    const double r = bankersRound(a.number(0, "Round"), digits);
    numberKeepingKind(a, r);
}

void fnAbs(const Args &a)
{
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    numberKeepingKind(a, std::fabs(a.number(0, "Abs")));
}

void fnSgn(const Args &a)
{
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    const double d = a.number(0, "Sgn");
    // Always INTEGER, whatever the kind of the argument.
    sqlite3_result_int(a.ctx, d > 0 ? 1 : d < 0 ? -1 : 0);
}

void fnSqr(const Args &a)
{
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    const double d = a.number(0, "Sqr");
    // Negative input throws. The message prints the value in the decimal comma form.
    if (d < 0)
        throw Error{u"argumento inválido em Sqr: %1"_qs.arg(numberText(d))};
    sqlite3_result_double(a.ctx, std::sqrt(d));
}

void fnVal(const Args &a)
{
    // Null throws, unlike most functions here.
    if (a[0].isNull())
        throw Error{u"uso inválido de Null em Val"_qs};
    // Val reads the leading number, with a decimal point, skipping blanks.
    QString s;
    // Blanks, tabs and line breaks are removed everywhere first, so "1 2 3" reads as 123.
    for (QChar c : a.text(0))
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c;
    // Only the plain form is read, as a prefix. A comma stops it, so "3,5" gives 3, and text with
    // no leading number gives 0.
    static const QRegularExpression re(uR"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"_qs);
    const auto m = re.match(s);
    double d = 0;
    if (m.hasMatch())
        d = m.captured(0).toDouble();
    setNumber(a.ctx, d);
}

double convertNumber(const Args &a, const char *fn)
{
    // The conversion functions throw on Null instead of passing it through.
    if (a[0].isNull())
        throw Error{u"uso inválido de Null em %1"_qs.arg(QLatin1StringView(fn))};
    return a.number(0, fn);
}

void integerConversion(const Args &a, const char *fn, double lo, double hi)
{
    // The value is rounded to even before the range check. CInt(2.5) gives 2, and CInt(32767.6)
    // rounds to 32768 and throws an overflow error.
    const double r = bankersRound(convertNumber(a, fn));
    if (r < lo || r > hi)
        throw Error{u"estouro em %1: %2"_qs.arg(QLatin1StringView(fn), numberText(r))};
    sqlite3_result_int64(a.ctx, qint64(r));
}
void fnCInt(const Args &a) { integerConversion(a, "CInt", -32768, 32767); }
void fnCLng(const Args &a) { integerConversion(a, "CLng", -2147483648.0, 2147483647.0); }
void fnCDbl(const Args &a) { sqlite3_result_double(a.ctx, convertNumber(a, "CDbl")); }
// CSng passes through float and loses digits beyond its precision. CCur rounds to four places, to
// even.
void fnCSng(const Args &a) { sqlite3_result_double(a.ctx, double(float(convertNumber(a, "CSng")))); }
void fnCCur(const Args &a) { sqlite3_result_double(a.ctx, bankersRound(convertNumber(a, "CCur"), 4)); }

void fnCStr(const Args &a)
{
    if (a[0].isNull())
        throw Error{u"uso inválido de Null em CStr"_qs};
    // Uses textOf(), so numbers get the decimal comma: CStr(2.5) gives "2,5".
    setText(a.ctx, a.text(0));
}

void fnCBool(const Args &a)
{
    if (a[0].isNull())
        throw Error{u"uso inválido de Null em CBool"_qs};
    const Val v = a[0];
    // The words TRUE, FALSE, VERDADEIRO and FALSO are matched in any case after trimming. Any
    // other text goes through numberOf(), so a date text becomes its serial and a nonzero value
    // gives -1.
    if (v.t == Val::Text) {
        const QString u = v.s.trimmed().toUpper();
        if (u == u"TRUE"_qs || u == u"VERDADEIRO"_qs)
            return sqlite3_result_int(a.ctx, -1);
        if (u == u"FALSE"_qs || u == u"FALSO"_qs)
            return sqlite3_result_int(a.ctx, 0);
    }
    sqlite3_result_int(a.ctx, a.number(0, "CBool") != 0 ? -1 : 0);
}

// ---- dates

void fnCDate(const Args &a)
{
    if (a[0].isNull())
        throw Error{u"uso inválido de Null em CDate"_qs};
    // Serials and date texts are both accepted. The ISO result keeps a time when one is present.
    setText(a.ctx, isoText(a.date(0, "CDate")));
}

void fnDateValue(const Args &a)
{
    if (a[0].isNull())
        throw Error{u"uso inválido de Null em DateValue"_qs};
    // Drops the time part and keeps only the date.
    setText(a.ctx, isoText(a.date(0, "DateValue").dt, false));
}

template <int Part>
void fnDatePiece(const Args &a)
{
    // Part selects 0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second. Error messages name the
    // group "Year/Month/Day" whatever the part.
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    const QDateTime dt = a.date(0, "Year/Month/Day").dt;
    int r = 0;
    switch (Part) {
    case 0: r = dt.date().year(); break;
    case 1: r = dt.date().month(); break;
    case 2: r = dt.date().day(); break;
    case 3: r = dt.time().hour(); break;
    case 4: r = dt.time().minute(); break;
    case 5: r = dt.time().second(); break;
    }
    sqlite3_result_int(a.ctx, r);
}

int weekdayOf(const QDate &d, int firstDay)
{
    // Sunday = 1 by default, as Jet counts.
    const int sundayBased = d.dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
    // Qt counts Monday as 1 and Sunday as 7. The % 7 + 1 step maps this to Sunday 1 through
    // Saturday 7, and the result is then shifted so that firstDay counts as 1. A Monday (2) with
    // firstDay 2 gives (2 - 2 + 7) % 7 + 1 = 1.
    return (sundayBased - firstDay + 7) % 7 + 1;
}

void fnWeekday(const Args &a)
{
    if (a[0].isNull())
        return sqlite3_result_null(a.ctx);
    int first = 1;
    if (a.argc > 1 && !a[1].isNull())
        first = toInt(a.number(1, "Weekday"));
    // A first day of 0 is taken as Sunday.
    if (first == 0)
        first = 1;
    sqlite3_result_int(a.ctx, weekdayOf(a.date(0, "Weekday").dt.date(), first));
}

QDate dateSerial(int y, int m, int d)
{
    // Years 0 to 99 use the same pivot as date text. Month and day are added as offsets from 1
    // January, so out-of-range values carry over. DateSerial(2024, 13, 1) gives 2025-01-01, and
    // DateSerial(2024, 3, 0) gives 2024-02-29.
    if (y >= 0 && y < 100)
        y += y < 30 ? 2000 : 1900;
    const QDate base(y, 1, 1);
    return base.addMonths(m - 1).addDays(d - 1);
}

void fnDateSerial(const Args &a)
{
    if (a.anyNull())
        return sqlite3_result_null(a.ctx);
    // Each part is rounded to even before conversion.
    const QDate d = dateSerial(toInt(bankersRound(a.number(0, "DateSerial"))), toInt(bankersRound(a.number(1, "DateSerial"))),
                               toInt(bankersRound(a.number(2, "DateSerial"))));
    // Results are limited to years 100 through 9999.
    if (!d.isValid() || d.year() < 100 || d.year() > 9999)
        throw Error{u"data fora do intervalo em DateSerial"_qs};
    setText(a.ctx, d.toString(u"yyyy-MM-dd"_qs));
}

QString intervalOf(const Args &a, int i, const char *fn)
{
    // A Null interval throws, while Null in the other arguments gives Null. Case and surrounding
    // blanks are ignored, and an unknown interval throws.
    if (a[i].isNull())
        throw Error{u"uso inválido de Null em %1"_qs.arg(QLatin1StringView(fn))};
    const QString s = a.text(i).trimmed().toLower();
    static const QStringList known = {u"yyyy"_qs, u"q"_qs, u"m"_qs, u"y"_qs, u"d"_qs, u"w"_qs,
                                      u"ww"_qs, u"h"_qs, u"n"_qs, u"s"_qs};
    if (!known.contains(s))
        throw Error{u"intervalo inválido em %1: \"%2\""_qs.arg(QLatin1StringView(fn), s)};
    return s;
}

void fnDateAdd(const Args &a)
{
    const QString iv = intervalOf(a, 0, "DateAdd");
    if (a[1].isNull() || a[2].isNull())
        return sqlite3_result_null(a.ctx);
    const double n = a.number(1, "DateAdd");
    const DateVal d = a.date(2, "DateAdd");
    QDateTime r = d.dt;
    // Calendar units use the whole part of n, cut toward zero. Hours, minutes and seconds use n
    // exactly, rounded to seconds, so "h" with 1.5 adds 5400 seconds. "y" and "w" add days. Qt's
    // addMonths keeps the day within the target month: "2024-01-31" plus one month gives
    // 2024-02-29.
    const int whole = toInt(std::trunc(n));
    if (iv == u"yyyy"_qs)
        r = r.addYears(whole);
    else if (iv == u"q"_qs)
        r = r.addMonths(3 * whole);
    else if (iv == u"m"_qs)
        r = r.addMonths(whole);
    else if (iv == u"d"_qs || iv == u"y"_qs || iv == u"w"_qs)
        r = r.addDays(whole);
    else if (iv == u"ww"_qs)
        r = r.addDays(7 * qint64(whole));
    else if (iv == u"h"_qs)
        r = r.addSecs(qint64(std::llround(n * 3600)));
    else if (iv == u"n"_qs)
        r = r.addSecs(qint64(std::llround(n * 60)));
    else
        r = r.addSecs(qint64(std::llround(n)));
    // The result must stay within years 100 through 9999.
    if (!r.isValid() || r.date().year() < 100 || r.date().year() > 9999)
        throw Error{u"data fora do intervalo em DateAdd"_qs};
    // A time is written if the input had one or if the result is not midnight.
    setText(a.ctx, isoText(r, d.hasTime || r.time() != QTime(0, 0)));
}

void fnDateDiff(const Args &a)
{
    const QString iv = intervalOf(a, 0, "DateDiff");
    if (a[1].isNull() || a[2].isNull())
        return sqlite3_result_null(a.ctx);
    const QDateTime d1 = a.date(1, "DateDiff").dt, d2 = a.date(2, "DateDiff").dt;
    qint64 r = 0;
    // Years, quarters and months count calendar boundaries crossed and ignore the day.
    // DateDiff("yyyy", "2023-12-31", "2024-01-01") gives 1.
    if (iv == u"yyyy"_qs)
        r = d2.date().year() - d1.date().year();
    else if (iv == u"q"_qs)
        r = (d2.date().year() * 4 + (d2.date().month() - 1) / 3) - (d1.date().year() * 4 + (d1.date().month() - 1) / 3);
    else if (iv == u"m"_qs)
        r = (d2.date().year() * 12 + d2.date().month()) - (d1.date().year() * 12 + d1.date().month());
    else if (iv == u"d"_qs || iv == u"y"_qs)
        r = d1.date().daysTo(d2.date());
    else if (iv == u"w"_qs)
        r = d1.date().daysTo(d2.date()) / 7;
    else if (iv == u"ww"_qs) {
        // Sundays crossed.
        auto weekStart = [](const QDate &d) { return d.addDays(-(d.dayOfWeek() % 7)); };
        // weekStart steps back to the Sunday of each date, since dayOfWeek() % 7 is 0 on a Sunday.
        // The difference is then an exact number of weeks.
        r = weekStart(d1.date()).daysTo(weekStart(d2.date())) / 7;
    } else {
        // Hours, minutes, seconds: boundaries crossed.
        const qint64 s1 = qint64(std::llround(serialOf(d1) * 86400)), s2 = qint64(std::llround(serialOf(d2) * 86400));
        const qint64 unit = iv == u"h"_qs ? 3600 : iv == u"n"_qs ? 60 : 1;
        auto fl = [unit](qint64 v) { return v >= 0 ? v / unit : -((-v + unit - 1) / unit); };
        r = fl(s2) - fl(s1);
    }
    sqlite3_result_int64(a.ctx, r);
}

void fnDatePart(const Args &a)
{
    const QString iv = intervalOf(a, 0, "DatePart");
    if (a[1].isNull())
        return sqlite3_result_null(a.ctx);
    const QDateTime d = a.date(1, "DatePart").dt;
    int r = 0;
    // "w" is the weekday counted from Sunday. "ww" counts weeks that start on Sunday, with the
    // week of 1 January as week 1. If 1 January is a Wednesday (4), then 4 January gives (4 + 4 -
    // 2) / 7 + 1 = 1, and Sunday 5 January gives (5 + 4 - 2) / 7 + 1 = 2.
    if (iv == u"yyyy"_qs) r = d.date().year();
    else if (iv == u"q"_qs) r = (d.date().month() - 1) / 3 + 1;
    else if (iv == u"m"_qs) r = d.date().month();
    else if (iv == u"y"_qs) r = d.date().dayOfYear();
    else if (iv == u"d"_qs) r = d.date().day();
    else if (iv == u"w"_qs) r = weekdayOf(d.date(), 1);
    else if (iv == u"ww"_qs) r = (d.date().dayOfYear() + weekdayOf(QDate(d.date().year(), 1, 1), 1) - 2) / 7 + 1;
    else if (iv == u"h"_qs) r = d.time().hour();
    else if (iv == u"n"_qs) r = d.time().minute();
    else r = d.time().second();
    sqlite3_result_int(a.ctx, r);
}

void fnNow(const Args &a)
{
    // Local time at whole seconds. This function and fnDate are registered without the
    // deterministic flag because they read the clock.
    setText(a.ctx, QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_qs));
}

void fnDate(const Args &a) { setText(a.ctx, QDate::currentDate().toString(u"yyyy-MM-dd"_qs)); }

// ---- Format

const char *const kMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                               "agosto", "setembro", "outubro", "novembro", "dezembro"};
// Indexed by dayOfWeek() % 7, so Qt's Sunday (7) maps to index 0.
const char *const kDays[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira", "sábado"};

QString formatDate(const QDateTime &dt, const QString &f)
{
    QString out;
    const QDate d = dt.date();
    const QTime t = dt.time();
    bool lastWasHour = false;
    // The format is read in runs of one letter, ignoring case. "d" is the day, "dd" the padded
    // day, "ddd" the short weekday name, "dddd" the full name, and "m" works the same way for the
    // month. "y" is the day of the year, "yy" the two-digit year, and three or more y's the
    // four-digit year. "h", "n" and "s" are time parts and "q" is the quarter.
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        const QChar lc = c.toLower();
        int run = 1;
        // The run is counted case-insensitively, so "Dd" is a run of two.
        while (i + run < f.size() && f[i + run].toLower() == lc)
            ++run;
        if (c == u'"') {
            const int close = f.indexOf(u'"', i + 1);
            out += f.mid(i + 1, (close < 0 ? f.size() : close) - i - 1);
            // A quote with no closing quote takes the rest of the format as literal text.
            i = close < 0 ? int(f.size()) : close + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < f.size()) {
            out += f[i + 1];
            i += 2;
            continue;
        }
        if (lc == u'd') {
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += u"%1"_qs.arg(d.day(), 2, 10, QChar(u'0'));
            else if (run == 3) out += QString::fromUtf8(kDays[d.dayOfWeek() % 7]).left(3);
            else out += QString::fromUtf8(kDays[d.dayOfWeek() % 7]);
            lastWasHour = false;
        } else if (lc == u'm') {
            // "m" or "mm" after an hour means minutes, because separators in between leave
            // lastWasHour set: "hh:mm" prints minutes. "mmm" and longer always give the month
            // name.
            if (lastWasHour && run <= 2) {
                out += run == 1 ? QString::number(t.minute()) : u"%1"_qs.arg(t.minute(), 2, 10, QChar(u'0'));
            } else if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += u"%1"_qs.arg(d.month(), 2, 10, QChar(u'0'));
            else if (run == 3) out += QString::fromUtf8(kMonths[d.month() - 1]).left(3);
            else out += QString::fromUtf8(kMonths[d.month() - 1]);
            lastWasHour = false;
        } else if (lc == u'y') {
            if (run >= 3) out += u"%1"_qs.arg(d.year(), 4, 10, QChar(u'0'));
            else if (run == 2) out += u"%1"_qs.arg(d.year() % 100, 2, 10, QChar(u'0'));
            else out += QString::number(d.dayOfYear());
            lastWasHour = false;
        } else if (lc == u'h') {
            out += run == 1 ? QString::number(t.hour()) : u"%1"_qs.arg(t.hour(), 2, 10, QChar(u'0'));
            lastWasHour = true;
        } else if (lc == u'n') {
            out += run == 1 ? QString::number(t.minute()) : u"%1"_qs.arg(t.minute(), 2, 10, QChar(u'0'));
            lastWasHour = false;
        } else if (lc == u's') {
            out += run == 1 ? QString::number(t.second()) : u"%1"_qs.arg(t.second(), 2, 10, QChar(u'0'));
            lastWasHour = false;
        } else if (lc == u'q') {
            out += QString::number((d.month() - 1) / 3 + 1);
            // The quarter uses one letter at a time, so "qq" prints it twice.
            run = 1;
        } else {
            // Any other character is copied as written, for the whole run.
            out += QString(run, c);
            // Separators keep the hour context ("hh:mm").
        }
        i += run;
    }
    return out;
}

// Rounds half away from zero, as Format does.
QString fixedDigits(double v, int decimals)
{
    const double p = std::pow(10.0, decimals);
    // Works on the absolute value and adds a small relative nudge before rounding. This lets 2.675
    // at two places give 2.68 even when the scaled product falls just under 267.5. The text uses a
    // point, which formatNumber() then splits.
    const double r = std::round(std::fabs(v) * p + 1e-9 * std::max(1.0, std::fabs(v) * p)) / p;
    return QString::number(r, 'f', decimals);
}

QString formatNumber(double v, const QString &fmtAll)
{
    // Sections: positive;negative;zero
    const QStringList sections = fmtAll.split(u';');
    // A negative value uses the second section, without a minus sign, and zero uses the third. An
    // empty or missing section falls back to the first, and a negative value then gets a "-"
    // below.
    QString f = sections.value(0);
    bool negSection = false;
    if (v < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        f = sections[1];
        negSection = true;
    } else if (v == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        f = sections[2];
    }
    // Prefix / core / suffix around the digit placeholders.
    int first = -1, last = -1;
    bool inQuote = false;
    for (int i = 0; i < f.size(); ++i) {
        if (f[i] == u'"') { inQuote = !inQuote; continue; }
        if (inQuote) continue;
        if (f[i] == u'0' || f[i] == u'#' || f[i] == u'.' || f[i] == u',') {
            if (first < 0) first = i;
            last = i;
        }
    }
    auto literal = [](const QString &s) {
        QString out = s;
        return out.remove(u'"');
    };
    // A section with no placeholder is printed as its own text: Format(5, "abc") gives "abc".
    if (first < 0)
        return literal(f);
    const QString prefix = literal(f.left(first)), core = f.mid(first, last - first + 1),
                  suffix = literal(f.mid(last + 1));
    double x = std::fabs(v);
    // A "%" anywhere in the section scales by 100, even inside quotes.
    if (f.contains(u'%'))
        x *= 100;
    const int dot = int(core.indexOf(u'.'));
    const QString intPart = dot < 0 ? core : core.left(dot);
    const QString decPart = dot < 0 ? QString() : core.mid(dot + 1);
    // In the core, "." marks the decimals and "," turns on grouping. The output swaps them to the
    // Brazilian form, with a decimal comma and points between thousands.
    const bool thousands = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minDec = int(decPart.count(u'0'));
    const int maxDec = int(decPart.count(u'0') + decPart.count(u'#'));
    // The value is rounded to the most decimals the format allows, then trailing zeros are cut
    // down to the required count. 1234.5 with "#,##0.00" gives "1.234,50", and with "0.##" it
    // gives "1234,5".
    QString digits = fixedDigits(x, maxDec);
    QString ip = digits.section(u'.', 0, 0), dp = digits.section(u'.', 1, 1);
    while (dp.size() > minDec && dp.endsWith(u'0'))
        dp.chop(1);
    // Without a required integer digit a zero integer part is dropped: 0.5 with "#.##" gives ",5".
    if (ip == u"0"_qs && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(u'0');
    if (thousands) {
        QString g;
        for (int i = 0; i < ip.size(); ++i) {
            if (i > 0 && (ip.size() - i) % 3 == 0)
                g += u'.';
            g += ip[i];
        }
        ip = g;
    }
    QString out = ip;
    // The comma is added only when decimal digits remain, so "0.##" formats 3 as "3".
    if (!dp.isEmpty() || (dot >= 0 && minDec > 0))
        out += u',' + dp;
    // A result that shows only zeros gets no minus sign: -0.001 with "0.00" gives "0,00".
    const bool isZero = QString(out).remove(u'0').remove(u',').remove(u'.').isEmpty();
    if (v < 0 && !negSection && !isZero)
        out.prepend(u'-');
    return prefix + out + suffix;
}

bool isDateFormat(const QString &f)
{
    // Counts as a date format when date letters appear outside quotes and no 0 or # placeholder
    // does. "hh:nn" is a date format, while "0 dias" is numeric because of its 0.
    bool inQuote = false;
    bool hasDigitPh = false, hasDatePh = false;
    for (QChar c : f) {
        if (c == u'"') { inQuote = !inQuote; continue; }
        if (inQuote) continue;
        const QChar l = c.toLower();
        if (c == u'0' || c == u'#') hasDigitPh = true;
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's' || l == u'q') hasDatePh = true;
    }
    return hasDatePh && !hasDigitPh;
}

void fnFormat(const Args &a)
{
    const Val v = a[0];
    if (v.isNull())
        return sqlite3_result_null(a.ctx);
    // A missing or Null format is treated as empty.
    const QString f = a.argc > 1 && !a[1].isNull() ? a.text(1) : QString();
    const QString named = f.trimmed().toLower();
    auto asDate = [&]() -> std::optional<DateVal> {
        if (v.t == Val::Text)
            return parseDateText(v.s);
        // Numbers are read as serials, with no time flag, so the named date formats decide whether
        // a time is shown.
        if (v.isNumber())
            return DateVal{fromSerial(v.num()), false};
        return std::nullopt;
    };
    auto asNumber = [&]() -> std::optional<double> {
        if (v.isNumber())
            return v.num();
        if (v.t == Val::Text)
            return parseNumber(v.s);
        return std::nullopt;
    };
    if (f.isEmpty()) {
        // With no format, only date text is rewritten, as dd/mm/yyyy plus the time when the text
        // had one. Numbers are not treated as dates here and print through textOf() with a decimal
        // comma.
        if (auto d = (v.t == Val::Text ? parseDateText(v.s) : std::nullopt))
            return setText(a.ctx, formatDate(d->dt, d->hasTime ? u"dd/mm/yyyy hh:nn:ss"_qs : u"dd/mm/yyyy"_qs));
        return setText(a.ctx, textOf(v));
    }
    static const QHash<QString, QString> numberNames = {
        {u"general number"_qs, QString()}, {u"currency"_qs, u"\"R$ \"#,##0.00"_qs},
        {u"fixed"_qs, u"0.00"_qs}, {u"standard"_qs, u"#,##0.00"_qs}, {u"percent"_qs, u"0.00%"_qs}};
    static const QHash<QString, QString> dateNames = {
        {u"short date"_qs, u"dd/mm/yyyy"_qs}, {u"medium date"_qs, u"dd-mmm-yy"_qs},
        {u"long date"_qs, u"dddd, d \"de\" mmmm \"de\" yyyy"_qs}, {u"short time"_qs, u"hh:nn"_qs},
        {u"medium time"_qs, u"hh:nn"_qs}, {u"long time"_qs, u"hh:nn:ss"_qs}};
    // Any nonzero number is true. Text that does not read as a number comes back unchanged.
    if (named == u"yes/no"_qs || named == u"true/false"_qs || named == u"on/off"_qs) {
        auto n = asNumber();
        if (!n)
            return setText(a.ctx, textOf(v));
        const bool t = *n != 0;
        if (named == u"yes/no"_qs) return setText(a.ctx, t ? u"Sim"_qs : u"Não"_qs);
        if (named == u"on/off"_qs) return setText(a.ctx, t ? u"Ligado"_qs : u"Desligado"_qs);
        return setText(a.ctx, t ? u"Verdadeiro"_qs : u"Falso"_qs);
    }
    if (named == u"general date"_qs) {
        if (auto d = asDate())
            return setText(a.ctx, formatDate(d->dt, d->dt.time() != QTime(0, 0) ? u"dd/mm/yyyy hh:nn:ss"_qs : u"dd/mm/yyyy"_qs));
        return setText(a.ctx, textOf(v));
    }
    if (auto it = dateNames.constFind(named); it != dateNames.constEnd()) {
        if (auto d = asDate())
            return setText(a.ctx, formatDate(d->dt, *it));
        return setText(a.ctx, textOf(v));
    }
    if (auto it = numberNames.constFind(named); it != numberNames.constEnd()) {
        auto n = asNumber();
        if (!n)
            return setText(a.ctx, textOf(v));
        // "general number" maps to an empty pattern, which prints through numberText().
        return setText(a.ctx, it->isEmpty() ? numberText(*n) : formatNumber(*n, *it));
    }
    // ">" and "<" must match exactly, with no trimming, and apply to the text form of any value.
    if (f == u">"_qs || f == u"<"_qs)
        return setText(a.ctx, f == u">"_qs ? textOf(v).toUpper() : textOf(v).toLower());
    // The order of the tests decides the meaning: named formats first, then a custom date format,
    // then a custom number format. A value that fits none comes back as its text.
    if (isDateFormat(f)) {
        if (auto d = asDate())
            return setText(a.ctx, formatDate(d->dt, f));
        return setText(a.ctx, textOf(v));
    }
    if (auto n = asNumber())
        return setText(a.ctx, formatNumber(*n, f));
    setText(a.ctx, textOf(v));
}

// ---- FIRST / LAST aggregates

struct Keep {
    // Aggregate state in the memory from sqlite3_aggregate_context, which SQLite zeroes when it is
    // first allocated. value therefore starts null and seen false.
    sqlite3_value *value;
    bool seen;
};

template <bool First>
void keepStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *k = static_cast<Keep *>(sqlite3_aggregate_context(ctx, sizeof(Keep)));
    if (!k)
        return sqlite3_result_error_nomem(ctx);
    // FIRST keeps the value of the first row it sees, while LAST replaces the kept value on every
    // row. A NULL row counts as a value in both.
    if (First && k->seen)
        return;
    if (k->value)
        sqlite3_value_free(k->value);
    k->value = sqlite3_value_dup(argv[0]);
    k->seen = true;
}

void keepFinal(sqlite3_context *ctx)
{
    // Size 0 allocates nothing, so a group with no rows gets a null pointer here and the result is
    // NULL.
    auto *k = static_cast<Keep *>(sqlite3_aggregate_context(ctx, 0));
    if (!k || !k->value)
        return sqlite3_result_null(ctx);
    // sqlite3_result_value copies the value, so it can be freed right after.
    sqlite3_result_value(ctx, k->value);
    sqlite3_value_free(k->value);
    k->value = nullptr;
}

struct Registration {
    // One SQL function name at one argument count. An args of -1 means any number of arguments.
    const char *name;
    int args;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
    bool deterministic;
};

} // namespace

bool registerSqliteFunctions(sqlite3 *db)
{
    // Returns false when there is no connection, before registering anything.
    if (!db)
        return false;
    // SQLite tells functions apart by name and argument count, so each accepted count of a name is
    // its own entry, all sharing one handler.
    static const Registration scalars[] = {
        {"jet_concat", -1, call<fnConcat>, true},
        {"jet_plus", -1, call<fnPlus>, true},
        {"jet_minus", -1, call<fnMinus>, true},
        {"jet_idiv", 2, call<fnIdiv>, true},
        {"jet_mod", 2, call<fnMod>, true},
        {"jet_pow", 2, call<fnPow>, true},
        {"jet_num", 1, call<fnNum>, true},
        {"jet_like", 2, call<fnLike>, true},
        {"jet_mid", 2, call<fnMid>, true},
        {"jet_mid", 3, call<fnMid>, true},
        {"jet_left", 2, call<fnLeft>, true},
        {"jet_right", 2, call<fnRight>, true},
        {"jet_len", 1, call<fnLen>, true},
        {"jet_instr", 2, call<fnInstr>, true},
        {"jet_instr", 3, call<fnInstr>, true},
        {"jet_instr", 4, call<fnInstr>, true},
        {"jet_ucase", 1, call<fnCase<0>>, true},
        {"jet_lcase", 1, call<fnCase<1>>, true},
        {"jet_trim", 1, call<fnCase<2>>, true},
        {"jet_ltrim", 1, call<fnCase<3>>, true},
        {"jet_rtrim", 1, call<fnCase<4>>, true},
        {"jet_int", 1, call<fnInt>, true},
        {"jet_fix", 1, call<fnFix>, true},
        {"jet_round", 1, call<fnRound>, true},
        {"jet_round", 2, call<fnRound>, true},
        {"jet_abs", 1, call<fnAbs>, true},
        {"jet_sgn", 1, call<fnSgn>, true},
        {"jet_sqr", 1, call<fnSqr>, true},
        {"jet_val", 1, call<fnVal>, true},
        {"jet_cint", 1, call<fnCInt>, true},
        {"jet_clng", 1, call<fnCLng>, true},
        {"jet_cdbl", 1, call<fnCDbl>, true},
        {"jet_csng", 1, call<fnCSng>, true},
        {"jet_ccur", 1, call<fnCCur>, true},
        {"jet_cstr", 1, call<fnCStr>, true},
        {"jet_cdate", 1, call<fnCDate>, true},
        {"jet_cbool", 1, call<fnCBool>, true},
        {"jet_year", 1, call<fnDatePiece<0>>, true},
        {"jet_month", 1, call<fnDatePiece<1>>, true},
        {"jet_day", 1, call<fnDatePiece<2>>, true},
        {"jet_hour", 1, call<fnDatePiece<3>>, true},
        {"jet_minute", 1, call<fnDatePiece<4>>, true},
        {"jet_second", 1, call<fnDatePiece<5>>, true},
        {"jet_weekday", 1, call<fnWeekday>, true},
        {"jet_weekday", 2, call<fnWeekday>, true},
        {"jet_dateserial", 3, call<fnDateSerial>, true},
        {"jet_dateadd", 3, call<fnDateAdd>, true},
        {"jet_datediff", 3, call<fnDateDiff>, true},
        {"jet_datediff", 4, call<fnDateDiff>, true},
        {"jet_datediff", 5, call<fnDateDiff>, true},
        {"jet_datepart", 2, call<fnDatePart>, true},
        {"jet_datepart", 3, call<fnDatePart>, true},
        {"jet_datepart", 4, call<fnDatePart>, true},
        {"jet_datevalue", 1, call<fnDateValue>, true},
        {"jet_now", 0, call<fnNow>, false},
        {"jet_date", 0, call<fnDate>, false},
        {"jet_format", 1, call<fnFormat>, true},
        {"jet_format", 2, call<fnFormat>, true},
        {"jet_string", 2, call<fnString>, true},
        {"jet_space", 1, call<fnSpace>, true},
        {"jet_str", 1, call<fnStr>, true},
        {"jet_asc", 1, call<fnAsc>, true},
        {"jet_chr", 1, call<fnChr>, true},
    };
    bool ok = true;
    // Registration goes on after a failure, and the result is false if any one call failed.
    // SQLITE_DETERMINISTIC lets SQLite treat repeated calls with equal arguments as equal, which
    // is why jet_now and jet_date leave it off.
    for (const Registration &r : scalars) {
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        ok = sqlite3_create_function_v2(db, r.name, r.args, flags, nullptr, r.fn, nullptr, nullptr, nullptr)
                 == SQLITE_OK
             && ok;
    }
    // The aggregates pass no scalar function, only step and final. They share keepFinal and differ
    // in keepStep's template flag.
    ok = sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, keepStep<true>, keepFinal,
                                    nullptr) == SQLITE_OK
         && ok;
    ok = sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr, keepStep<false>, keepFinal,
                                    nullptr) == SQLITE_OK
         && ok;
    return ok;
}

} // namespace qor::jet
