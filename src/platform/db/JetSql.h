#pragma once
// Jet-style SQL forms in SQLite's dialect, and the one reading of SQL text they share.
#include <QDateTime>
#include <QString>

namespace db {

// Steps through SQL text a piece at a time, so that what is inside quoted text, quoted names and
// comments is never taken for SQL words:
//  - Text: 'text' with doubled quotes inside ("text" too, with doubleQuotedText);
//  - Name: [name], "name", `name` (to the first closing mark);
//  - Comment: -- to the end of the line (the line end not included);
//  - Word: a run of letters, digits and _;
//  - Other: any other single character, spaces included.
// A quote or name left open runs to the end of the text.
class SqlScanner {
public:
    enum class Kind { End, Text, Name, Comment, Word, Other };
    struct Piece {
        Kind kind = Kind::End;
        int begin = 0, end = 0;   // the piece is text[begin, end)
        QString value;            // Text: the text inside the quotes, doubled quotes made single
    };

    explicit SqlScanner(const QString& sql, bool doubleQuotedText = false)
        : sql_(sql), doubleQuotedText_(doubleQuotedText) {}
    Piece next();
    // Goes on reading at pos (a caller that read a piece of its own past the current one).
    void skipTo(int pos) { pos_ = pos; }

private:
    QString sql_;
    bool doubleQuotedText_;
    int pos_ = 0;
};

// Jet's LIKE pattern in SQLite's: * any text becomes %, ? one character _; a % or _ (or the
// escape mark \) meant literally is escaped with \, and needsEscape, when given, is set then:
// the LIKE then needs the clause ESCAPE '\'. (# one digit and [..] classes are kept as written.)
QString likePattern(const QString& jet, bool* needsEscape = nullptr);

// Rewrites the Jet forms that SQLite does not read, outside quoted text and bracketed names:
//  - date literals #3/5/2024#, #2024-03-05 14:07# become the stored text form
//    '2024-03-05 00:00:00' (dates are kept as sortable ISO text);
//  - with likeWildcards, the pattern literal after LIKE is turned by likePattern (and an ESCAPE
//    clause added when it needs one);
//  - with doubleQuotedText, "text" becomes 'text' (Jet reads double quotes as text, SQLite as a name).
// The record set and Connection::Execute apply the date literals on their own; the other two are
// for callers that hold Jet-style text.
QString translateJetSql(const QString& sql, bool likeWildcards = false, bool doubleQuotedText = false);

// Text in single quotes for SQL, with quotes doubled: the one way a value goes into SQL text.
QString quoteText(const QString& value);

// The SQL literal of a date: '2024-03-05 14:07:00'.
QString dateLiteral(const QDateTime& dt);

}  // namespace db
