/*
 * Formats numbers with VB-style digit patterns. parseNumPattern turns one section into a list of
 * elements plus counts of integer and fraction placeholders, and flags for grouping, thousand
 * scaling, percent and an exponent. formatNumberSection takes the number's decimal digits, shifts
 * the point for percent and scaling, rounds to the pattern's fraction places and fills the
 * elements left to right. formatNumber picks the section by the value's sign and zero,
 * generalNumber writes a Double without a pattern, and FormatCurrency sends number patterns here
 * and everything else to Format.
 */
#include "platform/format/VbFormat.h"

#include "platform/format/DecimalText.h"
#include "platform/format/Locale.h"
#include "platform/format/VbFormatParts.h"

#include <cmath>
#include <vector>

namespace vb {

using decimal::DecimalText;
using decimal::Rounding;

namespace {

// One element of a parsed section: a literal, a digit placeholder (0 pads, while # and ? do not),
// the decimal point or the exponent; expPlus asks for a sign on positive exponents too, and
// expDigits counts the 0s that set the exponent's minimum width.
struct NumElem {
    enum Kind { Lit, Zero, Hash, Point, Exp } kind;
    QString text;      // literal text; for Exp the "E"/"e"
    bool expPlus = false;
    int expDigits = 0;
};

struct NumPattern {
    std::vector<NumElem> elems;
    bool grouping = false;
    // Each comma right after the integer placeholders, with no placeholder following, divides the
    // value by 1000.
    int thousandScale = 0;
    bool percent = false;
    // intCount counts the placeholders before the point; minInt counts the integer digits that
    // must show, from the leftmost 0 to the point; maxFrac is the number of places to round to,
    // and minFrac the places kept even when zero.
    int intCount = 0, minInt = 0, maxFrac = 0, minFrac = 0;
    bool hasExp = false;
};

NumPattern parseNumPattern(const QString& sec) {
    NumPattern p;
    auto addLit = [&](const QString& t) {
        if (!p.elems.empty() && p.elems.back().kind == NumElem::Lit) p.elems.back().text += t;
        else p.elems.push_back({NumElem::Lit, t});
    };
    bool seenPoint = false;
    auto isDigitPh = [](QChar c) { return c == u'0' || c == u'#' || c == u'?'; };
    for (int i = 0; i < sec.size(); ++i) {
        const QChar c = sec[i];
        if (c == u'"') {
            const int end = sec.indexOf(u'"', i + 1);
            addLit(sec.mid(i + 1, (end < 0 ? sec.size() : end) - i - 1));
            // i lands on the closing quote, which the loop's ++i then skips.
            i = end < 0 ? int(sec.size()) : end;
        } else if (c == u'\\' && i + 1 < sec.size()) {
            addLit(QString(sec[++i]));
        } else if (c == u'0') {
            p.elems.push_back({NumElem::Zero, {}});
        } else if (c == u'#' || c == u'?') {
            p.elems.push_back({NumElem::Hash, {}});
        } else if (c == u'.' && !seenPoint && !p.hasExp) {
            seenPoint = true;
            p.elems.push_back({NumElem::Point, {}});
        } else if (c == u',') {
            // A comma run between placeholders before the point turns on grouping: "#,##0". Right
            // after placeholders with none following, it scales by 1000 per comma: "0,,". A run
            // touching no placeholder on either side is literal text, and a run before digits or
            // after the point is dropped.
            const bool afterDigit = !p.elems.empty() && (p.elems.back().kind == NumElem::Zero || p.elems.back().kind == NumElem::Hash);
            int j = i + 1;
            while (j < sec.size() && sec[j] == u',') ++j;
            const bool beforeDigit = j < sec.size() && isDigitPh(sec[j]);
            if (afterDigit && beforeDigit && !seenPoint) p.grouping = true;
            else if (afterDigit && !seenPoint) p.thousandScale += j - i;
            else if (!afterDigit && !beforeDigit) addLit(QString(sec.mid(i, j - i)));
            i = j - 1;
        } else if (c == u'%') {
            // % multiplies by 100 and stays as literal text where it stands.
            p.percent = true;
            addLit(QStringLiteral("%"));
        } else if ((c == u'E' || c == u'e') && i + 2 < sec.size() && (sec[i + 1] == u'+' || sec[i + 1] == u'-') &&
                   isDigitPh(sec[i + 2]) && !p.hasExp) {
            // Reached only for an E or e with a sign and a placeholder right after it, and only
            // once; otherwise the letter is literal.
            NumElem e{NumElem::Exp, QString(c)};
            e.expPlus = sec[i + 1] == u'+';
            int j = i + 2;
            while (j < sec.size() && isDigitPh(sec[j])) {
                // Only 0 placeholders set the minimum width; # and ? are read past.
                if (sec[j] == u'0') ++e.expDigits;
                ++j;
            }
            p.hasExp = true;
            p.elems.push_back(e);
            i = j - 1;
        } else {
            addLit(QString(c));
        }
    }
    // Second pass, up to the exponent: in "#0.0#" the leftmost 0 is at index 1 of 2 integer
    // places, so minInt is 1, maxFrac is 2 and minFrac is 1.
    bool afterPoint = false;
    int leftmostZero = -1, intIdx = 0, fracIdx = 0;
    for (const NumElem& e : p.elems) {
        if (e.kind == NumElem::Point || e.kind == NumElem::Exp) afterPoint = true;
        if (e.kind == NumElem::Exp) break;
        if (e.kind != NumElem::Zero && e.kind != NumElem::Hash) continue;
        if (!afterPoint) {
            if (e.kind == NumElem::Zero && leftmostZero < 0) leftmostZero = intIdx;
            ++intIdx;
        } else {
            ++fracIdx;
            if (e.kind == NumElem::Zero) p.minFrac = fracIdx;
        }
    }
    p.intCount = intIdx;
    p.minInt = leftmostZero < 0 ? 0 : intIdx - leftmostZero;
    p.maxFrac = fracIdx;
    return p;
}

}  // namespace

namespace fmt {

QString formatNumberSection(double value, const QString& sec, bool withSign, Digits digits) {
    const NumPattern p = parseNumPattern(sec);
    DecimalText d = digits == Digits::Shortest ? DecimalText::fromDoubleShortest(value) : DecimalText::fromDouble(value);
    // The sign is taken from the value and dropped from the digits; withSign decides whether a
    // minus is written back at the end.
    const bool negative = value < 0;
    d.negative = false;
    // Percent moves the point two places right and each scaling comma moves it three places left:
    // 1234567 with "0," goes from pointPos 7 to 4, that is 1234.567 before rounding.
    if (!d.isZero()) d.pointPos += (p.percent ? 2 : 0) - 3 * p.thousandScale;

    int exponent = 0;
    // With an exponent the point goes after the intCount integer placeholders, and the exponent
    // takes up the shift: 12345 with "0.00E+00" has pointPos 5, giving exponent 4 and 1.2345,
    // rounded to 1.23.
    if (p.hasExp && !d.isZero()) {
        const int k = p.intCount;
        exponent = d.pointPos - k;
        d.pointPos = k;
        d.round(p.maxFrac, Rounding::HalfAwayFromZero);
        if (d.pointPos > k && (k > 0 || d.pointPos > 0)) {  // 9.99 -> 10.0: one more power of ten
            // A carry that adds an integer digit moves the point back one place and raises the
            // exponent; with no integer placeholders only a carry past position 0 counts.
            d.pointPos -= 1;
            exponent += 1;
        }
    } else {
        d.round(p.maxFrac, Rounding::HalfAwayFromZero);
    }

    QString intDigits = d.integerDigits();
    // A zero integer part prints no digit unless a 0 placeholder asks for one: 0.5 with "#.##"
    // gives ".5".
    if (intDigits == u"0") intDigits.clear();
    if (intDigits.size() < p.minInt) intDigits.prepend(QString(p.minInt - intDigits.size(), u'0'));
    // Fraction digits are taken to maxFrac, then trailing zeros are cut down to the minFrac that
    // the 0 placeholders require.
    QString frac = d.fractionDigits(p.maxFrac);
    while (frac.size() > p.minFrac && frac.endsWith(u'0')) frac.chop(1);

    const QString group = Locale::groupSeparator();
    const int L = int(intDigits.size());
    QString out;
    // Writes one integer digit and, when grouping, a separator after each digit that has a
    // multiple of three digits to its right: 1234567 -> 1,234,567.
    auto emitIntDigit = [&](int idx) {
        out += intDigits[idx];
        const int right = L - 1 - idx;
        if (p.grouping && right > 0 && right % 3 == 0) out += group;
    };
    int intSeen = 0, fracSeen = 0;
    bool afterPoint = false;
    for (const NumElem& e : p.elems) {
        switch (e.kind) {
        case NumElem::Lit: out += e.text; break;
        case NumElem::Zero:
        case NumElem::Hash:
            if (!afterPoint) {
                if (intSeen == 0)
                    for (int i = 0; i < L - p.intCount; ++i) emitIntDigit(i);  // digits beyond the placeholders
                // Placeholders are matched to the digits from the right; a negative idx means the
                // number has no digit left for this placeholder, so it prints nothing (0
                // placeholders were already padded with zeros).
                const int idx = L - p.intCount + intSeen;
                if (idx >= 0) emitIntDigit(idx);
                ++intSeen;
            } else {
                // Fraction placeholders past the trimmed digits print nothing.
                if (fracSeen < frac.size()) out += frac[fracSeen];
                ++fracSeen;
            }
            break;
        case NumElem::Point:
            // With no integer placeholders, the integer digits print at the point, or at the
            // exponent when there is no point.
            if (p.intCount == 0) out += intDigits;
            out += Locale::decimalPoint();
            afterPoint = true;
            break;
        case NumElem::Exp: {
            if (p.intCount == 0 && !afterPoint) out += intDigits;
            afterPoint = true;
            out += e.text;
            if (exponent < 0) out += u'-';
            else if (e.expPlus) out += u'+';
            QString ed = QString::number(std::abs(exponent));
            if (ed.size() < e.expDigits) ed.prepend(QString(e.expDigits - ed.size(), u'0'));
            out += ed;
            break;
        }
        }
    }
    // No minus is written when the digits left are zero.
    if (withSign && negative && !d.isZero()) out.prepend(u'-');
    return out;
}

QString formatNumber(double value, const QString& pattern, Digits digits) {
    const QStringList sections = splitSections(pattern);
    // The third section is used for zero and the second for negatives, which are passed without
    // their sign because the section writes its own; an empty section falls back to the first.
    if (sections.size() >= 3 && value == 0 && !sections[2].isEmpty()) return formatNumberSection(0, sections[2], false);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatNumberSection(-value, sections[1], false, digits);
    return formatNumberSection(value, sections[0], true, digits);
}

QString generalNumber(double value) {
    // NaN and the infinities keep Qt's own text.
    if (!std::isfinite(value)) return QString::number(value);
    DecimalText d = DecimalText::fromDouble(value);
    if (d.isZero()) return QStringLiteral("0");
    const QString sign = d.negative ? QStringLiteral("-") : QString();
    d.negative = false;
    // Scientific form is used past 15 integer digits, or when the first digit lies more than four
    // places after the point: 0.00001234 has digits "1234" and pointPos -4, so exp -5 and
    // "1.234E-05".
    if (d.pointPos > 15 || d.pointPos < -3) {
        const int exp = d.pointPos - 1;
        QString m = d.digits.left(1);
        if (d.digits.size() > 1) m += Locale::decimalPoint() + d.digits.mid(1);
        QString e = QString::number(std::abs(exp));
        if (e.size() < 2) e.prepend(u'0');
        return sign + m + u'E' + (exp < 0 ? u'-' : u'+') + e;
    }
    QString s = sign + d.integerDigits();
    // The fraction places are the digits past the point: digits "12345" with pointPos 2 give
    // 12.345.
    const int frac = int(d.digits.size()) - d.pointPos;
    if (frac > 0) s += Locale::decimalPoint() + d.fractionDigits(frac);
    return s;
}

}  // namespace fmt

using namespace fmt;

QString FormatCurrency(const QVariant& value, const QString& pattern) {
    const Classified c = classify(value);
    // Only numbers with a custom pattern take the Shortest digits here; text, dates, an empty
    // pattern, a date pattern and named formats go through Format as usual.
    if (c.kind != Classified::Number || pattern.isEmpty() || isDatePattern(pattern) ||
        namedNumberFormats().contains(pattern.trimmed().toLower()))
        return Format(value, pattern);
    return formatNumber(c.number, pattern, Digits::Shortest);
}

}  // namespace vb
