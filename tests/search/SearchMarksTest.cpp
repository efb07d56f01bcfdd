// The one-pass marks against the pass-by-pass rules they replace, compared column by column.
#include "platform/db/Connection.h"
#include "platform/db/KeptKeys.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "search/SearchEngine.h"
#include "search/SearchFixture.h"
#include "search/SearchMarks.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTest>

using search::MarkCondition;
using search::MarkPlan;

namespace {

// A step: groups joined by " + ": "F&:cond;cond" (fields And; "F|" Or), "K&:kw,kw", "N:text".
MarkPlan plan(const QString& step) {
    // Every plan here claims a notes column, so the reference passes and the one-pass write both
    // treat SrchMemo as present; withoutNotes turns this off by hand.
    MarkPlan p;
    p.hasNotes = true;
    for (const QString& g : step.split(" + ")) {
        // The body is everything after the first colon: "K|:blue,red" gives "blue,red", while the
        // second character picks And ('&') or Or.
        const QString body = g.mid(g.indexOf(':') + 1);
        // Any group not starting with F or K is taken as notes, so "N:sea" searches the notes for
        // "sea".
        if (g[0] == 'F') {
            p.fieldAnd = g[1] == '&';
            for (const QString& c : body.split(';')) p.fields.push_back({c, {}});
        } else if (g[0] == 'K') {
            p.keyAnd = g[1] == '&';
            // Each keyword is bound casefolded, so "Red" and "red" give the same parameter.
            for (const QString& k : body.split(',')) p.keywords.push_back({"casefold_in(?, KeyWord1, KeyWord2)", {k.toCaseFolded()}});
        } else {
            p.notesOn = true;
            p.notes = {"instr(casefold(Memofld), ?) > 0", {body.toCaseFolded()}};
        }
    }
    // Only the text after " Where " is kept; the seven added characters skip " Where " itself,
    // leaving the result condition that RptFlg is set on.
    const QString s = search::FinalStatement(int(p.fields.size()), int(p.keywords.size()), p.notesOn, p.fieldAnd, p.keyAnd, {}, false);
    p.result = s.mid(s.indexOf(QLatin1String(" Where "), 0, Qt::CaseInsensitive) + 7);
    return p;
}

// The reference: previous marks cleared, one statement per criterion, the notes, RptFlg on the result.
void passes(db::Connection& conn, const MarkPlan& p) {
    // Only marks above 0 are cleared (and any nonzero RptFlg), so the row seeded with -1 and -2
    // keeps its negative marks into the next step.
    conn.Execute("UPDATE UserTable SET SrchInt = 0, SrchKey = 0, SrchMemo = 0, RptFlg = 0 "
                 "WHERE SrchInt > 0 OR SrchKey > 0 OR SrchMemo > 0 OR RptFlg <> 0");
    const auto group = [&conn](const std::vector<MarkCondition>& conds, bool andLogic, const QString& mark) {
        for (int k = 1; k <= int(conds.size()); ++k) {
            // With And, criterion k marks only rows already holding k-1, so a row ends at n only
            // when all n criteria hold; three And criteria met by the first two only leave 2. With
            // Or, each later match overwrites, so the last criterion met wins.
            const QString prior = andLogic && k > 1 ? QString(" AND %1 = %2").arg(mark).arg(k - 1) : QString();
            const MarkCondition& c = conds[size_t(k - 1)];
            conn.Execute(QString("UPDATE UserTable SET %1 = %2 WHERE (%3)").arg(mark).arg(k).arg(c.where) + prior, c.params);
        }
    };
    group(p.fields, p.fieldAnd, "SrchInt");
    group(p.keywords, p.keyAnd, "SrchKey");
    // SrchMemo is only ever set to 1 here; only the clear at the start resets it.
    if (p.notesOn) conn.Execute("UPDATE UserTable SET SrchMemo = 1 WHERE " + p.notes.where, p.notes.params);
    conn.Execute("UPDATE UserTable SET RptFlg = 1 WHERE " + p.result);
}

// One mark column as "id=mark,...", a Null mark read as 0.
QString marks(db::Connection& conn, const char* column) {
    // The ordered subquery makes the concatenation follow id order, so both files' columns compare
    // as plain strings, with Null read as 0.
    return conn.Scalar(QString("SELECT group_concat(TolvaneID || '=' || coalesce(%1, 0)) FROM "
                               "(SELECT * FROM UserTable ORDER BY TolvaneID)").arg(column)).toString();
}

search::Criteria ageCriteria(const QString& op) {   // Age against 30
    search::Criteria c;
    // A single Integer criterion on Age against "30", with the comparison text passed in as it
    // appears in the combo box.
    c.rows.push_back({true, "Age", "Integer", "Age", "30", op, {}, false, {}, {}});
    // Ten empty keyword boxes: no keyword criterion.
    c.keywordBoxes = QStringList(10, QString());
    c.hasNotes = true;
    c.sort = "Sort Off";
    c.sortType = "Text";
    return c;
}

}  // namespace

class SearchMarksTest : public QObject {
    Q_OBJECT
    Fixture* fx = nullptr;
    // ours takes the one-pass write and before takes the reference passes; both open copies of the
    // same seeded file.
    db::Connection ours, before;

private Q_SLOTS:
    void init() {
        fx = new Fixture;
        const QString a = searchdb::build(fx->path("a.mdb"));
        // Null marks, and odd ones (below 0: not cleared, yet set for an Or result).
        testdb::exec(a, "INSERT INTO UserTable (TolvaneID, Name, Age, Memofld, KeyWord1, SrchInt, SrchKey, SrchMemo, RptFlg) VALUES "
                        "(5, 'Smithers', 30, 'SEA view', 'green', NULL, NULL, NULL, 0), (6, 'nobody', 7, NULL, NULL, NULL, NULL, NULL, 0),"
                        "(7, 'Jones smith', 45, 'été', 'Red', 3, NULL, 2, 1), (8, 'odd', 1, NULL, NULL, -1, -2, -1, 0)");
        // The copy is made after the inserts, so both files start with identical marks.
        QVERIFY(QFile::copy(a, fx->path("b.mdb")));
        ours.Open(testdb::connStr(a));
        before.Open(testdb::connStr(fx->path("b.mdb")));
        // Notes every row written whose marks stay as they were.
        ours.Execute("CREATE TEMP TABLE idle(id)");
        // coalesce treats Null as 0, so writing 0 over a Null mark also counts as idle; sameMarks
        // expects this table to stay empty, proving the one-pass write leaves unchanged rows
        // alone.
        ours.Execute("CREATE TEMP TRIGGER idle AFTER UPDATE ON UserTable WHEN "
                     "coalesce(OLD.SrchInt, 0) = coalesce(NEW.SrchInt, 0) AND coalesce(OLD.SrchKey, 0) = coalesce(NEW.SrchKey, 0) "
                     "AND coalesce(OLD.SrchMemo, 0) = coalesce(NEW.SrchMemo, 0) AND coalesce(OLD.RptFlg, 0) = coalesce(NEW.RptFlg, 0) "
                     "BEGIN INSERT INTO idle VALUES (OLD.TolvaneID); END");
    }
    void cleanup() {
        ours.Close();
        before.Close();
        delete fx;
    }

    void sameMarks_data() {
        QTest::addColumn<QString>("steps");
        QTest::newRow("fields And, Null values") << "F&:instr(casefold(Name), 's') > 0;Age >= 30;Price < 5";
        QTest::newRow("fields Or, last met wins") << "F|:Age = 30;instr(casefold(Name), 'jones') > 0;Cost = 12.5";
        QTest::newRow("fields And, keywords Or, notes") << "F&:Age >= 30;instr(casefold(Name), 'h') > 0 + K|:blue,red,green + N:SEA";
        QTest::newRow("fields Or, keywords And") << "F|:Age < 40;Active = 0 + K&:green,red";
        // Steps separated by " / " run in turn on the same two files, so each step starts from the
        // marks the previous one left.
        QTest::newRow("repeated") << "F&:Age = 30 + K|:red + N:sea / F&:Age = 30 + K|:red + N:sea";
        QTest::newRow("one search after another") << "F|:Age = 45 + N:été / K&:red,green / N:sea / F&:Age >= 0;Age < 40";
        QTest::newRow("after a clear") << "F&:Age = 30 + K|:red + N:sea / clear / F|:Age = 45 / clear / clear / N:SEA";
        // The condition 0 is never true, so the And chain marks nothing past step one and the
        // result is empty.
        QTest::newRow("nothing found") << "F&:0;Age = 30 + K|:red / K&:blue,green + N:nothing";
    }
    void sameMarks() {
        QFETCH(QString, steps);
        for (const QString& step : steps.split(" / ")) {
            ours.BeginTrans();
            before.BeginTrans();
            if (step == "clear") {
                search::ClearMarks(ours);
                // The reference clear leaves SrchMemo as it is, unlike the reset at the start of
                // passes.
                before.Execute("UPDATE UserTable SET SrchInt = 0, SrchKey = 0, RptFlg = 0 WHERE SrchInt > 0 OR SrchKey > 0 OR RptFlg <> 0");
            } else {   // two rows a batch: the read starts again after each batch
                const search::MarksWritten w = search::WriteMarks(ours, search::MarkUpdate(plan(step)), 2);
                passes(before, plan(step));
                // The one-pass count must equal the rows the reference flagged.
                QCOMPARE(w.found, before.Scalar("SELECT count(*) FROM UserTable WHERE RptFlg <> 0").toLongLong());
            }
            ours.CommitTrans();
            before.CommitTrans();
            // Columns are compared after both commits, so each step is checked against the other
            // file's committed state.
            for (const char* column : {"SrchInt", "SrchKey", "SrchMemo", "RptFlg"}) QCOMPARE(marks(ours, column), marks(before, column));
            QCOMPARE(ours.Scalar("SELECT group_concat(id) FROM idle").toString(), QString());
        }
    }

    // A key set keeps its keys past a search's or a clear's marks, not past any other commit.
    void keysKeptPastMarks_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("current");
        QTest::newRow("search") << "" << true;
        QTest::newRow("search, nothing changed") << "again" << true;
        QTest::newRow("clear") << "clear" << true;
        QTest::newRow("marks by other means") << "UPDATE UserTable SET SrchInt = 7" << false;
    }
    void keysKeptPastMarks() {
        QFETCH(QString, after);
        QFETCH(bool, current);
        const search::Criteria c = ageCriteria("=  Equal To");
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable ORDER BY TolvaneID", before);
        QVERIFY(rs.KeysCurrent());
        QCOMPARE(search::Run(ours, c).kind, search::Outcome::Found);   // another file: no effect
        db::Connection searching;
        searching.Open(testdb::connStr(fx->path("b.mdb")));
        search::Run(searching, c);
        // "again" repeats the same search, so the second run finds every mark already as it would
        // be written.
        if (after == "again") search::Run(searching, c);
        else if (after == "clear") search::ClearMarks(searching);
        else if (!after.isEmpty()) testdb::exec(fx->path("b.mdb"), after);
        searching.Close();
        QCOMPARE(rs.KeysCurrent(), current);
    }

    // The found rows are the grid's keys of an unsorted result until the next commit.
    void foundKeysNoted_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("noted");
        QTest::newRow("unsorted") << "" << true;
        QTest::newRow("a commit after") << "UPDATE UserTable SET Name = 'x' WHERE TolvaneID = 6" << false;
    }
    void foundKeysNoted() {
        QFETCH(QString, after);
        QFETCH(bool, noted);
        const search::Outcome o = search::Run(ours, ageCriteria(">= Greater Equal To"));
        QCOMPARE(o.kind, search::Outcome::Found);
        if (!after.isEmpty()) ours.Execute(after);
        std::vector<qint64> keys;
        // Keys noted for o.sql are looked up at the file's current change counter; the test
        // expects them found only when no commit followed the search.
        QCOMPARE(db::KnownKeys(ours.handle(), db::FileChangeCounter(ours.handle()), o.sql, keys), noted);
        db::Connection grid;
        grid.Open(ours.ConnectionString());
        db::Recordset rs;
        // A keyset recordset on a second connection must yield the same ids, in the same order, as
        // a plain row read of o.sql, and as many rows as the outcome counted.
        rs.Open(o.sql, grid, db::adOpenKeyset, db::adLockReadOnly);
        QStringList ids, scanned;
        for (; !rs.Eof(); rs.MoveNext()) ids << rs.Fields("TolvaneID").Value().toString();
        for (db::RowReader all(grid, o.sql); all.Next();) scanned << all.Value(0).toString();
        QCOMPARE(ids, scanned);
        QCOMPARE(qint64(ids.size()), o.count);
    }

    // Without notes there is no SrchMemo: the pass neither reads nor writes it.
    void withoutNotes() {
        const QString c = testdb::build(fx->path("c.mdb"), testdb::everyType(), false, 1);
        testdb::exec(c, "INSERT INTO UserTable (TolvaneID, Name, Age, KeyWord1, SrchInt, SrchKey, RptFlg) VALUES "
                        "(1, 'ab', 1, 'x', 0, 0, 0), (2, 'b', 2, NULL, NULL, NULL, 0), (3, 'ab', 2, 'x', 5, 1, 1)");
        db::Connection conn;
        conn.Open(testdb::connStr(c));
        // On this file the condition is case-sensitive instr(Name, 'a'), not casefolded.
        MarkPlan p = plan("F&:instr(Name, 'a') > 0;Age = 1");
        p.hasNotes = false;
        p.keywords.push_back({"casefold_in(?, KeyWord1)", {"x"}});
        // The result condition is set by hand instead of taken from FinalStatement.
        p.result = "SrchInt = 2 AND SrchKey = 1";
        search::WriteMarks(conn, search::MarkUpdate(p));
        // Row 1 ('ab', Age 1) meets both criteria, giving SrchInt 2, and its 'x' gives SrchKey 1,
        // so RptFlg is 1. Row 2 meets nothing and its Nulls read 0. Row 3 meets only the name, so
        // its 5 becomes 1 and its RptFlg of 1 is cleared to 0.
        QCOMPARE(marks(conn, "SrchInt") + " " + marks(conn, "SrchKey") + " " + marks(conn, "RptFlg"), "1=2,2=0,3=1 1=1,2=0,3=1 1=1,2=0,3=0");
    }
};

RV_TEST(SearchMarksTest)
#include "SearchMarksTest.moc"
