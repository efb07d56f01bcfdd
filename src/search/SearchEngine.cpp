/*
 * Turns the search view's criteria into SQL conditions and marks the matching rows of UserTable in
 * one transaction. Run checks every ticked row through rowCondition before anything is written,
 * builds the final SELECT with FinalStatement, and passes the conditions, keywords and notes text
 * to WriteMarks in a MarkPlan. The returned Outcome carries either a message, a failure, or the
 * count and statement of the result. The final SELECT reads the marks (SrchInt, SrchKey, SrchMemo)
 * back, so it is only meaningful after the marks for the same criteria were written. ClearMarks
 * resets those marks.
 */
#include "search/SearchEngine.h"

#include "platform/core/UiServices.h"
#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/KeptKeys.h"
#include "platform/format/FieldType.h"
#include "platform/format/VbConvert.h"
#include "platform/format/YesNo.h"
#include "search/SearchMarks.h"

#include <cmath>

namespace search {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kCriteriaStyle = vb::vbOKOnly | vb::vbExclamation | vb::vbDefaultButton2;   // 304

QString col(const QString& name) { return db::Connection::Bracket(name); }

// The SQL operator of an operator list's text, from its first two characters; "" when none.
QString sqlOperator(const QString& text) {
    // Only the first two characters are read, so "< " and "<=" differ by their second character.
    // Text that begins with neither an operator nor "= " gives an empty operator.
    const QString code = text.left(2);
    if (code == QLatin1String("< ")) return QStringLiteral(" < ");
    if (code == QLatin1String("<=")) return QStringLiteral(" <= ");
    if (code == QLatin1String("> ")) return QStringLiteral(" > ");
    if (code == QLatin1String(">=")) return QStringLiteral(" >= ");
    if (code == QLatin1String("= ")) return QStringLiteral(" = ");
    return {};
}

using Condition = MarkCondition;

// A Message outcome carries the prompt, the title and the box style. It also carries the row to
// focus (-1 for none) and whether that row's value should be cleared.
Outcome message(const QString& prompt, const QString& title, int style, int row = -1, bool clear = false) {
    Outcome o;
    o.kind = Outcome::Message;
    o.prompt = prompt;
    o.title = title;
    o.style = style;
    o.focusRow = row;
    o.clearValue = clear;
    return o;
}

// Whole finite values below 9e15 are bound as 64-bit integers, so 3.0 binds as 3. Any other value,
// such as 2.5, binds as a double.
QVariant numberValue(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) return QVariant(qint64(v));
    return QVariant(v);
}

// Checks one ticked row and builds its condition; a message when the row cannot be searched.
bool rowCondition(const RowCriterion& r, int row, Condition& out, Outcome& msg) {
    // Each field kind has its own rule for a missing value. Text and numbers need a non-empty
    // value, dates need a valid range, currency needs a nonzero amount and yes/no needs some text.
    const QString missingValue = QStringLiteral("Please Enter A Search Value For ") + r.caption + kCrLf;
    const QString column = col(r.name);
    const vb::FieldType type = vb::FieldType::parse(r.type);
    const vb::FieldKind kind = type.kind;
    const auto refuse = [&msg](const Outcome& o) {
        msg = o;
        return false;
    };
    const auto missing = [&] { return refuse(message(missingValue, kBlankTitle, kCriteriaStyle, row)); };
    if (kind == vb::FieldKind::Text) {
        if (r.value.isEmpty()) return missing();
        // Contains, ignoring case for every letter; the text is taken literally (no wildcards).
        out.where = QStringLiteral("instr(casefold(%1), ?) > 0").arg(column);
        out.params = {r.value.toCaseFolded()};
        return true;
    }
    if (type.isNumber()) {
        if (r.value.isEmpty()) return missing();
        const QString op = sqlOperator(r.op);
        if (op.isEmpty())
            return refuse(message(QStringLiteral("Please Select an >, < or = Value For ") + r.caption + kCrLf, kBlankTitle,
                                  kCriteriaStyle, row));
        const auto number = vb::parseNumber(r.value);
        // A value that is not a number clears the row's value and returns focus to that row.
        if (!number)
            return refuse(message(QStringLiteral("This is a numeric field, please enter all numbers"),
                                  QStringLiteral("Ravelstow Search"), vb::vbOKOnly, row, true));
        out.where = column + op + QStringLiteral("?");
        out.params = {numberValue(*number)};
        return true;
    }
    if (kind == vb::FieldKind::DateTime) {
        if (!r.hasRange || !r.from.isValid() || !r.to.isValid()) return missing();
        out.where = QStringLiteral("%1 BETWEEN ? AND ?").arg(column);
        // Bound as date values: the data layer writes them in the stored form.
        out.params = {r.from, r.to};
        return true;
    }
    if (kind == vb::FieldKind::Currency) {
        if (r.value.trimmed().isEmpty()) return missing();
        const auto number = vb::parseNumber(r.value);
        if (!number)
            return refuse(message(QStringLiteral("This is a Currency field, please enter a monetary value"),
                                  QStringLiteral("Ravelstow"), vb::vbOKOnly, row, true));
        // The amount is rounded half-even to 4 places before the zero check, so an entry of
        // 0.00001 rounds to 0 and counts as missing.
        const double amount = vb::roundHalfEven(*number, 4);
        if (amount == 0) return missing();
        out.where = column + QStringLiteral(" = ?");
        out.params = {numberValue(amount)};
        return true;
    }
    if (kind == vb::FieldKind::Boolean) {
        const QString v = r.trueFalse.trimmed();
        if (v.isEmpty()) return missing();
        // Read as every view reads it, on both sides.
        out.where = QStringLiteral("yesno(%1) = ?").arg(column);
        // Text that readYesNo cannot read is taken as no and binds 0.
        out.params = {qint64(vb::readYesNo(QStringView(v)).value_or(false) ? 1 : 0)};
        return true;
    }
    // A type the search cannot compare: the row adds nothing.
    out.where = QStringLiteral("0");
    return true;
}

// The condition "some keyword column equals the keyword", ignoring case for every letter.
QString keywordMatch(int columns) {
    // With 3 keyword columns this gives "casefold_in(?, KeyWord1, KeyWord2, KeyWord3)". With 0
    // columns it gives "0", and no keyword can match.
    QStringList parts;
    for (int c = 1; c <= columns; ++c) parts << QStringLiteral("KeyWord%1").arg(c);
    return parts.isEmpty() ? QStringLiteral("0") : QStringLiteral("casefold_in(?, ") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace

QString notFoundText() {
    return QStringLiteral("Ravelstow did not find any records matching your search criteria.") + kCrLf + kCrLf +
           QStringLiteral("Enter new search criteria or change And/Or logic criteria.") + kCrLf;
}

QString readOnlyText() { return QStringLiteral("Operation Cannot Be performed.  Database is Read Only"); }

// Names the folder taken from the error when there is one. Otherwise it falls back to the generic
// read-only text.
QString readOnlyText(const vb::VbError& e) {
    const QString folder = db::ReadOnlyFolderOf(e);
    if (folder.isEmpty()) return readOnlyText();
    return QStringLiteral("Operation Cannot Be performed.  The folder '%1' of the database may not be written").arg(folder);
}

// Builds the SELECT that reads the marks back. Under And, a row's SrchInt must equal nF and its
// SrchKey must equal nK. Under Or, the mark need only be nonzero. N adds the notes mark. For
// example, nF=2, nK=0, no notes and And give "Select * From UserTable Where SrchInt = 2".
QString FinalStatement(int nF, int nK, bool N, bool fieldAnd, bool keyAnd, const QString& sortColumn, bool sortIsText) {
    const bool sorted = !sortColumn.isEmpty();
    const bool F = nF > 0, K = nK > 0;
    const QString base = QStringLiteral("Select * From UserTable Where ");
    const QString f = QString::number(nF), k = QString::number(nK);
    QString s;
    if (F && K) {
        if (fieldAnd && keyAnd)
            s = base + "SrchInt = " + f + " AND SrchKey = " + k +
                (N ? (sorted ? QStringLiteral(" AND SrchMemo  <> 0 ") : QStringLiteral(" AND SrchMemo  <> 0")) : QString());
        else if (!fieldAnd && !keyAnd)
            s = (sorted ? base : QStringLiteral("Select * From UserTable WHERE ")) +
                (N ? QStringLiteral("SrchInt <> 0 AND SrchKey <> 0 And SrchMemo <> 0")
                   : QStringLiteral("SrchInt <> 0 AND SrchKey <> 0 "));
        else if (fieldAnd)
            s = base + "SrchInt = " + f +
                (N ? (sorted ? QStringLiteral(" AND SrchKey <> 0 AND SrchMemo <> 0")
                             : QStringLiteral(" AND SrchKey <> 0  And SrchMemo <> 0"))
                   : QStringLiteral(" AND SrchKey <> 0 "));
        else
            s = base + "SrchInt <> 0 AND SrchKey = " + k + (N ? QStringLiteral(" AND SrchMemo <> 0") : QStringLiteral(" "));
    } else if (K) {
        if (keyAnd) s = base + "SrchKey = " + k + (N ? QStringLiteral(" And SrchMemo <> 0") : QStringLiteral(" "));
        else s = base + (N ? QStringLiteral("SrchKey <> 0 And SrchMemo <> 0") : QStringLiteral("SrchKey <> 0"));
    } else if (F) {
        if (fieldAnd)
            s = base + "SrchInt = " + f +
                (N ? (sorted ? QStringLiteral(" And Srchmemo <> 0") : QStringLiteral(" And SrchMemo <> 0")) : QString());
        else s = base + (N ? QStringLiteral("SrchInt <> 0 AND SrchMemo <> 0") : QStringLiteral("SrchInt <> 0"));
    } else {
        // With no field and no keyword conditions, only the notes mark remains. Run reaches this
        // case only when the notes criterion is on.
        s = base + QStringLiteral("SrchMemo <> 0");
    }
    if (sorted) {
        // The sort ignores case for every letter, as the search's comparisons do.
        const QString c = col(sortColumn);
        s += QStringLiteral(" Order by ") + (sortIsText ? QStringLiteral("casefold(%1)").arg(c) : c);
    }
    return s;
}

// Resets the field, keyword and report marks. The commit helper is told the outcome of the write.
void ClearMarks(db::Connection& conn) {
    // Only the rows that carry a mark are written.
    MarksCommit commit(conn);
    commit.Committed(WriteAll(conn, QStringLiteral("UPDATE UserTable SET SrchInt = 0, SrchKey = 0, RptFlg = 0 "
                                                   "WHERE SrchInt > 0 OR SrchKey > 0 OR RptFlg <> 0")));
}

Outcome Run(db::Connection& conn, const Criteria& c) {
    Outcome o;
    o.fieldAnd = c.fieldAnd;
    o.keyAnd = c.keyAnd;

    // Notes criterion: a ticked box counts unless it still shows its prompt, which leaves the
    // flag as the box's own click set it.
    bool notesOn = false;
    if (c.hasNotes) {
        // An unticked notes box, or a view without notes, leaves the notes criterion off.
        if (c.memoChecked) notesOn = c.memoText == kNotesPrompt ? c.notesFlag : true;
    }
    const QString notesText = c.memoText.trimmed().toCaseFolded();

    // Field logic.
    int nF0 = 0;
    for (const RowCriterion& r : c.rows)
        if (r.checked) ++nF0;
    // With a single field condition, the field logic follows the notes criterion: And when notes
    // are on, Or when they are off.
    if (nF0 == 1) o.fieldAnd = notesOn;
    // Keywords, packed without gaps, and their logic.
    QStringList keywords;
    for (const QString& k : c.keywordBoxes)
        if (!k.isEmpty()) keywords << k;
    // Empty keyword boxes are skipped, so the keywords keep no gaps. At most 10 are used.
    const int nK = int(std::min<qsizetype>(keywords.size(), 10));
    if (nK == 1 && !notesOn) o.keyAnd = false;
    o.notesOn = notesOn;

    // With no criterion of any kind, the user is asked for one and nothing is written.
    if (nK == 0 && nF0 == 0 && !notesOn) {
        Outcome m = message(QStringLiteral("Enter values into Field Search Criteria, Keyword Search Criteria or Search For "
                                           "Text In Notes.") + kCrLf,
                            kBlankTitle, kCriteriaStyle);
        m.fieldAnd = o.fieldAnd;
        m.keyAnd = o.keyAnd;
        m.notesOn = notesOn;
        return m;
    }

    // Every criterion is checked before anything is written.
    std::vector<Condition> conditions;
    for (int i = 0; i < int(c.rows.size()); ++i) {
        const RowCriterion& r = c.rows[size_t(i)];
        if (!r.checked) continue;
        Condition cond;
        Outcome m;
        // The first row that fails stops the search with its message. The logic flags are copied
        // so the view can show them as Run changed them.
        if (!rowCondition(r, i, cond, m)) {
            m.fieldAnd = o.fieldAnd;
            m.keyAnd = o.keyAnd;
            m.notesOn = notesOn;
            return m;
        }
        conditions.push_back(std::move(cond));
    }
    const int nF = int(conditions.size());
    // A sort of "Sort Off" is treated the same as no sort.
    const bool sorted = !c.sort.isEmpty() && c.sort != QLatin1String("Sort Off");
    o.sql = FinalStatement(nF, nK, notesOn, o.fieldAnd, o.keyAnd, sorted ? c.sort : QString(),
                           vb::FieldType::parse(c.sortType).kind == vb::FieldKind::Text);

    MarkPlan plan;
    plan.fields = std::move(conditions);
    plan.fieldAnd = o.fieldAnd;
    const QString match = keywordMatch(c.keyWordCount);
    for (int j = 0; j < nK; ++j) plan.keywords.push_back({match, {keywords[j].toCaseFolded()}});
    plan.keyAnd = o.keyAnd;
    plan.hasNotes = c.hasNotes;
    plan.notesOn = notesOn;
    plan.notes = {QStringLiteral("instr(casefold(Memofld), ?) > 0"), {notesText}};
    // RptFlg marks the result for the reports and exports: the final statement's condition.
    const QString unsorted = FinalStatement(nF, nK, notesOn, o.fieldAnd, o.keyAnd, QString(), false);
    // The report mark uses the WHERE clause of the unsorted statement: the text after " Where ",
    // whose 7 characters are skipped. The search is case-insensitive because one branch writes
    // "WHERE". For example, "Select * From UserTable Where SrchMemo <> 0" gives "SrchMemo <> 0".
    plan.result = unsorted.mid(unsorted.indexOf(QLatin1String(" Where "), 0, Qt::CaseInsensitive) + 7);
    try {
        MarksCommit commit(conn);
        conn.BeginTrans();
        MarksWritten marks = WriteMarks(conn, MarkUpdate(plan));
        o.count = marks.found;
        // The commit helper is told what was written only after the transaction has committed.
        conn.CommitTrans();
        commit.Committed(marks.written);
        // The grid's key set of the unsorted result is the rows found, in the order of the table
        // (which no index on it could change).
        if (o.sql == unsorted && !conn.InTransaction() &&
            conn.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'UserTable' COLLATE NOCASE"))
                    .toLongLong() == 0)
            db::NoteKnownKeys(conn.handle(), db::FileChangeCounter(conn.handle()), o.sql, std::move(marks.foundIds));
    } catch (const vb::VbError& e) {
        // A failure during rollback is ignored, so that the outcome reports the first error. The
        // statement is cleared, so a failed search leaves no result to read.
        try {
            if (conn.InTransaction()) conn.RollbackTrans();
        } catch (const vb::VbError&) {
        }
        o.kind = Outcome::Failed;
        o.error = e;
        o.readOnly = db::IsReadOnlyError(e);
        o.sql.clear();
        return o;
    }
    // Zero rows found gives the not-found text and the criteria style, so the view can show it
    // like any other message.
    if (o.count > 0) {
        o.kind = Outcome::Found;
    } else {
        o.kind = Outcome::NotFound;
        o.prompt = notFoundText();
        o.title = kResultsTitle;
        o.style = kCriteriaStyle;
    }
    return o;
}

}  // namespace search
