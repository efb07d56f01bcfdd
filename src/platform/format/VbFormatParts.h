#pragma once
// The pieces Format's units share: the dispatch (VbFormat.cpp) reads the value and the pattern,
// the number formats (VbFormatNumbers.cpp) and the date formats (VbFormatDates.cpp) write it.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace vb::fmt {

// ---------------------------------------------------------------- dispatch

// A pattern's sections, split at ";" outside quotes and escapes.
QStringList splitSections(const QString& pattern);

// The named formats, in lower case.
const QStringList& namedNumberFormats();
const QStringList& namedDateFormats();

// A value read for formatting: a number, a date, or text left alone.
struct Classified {
    enum { None, Number, Date, Text } kind = None;
    double number = 0;
    QDateTime date;
    QString text;
};

Classified classify(const QVariant& v);

// ---------------------------------------------------------------- numbers

// Digits of a number as Format reads them: 15 significant, as VB shows a Double, or the shortest
// that read back as the same double (a Currency amount's own digits).
enum class Digits { Significant15, Shortest };

QString formatNumberSection(double value, const QString& sec, bool withSign, Digits digits = Digits::Significant15);
QString formatNumber(double value, const QString& pattern, Digits digits = Digits::Significant15);
QString generalNumber(double value);

// ---------------------------------------------------------------- dates

enum class DT {
    Lit, Day1, Day2, DayAbbr, DayName, ShortDate, LongDate, Weekday, Week, Month1, Month2, MonthAbbr,
    MonthName, Quarter, DayOfYear, Year2, Year4, Hour1, Hour2, Min1, Min2, Sec1, Sec2, LongTime, General,
    AmPm, DateSep, TimeSep
};

struct DTok {
    DT kind;
    QString text;  // literal text, or the AM/PM spelling of the pattern
};

bool isHour(DT k);
bool isTimeKind(DT k);

std::vector<DTok> tokenizeDate(const QString& pat);

QString formatDate(const QDateTime& dt, const QString& pattern);
QString formatNamedDate(const QDateTime& dt, const QString& name);

}  // namespace vb::fmt
