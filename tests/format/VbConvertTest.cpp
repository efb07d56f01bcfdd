/*
 * Data-driven QtTest cases for the VB-style conversion helpers: rounding, locale-aware number and
 * date parsing, the CInt/CLng/CByte/CCur/CDbl/CDate conversions, and the stored and OLE date
 * forms. Most slots come in pairs. The _data slot adds one named row per case, and the plain slot
 * fetches its columns and compares. Every case that reads text first installs a LocaleScope for
 * the row's locale, so separators, currency signs and day order follow that locale for the rest of
 * the slot. Errors are checked through errorOf, which yields the raised error number, or 0 when
 * the call raises none.
 */
#include "LocaleScope.h"
#include "platform/core/VbError.h"
#include "platform/format/VbConvert.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace vb;

using testdb::errorOf;

namespace {
// Builds a local date-time through makeDateTime; hour, minute and second default to 0, so dt(2024,
// 3, 5) is midnight, the value a date without a time parses to.
QDateTime dt(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return makeDateTime(QDate(y, m, d), QTime(h, mi, s)); }

}  // namespace

class VbConvertTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the expected result of both rounding modes, so they differ only where the
    // dropped part is exactly a half: 2.5 goes to 2 under half-even (2 is even) and to 3 when
    // rounding half away from zero.
    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("even");
        QTest::addColumn<double>("away");
        QTest::newRow("2.5") << 2.5 << 0 << 2.0 << 3.0;
        QTest::newRow("-2.5") << -2.5 << 0 << -2.0 << -3.0;
        QTest::newRow("0.125 to 2") << 0.125 << 2 << 0.12 << 0.13;
        // Decimal halves, not their binary neighbours (2.675 is 2.67499999... in binary).
        QTest::newRow("2.675 to 2") << 2.675 << 2 << 2.68 << 2.68;
        // 1.005 is a decimal half as typed: half-even keeps the even 0 in the hundredths and gives
        // 1.00, while half-away gives 1.01.
        QTest::newRow("1.005 to 2") << 1.005 << 2 << 1.0 << 1.01;
        // Rounding 9.995 up carries through every digit to 10.00 under both modes, since the 9
        // before the half is odd.
        QTest::newRow("carry 9.995") << 9.995 << 2 << 10.0 << 10.0;
        // A negative place count rounds left of the point: -2 rounds to hundreds, so 1250 lies
        // halfway between 1200 and 1300, and half-even picks 1200 because 12 is even.
        QTest::newRow("tens") << 1250.0 << -2 << 1200.0 << 1300.0;
        QTest::newRow("large") << 123456789012.5 << 0 << 123456789012.0 << 123456789013.0;
    }
    void rounding() {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, even);
        QFETCH(double, away);
        QCOMPARE(roundHalfEven(value, places), even);
        QCOMPARE(roundHalfAway(value, places), away);
    }

    // Rows are locale, text, whether the text is a number, and its value; failing rows leave the
    // value at 0, and it is not compared.
    void parseNumber_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        auto row = [](const char* name, const char* loc, const QString& text, bool ok, double v = 0) {
            QTest::newRow(name) << QString(loc) << text << ok << v;
        };
        row("plain", "en_US", "12", true, 12);
        row("negative", "en_US", "-12", true, -12);
        row("grouped", "en_US", "1,234,567.5", true, 1234567.5);
        // Under en_US the comma only groups thousands, so "12,34", with its two-digit group, must
        // read neither as 12.34 nor as 1234.
        row("comma decimal under en_US", "en_US", "12,34", false);
        row("dollar", "en_US", "$12.50", true, 12.5);
        row("dollar minus", "en_US", "$-12.50", true, -12.5);
        // Accounting parentheses mark a negative amount: (12.5) reads as -12.5.
        row("parentheses", "en_US", "(12.5)", true, -12.5);
        row("leading point", "en_US", ".5", true, 0.5);
        row("letters", "en_US", "abc", false);
        row("empty", "en_US", "", false);
        row("sign only", "en_US", "-", false);
        // 1e400 lies past the largest Double (about 1.8e308), so the text is refused instead of
        // giving infinity.
        row("too large for a Double", "en_US", "1e400", false);
        row("de grouped", "de_DE", "1.234,5", true, 1234.5);
        // Under de_DE the point groups thousands, so "12.50" is refused rather than read as 12.5.
        row("de point is grouping", "de_DE", "12.50", false);
        row("de euro after", "de_DE", "12,50 €", true, 12.5);
        row("fr blank grouping", "fr_FR", "1 234,5", true, 1234.5);
        // The text starts with U+2212, the minus sign fi_FI writes, in place of the ASCII hyphen.
        row("fi minus sign", "fi_FI", QString(QChar(0x2212)) + "3,5", true, -3.5);
        // de_CH groups with an apostrophe and keeps the point as its decimal sign.
        row("ch apostrophe", "de_CH", "1'234.50", true, 1234.5);
    }
    void parseNumber() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        LocaleScope scope(locale.toLatin1().constData());
        const auto v = vb::parseNumber(text);
        QCOMPARE(v.has_value(), ok);
        // IsNumeric on the same text must agree with parseNumber, which keeps the two on one rule.
        QCOMPARE(IsNumeric(text), ok);
        if (ok) QCOMPARE(*v, value);
    }

    // IsNumeric of a QVariant goes by its type: an empty variant and a null string are not
    // numbers, integers, doubles, 64-bit values and booleans are, and a date is not.
    void isNumericOfTypes() {
        LocaleScope scope("en_US");
        QVERIFY(!IsNumeric(QVariant()));
        QVERIFY(!IsNumeric(QVariant(QString())));
        QVERIFY(IsNumeric(0));
        QVERIFY(IsNumeric(-1.5));
        QVERIFY(IsNumeric(qlonglong(1) << 40));
        QVERIFY(IsNumeric(true));
        QVERIFY(!IsNumeric(QDate(2024, 3, 5)));
    }

    // Each conversion has a value column and an error column, and the value is ignored when the
    // error is non-zero. The ranges tried are CInt's 16 bits (-32768 to 32767), CLng's 32 bits and
    // CByte's 0 to 255.
    void conversions_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("cint");    // value, or the error number when `cintErr`
        QTest::addColumn<int>("cintErr");
        QTest::addColumn<qlonglong>("clng");
        QTest::addColumn<int>("clngErr");
        QTest::addColumn<int>("cbyte");
        QTest::addColumn<int>("cbyteErr");
        const int OV = err::Overflow, TM = err::TypeMismatch, NU = err::InvalidUseOfNull;
        // The text "1.5" is parsed and then rounded half-even, so all three conversions give 2.
        QTest::newRow("1.5 rounds to even 2") << QVariant("1.5") << 2 << 0 << 2LL << 0 << 2 << 0;
        // -2.5 rounds to the even -2; CByte overflows because no negative value fits its range.
        QTest::newRow("-2.5") << QVariant(-2.5) << -2 << 0 << -2LL << 0 << 0 << OV;
        QTest::newRow("255") << QVariant(255) << 255 << 0 << 255LL << 0 << 255 << 0;
        QTest::newRow("32767") << QVariant(32767) << 32767 << 0 << 32767LL << 0 << 0 << OV;
        QTest::newRow("-32768") << QVariant("-32768") << -32768 << 0 << -32768LL << 0 << 0 << OV;
        // Rounding away from zero would give -32769 and overflow, but half-even gives -32768,
        // which CInt still holds.
        QTest::newRow("-32768.5 rounds to even in") << QVariant(-32768.5) << -32768 << 0 << -32768LL << 0 << 0 << OV;
        QTest::newRow("32768") << QVariant(32768) << 0 << OV << 32768LL << 0 << 0 << OV;
        QTest::newRow("2147483647") << QVariant("2147483647") << 0 << OV << 2147483647LL << 0 << 0 << OV;
        // 2^31 overflows CLng by one, while -2^31 two rows down is CLng's least value and
        // converts.
        QTest::newRow("2147483648") << QVariant(2147483648.0) << 0 << OV << 0LL << OV << 0 << OV;
        QTest::newRow("-2147483648") << QVariant(qlonglong(-2147483648LL)) << 0 << OV << -2147483648LL << 0 << 0 << OV;
        QTest::newRow("1e300") << QVariant(1e300) << 0 << OV << 0LL << OV << 0 << OV;
        // Currency text is read with the locale's rules, so "$1,234.50" is 1234.5, which rounds
        // half-even to 1234.
        QTest::newRow("currency text") << QVariant("$1,234.50") << 1234 << 0 << 1234LL << 0 << 0 << OV;
        QTest::newRow("letters") << QVariant("12a") << 0 << TM << 0LL << TM << 0 << TM;
        QTest::newRow("null") << QVariant() << 0 << NU << 0LL << NU << 0 << NU;
        // True converts to -1, which only CByte cannot hold.
        QTest::newRow("True is -1") << QVariant(true) << -1 << 0 << -1LL << 0 << 0 << OV;
        // A date is a type mismatch, not a count of days, for all three conversions.
        QTest::newRow("a date") << QVariant(QDate(2024, 3, 5)) << 0 << TM << 0LL << TM << 0 << TM;
    }
    void conversions() {
        QFETCH(QVariant, value);
        QFETCH(int, cint);
        QFETCH(int, cintErr);
        QFETCH(qlonglong, clng);
        QFETCH(int, clngErr);
        QFETCH(int, cbyte);
        QFETCH(int, cbyteErr);
        LocaleScope scope("en_US");
        // Each conversion runs once inside errorOf for its error and, when there is none, again
        // for its value.
        QCOMPARE(errorOf([&] { CInt(value); }), cintErr);
        if (!cintErr) QCOMPARE(int(CInt(value)), cint);
        QCOMPARE(errorOf([&] { CLng(value); }), clngErr);
        if (!clngErr) QCOMPARE(qlonglong(CLng(value)), clng);
        QCOMPARE(errorOf([&] { CByte(value); }), cbyteErr);
        if (!cbyteErr) QCOMPARE(int(CByte(value)), cbyte);
    }

    // de_DE makes the comma the decimal sign and the point the group separator for every call
    // below.
    void currencyAndDouble() {
        LocaleScope scope("de_DE");
        // CCur keeps four decimal places: 12.34565 drops a half after the even 6 and becomes
        // 12.3456, as half-even rounding gives.
        QCOMPARE(CCur("12,34565"), 12.3456);
        // A leading dollar sign is accepted under de_DE, and so is a euro sign after the number on
        // the next line.
        QCOMPARE(CCur("$1.234,5"), 1234.5);
        QCOMPARE(CCur("1.234,50 €"), 1234.5);
        // 922337203685477 is inside the Currency range, while 1e16 on the next line is past it and
        // overflows.
        QCOMPARE(CCur(922337203685477.0), 922337203685477.0);
        QCOMPARE(errorOf([] { CCur(1e16); }), int(err::Overflow));
        QCOMPARE(errorOf([] { CCur("zwölf"); }), int(err::TypeMismatch));
        // CDbl reads an exponent after the locale's decimal comma: -1,5e3 is -1.5 × 1000.
        QCOMPARE(CDbl("-1,5e3"), -1500.0);
        QCOMPARE(CDbl(qlonglong(7)), 7.0);
        QCOMPARE(errorOf([] { CDbl(QVariant()); }), int(err::InvalidUseOfNull));
    }

    // A typed amount keeps its cents while the stored Double has their digits (always below 2^46).
    void currencyKeepsCents_data() {
        // Between 2^45 and 2^46 (70368744177664) adjacent Doubles are 1/128 apart, so each cent
        // amount rounds back from its nearest Double; above 2^46 the gap is at least 1/64, and
        // neighbouring cents can share one Double.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // CCur's very Double, and whether the cents are kept
        QTest::newRow("16 digits, negative, grouped") << "-$12,345,678,901,234.56" << "-12345678901234.561 kept";
        QTest::newRow("last cent below 2^46") << "70368744177663.99" << "70368744177663.992 kept";
        // 80000000000000.5 is past 2^46, yet a half is exact in binary, so its cents still come
        // back.
        QTest::newRow("past 2^46, a half") << "80000000000000.5" << "80000000000000.5 kept";
        // The first cent past 2^46 is stored as the nearest multiple of 1/64, 0.015625, printed
        // .016, and reports lost.
        QTest::newRow("first cent past 2^46") << "70368744177664.01" << "70368744177664.016 lost";
        // The flag judges the typed value however it is written, so this exponent form of
        // 80000000000000.01 is lost as well.
        QTest::newRow("written with an exponent") << "8.000000000000001e13" << "80000000000000.016 lost";
    }
    void currencyKeepsCents() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        LocaleScope scope("en_US");
        // Printing with 'g' and 17 significant digits tells every Double from its neighbours, so
        // the expected text pins CCur's exact result.
        QCOMPARE(QString::number(CCur(typed), 'g', 17) + (CurrencyKeepsCents(typed) ? " kept" : " lost"), stored);
    }

    // Invalid expected values mark text that must not parse; the pattern, when given, is the
    // display pattern the text was written with.
    void parseDate_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("expected");  // invalid: not a date
        const QDateTime no;
        auto row = [](const char* name, const char* loc, const QString& text, const QString& pat, const QDateTime& e) {
            QTest::newRow(name) << QString(loc) << text << pat << e;
        };
        row("us short", "en_US", "3/5/2024", {}, dt(2024, 3, 5));
        // Two-digit years pivot at 29: 00 to 29 read as 20xx and 30 to 99 as 19xx, as the next two
        // rows show.
        row("two-digit year 24 is 2024", "en_US", "3/5/24", {}, dt(2024, 3, 5));
        row("two-digit year 29 is 2029", "en_US", "3/5/29", {}, dt(2029, 3, 5));
        row("two-digit year 30 is 1930", "en_US", "3/5/30", {}, dt(1930, 3, 5));
        row("iso", "en_US", "2024-03-05 14:07:09", {}, dt(2024, 3, 5, 14, 7, 9));
        row("leap day", "en_US", "2/29/2024", {}, dt(2024, 2, 29));
        // A wall-clock time inside a daylight-saving gap of some zones stays as typed.
        row("daylight-saving gap", "en_US", "3/10/2024 2:30:00 AM", {}, dt(2024, 3, 10, 2, 30));
        // An hour past 23 is no time at all, rather than rolling over into the next day.
        row("hour 25", "en_US", "25:00", {}, no);
        row("no leap day in 2023", "en_US", "2/29/2023", {}, no);
        // Under en_US the first number is the month, so 13 fails instead of being swapped into the
        // day.
        row("day-first text is not swapped under en_US", "en_US", "13/5/2024", {}, no);
        row("month name", "en_US", "March 5, 2024", {}, dt(2024, 3, 5));
        // A time without a date falls on day zero, 1899-12-30, and 12 AM is midnight.
        row("midnight AM", "en_US", "12:00 AM", {}, dt(1899, 12, 30, 0, 0));
        row("time alone", "en_US", "14:07", {}, dt(1899, 12, 30, 14, 7));
        row("letters", "en_US", "abc", {}, no);
        row("gb day first", "en_GB", "05/03/2024", {}, dt(2024, 3, 5));
        // en_GB reads the day first, so 03/05 is 3 May.
        row("gb 03/05 is 3 May", "en_GB", "03/05/2024", {}, dt(2024, 5, 3));
        row("gb no month 13", "en_GB", "05/13/2024", {}, no);
        // A month-first pattern overrides the locale's order, so the same text under en_GB gives 5
        // March.
        row("gb month-first pattern", "en_GB", "03/05/2024", "mm/dd/yyyy", dt(2024, 3, 5));
        row("gb pattern, time added", "en_GB", "03/05/2024 14:07", "mm/dd/yyyy", dt(2024, 3, 5, 14, 7));
        row("de dotted", "de_DE", "05.03.2024", {}, dt(2024, 3, 5));
        // The pattern's slashes stand for the locale's date separator, so de_DE text for that
        // pattern uses dots.
        row("de month-first pattern writes dots", "de_DE", "03.05.2024", "mm/dd/yyyy", dt(2024, 3, 5));
        // fi_FI separates time parts with points as well as date parts, and both are read.
        row("fi day.month with dotted time", "fi_FI", "5.3.2024 14.07.09", {}, dt(2024, 3, 5, 14, 7, 9));
        row("ja year first", "ja_JP", "2024/03/05", {}, dt(2024, 3, 5));
    }
    void parseDate() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QDateTime, expected);
        LocaleScope scope(locale.toLatin1().constData());
        const auto v = vb::parseDate(text, pattern);
        // IsDate must agree with parseDate for the same text and pattern.
        QCOMPARE(v.has_value(), expected.isValid());
        QCOMPARE(IsDate(text, pattern), expected.isValid());
        if (v) QCOMPARE(*v, expected);
    }

    // A month and day alone take the current year, which is read at run time. A month with a
    // four-digit year gives the first of that month.
    void dateAndMonthOnly() {
        LocaleScope scope("en_US");
        const int year = QDate::currentDate().year();
        QCOMPARE(*vb::parseDate("3/5"), dt(year, 3, 5));
        QCOMPARE(*vb::parseDate("3/2024"), dt(2024, 3, 1));
    }

    void storedDates() {
        // storedDate accepts the ISO text the database keeps, with or without a time, and date or
        // date-time values; locale text such as 3/5/2024 and an empty variant give nothing.
        QCOMPARE(*storedDate("2024-03-05 14:07:09"), dt(2024, 3, 5, 14, 7, 9));
        QCOMPARE(*storedDate("2024-03-05"), dt(2024, 3, 5));
        QCOMPARE(*storedDate(QDate(2024, 2, 29)), dt(2024, 2, 29));
        QCOMPARE(*storedDate(QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3))), dt(2024, 3, 5, 1, 2, 3));
        QVERIFY(!storedDate("3/5/2024"));
        QVERIFY(!storedDate(QVariant()));
        // toStoredDate writes the time even at midnight, as 00:00:00.
        QCOMPARE(toStoredDate(dt(2024, 3, 5)), QString("2024-03-05 00:00:00"));
        QCOMPARE(toStoredDate(dt(1899, 12, 30, 14, 7)), QString("1899-12-30 14:07:00"));
        // OLE dates count days from 1899-12-30 with the time as the fraction: 5 March 2024 is day
        // 45356, and noon adds 0.5.
        QCOMPARE(toOleDate(dt(2024, 3, 5, 12)), 45356.5);
        QCOMPARE(fromOleDate(45356.5), dt(2024, 3, 5, 12));
        // Before day zero the whole part counts back while the fraction still counts forward:
        // -1.25 is one day back, 29 December, plus 6 hours.
        QCOMPARE(fromOleDate(-1.25), dt(1899, 12, 29, 6));
        QCOMPARE(toOleDate(dt(1899, 12, 29, 6)), -1.25);
        // CDate raises TypeMismatch for non-date text and InvalidUseOfNull for an empty variant,
        // like the other conversions.
        QCOMPARE(errorOf([] { CDate("not a date"); }), int(err::TypeMismatch));
        QCOMPARE(errorOf([] { CDate(QVariant()); }), int(err::InvalidUseOfNull));
    }
};

RV_TEST(VbConvertTest)
#include "VbConvertTest.moc"
