/*
 * Decides from SQL text alone whether a SELECT reads rows of exactly one table, and if so builds
 * the query that reads those rows' ids in the same order. queryShape matches SELECT list FROM name
 * with a regular expression. It then passes the text after the table name to restKeepsOneTable.
 * That function walks the text with SqlScanner, so words inside quotes, names and comments are
 * never counted. The column list matters only for DISTINCT and for telling SELECT * apart.
 */
#include "platform/db/QueryShape.h"

#include "platform/db/JetSql.h"

#include <QRegularExpression>
#include <QStringList>

namespace db {

namespace {

// An identifier as written in SQL, without its quoting.
QString unquoteIdentifier(const QString& tok) {
    // The outer marks are removed only when a matching pair is present: [Order Details] gives
    // Order Details, and a bare name comes back as written.
    if (tok.size() >= 2 && ((tok.front() == '[' && tok.back() == ']') || (tok.front() == '"' && tok.back() == '"') ||
                            (tok.front() == '`' && tok.back() == '`')))
        return tok.mid(1, tok.size() - 2);
    return tok;
}

// Does the part of a SELECT after its first table name keep the query on that one table, with no
// grouping or compound? (Quoted text, quoted names, comments and parentheses are stepped over.)
bool restKeepsOneTable(const QString& rest) {
    // Words count only at parenthesis depth 0, so a GROUP BY or JOIN inside a subquery does not
    // refuse the query.
    static const QStringList clauseStart = {"WHERE", "ORDER", "LIMIT"};
    static const QStringList refused = {"GROUP", "HAVING", "UNION", "INTERSECT", "EXCEPT", "WINDOW",
                                        "JOIN", "NATURAL", "VALUES"};
    using Kind = SqlScanner::Kind;
    bool inFrom = true;
    int depth = 0;
    SqlScanner scan(rest);
    for (SqlScanner::Piece p = scan.next(); p.kind != Kind::End; p = scan.next()) {
        if (p.kind == Kind::Word) {
            const QString w = rest.mid(p.begin, p.end - p.begin).toUpper();
            if (depth == 0) {
                if (refused.contains(w)) return false;
                // After WHERE, ORDER or LIMIT a comma separates values or sort keys, not tables,
                // so commas stop counting as a second table.
                if (clauseStart.contains(w)) inFrom = false;
            }
        } else if (p.kind == Kind::Other) {
            // A semicolon refuses the query, because a second statement could follow it.
            const QChar c = rest[p.begin];
            if (c == '(') ++depth;
            else if (c == ')') --depth;
            else if (c == ',' && depth == 0 && inFrom) return false;   // a second table
            else if (c == ';') return false;
        }
    }
    return true;
}

}  // namespace

QueryShape queryShape(const QString& sql) {
    // The lazy list stops at the first FROM with spaces around it. Example: SELECT a, b FROM t
    // WHERE x=1 gives list a, b, table t and rest WHERE x=1.
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*SELECT\s+(.*?)\s+FROM\s+(\[[^\]]+\]|"[^"]+"|`[^`]+`|[A-Za-z_][A-Za-z0-9_]*)(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QueryShape out;
    const auto m = shape.match(sql);
    if (!m.hasMatch()) return out;
    const QString list = m.captured(1).trimmed();
    const QString table = unquoteIdentifier(m.captured(2));
    const QString rest = m.captured(3);
    // Tables whose names start with sqlite_ belong to the engine and are left as Other.
    if (list.startsWith(QLatin1String("DISTINCT"), Qt::CaseInsensitive) || !restKeepsOneTable(rest) ||
        table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return out;
    // Only a list that is exactly * counts as AllColumns. t.* or a list that names every column is
    // OneTable.
    out.kind = list == QLatin1String("*") ? QueryShape::Kind::AllColumns : QueryShape::Kind::OneTable;
    out.table = table;
    // The table is kept as written, and so is the whole rest, WHERE and ORDER BY included, so the
    // ids come in the query's row order. Example: SELECT a FROM [t] ORDER BY a gives SELECT
    // _rowid_ FROM [t] ORDER BY a.
    out.keySql = QStringLiteral("SELECT _rowid_ FROM ") + m.captured(2) + rest;
    return out;
}

}  // namespace db
