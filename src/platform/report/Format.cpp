/*
 * Turns values into printed text with a fixed comma decimal and dot thousands separator, whatever
 * the locale. A number mask is split into sections, the chosen section is parsed into a
 * NumberSection, and the value is rounded to decimal digit strings. The pieces are then joined
 * with prefix, sign, grouping and suffix. displayText picks number, date, edit-mask or plain
 * handling from the value's type, and routes masked numbers through whichever formatter
 * setNumberFormatter installed. The font helpers map report font families and build fonts in pixel
 * sizes.
 */
#include "platform/report/Format.h"

#include <cmath>

namespace qor::report {

namespace {

// Layout of one mask section; "R$ #,##0.00" gives prefix "R$ ", minInt 1, decimals 2, minDecimals
// 2, grouping on and an empty suffix.
struct NumberSection {
    QString prefix;
    QString suffix;
    int minInt = 0;      // "0" before the decimal point
    int decimals = 0;    // placeholders after it
    int minDecimals = 0; // up to the last "0" after it
    bool grouping = false;
    bool hasDigits = false;
};

// Splits on ";" except inside single or double quotes, and the quotes stay in the section text for
// parseSection: "0;'a;b'" gives "0" and "'a;b'".
QStringList splitSections(const QString &mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last piece is always appended, so a mask without ";" yields one section and a trailing
    // ";" yields an empty one.
    out << cur;
    return out;
}

NumberSection parseSection(const QString &s)
{
    NumberSection sec;
    bool afterPoint = false;
    QString literal;
    QChar quote;
    // Literal characters collect in `literal`. The run before the first placeholder or point
    // becomes the prefix, the run after the last one becomes the suffix, and literals between
    // placeholders are dropped.
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (!sec.hasDigits)
                sec.prefix = literal;
            literal.clear();
            sec.hasDigits = true;
            if (afterPoint) {
                ++sec.decimals;
                if (c == u'0')
                    sec.minDecimals = sec.decimals;
            } else if (c == u'0') {
                ++sec.minInt;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            if (!sec.hasDigits) {
                sec.prefix = literal;
                literal.clear();
                sec.hasDigits = true;
            }
        } else if (c == u',') {
            sec.grouping = true;
        } else {
            literal += c;
        }
    }
    // A section with no placeholders is all prefix, which formatNumber prints as it stands.
    if (sec.hasDigits)
        sec.suffix = literal;
    else
        sec.prefix = literal;
    return sec;
}

// Digits of |value| rounded half away from zero to `decimals` places, on the
// value's 15 significant digits: intPart and fracPart as digit strings.
void roundedDigits(double value, int decimals, QString &intPart, QString &fracPart)
{
    // Going through 15 significant digits makes decimal halves exact: 1234.565 is stored slightly
    // below .565 but prints as 1.23456500000000e+03, so at 2 decimals it rounds up to 1234,57.
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const int ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    const int exponent = e.mid(ePos + 1).toInt();
    // value = 0.digits * 10^(exponent+1)
    int pointPos = exponent + 1; // digits before the decimal point
    // Values below 1 get leading zeros so that pointPos is never negative: 0.004 (exponent -3)
    // becomes "00400…" with pointPos 0.
    if (pointPos < 0) {
        digits = QString(-pointPos, u'0') + digits;
        pointPos = 0;
    }
    // Pads so that the digit after the last kept one exists; 1e20 with 0 decimals needs 22 digits
    // but has only 15.
    if (digits.size() < pointPos + decimals + 1)
        digits += QString(pointPos + decimals + 1 - digits.size(), u'0');
    const int keep = pointPos + decimals;
    // Only the first dropped digit decides the rounding, and the digits are of the absolute value,
    // so ties move away from zero.
    const bool up = digits.at(keep).unicode() >= u'5';
    digits.truncate(keep);
    // Carries run from the right. A carry out of every digit prepends 1 and moves the point: 9.996
    // at 2 decimals goes from "999" to "000" to "1000", giving int "10" and frac "00".
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits.at(i) == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            digits.prepend(u'1');
            ++pointPos;
        }
    }
    intPart = digits.left(pointPos);
    fracPart = digits.mid(pointPos);
    // Leading zeros are stripped, so a zero integer part comes back empty and formatNumber's
    // minInt padding decides whether a 0 prints.
    int lead = 0;
    while (lead < intPart.size() && intPart.at(lead) == u'0')
        ++lead;
    intPart = intPart.mid(lead);
}

// Inserts "." before each group of three digits counted from the right: "1234567" becomes
// "1.234.567".
QString group(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += digits.at(i);
    }
    return out;
}

QString generalFormat(double value)
{
    // Up to 15 significant digits, switching to exponent form for very large or very small values;
    // only the point is swapped for a comma.
    QString s = QString::number(value, 'g', 15);
    s.replace(u'.', u',');
    return s;
}

} // namespace

QString formatNumber(double value, const QString &mask)
{
    // NaN and infinities print blank.
    if (std::isnan(value) || std::isinf(value))
        return {};
    if (mask.isEmpty())
        return generalFormat(value);
    const QStringList sections = splitSections(mask);
    QString chosen = sections.at(0);
    bool printSign = value < 0;
    // A non-empty negative section replaces the minus sign with its own literals. The zero section
    // applies only to an exact 0, not to values that round to zero.
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        chosen = sections.at(1);
        printSign = false;
    } else if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty()) {
        chosen = sections.at(2);
    }
    const NumberSection sec = parseSection(chosen);
    if (!sec.hasDigits)
        return sec.prefix;

    QString intPart, fracPart;
    roundedDigits(value, sec.decimals, intPart, fracPart);
    // Zeros past the last "0" placeholder are dropped: 2.50 prints "2,5" with "0.##" and "2,50"
    // with "0.00".
    while (fracPart.size() > sec.minDecimals && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    if (intPart.size() < sec.minInt)
        intPart = QString(sec.minInt - intPart.size(), u'0') + intPart;
    // A value that rounds to all zeros prints without a minus: -0.004 with "0.00" gives "0,00".
    const bool zero = !intPart.contains(QRegularExpression(QStringLiteral("[1-9]")))
                      && !fracPart.contains(QRegularExpression(QStringLiteral("[1-9]")));

    QString out = sec.prefix;
    if (printSign && !zero)
        out += u'-';
    out += sec.grouping ? group(intPart) : intPart;
    if (!fracPart.isEmpty())
        out += u',' + fracPart;
    out += sec.suffix;
    return out;
}

static NumberFormatter g_formatter = nullptr;

void setNumberFormatter(NumberFormatter f)
{
    // Passing nullptr restores formatNumber, because numberFormatter() falls back to it.
    g_formatter = f;
}

NumberFormatter numberFormatter()
{
    return g_formatter ? g_formatter : &formatNumber;
}

QString formatEditMask(const QString &text, const QString &mask)
{
    if (text.isEmpty() || mask.isEmpty())
        return text;
    QString body = mask;
    QChar blank = u'_';
    bool literalsSaved = false;
    // The last two sections are the "save literals" flag and the blank
    // character; an escaped ";" belongs to the body.
    QStringList parts;
    {
        // Backslash pairs are copied whole, backslash included, so an escaped ";" does not split
        // the mask and the body loop still sees the escape.
        QString cur;
        for (int i = 0; i < mask.size(); ++i) {
            if (mask.at(i) == u'\\' && i + 1 < mask.size()) {
                cur += mask.at(i);
                cur += mask.at(++i);
            } else if (mask.at(i) == u';') {
                parts << cur;
                cur.clear();
            } else {
                cur += mask.at(i);
            }
        }
        parts << cur;
    }
    body = parts.at(0);
    // A second section of "1" means the text already contains the literals, so below, each literal
    // also consumes a text position.
    if (parts.size() > 1)
        literalsSaved = parts.at(1).trimmed() == QLatin1String("1");
    if (parts.size() > 2 && !parts.at(2).isEmpty())
        blank = parts.at(2).at(0);

    static const QString placeholders = QStringLiteral("09#AaLlCc");
    QString out;
    int pos = 0;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        // Case markers are skipped without changing the letter case of the text.
        if (c == u'>' || c == u'<' || c == u'!')
            continue;
        if (c == u'\\' && i + 1 < body.size()) {
            out += body.at(++i);
            if (literalsSaved)
                ++pos;
            continue;
        }
        // Each placeholder takes the next text character, or the blank once the text runs out, and
        // text left after the last placeholder is not printed. With mask "99.999;0;_", "12345"
        // gives "12.345" and "123" gives "12.3__".
        if (placeholders.contains(c)) {
            out += pos < text.size() ? text.at(pos) : blank;
            ++pos;
        } else {
            out += c;
            if (literalsSaved)
                ++pos;
        }
    }
    return out;
}

QString formatDateTime(const QDateTime &dt, const QString &format)
{
    if (!dt.isValid())
        return {};
    QString out;
    bool lastWasHour = false;
    // Walks runs of the same letter, ignoring case; the run length sets the width, so "d" prints 5
    // and "dd" prints 05.
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == lc)
            ++run;
        auto num = [&](int v, int width) { return QString::number(v).rightJustified(width, u'0'); };
        // Quoted text is copied without its quotes; an unclosed quote copies to the end of the
        // format.
        if (c == u'\'' || c == u'"') {
            const int end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? int(format.size()) : end + 1;
            continue;
        }
        if (lc == u'd') {
            out += num(dt.date().day(), run >= 2 ? 2 : 1);
            lastWasHour = false;
        } else if (lc == u'm') {
            if (lastWasHour)
                out += num(dt.time().minute(), run >= 2 ? 2 : 1);
            else
                out += num(dt.date().month(), run >= 2 ? 2 : 1);
            lastWasHour = false;
        } else if (lc == u'y') {
            // One or two y letters give the year modulo 100 (1999 prints 99); three or more give
            // the full year padded to four digits.
            out += run <= 2 ? num(dt.date().year() % 100, 2) : num(dt.date().year(), 4);
            lastWasHour = false;
        } else if (lc == u'h') {
            out += num(dt.time().hour(), run >= 2 ? 2 : 1);
            lastWasHour = true;
        } else if (lc == u'n') {
            out += num(dt.time().minute(), run >= 2 ? 2 : 1);
            lastWasHour = false;
        } else if (lc == u's') {
            out += num(dt.time().second(), run >= 2 ? 2 : 1);
            lastWasHour = false;
        } else {
            out += QString(run, c);
            i += run;
            continue; // separators keep the hour context ("hh:mm")
        }
        i += run;
    }
    return out;
}

static bool isNumberType(int t)
{
    // Integer and floating types of every listed width count as numbers; Bool does not, and
    // displayText handles it before this test.
    switch (t) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString displayText(const QVariant &value, const QString &mask, const QString &editMask)
{
    // Invalid and null values print blank before any type test, so a null date or number never
    // reaches its formatter.
    if (!value.isValid() || value.isNull())
        return {};
    const int t = value.typeId();
    if (t == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    if (isNumberType(t)) {
        // Without a mask, integers keep their plain digits and floating values take the general
        // form with a comma: 2.5 prints "2,5".
        if (mask.isEmpty()) {
            if (t == QMetaType::Double || t == QMetaType::Float)
                return formatNumber(value.toDouble(), {});
            return value.toString();
        }
        return numberFormatter()(value.toDouble(), mask);
    }
    // A date is formatted as midnight of that day, so hour letters in its mask print zeros.
    if (t == QMetaType::QDate)
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)), mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask);
    if (t == QMetaType::QDateTime)
        return formatDateTime(value.toDateTime(), mask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : mask);
    const QString s = value.toString();
    // Text with an edit mask never reaches the number path below.
    if (!editMask.isEmpty())
        return formatEditMask(s, editMask);
    if (!mask.isEmpty()) {
        bool ok = false;
        const double d = s.trimmed().toDouble(&ok);
        if (ok)
            return numberFormatter()(d, mask);
    }
    return s;
}

QString mapFontFamily(const QString &family)
{
    // Names are trimmed and compared ignoring case. An empty name maps like Arial, and an unknown
    // family comes back trimmed but otherwise unchanged.
    const QString f = family.trimmed();
    if (f.isEmpty() || f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (f.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans Narrow");
    if (f.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (f.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return f;
}

QFont reportFont(const QString &family, int pixelSize, bool bold, bool italic)
{
    QFont f(mapFontFamily(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    // Hinting is turned off and outline glyphs are preferred, so glyph shapes are not fitted to
    // the pixel grid of the output device.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace qor::report
