/*
 * Maps between SQLite declared column types, the ADO type codes the record set's fields report,
 * and the values SQLite stores. typeOfDeclared reads a declaration such as VARCHAR(50) or
 * NUMERIC(10,2) into a ColumnType, and declaredTypeOf writes one back. typeOfValue guesses a type
 * from a stored value when a column declares none. fromStored converts a stored value into what a
 * field returns, and toStored checks and converts a value being written, refusing with a reason
 * when the column cannot take it. Values leave toStored as integers, doubles, text or byte arrays,
 * with booleans as 0 or 1 and dates as stored-date text.
 */
#include "platform/db/TypeMap.h"

#include "platform/format/StoredDate.h"
#include "platform/format/YesNo.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace db {

ColumnType typeOfDeclared(const QString& declared) {
    // Reads a first word, an optional second word and an optional (p) or (p, s): "CHARACTER
    // VARYING(30)" gives CHARACTER, VARYING, 30; "NUMERIC(10, 2)" gives 10 and 2. Text after the
    // parentheses is ignored.
    static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z_]+)(?:\s+([A-Za-z_]+))?\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?)"));
    ColumnType t;
    const auto m = re.match(declared);
    // An empty or unreadable declaration keeps ColumnType's defaults.
    if (!m.hasMatch()) return t;
    const QString w = m.captured(1).toUpper();
    const QString w2 = m.captured(2).toUpper();
    const bool hasP = m.capturedLength(3) > 0;
    const int p = m.captured(3).toInt();
    const int s = m.captured(4).toInt();
    // TEXT with a size is a bounded text column and without one a long text; VARCHAR without a
    // size gets 255. This branch precedes the CHAR one, so CHARACTER VARYING is not taken as a
    // fixed CHARACTER.
    if (w == "VARCHAR" || w == "NVARCHAR" || w == "VARYING" || (w == "CHARACTER" && w2 == "VARYING") ||
        (w == "TEXT" && hasP)) {
        t.type = adVarWChar;
        t.definedSize = hasP ? p : 255;
    } else if (w == "CHAR" || w == "NCHAR" || w == "CHARACTER") {
        t.type = adWChar;
        t.definedSize = hasP ? p : 1;
    } else if (w == "LONGTEXT" || w == "MEMO" || w == "TEXT" || w == "NTEXT" || w == "CLOB" || w == "LONGCHAR") {
        t.type = adLongVarWChar;
    } else if (w == "INTEGER" || w == "INT" || w == "LONG" || w == "MEDIUMINT" || w == "INT4" || w == "COUNTER") {
        t.type = adInteger;
    } else if (w == "SMALLINT" || w == "SHORT" || w == "INT2") {
        t.type = adSmallInt;
    } else if (w == "TINYINT" || w == "BYTE") {
        t.type = adUnsignedTinyInt;
    } else if (w == "BIGINT" || w == "INT8") {
        t.type = adBigInt;
    } else if (w == "DOUBLE" || w == "FLOAT" || w == "FLOAT8") {
        t.type = adDouble;
    } else if (w == "REAL" || w == "SINGLE" || w == "FLOAT4") {
        t.type = adSingle;
    } else if (w == "NUMERIC" || w == "DECIMAL") {
        t.type = adNumeric;
        t.precision = hasP ? p : 18;
        t.scale = hasP ? s : 0;
    } else if (w == "DATETIME" || w == "DATE" || w == "TIME" || w == "TIMESTAMP") {
        t.type = adDate;
    } else if (w == "CURRENCY" || w == "MONEY") {
        t.type = adCurrency;
        t.precision = 19;
        t.scale = 4;
    } else if (w == "BIT" || w == "BOOLEAN" || w == "BOOL" || w == "YESNO" || w == "LOGICAL") {
        t.type = adBoolean;
    } else if (w == "BLOB" || w == "LONGBINARY" || w == "IMAGE" || w == "OLEOBJECT") {
        t.type = adLongVarBinary;
    }
    // Set after the chain so every spelling of a type gets the same precision; a word not listed
    // keeps the default type.
    if (t.type == adInteger) t.precision = 10;
    else if (t.type == adSmallInt) t.precision = 5;
    else if (t.type == adUnsignedTinyInt) t.precision = 3;
    else if (t.type == adBigInt) t.precision = 19;
    else if (t.type == adDouble) t.precision = 15;
    else if (t.type == adSingle) t.precision = 7;
    return t;
}

// The inverse of typeOfDeclared, falling back to its defaults for sizes of 0 or less: a VARCHAR
// read as size 255 is written back as VARCHAR(255). Types with no declaration here give an empty
// string.
QString declaredTypeOf(const ColumnType& t) {
    switch (t.type) {
    case adVarWChar: return QStringLiteral("VARCHAR(%1)").arg(t.definedSize > 0 ? t.definedSize : 255);
    case adWChar: return QStringLiteral("CHAR(%1)").arg(t.definedSize > 0 ? t.definedSize : 1);
    // Not MEMO: that declared type would give the column numeric affinity ("00123" would become 123).
    case adLongVarWChar: return QStringLiteral("LONGTEXT");
    case adInteger: return QStringLiteral("INTEGER");
    case adSmallInt: return QStringLiteral("SMALLINT");
    case adUnsignedTinyInt: return QStringLiteral("TINYINT");
    case adBigInt: return QStringLiteral("BIGINT");
    case adDouble: return QStringLiteral("DOUBLE");
    case adSingle: return QStringLiteral("REAL");
    case adNumeric: return QStringLiteral("NUMERIC(%1,%2)").arg(t.precision > 0 ? t.precision : 18).arg(t.scale);
    case adDate: return QStringLiteral("DATETIME");
    case adCurrency: return QStringLiteral("CURRENCY");
    case adBoolean: return QStringLiteral("BIT");
    case adLongVarBinary: return QStringLiteral("BLOB");
    default: return {};
    }
}

// Guesses a type from a stored value when a column declares none: 3000000000 is past 32 bits and
// gives adBigInt. Text gets definedSize 0, which toStored reads as no length limit.
ColumnType typeOfValue(const QVariant& stored) {
    ColumnType t;
    switch (stored.typeId()) {
    case QMetaType::LongLong: {
        const qint64 v = stored.toLongLong();
        t.type = (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) ? adInteger
                                                                                                        : adBigInt;
        break;
    }
    case QMetaType::Double: t.type = adDouble; break;
    case QMetaType::QString: t.type = adVarWChar; t.definedSize = 0; break;
    case QMetaType::QByteArray: t.type = adLongVarBinary; break;
    default: t.type = adVarWChar; break;   // NULL: no better guess
    }
    return t;
}

// Null and invalid values give an invalid QVariant; a value a case cannot convert comes back as it
// was stored.
QVariant fromStored(const QVariant& stored, AdoType type) {
    if (!stored.isValid() || stored.isNull()) return QVariant();
    const int id = stored.typeId();
    const bool isNum = id == QMetaType::LongLong || id == QMetaType::Double;
    switch (type) {
    case adBoolean:
        // What readYesNo reads becomes a bool; anything else is returned unchanged.
        if (const auto b = vb::readYesNo(stored)) return QVariant(*b);
        return stored;
    case adDate:
        // Only the stored forms are dates; any other text another program left is shown as it is.
        if (id == QMetaType::QString) {
            if (const auto dt = vb::parseStoredDate(stored.toString())) return QVariant(*dt);
        }
        return stored;
    case adSmallInt:
    case adInteger:
    case adUnsignedTinyInt:
        // Integers are narrowed to int when they fit; adBigInt values stay 64-bit.
        if (id == QMetaType::LongLong) {
            const qint64 v = stored.toLongLong();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return QVariant(int(v));
        }
        return stored;
    case adNumeric:
    case adCurrency:
    case adDouble:
    case adSingle:
        // Numeric and currency values come back as doubles even when toStored kept them as
        // integers: a stored 12 reads as 12.0.
        if (isNum) return QVariant(stored.toDouble());
        return stored;
    case adBigInt:
        return stored;
    default:
        return stored;
    }
}

namespace {

// A number given as a number or as text (the C form first, then the user's locale).
bool toNumber(const QVariant& v, double& out) {
    // True counts as -1 and numbers must be finite. Text loses a leading $ and is read in the C
    // locale first, so 1.5 reads anywhere, then in the default locale, where 1,5 can read as 1.5.
    switch (v.typeId()) {
    case QMetaType::Bool: out = v.toBool() ? -1 : 0; return true;   // VB's True is -1
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: out = v.toDouble(); return std::isfinite(out);
    case QMetaType::QString: {
        QString s = v.toString().trimmed();
        if (s.startsWith('$')) s.remove(0, 1);
        bool ok = false;
        out = QLocale::c().toDouble(s, &ok);
        if (!ok) out = QLocale().toDouble(s, &ok);
        return ok && std::isfinite(out);
    }
    default: return false;
    }
}

// Rounds half to even, as the runtime's integer conversions do.
double roundHalfEven(double x) { return std::nearbyint(x); }

// Rounds to the given number of places, halves away from zero.
double roundPlaces(double x, int places) {
    // With 4 places, 1.23456 becomes 12345.6, rounds to 12346 and gives 1.2346.
    const double f = std::pow(10.0, places);
    // Past 2^52 the product is no longer exact and would move the value's last digits: the
    // rounding is done on its decimal text there.
    if (std::fabs(x * f) < 4503599627370496.0) return std::round(x * f) / f;
    if (!std::isfinite(x)) return x;
    // The 'f' text form rounds in decimal, without going through the inexact product.
    return QString::number(x, 'f', places).toDouble();
}

}  // namespace

// Clears stored first; on false, reason says why and stored is Null. Null in gives Null out,
// except in a Yes/No column, which gets 0.
bool toStored(const QVariant& value, const ColumnType& t, QVariant& stored, QString& reason) {
    stored = QVariant();
    const auto refuse = [&reason](const QString& why) {
        reason = why;
        return false;
    };
    if (!value.isValid() || value.isNull()) {
        if (t.type == adBoolean) stored = QVariant(qint64(0));   // a Yes/No column holds no Null
        return true;
    }
    const bool isText = t.type == adVarWChar || t.type == adWChar || t.type == adLongVarWChar;
    // Blank text for a column that is neither text nor binary counts as Null: "  " into an INTEGER
    // column gives Null, into a BIT column 0.
    if (!isText && t.type != adEmpty && t.type != adLongVarBinary && value.typeId() == QMetaType::QString &&
        value.toString().trimmed().isEmpty()) {
        if (t.type == adBoolean) stored = QVariant(qint64(0));
        return true;   // an emptied box clears the value
    }
    switch (t.type) {
    case adVarWChar:
    case adWChar:
    case adLongVarWChar: {
        QString s;
        // Dates in a text column take the stored-date form and booleans the words True and False.
        // The length is counted in QString units; definedSize 0 sets no limit.
        if (value.typeId() == QMetaType::QDateTime) s = vb::toStoredDate(value.toDateTime());
        else if (value.typeId() == QMetaType::QDate) s = value.toDate().toString(Qt::ISODate);
        else if (value.typeId() == QMetaType::Bool) s = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else s = value.toString();
        if (t.definedSize > 0 && s.size() > t.definedSize)
            return refuse(QStringLiteral("the text is longer than %1 characters").arg(t.definedSize));
        stored = s;
        return true;
    }
    case adBoolean: {
        const auto b = vb::readYesNo(value);
        if (!b) return refuse(QStringLiteral("the value is not True or False"));
        // A Yes/No column stores 1 for True, while toNumber would give -1.
        stored = qint64(*b ? 1 : 0);
        return true;
    }
    case adSmallInt:
    case adInteger:
    case adUnsignedTinyInt:
    case adBigInt: {
        double d = 0;
        if (!toNumber(value, d)) return refuse(QStringLiteral("the value is not a number"));
        // Rounding comes before the range check: 2.5 becomes 2, and 32767.5 becomes 32768, which a
        // SMALLINT refuses.
        d = roundHalfEven(d);
        double lo = -2147483648.0, hi = 2147483647.0;
        if (t.type == adSmallInt) lo = -32768, hi = 32767;
        else if (t.type == adUnsignedTinyInt) lo = 0, hi = 255;
        else if (t.type == adBigInt) lo = -9223372036854775808.0, hi = 9223372036854774784.0;
        if (d < lo || d > hi) return refuse(QStringLiteral("the number is out of the column's range"));
        stored = qint64(d);
        return true;
    }
    case adNumeric:
    case adCurrency: {
        double d = 0;
        if (!toNumber(value, d)) return refuse(QStringLiteral("the value is not a number"));
        const int scale = t.type == adCurrency ? 4 : t.scale;
        // Currency has 4 places; numeric takes its declared scale and precision. NUMERIC(10,2)
        // refuses any value of 10^8 or more after rounding: 99999999.99 fits, 100000000 does not.
        const int precision = t.type == adCurrency ? 19 : (t.precision > 0 ? t.precision : 18);
        d = roundPlaces(d, scale);
        const bool tooBig = t.type == adCurrency ? std::fabs(d) > 922337203685477.5807
                                                 : std::fabs(d) >= std::pow(10.0, precision - scale);
        if (tooBig) return refuse(QStringLiteral("the number has too many digits for the column"));
        // Whole values under 9e15 are stored as integers: 12.00 is stored as 12, and 12.5 as a
        // double.
        if (d == std::trunc(d) && std::fabs(d) < 9.0e15) stored = qint64(d);
        else stored = d;
        return true;
    }
    case adDouble:
    case adSingle: {
        double d = 0;
        if (!toNumber(value, d)) return refuse(QStringLiteral("the value is not a number"));
        // A single is checked against float's range but stored as the double given.
        if (t.type == adSingle && std::fabs(d) > double(std::numeric_limits<float>::max()))
            return refuse(QStringLiteral("the number is out of the column's range"));
        stored = d;
        return true;
    }
    case adDate: {
        QDateTime dt;
        switch (value.typeId()) {
        case QMetaType::QDateTime: dt = value.toDateTime(); break;
        // A date alone is midnight UTC and a time alone is placed on 30 December 1899. Text must
        // be in the stored-date form; other types are refused.
        case QMetaType::QDate: dt = QDateTime(value.toDate(), QTime(0, 0), Qt::UTC); break;
        case QMetaType::QTime: dt = QDateTime(QDate(1899, 12, 30), value.toTime(), Qt::UTC); break;
        case QMetaType::QString: dt = vb::parseStoredDate(value.toString().trimmed()).value_or(QDateTime()); break;
        default: break;
        }
        if (!dt.isValid()) return refuse(QStringLiteral("the value is not a date"));
        stored = vb::toStoredDate(dt);
        return true;
    }
    case adLongVarBinary:
        // Byte arrays are kept as they are; anything else is stored as the UTF-8 of its text.
        stored = value.typeId() == QMetaType::QByteArray ? value : QVariant(value.toString().toUtf8());
        return true;
    default:
        // A column of a type the layer does not know takes the value as it is.
        switch (value.typeId()) {
        case QMetaType::Bool: stored = qint64(value.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt: stored = value.toLongLong(); break;
        case QMetaType::Double:
        case QMetaType::Float: stored = value.toDouble(); break;
        case QMetaType::QDateTime: stored = vb::toStoredDate(value.toDateTime()); break;
        case QMetaType::QByteArray: stored = value; break;
        // Any type not listed, such as a date or a short, is stored as its text.
        default: stored = value.toString(); break;
        }
        return true;
    }
}

}  // namespace db
