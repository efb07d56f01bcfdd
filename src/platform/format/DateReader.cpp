/*
 * Reads dates and times from text in several forms, chosen by DateForms flags. readDate tries the
 * readers in a fixed order: a Format pattern, the stored form, the locale's shown forms, the
 * general reading, then the US SQL forms. The first result wins. The general reading first cuts a
 * trailing time off the text with takeTime, then hands the rest to parseDatePart. readPattern
 * walks a tokenized pattern and passes any time written after the date to parseTime. Every result
 * is built with makeDateTime, and a time with no date goes on zeroDate.
 */
#include "platform/format/DateReader.h"

#include "platform/format/Locale.h"
#include "platform/format/VbConvert.h"
#include "platform/format/VbFormatParts.h"

#include <QRegularExpression>
#include <vector>

namespace vb {

using namespace fmt;

namespace {

// ---------------------------------------------------------------- the stored forms

unsigned code(QChar c) { return c.unicode(); }
// These overloads let readStored compare elements of QChar, char and QLatin1Char views alike.
// Bytes go through unsigned char so that values above 127 are not negative.
unsigned code(char c) { return static_cast<unsigned char>(c); }
unsigned code(QLatin1Char c) { return static_cast<unsigned char>(c.toLatin1()); }

// Reads the stored forms from any kind of string view; `at` walks the text.
template <typename View>
std::optional<QDateTime> readStored(View s) {
    // `at` is the read position; `take` moves it past one character only when that character
    // matches.
    const qsizetype n = s.size();
    qsizetype at = 0;
    auto isDigit = [&](qsizetype i) { return i < n && code(s[i]) >= '0' && code(s[i]) <= '9'; };
    auto take = [&](char c) { return at < n && code(s[at]) == unsigned(c) ? (++at, true) : false; };
    // `min` to `max` digits as a number; -1 when there are fewer than `min`.
    auto number = [&](int min, int max) {
        int v = 0, digits = 0;
        for (; digits < max && isDigit(at); ++digits, ++at) v = v * 10 + int(code(s[at]) - '0');
        return digits >= min ? v : -1;
    };
    const int y = number(4, 4);
    // The year must be exactly four digits: the isDigit test rejects a fifth one, as in
    // "20241-1-1".
    if (y < 0 || isDigit(at) || !take('-')) return std::nullopt;
    // Month and day take one or two digits, so "2024-3-5" reads. A third day digit is left unread
    // and fails the end check.
    const int mo = number(1, 2);
    if (mo < 0 || !take('-')) return std::nullopt;
    const int d = number(1, 2);
    int h = 0, mi = 0, se = 0, ms = 0;
    if (d < 0) return std::nullopt;
    if (take(' ') || take('T')) {
        h = number(1, 2);
        // The hour may have one or two digits, but minutes and seconds must have exactly two.
        if (h < 0 || !take(':') || (mi = number(2, 2)) < 0) return std::nullopt;
        if (take(':')) {
            if ((se = number(2, 2)) < 0) return std::nullopt;
            if (take('.')) {
                if (!isDigit(at)) return std::nullopt;
                // Fraction digits are weighted 100, 10 and 1, and later digits are consumed but
                // add nothing: ".5" gives 500 ms and ".1234" gives 123 ms.
                for (int scale = 100; isDigit(at); ++at, scale /= 10) ms += int(code(s[at]) - '0') * scale;
            }
        }
    }
    // The whole text must be used; any trailing character rejects it.
    if (at != n) return std::nullopt;
    const QDate date(y, mo, d);
    const QTime time(h, mi, se, ms);
    // QDate and QTime reject values such as 2023-02-30 or hour 24.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

// ---------------------------------------------------------------- the general reading

int windowYear(int y, int digits) {
    // Years written with three or more digits stand as they are. One- or two-digit years below 30
    // become 20xx and the rest 19xx: "29" gives 2029, "30" gives 1930 and "5" gives 2005.
    if (digits > 2) return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

// An hour on the 12-hour clock with its designator (1 am, 2 pm; 0 none: kept as it is) on the
// 24-hour clock; false when the hour is not 1 to 12.
bool applyDesignator(int& h, int designator) {
    if (!designator) return true;
    if (h < 1 || h > 12) return false;
    // 12 am becomes hour 0, 12 pm stays 12, and 3 pm becomes 15.
    if (designator == 1 && h == 12) h = 0;
    if (designator == 2 && h != 12) h += 12;
    return true;
}

// The time at the end of `s` (removed from it): h:mm[:ss] with an optional AM/PM, or h AM/PM.
// Returns false when the text has a malformed time; `found` tells whether there was one.
bool takeTime(QString& s, QTime& time, bool& found) {
    found = false;
    int designator = 0;  // 1 am, 2 pm
    // The first matching word wins, and the pm loop is skipped once an am word was found.
    // endsWithWord needs a non-letter before the word, so "5 a" and "5pm" count but "spa" does
    // not.
    const QStringList ams{Locale::amText(), QStringLiteral("AM"), QStringLiteral("A")};
    const QStringList pms{Locale::pmText(), QStringLiteral("PM"), QStringLiteral("P")};
    auto endsWithWord = [&](const QString& w) {
        if (w.isEmpty() || !s.endsWith(w, Qt::CaseInsensitive)) return false;
        const int at = int(s.size() - w.size());
        return at == 0 || !s[at - 1].isLetter();
    };
    for (const QString& w : ams)
        if (!designator && endsWithWord(w)) { designator = 1; s.chop(w.size()); }
    for (const QString& w : pms)
        if (!designator && endsWithWord(w)) { designator = 2; s.chop(w.size()); }
    s = s.trimmed();

    // The locale's own time separator counts too, unless it is also its date separator.
    const QString tsep = Locale::timeSeparator() == Locale::dateSeparator()
                             ? QStringLiteral(":")
                             : QRegularExpression::escape(Locale::timeSeparator());
    static const QString digits = QStringLiteral(R"((\d{1,2}))");
    const QString sepClass = QStringLiteral("\\s*(?::|%1)\\s*").arg(tsep);
    // The time must end the text and follow its start, a blank, "T" or ",". Capture 1 is the hour,
    // 2 the minutes and 3 the optional seconds. For "2024-03-05T10:30" it matches "10:30", and
    // cutting at capture 1 plus the chop below leaves "2024-03-05".
    const QRegularExpression re(QStringLiteral("(?:^|[\\sT,])") + digits + sepClass + digits +
                                QStringLiteral("(?:") + sepClass + digits + QStringLiteral(")?$"));
    int h = -1, mi = 0, se = 0;
    auto m = re.match(s);
    if (m.hasMatch()) {
        h = m.captured(1).toInt();
        mi = m.captured(2).toInt();
        se = m.hasCaptured(3) ? m.captured(3).toInt() : 0;
        s.truncate(m.capturedStart(1));
    } else if (designator) {
        static const QRegularExpression hourOnly(QStringLiteral(R"((?:^|\s)(\d{1,2})$)"));
        auto hm = hourOnly.match(s);
        if (!hm.hasMatch()) return false;
        h = hm.captured(1).toInt();
        s.truncate(hm.capturedStart(1));
    } else {
        // No time at all is not an error: found stays false and the text keeps the date.
        return true;
    }
    s = s.trimmed();
    if (s.endsWith(u',') || s.endsWith(u'T')) s.chop(1);
    s = s.trimmed();
    if (!applyDesignator(h, designator)) return false;
    // Ranges are checked after the designator, so "13 PM" fails in applyDesignator and "10:75"
    // fails here.
    if (h > 23 || mi > 59 || se > 59) return false;
    time = QTime(h, mi, se);
    found = true;
    return true;
}

std::optional<QDate> parseDatePart(const QString& s) {
    // Tokens are digit runs, or letter runs with an optional trailing dot such as "Mar.". Between
    // tokens only blanks, / - . , or the locale's date separator may stand; anything else rejects
    // the text.
    static const QRegularExpression tokenRe(QStringLiteral(R"(\d+|[^\W\d_]+\.?)"));
    const QString dsep = Locale::dateSeparator();
    QStringList numbers, words;
    int last = 0;
    auto it = tokenRe.globalMatch(s);
    while (it.hasNext()) {
        auto m = it.next();
        const QString between = s.mid(last, m.capturedStart() - last);
        for (QChar c : between)
            if (!(c.isSpace() || c == u'/' || c == u'-' || c == u'.' || c == u',' || dsep.contains(c)))
                return std::nullopt;
        last = int(m.capturedEnd());
        const QString tok = m.captured();
        if (tok[0].isDigit()) numbers << tok;
        else words << tok;
    }
    for (QChar c : s.mid(last))
        if (!(c.isSpace() || c == u'.' || dsep.contains(c))) return std::nullopt;

    int y = 0, mo = 0, d = 0, yDigits = 4;
    const int thisYear = QDate::currentDate().year();
    auto asYear = [&](const QString& t) { yDigits = int(t.size()); return t.toInt(); };
    // At most one month name.
    if (words.size() > 1) return std::nullopt;
    if (words.size() == 1) {
        mo = Locale::monthFromName(words[0]);
        if (!mo) return std::nullopt;
        if (numbers.size() == 1) {
            // With a month name and one number, a number longer than two digits is the year on day
            // 1 ("March 2024"); otherwise it is the day in the current year ("5 March").
            if (numbers[0].size() > 2) { y = asYear(numbers[0]); d = 1; }
            else { d = numbers[0].toInt(); y = thisYear; }
        } else if (numbers.size() == 2) {
            // With two numbers, a long first number is a year followed by the day; otherwise it is
            // the day followed by the year, so "5 March 24" gives 5 March 2024.
            if (numbers[0].size() > 2) { y = asYear(numbers[0]); d = numbers[1].toInt(); }
            else { d = numbers[0].toInt(); y = asYear(numbers[1]); }
        } else {
            return std::nullopt;
        }
    } else if (numbers.size() == 3) {
        auto order = Locale::dateOrder();
        // A first number longer than two digits makes the order year-month-day, whatever the
        // locale's order.
        if (numbers[0].size() > 2) order = Locale::DateOrder::YMD;
        switch (order) {
        case Locale::DateOrder::YMD: y = asYear(numbers[0]); mo = numbers[1].toInt(); d = numbers[2].toInt(); break;
        case Locale::DateOrder::DMY: d = numbers[0].toInt(); mo = numbers[1].toInt(); y = asYear(numbers[2]); break;
        case Locale::DateOrder::MDY: mo = numbers[0].toInt(); d = numbers[1].toInt(); y = asYear(numbers[2]); break;
        }
        // The middle number is a month or a day and may not exceed two digits.
        if (numbers[1].size() > 2 || (order != Locale::DateOrder::YMD && numbers[0].size() > 2)) return std::nullopt;
    } else if (numbers.size() == 2) {
        // Two numbers: "3/2024" gives 1 March 2024 and "2024/3" gives the same. Two short numbers
        // are a day and month in the current year, day first only in a DMY locale.
        if (numbers[1].size() > 2) {  // month and year
            mo = numbers[0].toInt();
            y = asYear(numbers[1]);
            d = 1;
        } else if (numbers[0].size() > 2) {
            y = asYear(numbers[0]);
            mo = numbers[1].toInt();
            d = 1;
        } else {
            y = thisYear;
            if (Locale::dateOrder() == Locale::DateOrder::DMY) { d = numbers[0].toInt(); mo = numbers[1].toInt(); }
            else { mo = numbers[0].toInt(); d = numbers[1].toInt(); }
        }
    } else {
        return std::nullopt;
    }
    // yDigits stays 4 when the year is the current one; a written year of three digits or more
    // than four is rejected.
    if (yDigits == 3 || yDigits > 4) return std::nullopt;
    y = windowYear(y, yDigits);
    const QDate date(y, mo, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDateTime> readGeneral(QString s) {
    QTime time(0, 0);
    bool hasTime = false;
    // A malformed time fails the whole reading. A time with nothing left goes on zeroDate.
    if (!takeTime(s, time, hasTime)) return std::nullopt;
    if (s.isEmpty()) {
        if (!hasTime) return std::nullopt;
        return makeDateTime(zeroDate(), time);
    }
    auto d = parseDatePart(s);
    if (!d) return std::nullopt;
    return makeDateTime(*d, time);
}

// ---------------------------------------------------------------- the locale's shown forms

// The exact forms the general date display writes. A reading counts only when writing it again
// gives the same text, which keeps a Finnish "5.3.24" (a date) from being read as the time 5.03.24.
std::optional<QDateTime> readShown(const QString& s) {
    const QLocale& l = Locale::current();
    const QString dp = Locale::shortDatePattern();
    // Tried in order: the short date with the long time, with the short time, then alone. A year
    // below 100 is rejected, and the text must come back unchanged when shown again.
    for (const QString& p : {dp + u' ' + Locale::timePattern(), dp + u' ' + Locale::shortTimePattern(), dp}) {
        const QDateTime dt = l.toDateTime(s, p);
        if (dt.isValid() && dt.date().year() >= 100 && l.toString(dt, p) == s) return makeDateTime(dt.date(), dt.time());
    }
    for (const QString& p : {Locale::timePattern(), Locale::shortTimePattern()}) {
        const QTime t = l.toTime(s, p);
        if (t.isValid() && l.toString(t, p) == s) return makeDateTime(zeroDate(), t);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- a Format pattern's form

// Reads text back through a date pattern of the kind Format writes ("mm/dd/yyyy hh:nn AM/PM").
std::optional<QDateTime> readPattern(const QString& text, const QString& vbPattern) {
    // `p` is the position in the text; every token skips leading blanks first. readDigits gives -1
    // when no digit is there, and readWord takes letters and dots.
    const std::vector<DTok> toks = tokenizeDate(vbPattern);
    int y = -1, mo = -1, d = -1, h = -1, mi = 0, se = 0, designator = 0;
    bool anyDate = false;
    int p = 0;
    const QString s = text;
    auto skipSpace = [&] { while (p < s.size() && s[p].isSpace()) ++p; };
    auto readDigits = [&](int maxDigits, int& digits) -> int {
        skipSpace();
        const int start = p;
        while (p < s.size() && p - start < maxDigits && s[p] >= u'0' && s[p] <= u'9') ++p;
        digits = p - start;
        return digits ? s.mid(start, digits).toInt() : -1;
    };
    auto readWord = [&]() {
        skipSpace();
        const int start = p;
        while (p < s.size() && (s[p].isLetter() || s[p] == u'.')) ++p;
        return s.mid(start, p - start);
    };
    size_t i = 0;
    for (; i < toks.size(); ++i) {
        const DTok& t = toks[i];
        skipSpace();
        // The loop stops when the text runs out; the tokens left are checked after it.
        if (p >= s.size()) break;  // the rest of the pattern may be left out (a time, say)
        int digits = 0;
        switch (t.kind) {
        case DT::Lit:
            for (QChar c : t.text) {
                if (c.isSpace()) { skipSpace(); continue; }
                // A literal matches without regard to case, and a blank in it matches any run of
                // blanks.
                if (p >= s.size() || s[p].toLower() != c.toLower()) return std::nullopt;
                ++p;
            }
            break;
        case DT::DateSep:
        case DT::TimeSep: {
            const QString own = t.kind == DT::DateSep ? Locale::dateSeparator() : Locale::timeSeparator();
            const QString others = t.kind == DT::DateSep ? QStringLiteral("/-.") : QStringLiteral(":.");
            // The locale's own separator comes first; otherwise one of the listed characters
            // stands in, so a "/" pattern also reads "03-05-2024".
            if (s.mid(p, own.size()) == own) p += int(own.size());
            else if (others.contains(s[p])) ++p;
            else return std::nullopt;
            break;
        }
        case DT::Day1: case DT::Day2: d = readDigits(2, digits); anyDate = true; if (d < 0) return std::nullopt; break;
        case DT::Month1: case DT::Month2: mo = readDigits(2, digits); anyDate = true; if (mo < 0) return std::nullopt; break;
        case DT::MonthAbbr: case DT::MonthName:
            mo = Locale::monthFromName(readWord());
            anyDate = true;
            if (mo <= 0) return std::nullopt;
            break;
        case DT::Year2: case DT::Year4:
            y = readDigits(4, digits);
            anyDate = true;
            // Up to four year digits; three are rejected, and two are windowed, so "24" gives
            // 2024.
            if (y < 0 || digits == 3) return std::nullopt;
            y = windowYear(y, digits);
            break;
        case DT::Hour1: case DT::Hour2: h = readDigits(2, digits); if (h < 0) return std::nullopt; break;
        case DT::Min1: case DT::Min2: mi = readDigits(2, digits); if (mi < 0) return std::nullopt; break;
        case DT::Sec1: case DT::Sec2: se = readDigits(2, digits); if (se < 0) return std::nullopt; break;
        case DT::DayAbbr: case DT::DayName:
            if (readWord().isEmpty()) return std::nullopt;
            break;
        case DT::AmPm: {
            const QString w = readWord().toLower();
            if (w == Locale::amText().toLower() || w == u"am" || w == u"a") designator = 1;
            else if (w == Locale::pmText().toLower() || w == u"pm" || w == u"p") designator = 2;
            else return std::nullopt;
            break;
        }
        default:
            return std::nullopt;  // whole-form tokens (c, ddddd, ttttt) and counters are read generally
        }
    }
    // Whatever the pattern did not read must be a time of its own, and only after the date.
    for (; i < toks.size(); ++i)
        if (toks[i].kind != DT::Lit && !isTimeKind(toks[i].kind)) return std::nullopt;
    skipSpace();
    if (p < s.size()) {
        // Leftover text is read as a time only when the pattern read no hour; parseTime handles
        // its own AM/PM.
        if (h >= 0) return std::nullopt;
        auto t = parseTime(s.mid(p));
        if (!t) return std::nullopt;
        h = t->hour();
        mi = t->minute();
        se = t->second();
    } else if (h >= 0 && !applyDesignator(h, designator)) {
        return std::nullopt;
    }
    QDate date = zeroDate();
    if (anyDate) {
        if (mo < 0) return std::nullopt;
        // A month is needed whenever any date part was read; a missing year is the current one and
        // a missing day is 1.
        date = QDate(y < 0 ? QDate::currentDate().year() : y, mo, d < 0 ? 1 : d);
    } else if (h < 0) {
        return std::nullopt;
    }
    const QTime time = h < 0 ? QTime(0, 0) : QTime(h, mi, se);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return makeDateTime(date, time);
}

// ---------------------------------------------------------------- a SQL literal's US forms

// `s` is not empty; the US month-first order holds whatever the locale.
std::optional<QDateTime> readUsSql(const QString& s) {
    static const char* const forms[] = {
        "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy",
        "M/d/yyyy h:mm:ss ap", "M/d/yyyy h:mm ap",
    };
    for (const char* f : forms) {
        const QString form = QString::fromLatin1(f);
        // Only the date-only form is read whole. The others are split at the first space in both
        // the text and the form, and the two halves are read separately.
        if (!form.contains('H') && !form.contains('h')) {
            const QDate d = QDate::fromString(s, form);
            if (d.isValid()) return makeDateTime(d);
            continue;
        }
        const int space = int(form.indexOf(' '));
        const int sp = int(s.indexOf(' '));
        // Text without a space cannot match a form with a time.
        if (sp < 0) continue;
        const QDate d = QDate::fromString(s.left(sp), form.left(space));
        const QTime t = QTime::fromString(s.mid(sp + 1), form.mid(space + 1));
        if (d.isValid() && t.isValid()) return makeDateTime(d, t);
    }
    // Then a time alone, in 24-hour or 12-hour form, goes on zeroDate.
    for (const char* f : {"HH:mm:ss", "HH:mm", "h:mm:ss AP", "h:mm AP", "h:mm:ss ap", "h:mm ap"}) {
        const QTime tm = QTime::fromString(s, QString::fromLatin1(f));
        if (tm.isValid()) return makeDateTime(zeroDate(), tm);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QDateTime> readDate(QAnyStringView text, DateForms forms, const QString& vbPattern) {
    // With Stored alone, the view is read as it is, in its own character type through the code
    // overloads, and is not trimmed.
    if (forms == DateForm::Stored) return text.visit([](auto view) { return readStored(view); });
    QString s = text.toString();
    if (forms & DateForm::Blanks) s = s.trimmed();
    // Blank text, or text that is blank after trimming, is never a date.
    if (s.isEmpty()) return std::nullopt;
    // The pattern reader runs only when a pattern is given.
    if ((forms & DateForm::Pattern) && !vbPattern.isEmpty())
        if (auto v = readPattern(s, vbPattern)) return v;
    if (forms & DateForm::Stored)
        if (auto v = readStored(QStringView(s))) return v;
    if (forms & DateForm::Shown)
        if (auto v = readShown(s)) return v;
    if (forms & DateForm::General)
        if (auto v = readGeneral(s)) return v;
    if (forms & DateForm::UsSql)
        if (auto v = readUsSql(s)) return v;
    return std::nullopt;
}

std::optional<QDateTime> parseDate(const QString& text, const QString& vbPattern) {
    // Every form but UsSql, in readDate's fixed order.
    return readDate(text, DateForm::Blanks | DateForm::Pattern | DateForm::Stored | DateForm::Shown | DateForm::General,
                    vbPattern);
}

std::optional<QTime> parseTime(const QString& text) {
    QString s = text.trimmed();
    QTime t;
    bool found = false;
    // takeTime must find a time and use up the whole text: "5:30 PM" gives 17:30, but "5/3 5:30"
    // fails because a date is left.
    if (!takeTime(s, t, found) || !found || !s.isEmpty()) return std::nullopt;
    return t;
}

}  // namespace vb
