#pragma once
// The one reader of dates written as text: what a user types, what a file holds, the date of a
// SQL literal. The caller names the forms it takes; they are tried in this order and the first
// that reads the text gives the value:
//   Pattern  the form of a Format date pattern ("mm/dd/yyyy hh:nn AM/PM"): its parts in its order,
//            any of / - . as a date separator, a time left out or written after the date.
//   Stored   the forms a file holds (StoredDate.h): "yyyy-m-d", then " " or "T" and
//            "h:mm[:ss[.fff]]"; the whole text, a real date and time.
//   Shown    the locale's short date and time exactly as the general date shows them (a reading
//            counts only when showing it again gives the same text).
//   General  the general reading: the locale's order of day, month and year (never swapped),
//            month names, a time with an optional AM/PM, a one- or two-digit year in 1930..2029.
//   UsSql    the US forms of a SQL date literal: "M/d/yyyy", with "h:mm[:ss] AM/PM" or "H:mm[:ss]"
//            after it, or a time alone; in any locale.
// With Blanks, blanks around the text do not count; without it the text must be one of the forms
// as it stands. A date with no time is at midnight; a time alone is on 30 December 1899, VB's day
// zero. Dates are wall-clock values without a zone, held in UTC so that no daylight-saving gap
// can move them.
#include <QAnyStringView>
#include <QDateTime>
#include <QFlags>
#include <QString>
#include <optional>

namespace vb {

enum class DateForm { Blanks = 0x1, Pattern = 0x2, Stored = 0x4, Shown = 0x8, General = 0x10, UsSql = 0x20 };
Q_DECLARE_FLAGS(DateForms, DateForm)

std::optional<QDateTime> readDate(QAnyStringView text, DateForms forms, const QString& vbPattern = {});

// A typed date: blanks ignored, then `vbPattern` (a box's format) when given, the stored forms,
// the locale's shown forms and the general reading.
std::optional<QDateTime> parseDate(const QString& text, const QString& vbPattern = {});

// A time of day alone: h:mm[:ss] with an optional AM/PM (or the locale's designators), or h AM/PM.
std::optional<QTime> parseTime(const QString& text);

}  // namespace vb

Q_DECLARE_OPERATORS_FOR_FLAGS(vb::DateForms)
