/*
 * Turns a VB-style date pattern into tokens and renders a date-time through them. tokenizeDate
 * reads the pattern once. Quoted and escaped text becomes literal tokens, and each run of one
 * letter maps to a kind by its length. formatDate first scans the tokens for an AM/PM marker to
 * choose the hour clock, then writes each token from the date, the time and the current locale.
 * formatNamedDate maps the named formats to locale output or to fixed patterns sent through
 * formatDate, and generalDate gives the date, the time or both, by which part is set.
 */
#include "platform/format/VbFormat.h"

#include "platform/format/Locale.h"
#include "platform/format/VbConvert.h"
#include "platform/format/VbFormatParts.h"

#include <vector>

namespace vb {

namespace fmt {

bool isHour(DT k) { return k == DT::Hour1 || k == DT::Hour2; }
// Kinds that take their text only from the time of day; the date separator and the general date
// are not among them.
bool isTimeKind(DT k) {
    return isHour(k) || k == DT::Min1 || k == DT::Min2 || k == DT::Sec1 || k == DT::Sec2 || k == DT::AmPm ||
           k == DT::TimeSep || k == DT::LongTime;
}

std::vector<DTok> tokenizeDate(const QString& pat) {
    std::vector<DTok> toks;
    // A literal that directly follows another literal extends it, so two Lit tokens never stand
    // next to each other.
    auto addLit = [&](const QString& t) {
        if (!toks.empty() && toks.back().kind == DT::Lit) toks.back().text += t;
        else toks.push_back({DT::Lit, t});
    };
    // Length of the run of one letter from i, case ignored: "dDd" at 0 gives 3.
    auto run = [&](int i) {
        int j = i;
        while (j < pat.size() && pat[j].toLower() == pat[i].toLower()) ++j;
        return j - i;
    };
    // The last field token, skipping literals and time separators, so the m run in "h:mm" still
    // sees the hour before the colon.
    auto lastNonLit = [&]() -> const DTok* {
        for (auto it = toks.rbegin(); it != toks.rend(); ++it)
            if (it->kind != DT::Lit && it->kind != DT::TimeSep) return &*it;
        return nullptr;
    };
    for (int i = 0; i < pat.size();) {
        const QChar c = pat[i];
        const QChar lc = c.toLower();
        // Quoted text is copied as a literal; an unclosed quote takes the rest of the pattern.
        if (c == u'"') {
            const int end = pat.indexOf(u'"', i + 1);
            addLit(pat.mid(i + 1, (end < 0 ? pat.size() : end) - i - 1));
            i = end < 0 ? int(pat.size()) : end + 1;
            continue;
        }
        // A backslash makes the next character literal; a backslash at the very end falls through
        // and is copied as a literal run.
        if (c == u'\\' && i + 1 < pat.size()) {
            addLit(QString(pat[i + 1]));
            i += 2;
            continue;
        }
        bool matched = false;
        // AM/PM spellings are tried before letter runs, so "A/P" is not read as a letter, a date
        // separator and a letter; the spelling is kept with its case for output.
        for (const char* ap : {"AM/PM", "A/P", "AMPM"}) {
            const QString a = QString::fromLatin1(ap);
            if (pat.mid(i, a.size()).compare(a, Qt::CaseInsensitive) == 0) {
                toks.push_back({DT::AmPm, pat.mid(i, a.size())});
                i += int(a.size());
                matched = true;
                break;
            }
        }
        if (matched) continue;
        const int n = run(i);
        if (lc == u'd') {
            static const DT kinds[] = {DT::Day1, DT::Day2, DT::DayAbbr, DT::DayName, DT::ShortDate, DT::LongDate};
            // The run length picks the kind: d, dd, ddd abbreviated name, dddd full name, ddddd
            // short date, six or more the long date.
            toks.push_back({kinds[std::min(n, 6) - 1], {}});
        } else if (lc == u'm') {
            // One or two m after an hour field mean minutes, as in "h:mm"; three or more m are
            // always a month name.
            const DTok* prev = lastNonLit();
            bool minute = n <= 2 && prev && isHour(prev->kind);
            if (n <= 2 && !minute) {  // "mm:ss": minutes when seconds follow
                // Only colons and blanks may stand between the m run and the s, and at least one
                // must: "mm:ss" gives minutes, while "mmss" and "mm/ss" give months.
                int j = i + n;
                while (j < pat.size() && (pat[j] == u':' || pat[j].isSpace())) ++j;
                minute = j > i + n && j < pat.size() && pat[j].toLower() == u's';
            }
            if (minute) toks.push_back({n == 1 ? DT::Min1 : DT::Min2, {}});
            else {
                static const DT kinds[] = {DT::Month1, DT::Month2, DT::MonthAbbr, DT::MonthName};
                toks.push_back({kinds[std::min(n, 4) - 1], {}});
            }
        } else if (lc == u'y') {
            // A single y is the day of the year, yy and yyy the two-digit year, four or more the
            // full year.
            toks.push_back({n == 1 ? DT::DayOfYear : (n <= 3 ? DT::Year2 : DT::Year4), {}});
        } else if (lc == u'h') {
            toks.push_back({n == 1 ? DT::Hour1 : DT::Hour2, {}});
        } else if (lc == u'n') {
            toks.push_back({n == 1 ? DT::Min1 : DT::Min2, {}});
        } else if (lc == u's') {
            toks.push_back({n == 1 ? DT::Sec1 : DT::Sec2, {}});
        } else if (lc == u'w') {
            // A single w is the weekday number; ww and longer give the week of the year.
            toks.push_back({n == 1 ? DT::Weekday : DT::Week, {}});
        } else if (lc == u'q') {
            toks.push_back({DT::Quarter, {}});
        } else if (lc == u'c' && n == 1) {
            toks.push_back({DT::General, {}});
        } else if (lc == u't' && n == 5) {
            toks.push_back({DT::LongTime, {}});
        } else if (c == u'/') {
            toks.push_back({DT::DateSep, {}});
            i += 1;
            continue;
        } else if (c == u':') {
            toks.push_back({DT::TimeSep, {}});
            i += 1;
            continue;
        } else {
            // Any other run, such as a blank or a dash, is copied as typed.
            addLit(pat.mid(i, n));
        }
        i += n;
    }
    return toks;
}

namespace {

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); }

}  // namespace

QString formatDate(const QDateTime& dt, const QString& pattern) {
    const std::vector<DTok> toks = tokenizeDate(pattern);
    // Any AM/PM token anywhere in the pattern switches every hour field to the 12-hour clock.
    bool twelve = false;
    for (const DTok& t : toks)
        if (t.kind == DT::AmPm) twelve = true;
    const QLocale& l = Locale::current();
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Hours 0 and 12 both print as 12 on the 12-hour clock: 0 -> 12, 13 -> 1, 12 -> 12.
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const int hour = twelve ? h12 : t.hour();
    const bool pm = t.hour() >= 12;
    QString out;
    for (const DTok& tok : toks) {
        switch (tok.kind) {
        case DT::Lit: out += tok.text; break;
        case DT::Day1: out += QString::number(d.day()); break;
        case DT::Day2: out += two(d.day()); break;
        case DT::DayAbbr: out += l.dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
        case DT::DayName: out += l.dayName(d.dayOfWeek(), QLocale::LongFormat); break;
        case DT::ShortDate: out += l.toString(d, Locale::shortDatePattern()); break;
        case DT::LongDate: out += l.toString(d, QLocale::LongFormat); break;
        // QDate counts Monday as 1 and Sunday as 7; % 7 + 1 makes Sunday 1 and Saturday 7: Sunday
        // 7 -> 0 -> 1, Monday 1 -> 2.
        case DT::Weekday: out += QString::number(d.dayOfWeek() % 7 + 1); break;
        case DT::Week: {
            // Week 1 holds January 1, and weeks start on Sunday. jan1 is that day's offset from
            // Sunday, so with January 1 on a Wednesday (3), day 5 gives (4 + 3) / 7 + 1 = 2.
            const int jan1 = QDate(d.year(), 1, 1).dayOfWeek() % 7;
            out += QString::number((d.dayOfYear() - 1 + jan1) / 7 + 1);
            break;
        }
        case DT::Month1: out += QString::number(d.month()); break;
        case DT::Month2: out += two(d.month()); break;
        case DT::MonthAbbr: out += l.monthName(d.month(), QLocale::ShortFormat); break;
        case DT::MonthName: out += l.monthName(d.month(), QLocale::LongFormat); break;
        // Months 1-3 give quarter 1 and months 10-12 give 4.
        case DT::Quarter: out += QString::number((d.month() - 1) / 3 + 1); break;
        case DT::DayOfYear: out += QString::number(d.dayOfYear()); break;
        // Year modulo 100 padded to two digits: 2005 -> "05".
        case DT::Year2: out += two(d.year() % 100); break;
        case DT::Year4: out += QString::number(d.year()); break;
        case DT::Hour1: out += QString::number(hour); break;
        case DT::Hour2: out += two(hour); break;
        case DT::Min1: out += QString::number(t.minute()); break;
        case DT::Min2: out += two(t.minute()); break;
        case DT::Sec1: out += QString::number(t.second()); break;
        case DT::Sec2: out += two(t.second()); break;
        case DT::LongTime: out += l.toString(t, Locale::timePattern()); break;
        case DT::General: out += generalDate(dt); break;
        case DT::AmPm: {
            // The spelling kept from the pattern decides the output: AMPM uses the locale's texts,
            // and the others print the pattern's own letters, so "a/p" gives "a" or "p" in lower
            // case.
            const QString& s = tok.text;
            if (s.compare(u"AMPM", Qt::CaseInsensitive) == 0) out += pm ? Locale::pmText() : Locale::amText();
            else if (s.size() == 3) out += pm ? s[2] : s[0];     // A/P, a/p
            else out += pm ? s.mid(3, 2) : s.left(2);            // AM/PM, am/pm
            break;
        }
        case DT::DateSep: out += Locale::dateSeparator(); break;
        case DT::TimeSep: out += Locale::timeSeparator(); break;
        }
    }
    return out;
}

QString formatNamedDate(const QDateTime& dt, const QString& name) {
    const QLocale& l = Locale::current();
    // Names match only exactly and in lower case; any other name, "short time" among them, gets
    // the 24-hour hh:nn.
    if (name == u"general date") return generalDate(dt);
    if (name == u"long date") return l.toString(dt.date(), QLocale::LongFormat);
    if (name == u"medium date") return formatDate(dt, QStringLiteral("dd-mmm-yyyy"));
    if (name == u"short date") return l.toString(dt.date(), Locale::shortDatePattern());
    if (name == u"long time") return l.toString(dt.time(), Locale::timePattern());
    if (name == u"medium time") return formatDate(dt, QStringLiteral("hh:nn AMPM"));
    return formatDate(dt, QStringLiteral("hh:nn"));  // short time, 24-hour as VB's
}

}  // namespace fmt

QString generalDate(const QDateTime& dt) {
    const QLocale& l = Locale::current();
    // Midnight counts as no time, so a date at 00:00 prints without a time part.
    const bool midnight = dt.time() == QTime(0, 0);
    // A value on the zero date that has a time prints only the time; the zero date at midnight
    // still prints the date.
    if (dt.date() == zeroDate() && !midnight) return l.toString(dt.time(), Locale::timePattern());
    QString s = l.toString(dt.date(), Locale::shortDatePattern());
    if (!midnight) s += u' ' + l.toString(dt.time(), Locale::timePattern());
    return s;
}

}  // namespace vb
