#pragma once
// The marks of one search run written in one pass over UserTable. Each row's new SrchInt,
// SrchKey, SrchMemo and RptFlg are worked out from its old marks and the criteria, each
// criterion evaluated once a row, and only the rows whose marks change are written (a Null mark
// and 0 count as the same). The marks come out as the pass-by-pass rules give them: the previous
// marks cleared, the field levels, the keyword levels, the notes mark, RptFlg on the result.
#include <QString>
#include <QVariantList>
#include <cstddef>
#include <vector>

namespace db {
class Connection;
}

namespace search {

// One criterion: a condition on a UserTable row and its bound values (plain "?" placeholders).
struct MarkCondition {
    QString where;
    QVariantList params;
};

struct MarkPlan {
    std::vector<MarkCondition> fields;     // the checked rows' conditions, in row order
    bool fieldAnd = true;
    std::vector<MarkCondition> keywords;   // one per keyword, in list order
    bool keyAnd = false;
    bool hasNotes = false;                 // the table has SrchMemo
    bool notesOn = false;
    MarkCondition notes;                   // the notes condition when notesOn
    QString result;                        // the final statement's condition, over the new marks
};

// The read of one run and its bound values: the rows whose marks change or that the result
// takes, each with its changed marks (Null for a mark that stays), whether anything changes and
// whether the result takes it, read from the row after :after on.
struct MarkStatement {
    QString sql;
    QVariantList params;
    bool hasNotes = false;
};
MarkStatement MarkUpdate(const MarkPlan& plan);

struct MarksWritten {
    qint64 written = 0;   // rows written
    qint64 found = 0;     // rows whose RptFlg is set afterwards
    std::vector<qint64> foundIds;   // their ids, ascending
};

// Reads the rows of the statement and writes the changed marks row by row, with the page cache
// widened for the write, so that a run rewriting much of the table spills (and syncs its
// journal) a few times rather than hundreds. The rows to write are gathered batchRows at a time.
MarksWritten WriteMarks(db::Connection& conn, const MarkStatement& st, size_t batchRows = 65536);

// A plain UPDATE of the marks, with the page cache widened the same way; the rows written.
qint64 WriteAll(db::Connection& conn, const QString& update);

// Tells the open key sets that the commit writing the marks kept every row, so that they need
// not read their keys again: made before the write, Committed() after the commit.
class MarksCommit {
public:
    explicit MarksCommit(db::Connection& conn);
    void Committed(qint64 rowsWritten);

private:
    db::Connection& conn_;
    qint64 before_;
};

}  // namespace search
