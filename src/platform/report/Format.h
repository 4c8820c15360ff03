#pragma once
// Text formatting of printed values. Separators are fixed ("," decimal,
// "." thousands, dates dd/mm/yyyy) whatever the machine's locale.

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QVariant>

namespace qor::report {

// Number mask: "0" a digit that always prints, "#" a digit printed only when
// significant, the first "." the decimal separator's place, a "," anywhere
// turns on thousands grouping; other characters (and text in quotes) print
// as they are. Up to three sections "positive;negative;zero". Rounding is
// half away from zero on the value's 15 significant digits. An empty mask
// prints the shortest exact form ("1234,5").
QString formatNumber(double value, const QString &mask);

// The number formatter displayText uses: formatNumber unless the program
// installs its own routine (same mask rules) at start-up.
using NumberFormatter = QString (*)(double value, const QString &mask);
void setNumberFormatter(NumberFormatter f);
NumberFormatter numberFormatter();

// Edit mask "99.999.999/9999-99;0;_": each of 0 9 # A a L l C c takes the
// next character of the text, "\" quotes the next mask character, other
// characters print as they are; missing characters print as the mask's
// blank character (third section, "_" when absent). Empty text stays empty.
QString formatEditMask(const QString &text, const QString &mask);

// Date/time format with the day/month/year letters of the masks the
// reports use: d dd m mm yyyy yy h hh n nn (minutes) s ss; "mm" right after
// an hour means minutes.
QString formatDateTime(const QDateTime &dt, const QString &format);

// The printed text of a value through a display mask: numbers through
// formatNumber, dates through formatDateTime ("dd/mm/yyyy" when no mask),
// Booleans as "Verdadeiro"/"Falso", texts unchanged (or through an edit mask
// when `editMask` is given). A null value prints blank.
QString displayText(const QVariant &value, const QString &mask = {}, const QString &editMask = {});

// "Arial" and its relatives are printed with Liberation Sans (same metrics);
// the one place where the font family is mapped.
QString mapFontFamily(const QString &family);

// A font in report pixels (1/96 inch), with the family mapped.
QFont reportFont(const QString &family = QStringLiteral("Arial"), int pixelSize = 13,
                 bool bold = false, bool italic = false);

} // namespace qor::report
