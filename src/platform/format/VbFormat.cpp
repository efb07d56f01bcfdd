/*
 * Implements Format: classify sorts the value into Null, number, date or text, and Format then
 * picks a path by the pattern. Named date patterns and token date patterns go to the date
 * formatters, with numbers read as date serials. Every other pattern goes to the number
 * formatters, with dates turned into serials. splitSections cuts a pattern into its semicolon
 * sections for both paths.
 */
#include "platform/format/VbFormat.h"

#include "platform/format/Locale.h"
#include "platform/format/VbConvert.h"
#include "platform/format/VbFormatParts.h"

namespace vb {

namespace fmt {

// A semicolon inside double quotes or after a backslash stays in its section, and the quotes and
// escapes are kept: 0;"a;b" gives 0 and "a;b".
QStringList splitSections(const QString& pattern) {
    QStringList out{QString()};
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') quoted = !quoted;
        if (!quoted && c == u'\\' && i + 1 < pattern.size()) {
            out.back() += c;
            out.back() += pattern[++i];
            continue;
        }
        if (!quoted && c == u';') out.append(QString());
        else out.back() += c;
    }
    return out;
}

const QStringList& namedNumberFormats() {
    static const QStringList n{"general number", "currency", "fixed", "standard", "percent",
                               "scientific", "yes/no", "true/false", "on/off"};
    return n;
}

const QStringList& namedDateFormats() {
    static const QStringList n{"general date", "long date", "medium date", "short date",
                               "long time", "medium time", "short time"};
    return n;
}

// Text is tried as a number before a date, so "12" is a number, and Bool becomes -1 or 0. An
// invalid QDate or QDateTime returns before any kind is set, just as Null does.
Classified classify(const QVariant& v) {
    Classified c;
    if (IsNull(v)) return c;
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        if (auto d = storedDate(v)) { c.kind = Classified::Date; c.date = *d; }
        return c;
    case QMetaType::QTime:
        c.kind = Classified::Date;
        c.date = makeDateTime(zeroDate(), v.toTime());
        return c;
    case QMetaType::Bool:
        c.kind = Classified::Number;
        c.number = v.toBool() ? -1 : 0;
        return c;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        c.text = v.toString();
        if (auto n = parseNumber(c.text)) { c.kind = Classified::Number; c.number = *n; }
        else if (auto d = parseDate(c.text)) { c.kind = Classified::Date; c.date = *d; }
        else c.kind = Classified::Text;
        return c;
    }
    default:
        // Other numeric types are caught through IsNumeric; anything else is shown as its text.
        if (IsNumeric(v)) { c.kind = Classified::Number; c.number = v.toDouble(); }
        else { c.kind = Classified::Text; c.text = v.toString(); }
        return c;
    }
}

}  // namespace fmt

using namespace fmt;

// Only the first section is read. A literal holding 0 or # marks a number pattern, and separators
// alone do not make a date pattern, so "/" is not one.
bool isDatePattern(const QString& pattern) {
    const QString named = pattern.trimmed().toLower();
    if (namedDateFormats().contains(named)) return true;
    if (namedNumberFormats().contains(named)) return false;
    bool date = false;
    for (const DTok& t : tokenizeDate(splitSections(pattern).value(0))) {
        if (t.kind == DT::Lit) {
            if (t.text.contains(u'0') || t.text.contains(u'#')) return false;
        } else if (t.kind != DT::DateSep && t.kind != DT::TimeSep) {
            date = true;
        }
    }
    return date;
}

QString Format(const QVariant& value, const QString& pattern) {
    const QString named = pattern.trimmed().toLower();
    const Classified c = classify(value);
    // Null gives the fourth section when there is one, and empty text otherwise.
    if (c.kind == Classified::None) {
        const QStringList sections = splitSections(pattern);
        return sections.size() >= 4 ? formatNumberSection(0, sections[3], false) : QString();
    }
    if (c.kind == Classified::Text) return c.text;
    const bool boolValue = value.typeId() == QMetaType::Bool;

    // With no pattern, booleans show as True or False, dates as the general date and numbers as
    // the general number.
    if (named.isEmpty()) {
        if (boolValue) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (c.kind == Classified::Date) return generalDate(c.date);
        return generalNumber(c.number);
    }
    if (isDatePattern(pattern)) {
        // A number under a date pattern is read as a date serial: 1.5 is 31 December 1899 at noon.
        const QDateTime dt = c.kind == Classified::Date ? c.date : fromOleDate(c.number);
        if (namedDateFormats().contains(named)) return formatNamedDate(dt, named);
        return formatDate(dt, pattern);
    }
    // A date under a numeric pattern is formatted as its serial number.
    const double n = c.kind == Classified::Date ? toOleDate(c.date) : c.number;
    if (named == u"general number") return generalNumber(n);
    // Currency rounds halves away from zero to two places before Qt writes the amount with the
    // symbol.
    if (named == u"currency") return Locale::current().toCurrencyString(roundHalfAway(n, 2), Locale::currencySymbol(), 2);
    if (named == u"fixed") return formatNumber(n, QStringLiteral("0.00"));
    if (named == u"standard") return formatNumber(n, QStringLiteral("#,##0.00"));
    if (named == u"percent") return formatNumber(n, QStringLiteral("0.00%"));
    if (named == u"scientific") return formatNumber(n, QStringLiteral("0.00E+00"));
    if (named == u"yes/no") return n != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (named == u"true/false") return n != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (named == u"on/off") return n != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    return formatNumber(n, pattern);
}

}  // namespace vb
