#include "platform/format/DecimalText.h"

#include <QLocale>
#include <cmath>

namespace vb::decimal {

namespace {

// Dropping leading zeros lowers pointPos by their count, so the value stays the same: "0012" with
// pointPos 3 becomes "12" with pointPos 1. Trailing zeros go without any change to pointPos, and
// when no digits are left the result is plain positive zero.
void normalize(DecimalText& d) {
    int lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == u'0') ++lead;
    d.digits.remove(0, lead);
    d.pointPos -= lead;
    while (!d.digits.isEmpty() && d.digits.back() == u'0') d.digits.chop(1);
    if (d.digits.isEmpty()) {
        d.pointPos = 0;
        d.negative = false;
    }
}

}  // namespace

namespace {

// v (finite, not zero) from its text in exponent form, "d.ddd...e+XX".
DecimalText fromExponentText(double v, const QString& s) {
    DecimalText d;
    d.negative = v < 0;
    const qsizetype e = s.indexOf(u'e');
    d.digits = s.left(e);
    d.digits.remove(u'.');
    // The mantissa has one digit before its point, hence the exponent plus one: "1.25e+02" gives
    // "125" with pointPos 3.
    d.pointPos = s.mid(e + 1).toInt() + 1;
    normalize(d);
    return d;
}

}  // namespace

DecimalText DecimalText::fromDouble(double v) {
    if (v == 0 || !std::isfinite(v)) return {};
    return fromExponentText(v, QString::number(std::fabs(v), 'e', 14));
}

DecimalText DecimalText::fromDoubleShortest(double v) {
    if (v == 0 || !std::isfinite(v)) return {};
    return fromExponentText(v, QString::number(std::fabs(v), 'e', QLocale::FloatingPointShortest));
}

DecimalText DecimalText::fromText(const QString& c) {
    DecimalText d;
    QString s = c.trimmed();
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        d.negative = s.startsWith(u'-');
        s.remove(0, 1);
    }
    int exponent = 0;
    const qsizetype e = s.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (e >= 0) {
        exponent = s.mid(e + 1).toInt();
        s.truncate(e);
    }
    const qsizetype point = s.indexOf(u'.');
    // For "12.5e1", the point at index 2 plus exponent 1 gives pointPos 3 with digits "125".
    d.pointPos = int(point < 0 ? s.size() : point) + exponent;
    if (point >= 0) s.remove(point, 1);
    for (QChar ch : s)
        if (!ch.isDigit()) return {};
    d.digits = s;
    normalize(d);
    return d;
}

bool DecimalText::isZero() const { return digits.isEmpty(); }

// Keeps pointPos + places digits. For "1005" with pointPos 1 and places 2, the deciding digit is
// the last 5 with nothing after it. HalfEven keeps "100" because 0 is even, while HalfAwayFromZero
// gives "101".
void DecimalText::round(int places, Rounding mode) {
    const int keep = pointPos + places;  // digits kept
    if (keep >= digits.size()) return;
    if (keep < 0) {
        digits.clear();
        normalize(*this);
        return;
    }
    const QChar next = digits[keep];
    bool restNonZero = false;
    for (int i = keep + 1; i < digits.size(); ++i)
        if (digits[i] != u'0') { restNonZero = true; break; }
    bool up = false;
    if (next > u'5') up = true;
    else if (next == u'5') {
        if (mode == Rounding::HalfAwayFromZero || restNonZero) up = true;
        else up = keep > 0 && (digits[keep - 1].digitValue() % 2 == 1);
    }
    digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == u'9') {
            digits[i] = u'0';
            --i;
        }
        if (i >= 0) digits[i] = QChar(digits[i].unicode() + 1);
        else {
            // A carry past every nine adds a digit in front: "9996" with pointPos 1 and places 2
            // becomes "1000" with pointPos 2, which is 10.
            digits.prepend(u'1');
            ++pointPos;
        }
    }
    normalize(*this);
}

QString DecimalText::integerDigits() const {
    if (pointPos <= 0 || digits.isEmpty()) return QStringLiteral("0");
    QString s = digits.left(pointPos);
    if (s.size() < pointPos) s += QString(pointPos - s.size(), u'0');
    return s;
}

QString DecimalText::fractionDigits(int places) const {
    QString s;
    for (int i = 0; i < places; ++i) {
        const int idx = pointPos + i;
        s += (idx >= 0 && idx < digits.size()) ? digits[idx] : QChar(u'0');
    }
    return s;
}

double DecimalText::toDouble() const {
    if (digits.isEmpty()) return 0.0;
    QString s = negative ? QStringLiteral("-0.") : QStringLiteral("0.");
    s += digits + u'e' + QString::number(pointPos);
    return s.toDouble();
}

}  // namespace vb::decimal
