/*
 * Reads SQL text one piece at a time and rewrites Jet forms into SQLite's dialect.
 * SqlScanner::next sorts out the piece that starts at the current position and moves past it.
 * translateJetSql drives one scanner over the whole text and copies each piece through unchanged,
 * unless it is a #...# date, the pattern after LIKE or double-quoted text. When the caller reads
 * characters the scanner has not, it calls skipTo to move past them. quoteText, likePattern and
 * dateLiteral build the literals that replace those pieces.
 */
#include "platform/db/JetSql.h"

#include "platform/format/DateReader.h"
#include "platform/format/StoredDate.h"

#include <algorithm>

namespace db {

QString quoteText(const QString& value) {
    QString s = value;
    // Doubling each quote keeps the whole value inside one literal: O'Brien becomes 'O''Brien'.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString dateLiteral(const QDateTime& dt) {
    return QLatin1Char('\'') + vb::toStoredDate(dt) + QLatin1Char('\'');
}

// Example: a*b_c gives a%b\_c with needsEscape set, and ? gives _. needsEscape is only ever set to
// true, never cleared, so the caller must start it at false, as translateJetSql does.
QString likePattern(const QString& jet, bool* needsEscape) {
    QString out;
    out.reserve(jet.size());
    for (const QChar c : jet) {
        if (c == '*') out += '%';
        else if (c == '?') out += '_';
        else if (c == '%' || c == '_' || c == '\\') {
            // The backslash goes in front of the literal character, matching the ESCAPE '\' clause
            // the caller adds.
            out += '\\';
            out += c;
            if (needsEscape) *needsEscape = true;
        } else out += c;
    }
    return out;
}

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// The date of a #...# literal: the stored forms, Jet's US forms ("3/5/2024", "3/5/2024 2:07:09 PM")
// and a time alone (on the zero day). Only SQL text is read this way; stored values are not.
QDateTime jetDate(const QString& text) {
    // Text that does not read as a date gives an invalid QDateTime. translateJetSql then treats
    // the # as a plain character.
    return vb::readDate(text, vb::DateForm::Blanks | vb::DateForm::Stored | vb::DateForm::UsSql).value_or(QDateTime());
}

}  // namespace

// At the end of the text the piece has kind End, with begin and end both equal to the length.
// Callers stop their loop on that kind.
SqlScanner::Piece SqlScanner::next() {
    const int n = int(sql_.size());
    Piece p;
    p.begin = pos_;
    if (pos_ >= n) {
        p.begin = p.end = n;
        return p;
    }
    const QChar c = sql_[pos_];
    // Double quotes open text only with doubleQuotedText. Otherwise they fall to the name branch
    // below.
    if (c == '\'' || (c == '"' && doubleQuotedText_)) {
        // quoted text, with doubled quotes inside
        int j = pos_ + 1;
        while (j < n) {
            // A closing quote followed by another is one literal quote in value: 'it''s' yields
            // it's. A single closing quote ends the text.
            if (sql_[j] == c) {
                if (j + 1 < n && sql_[j + 1] == c) {
                    p.value += c;
                    j += 2;
                    continue;
                }
                break;
            }
            p.value += sql_[j++];
        }
        p.kind = Kind::Text;
        // j is the closing quote, or n when the text is left open. min keeps end inside the text
        // in both cases.
        p.end = std::min(j + 1, n);
    } else if (c == '[' || c == '"' || c == '`') {
        const QChar close = c == '[' ? QChar(']') : c;
        // A name piece keeps its marks. Its end is one past the first closing mark, or the end of
        // the text when none follows.
        const int j = int(sql_.indexOf(close, pos_ + 1));
        p.kind = Kind::Name;
        p.end = j < 0 ? n : j + 1;
    } else if (c == '-' && pos_ + 1 < n && sql_[pos_ + 1] == '-') {
        // The comment stops before the newline, so the newline comes back next as an Other piece.
        const int j = int(sql_.indexOf('\n', pos_));
        p.kind = Kind::Comment;
        p.end = j < 0 ? n : j;
    } else if (isWordChar(c)) {
        int j = pos_;
        while (j < n && isWordChar(sql_[j])) ++j;
        p.kind = Kind::Word;
        p.end = j;
    } else {
        // Every other character is a piece of its own, so #, (, comma and each space arrive alone.
        p.kind = Kind::Other;
        p.end = pos_ + 1;
    }
    pos_ = p.end;
    return p;
}

QString translateJetSql(const QString& sql, bool likeWildcards, bool doubleQuotedText) {
    using Kind = SqlScanner::Kind;
    QString out;
    out.reserve(sql.size() + 16);
    bool afterLike = false;   // the last word written was LIKE
    SqlScanner scan(sql, doubleQuotedText);
    for (SqlScanner::Piece p = scan.next(); p.kind != Kind::End; p = scan.next()) {
        // The piece's original text, with quotes and marks included; it is copied as is whenever
        // nothing is rewritten.
        const QStringView piece = QStringView(sql).mid(p.begin, p.end - p.begin);
        switch (p.kind) {
        case Kind::Text:
            // Only the first quoted text after LIKE is a pattern, because any piece except spaces
            // and comments clears afterLike. Example: LIKE 'a*%' becomes LIKE 'a%\%' ESCAPE '\'.
            if (afterLike && likeWildcards) {
                bool esc = false;
                out += quoteText(likePattern(p.value, &esc));
                if (esc) out += QLatin1String(" ESCAPE '\\'");
            } else if (sql[p.begin] == '"') {
                // Text in double quotes (scanned as Text only with doubleQuotedText) is written
                // again in single quotes, with its inner single quotes doubled.
                out += quoteText(p.value);
            } else {
                out += piece;
            }
            afterLike = false;
            break;
        case Kind::Name:
            out += piece;
            afterLike = false;
            break;
        case Kind::Comment:
            // Comments leave afterLike as it was, so a LIKE followed by a comment still finds its
            // pattern.
            out += piece;
            break;
        case Kind::Word:
            out += piece;
            afterLike = piece.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0;
            break;
        case Kind::Other: {
            const QChar c = sql[p.begin];
            // A # starts a date only when a closing # follows and the text between them reads as a
            // date. The scanner is then moved past the closing #. Example: #3/5/2024# becomes 5
            // March 2024 in quotes, in the form dateLiteral writes.
            if (c == '#') {
                const int j = int(sql.indexOf('#', p.begin + 1));
                if (j > p.begin) {
                    const QDateTime dt = jetDate(sql.mid(p.begin + 1, j - p.begin - 1));
                    if (dt.isValid()) {
                        out += dateLiteral(dt);
                        scan.skipTo(j + 1);
                        afterLike = false;
                        break;
                    }
                }
            }
            // Spaces keep afterLike, so in LIKE 'x' the pattern is still found. Any other
            // character, such as a parenthesis, ends it.
            if (!c.isSpace()) afterLike = false;
            out += c;
            break;
        }
        case Kind::End:
            break;
        }
    }
    return out;
}

}  // namespace db
