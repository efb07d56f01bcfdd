/*
 * Chooses a default display format for a field type and moves values between their stored form,
 * their shown text and the value typed text stands for. display turns a stored value into text by
 * its kind, using the pattern in Format and the TrueValue, FalseValue and NullValue words.
 * normalized turns a stored value into the variant type its kind calls for. parse reads typed text
 * back. It first checks the text against display of the current value, so an unchanged box gives
 * back the current value rather than a fresh reading.
 */
#include "platform/format/DataFormat.h"

#include "platform/core/VbError.h"
#include "platform/format/UserDates.h"
#include "platform/format/VbConvert.h"
#include "platform/format/VbFormat.h"
#include "platform/format/YesNo.h"

#include <cmath>

namespace vb {

// A negative scale counts as zero: scale 2 gives "####.00", while scale 0 or -1 gives "####.".
QString decimalFormatText(int scale) { return QStringLiteral("####.") + QString(std::max(scale, 0), u'0'); }

// DateTime and Text get a default-constructed DataFormat, with no pattern chosen here.
DataFormat DataFormat::forFieldType(const FieldType& type) {
    switch (type.valueKind()) {
    case ValueKind::Integer: return DataFormat(General, QStringLiteral("0"));
    case ValueKind::Double: return DataFormat(General, QStringLiteral("0###.000"));
    case ValueKind::Decimal: return DataFormat(General, decimalFormatText(type.scale));
    case ValueKind::Currency: return DataFormat(Custom, QStringLiteral("$0.00"));
    case ValueKind::Boolean: return DataFormat(Boolean, {});
    case ValueKind::DateTime:
    case ValueKind::Text: break;
    }
    return DataFormat();
}

namespace {

// A number as stored: numeric types, booleans as 1/0, and text in the C notation SQLite keeps.
std::optional<double> storedNumber(const QVariant& v) {
    if (IsNull(v)) return std::nullopt;
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok) return d;
        return std::nullopt;
    }
    if (IsNumeric(v)) return v.toDouble();
    return std::nullopt;
}

std::optional<bool> storedBool(const QVariant& v) { return readYesNo(v); }

}  // namespace

QString DataFormat::display(const QVariant& stored, ValueKind kind) const {
    // A null shows the NullValue word only when the format or the kind is boolean; every other
    // null shows as empty text.
    if (IsNull(stored)) return (Type == Boolean || kind == ValueKind::Boolean) ? NullValue : QString();
    switch (kind) {
    case ValueKind::Boolean:
        // Here and below, a value its kind cannot read is shown as its raw text rather than
        // failing.
        if (auto b = storedBool(stored)) return *b ? TrueValue : FalseValue;
        return stored.toString();
    case ValueKind::DateTime:
        // An empty pattern falls back to the general date form.
        if (auto dt = storedDate(stored)) return Format.isEmpty() ? generalDate(*dt) : vb::Format(*dt, Format);
        return stored.toString();
    case ValueKind::Currency:
        if (auto n = storedNumber(stored)) return vb::FormatCurrency(*n, Format);
        return stored.toString();
    case ValueKind::Integer:
    case ValueKind::Double:
    case ValueKind::Decimal:
        if (auto n = storedNumber(stored)) return vb::Format(*n, Format);
        return stored.toString();
    case ValueKind::Text: break;
    }
    // For text, a Boolean format still turns values readYesNo understands into its words; anything
    // else uses the pattern only when there is one.
    if (Type == Boolean) {
        if (auto b = storedBool(stored)) return *b ? TrueValue : FalseValue;
    }
    return Format.isEmpty() ? stored.toString() : vb::Format(stored, Format);
}

QVariant DataFormat::normalized(const QVariant& stored, ValueKind kind) const {
    switch (kind) {
    case ValueKind::Text: return stored.toString();
    case ValueKind::Boolean:
        if (auto b = storedBool(stored)) return *b;
        break;
    case ValueKind::DateTime:
        if (auto dt = storedDate(stored)) return *dt;
        break;
    case ValueKind::Integer:
        // A fraction stored by another program is kept as it is, not rounded behind the user's back.
        if (auto n = storedNumber(stored)) return *n == std::floor(*n) ? QVariant(qlonglong(*n)) : QVariant(*n);
        break;
    case ValueKind::Double:
    case ValueKind::Decimal:
    case ValueKind::Currency:
        if (auto n = storedNumber(stored)) return *n;
        break;
    }
    // A value its kind cannot read comes back unchanged.
    return stored;
}

QVariant DataFormat::parse(const QString& text, ValueKind kind, const QVariant& current) const {
    // If the text is what the current value already shows, the current value is kept, so digits
    // the pattern hides are not lost when the user leaves the box as it was.
    if (!IsNull(current) && display(current, kind) == text) return normalized(current, kind);
    // Text is neither trimmed nor converted, and only the empty text becomes null.
    if (kind == ValueKind::Text) return text.isEmpty() ? QVariant() : QVariant(text);

    const QString t = text.trimmed();
    // Tested before the empty check so that a non-empty null word typed into a boolean box gives
    // null.
    if (kind == ValueKind::Boolean && !NullValue.isEmpty() && t == NullValue) return {};
    if (t.isEmpty()) return {};

    switch (kind) {
    case ValueKind::Boolean: {
        // The format's own words, then the program's one reading.
        auto is = [&](const QString& a) { return !a.isEmpty() && t.compare(a, Qt::CaseInsensitive) == 0; };
        // The lambda skips empty words, so an empty TrueValue never matches. After the format's
        // words and readYesNo, any number counts: "2" is true and "0" is false.
        if (is(TrueValue)) return true;
        if (is(FalseValue)) return false;
        if (auto b = readYesNo(QStringView(t))) return *b;
        if (auto n = parseNumber(t)) return *n != 0;
        raise(err::TypeMismatch);
    }
    case ValueKind::DateTime:
        // Whatever the box's format, a typed date is read by the one rule for the whole program.
        if (auto dt = readUserDate(t)) return *dt;
        raise(err::TypeMismatch);
    case ValueKind::Integer:
    case ValueKind::Double:
    case ValueKind::Decimal:
    case ValueKind::Currency: {
        // A pattern of "#" only shows zero as nothing but its point ("####." shows ".").
        QVariant number = t;
        // Zero is substituted only when the text is not a number itself and equals the pattern's
        // rendering of 0.0, trimmed. Every other text goes to CLng, CCur or CDbl as typed.
        if (!parseNumber(t) && !Format.isEmpty() && t == vb::Format(0.0, Format).trimmed()) number = 0.0;
        if (kind == ValueKind::Integer) return qlonglong(CLng(number));
        if (kind == ValueKind::Currency) return CCur(number);
        return CDbl(number);
    }
    case ValueKind::Text: break;
    }
    return text;
}

}  // namespace vb
