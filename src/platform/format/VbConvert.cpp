/*
 * Implements the VB conversions under the locale's settings. Number text goes through readNumber,
 * which strips parentheses, signs and currency symbols, checks the digit grouping and rebuilds the
 * number in C notation before Qt converts it; parseNumber, NumberBeyondDouble, IsNumeric and the
 * C* conversions all rest on it. Rounding goes through DecimalText, so halves are judged on
 * decimal digits. Dates are built in UTC by makeDateTime and move to and from serial numbers
 * counted from 30 December 1899.
 */
#include "platform/format/VbConvert.h"

#include "platform/core/VbError.h"
#include "platform/format/DateReader.h"
#include "platform/format/DecimalText.h"
#include "platform/format/Locale.h"

#include <cmath>

namespace vb {

using decimal::DecimalText;
using decimal::Rounding;

// ---------------------------------------------------------------- rounding

namespace {

// Non-finite values are returned unchanged, since fromDouble would turn them into zero. Every
// other value rounds on its 15 significant digits, so 1.005 becomes "1005" and rounds as written.
double roundWith(double value, int places, Rounding mode) {
    if (!std::isfinite(value)) return value;
    DecimalText d = DecimalText::fromDouble(value);
    d.round(places, mode);
    return d.toDouble();
}

}  // namespace

double roundHalfEven(double value, int places) { return roundWith(value, places, Rounding::HalfEven); }
double roundHalfAway(double value, int places) { return roundWith(value, places, Rounding::HalfAwayFromZero); }

// ---------------------------------------------------------------- numbers

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// An empty prefix never matches, so a locale without a sign or symbol adds nothing. The rest is
// trimmed, which lets "$ 12" read.
bool takePrefix(QString& s, const QString& prefix) {
    if (prefix.isEmpty() || !s.startsWith(prefix)) return false;
    s = s.mid(prefix.size()).trimmed();
    return true;
}

bool takeSuffix(QString& s, const QString& suffix) {
    if (suffix.isEmpty() || !s.endsWith(suffix)) return false;
    s.chop(suffix.size());
    s = s.trimmed();
    return true;
}

bool isGroupChar(QChar c, const QString& group) {
    if (group.isEmpty()) return false;
    if (c == group[0]) return true;
    // A blank-like separator (French, Finnish...) is typed as any blank; a typographic
    // apostrophe (Swiss) as the plain one.
    if (group[0].isSpace()) return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
    if (group[0] == QChar(0x2019)) return c == u'\'';
    return false;
}

}  // namespace

namespace {

enum class NumberRead { Ok, NotANumber, BeyondDouble };

// cText, when given, receives the number in C notation, digits as typed.
NumberRead readNumber(const QString& text, double& out, QString* cText = nullptr) {
    constexpr NumberRead none = NumberRead::NotANumber;
    QString s = text.trimmed();
    if (s.isEmpty()) return none;

    bool negative = false;
    // Parentheses make the amount negative; a sign inside them is refused below.
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    const QString cur = Locale::currencySymbol();
    const QString neg = Locale::negativeSign();
    const QString pos = Locale::positiveSign();
    auto takeSign = [&](QString& t) {
        if (takePrefix(t, QStringLiteral("-")) || takePrefix(t, neg) || takePrefix(t, QString(QChar(0x2212))))
            return -1;
        if (takePrefix(t, QStringLiteral("+")) || takePrefix(t, pos)) return 1;
        return 0;
    };
    auto takeCurrency = [&](QString& t) { return takePrefix(t, QStringLiteral("$")) || takePrefix(t, cur); };

    bool sawSign = false, sawCurrency = false;
    // Two passes let the sign and the currency come in either order. "-$12" takes the sign, then
    // the currency; "$-12" takes the currency, then the sign.
    for (int round = 0; round < 2; ++round) {
        if (!sawSign) {
            if (int sg = takeSign(s)) {
                if (negative && sg) return none;  // "(-12)"
                negative = sg < 0;
                sawSign = true;
                continue;
            }
        }
        if (!sawCurrency && takeCurrency(s)) sawCurrency = true;
    }
    // The currency symbol may also follow the number, as in "12$".
    if (!sawCurrency) {
        if (takeSuffix(s, cur) || takeSuffix(s, QStringLiteral("$"))) sawCurrency = true;
    }
    if (s.isEmpty()) return none;

    const QString dp = Locale::decimalPoint();
    const QString group = Locale::groupSeparator();
    QString intPart, fracPart, expPart;
    int i = 0;
    // Whole part, with its grouping checked: a first group of 1-3 digits, then groups of 3.
    QStringList groups{QString()};
    // Digits collect into groups split at each separator. A separator that is also the
    // one-character decimal point ends the whole part instead of starting a group.
    while (i < s.size()) {
        const QChar c = s[i];
        if (isAsciiDigit(c)) groups.back() += c;
        else if (isGroupChar(c, group) && !(dp.size() == 1 && c == dp[0])) groups.append(QString());
        else break;
        ++i;
    }
    // "1,234,567" passes, while "12,34" and ",123" are refused. Without any separator there is a
    // single group and no check.
    if (groups.size() > 1) {
        if (groups[0].isEmpty() || groups[0].size() > 3) return none;
        for (int g = 1; g < groups.size(); ++g)
            if (groups[g].size() != 3) return none;
    }
    intPart = groups.join(QString());
    if (i < s.size() && s.mid(i, dp.size()) == dp) {
        i += int(dp.size());
        while (i < s.size() && isAsciiDigit(s[i])) fracPart += s[i++];
    }
    // A lone decimal point, with no digits on either side, is no number.
    if (intPart.isEmpty() && fracPart.isEmpty()) return none;
    // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" are refused.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) expPart += s[i++];
        const int start = i;
        while (i < s.size() && isAsciiDigit(s[i])) expPart += s[i++];
        if (i == start) return none;
    }
    // Any character left over, such as a second point, refuses the whole text.
    if (i != s.size()) return none;

    // The number is rebuilt in C notation, with "0" for an empty whole part (".5" becomes "0.5"),
    // so that Qt's conversion does not depend on the locale.
    QString c = (negative ? QStringLiteral("-") : QString()) + (intPart.isEmpty() ? QStringLiteral("0") : intPart);
    if (!fracPart.isEmpty()) c += u'.' + fracPart;
    if (!expPart.isEmpty()) c += u'e' + expPart;
    if (cText) *cText = c;
    bool ok = false;
    const double v = c.toDouble(&ok);
    // A failed or infinite conversion falls to the check below. An infinite result or a magnitude
    // above 1 counts as beyond a Double; otherwise the value underflowed and is no number.
    if (ok && std::isfinite(v)) {
        out = v;
        return NumberRead::Ok;
    }
    // A well-formed number too large for a Double (a tiny one that underflows is no number either).
    return (!std::isfinite(v) || std::fabs(v) > 1.0) ? NumberRead::BeyondDouble : none;
}

}  // namespace

std::optional<double> parseNumber(const QString& text) {
    double v = 0;
    if (readNumber(text, v) != NumberRead::Ok) return std::nullopt;
    return v;
}

bool NumberBeyondDouble(const QString& text) {
    double v = 0;
    return readNumber(text, v) == NumberRead::BeyondDouble;
}


bool IsNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

namespace {

bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isTextType(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray || v.typeId() == QMetaType::QChar;
}

}  // namespace

// True and False count as numbers, and text counts when parseNumber reads it. Dates and any other
// type do not.
bool IsNumeric(const QVariant& value) {
    if (IsNull(value)) return false;
    if (isNumberType(value) || value.typeId() == QMetaType::Bool) return true;
    if (isTextType(value)) return parseNumber(value.toString()).has_value();
    return false;
}

double CDbl(const QVariant& value) {
    if (IsNull(value)) raise(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    // This is checked before the general number case, which would give 1 for True.
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? -1.0 : 0.0;
    if (isNumberType(value)) return value.toDouble();
    if (isTextType(value))
        if (auto v = parseNumber(value.toString())) return *v;
    raise(err::TypeMismatch);
}

namespace {

// Halves round to even before the range check: 2.5 gives 2, and 32767.5 gives 32768, which
// overflows CInt. The negated test also raises for NaN.
double wholeInRange(const QVariant& value, double lo, double hi) {
    const double v = roundHalfEven(CDbl(value), 0);
    if (!(v >= lo && v <= hi)) raise(err::Overflow);
    return v;
}

}  // namespace

int16_t CInt(const QVariant& value) { return int16_t(wholeInRange(value, -32768.0, 32767.0)); }
int32_t CLng(const QVariant& value) { return int32_t(wholeInRange(value, -2147483648.0, 2147483647.0)); }
uint8_t CByte(const QVariant& value) { return uint8_t(wholeInRange(value, 0.0, 255.0)); }

// Rounds the shortest digits to four places with halves to even. For example, 0.00015 is "15" with
// pointPos -3; the kept "1" is odd, so the result is 0.0002. The negated range test also raises
// for NaN.
double CCur(const QVariant& value) {
    // An amount is rounded on its own digits (up to 17), not on the 15 a Double shows.
    DecimalText d = DecimalText::fromDoubleShortest(CDbl(value));
    d.round(4, Rounding::HalfEven);
    const double v = d.toDouble();
    if (!(std::fabs(v) <= 922337203685477.5807)) raise(err::Overflow);
    return v;
}

// Compares the amount as typed with the stored CCur value, both rounded to four places and then to
// the cent; they differ when the Double lacks digits that the text had. Text that is no number, or
// a value outside the Currency range, gives true.
bool CurrencyKeepsCents(const QString& text) {
    double v = 0;
    QString c;
    if (readNumber(text, v, &c) != NumberRead::Ok || !(std::fabs(v) <= 922337203685477.5807)) return true;
    // The amount as typed and as stored, each taken to four places as CCur does, then to the cent.
    auto cents = [](DecimalText d) {
        d.round(4, Rounding::HalfEven);
        d.round(2, Rounding::HalfAwayFromZero);
        return d;
    };
    // The C text keeps every typed digit, including digits beyond those a Double holds.
    const DecimalText typed = cents(DecimalText::fromText(c));
    const DecimalText stored = cents(DecimalText::fromDoubleShortest(CCur(v)));
    // Comparing the fields works because normalize gives each value a single form, with zero
    // always positive.
    return typed.negative == stored.negative && typed.digits == stored.digits && typed.pointPos == stored.pointPos;
}

// ---------------------------------------------------------------- dates

QDateTime makeDateTime(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::UTC); }

QDate zeroDate() { return QDate(1899, 12, 30); }

bool IsDate(const QVariant& value, const QString& vbPattern) {
    if (IsNull(value)) return false;
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().isValid();
    case QMetaType::QDateTime: return value.toDateTime().isValid();
    case QMetaType::QTime: return value.toTime().isValid();
    default: break;
    }
    if (isTextType(value)) return parseDate(value.toString(), vbPattern).has_value();
    return false;
}

// The order of tries is: stored forms, QDateTime and QDate first; then a valid time alone, placed
// on day zero; then text through parseDate under the locale; and last a number, read as a date
// serial.
QDateTime CDate(const QVariant& value) {
    if (IsNull(value)) raise(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    if (auto v = storedDate(value)) return *v;
    if (value.typeId() == QMetaType::QTime && value.toTime().isValid())
        return makeDateTime(zeroDate(), value.toTime());
    if (isTextType(value))
        if (auto v = parseDate(value.toString())) return *v;
    if (isNumberType(value)) return fromOleDate(value.toDouble());
    raise(err::TypeMismatch);
}

// The value is rebuilt from its date and time in UTC, so a QDateTime in another time spec keeps
// its wall-clock fields.
std::optional<QDateTime> storedDate(const QVariant& value) {
    if (IsNull(value)) return std::nullopt;
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) return std::nullopt;
        return makeDateTime(dt.date(), dt.time());
    }
    if (value.typeId() == QMetaType::QDate) {
        if (!value.toDate().isValid()) return std::nullopt;
        return makeDateTime(value.toDate());
    }
    if (isTextType(value)) return readDate(value.toString(), DateForm::Blanks | DateForm::Stored);
    return std::nullopt;
}

// Before day zero the time is subtracted rather than added: 29 December 1899 at 06:00 is -1 day
// and 0.25 of a day, giving -1.25.
double toOleDate(const QDateTime& value) {
    const qint64 days = zeroDate().daysTo(value.date());
    const double frac = value.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

// Mirrors toOleDate: -1.25 splits into whole -1 and fraction 0.25, giving 29 December 1899 at
// 06:00.
QDateTime fromOleDate(double serial) {
    const double whole = std::trunc(serial);
    const double frac = std::fabs(serial - whole);
    // The time rounds to the whole second. A fraction that rounds to 86400 seconds moves the
    // result to the following day's midnight.
    const int msecs = int(std::llround(frac * 86400000.0 / 1000.0) * 1000);  // to the second
    QDate d = zeroDate().addDays(qint64(whole));
    if (msecs >= 86400000) return makeDateTime(d.addDays(1));
    return makeDateTime(d, QTime::fromMSecsSinceStartOfDay(msecs));
}

}  // namespace vb
