// The one-pass marks against the pass-by-pass rules they replace: the same database taken through
// the same searches and clears both ways, the marks compared column by column after each step
// (a Null mark and 0 count as the same), and no row written whose marks stay as they were.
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

const QString kNotes = QStringLiteral("instr(casefold(Memofld), ?) > 0");

// A step from a short text: "clear", or groups joined by " + ": "F&:cond;cond" (fields And; "F|"
// Or), "K&:kw,kw" (keywords And; "K|" Or), "N:text".
MarkPlan plan(const QString& step) {
    MarkPlan p;
    p.hasNotes = true;
    for (const QString& g : step.split(" + ")) {
        const QString body = g.mid(g.indexOf(':') + 1);
        if (g.startsWith('F')) {
            p.fieldAnd = g[1] == '&';
            for (const QString& c : body.split(';')) p.fields.push_back({c, {}});
        } else if (g.startsWith('K')) {
            p.keyAnd = g[1] == '&';
            for (const QString& k : body.split(','))
                p.keywords.push_back({QStringLiteral("casefold_in(?, KeyWord1, KeyWord2)"), {k.toCaseFolded()}});
        } else {
            p.notesOn = true;
            p.notes = {kNotes, {body.toCaseFolded()}};
        }
    }
    const QString s = search::FinalStatement(int(p.fields.size()), int(p.keywords.size()), p.notesOn, p.fieldAnd, p.keyAnd, {}, false);
    p.result = s.mid(s.indexOf(QLatin1String(" Where "), 0, Qt::CaseInsensitive) + 7);
    return p;
}

// The marks written pass by pass: the previous marks cleared, one statement per criterion, the
// notes, RptFlg on the result.
void passes(db::Connection& conn, const MarkPlan& p) {
    conn.Execute("UPDATE UserTable SET SrchInt = 0, SrchKey = 0, SrchMemo = 0, RptFlg = 0 "
                 "WHERE SrchInt > 0 OR SrchKey > 0 OR SrchMemo > 0 OR RptFlg <> 0");
    const auto group = [&conn](const std::vector<MarkCondition>& conds, bool andLogic, const QString& mark) {
        for (int k = 1; k <= int(conds.size()); ++k) {
            const MarkCondition& c = conds[size_t(k - 1)];
            if (andLogic && k > 1)
                conn.Execute(QString("UPDATE UserTable SET %1 = %2 WHERE %1 = %3 AND %4").arg(mark).arg(k).arg(k - 1).arg(c.where),
                             c.params);
            else
                conn.Execute(QString("UPDATE UserTable SET %1 = %2 WHERE %3").arg(mark).arg(k).arg(c.where), c.params);
        }
    };
    group(p.fields, p.fieldAnd, "SrchInt");
    group(p.keywords, p.keyAnd, "SrchKey");
    if (p.notesOn) conn.Execute("UPDATE UserTable SET SrchMemo = 1 WHERE " + p.notes.where, p.notes.params);
    conn.Execute("UPDATE UserTable SET RptFlg = 1 WHERE " + p.result);
}

QStringList marks(db::Connection& conn, const char* column) {
    QStringList out;
    db::RowReader r(conn, QString("SELECT TolvaneID, coalesce(%1, 0) FROM UserTable ORDER BY TolvaneID").arg(column));
    while (r.Next()) out << r.Value(0).toString() + "=" + r.Value(1).toString();
    return out;
}

}  // namespace

class SearchMarksTest : public QObject {
    Q_OBJECT
    Fixture* fx = nullptr;
    db::Connection ours, before;

private Q_SLOTS:
    void init() {
        fx = new Fixture;
        const QString a = searchdb::build(fx->path("a.mdb"));
        // Rows added since the build: marks Null, some met by the criteria, two marked oddly (a
        // mark below 0 is not cleared, yet an Or result reads it as set).
        testdb::exec(a, "INSERT INTO UserTable (TolvaneID, Name, Age, Memofld, KeyWord1, SrchInt, SrchKey, SrchMemo, RptFlg) VALUES "
                        "(5, 'Smithers', 30, 'SEA view', 'green', NULL, NULL, NULL, 0),"
                        "(6, 'nobody', 7, NULL, NULL, NULL, NULL, NULL, 0),"
                        "(7, 'Jones smith', 45, 'été', 'Red', 3, NULL, 2, 1),"
                        "(8, 'odd', 1, NULL, NULL, -1, -2, -1, 0)");
        QVERIFY(QFile::copy(a, fx->path("b.mdb")));
        ours = db::Connection();
        ours.Open(testdb::connStr(a));
        before = db::Connection();
        before.Open(testdb::connStr(fx->path("b.mdb")));
        // Every row the statements write whose marks stay as they were (Null read as 0).
        ours.Execute("CREATE TEMP TABLE idle(id)");
        ours.Execute("CREATE TEMP TRIGGER idle AFTER UPDATE ON UserTable WHEN "
                     "coalesce(OLD.SrchInt, 0) = coalesce(NEW.SrchInt, 0) AND coalesce(OLD.SrchKey, 0) = coalesce(NEW.SrchKey, 0) "
                     "AND coalesce(OLD.SrchMemo, 0) = coalesce(NEW.SrchMemo, 0) AND coalesce(OLD.RptFlg, 0) = coalesce(NEW.RptFlg, 0) "
                     "BEGIN INSERT INTO idle VALUES (OLD.TolvaneID); END");
    }
    void cleanup() {
        ours.Close();
        before.Close();
        delete fx;
        fx = nullptr;
    }

    void sameMarks_data() {
        QTest::addColumn<QString>("steps");
        QTest::newRow("one field") << "F|:instr(casefold(Name), 'smith') > 0";
        QTest::newRow("fields And, Null values") << "F&:instr(casefold(Name), 's') > 0;Age >= 30;Price < 5";
        QTest::newRow("fields Or, last met wins") << "F|:Age = 30;instr(casefold(Name), 'jones') > 0;Cost = 12.5";
        QTest::newRow("keywords And") << "K&:red,green";
        QTest::newRow("keywords Or") << "K|:blue,red,green";
        QTest::newRow("notes alone") << "N:sea";
        QTest::newRow("fields And, keywords Or, notes") << "F&:Age >= 30;instr(casefold(Name), 'h') > 0 + K|:red,green + N:SEA";
        QTest::newRow("fields Or, keywords And") << "F|:Age < 40;Active = 0 + K&:green,red";
        QTest::newRow("a field no row meets") << "F&:0;Age = 30 + K|:red";
        QTest::newRow("repeated") << "F&:Age = 30 + K|:red + N:sea / F&:Age = 30 + K|:red + N:sea / F&:Age = 30 + K|:red + N:sea";
        QTest::newRow("one search after another") << "F|:Age = 45 + N:été / K&:red,green / N:sea / F&:Age >= 0;Age < 40";
        QTest::newRow("after a clear") << "F&:Age = 30 + K|:red + N:sea / clear / F|:Age = 45 / clear / clear / N:SEA";
        QTest::newRow("nothing found") << "F&:Age = 30;Age = 45 / K&:blue,green + N:nothing";
    }
    void sameMarks() {
        QFETCH(QString, steps);
        for (const QString& step : steps.split(" / ")) {
            ours.BeginTrans();
            before.BeginTrans();
            if (step == "clear") {
                search::ClearMarks(ours);
                before.Execute("UPDATE UserTable SET SrchInt = 0, SrchKey = 0, RptFlg = 0 "
                               "WHERE SrchInt > 0 OR SrchKey > 0 OR RptFlg <> 0");
            } else {
                // Two rows a batch: the read starts again after each written batch.
                const search::MarksWritten w = search::WriteMarks(ours, search::MarkUpdate(plan(step)), 2);
                passes(before, plan(step));
                QCOMPARE(w.found, before.Scalar("SELECT count(*) FROM UserTable WHERE RptFlg <> 0").toLongLong());
            }
            ours.CommitTrans();
            before.CommitTrans();
            for (const char* column : {"SrchInt", "SrchKey", "SrchMemo", "RptFlg"})
                QCOMPARE(marks(ours, column), marks(before, column));
            QCOMPARE(ours.Scalar("SELECT group_concat(id) FROM idle").toString(), QString());
        }
    }

    // One criterion on Age against 30, with the given operator and sort.
    static search::Criteria ageCriteria(const QString& op, const QString& sort) {
        search::Criteria c;
        search::RowCriterion r;
        r.checked = true;
        r.name = r.caption = "Age";
        r.type = "Integer";
        r.op = op;
        r.value = "30";
        c.rows.push_back(r);
        c.keywordBoxes = QStringList(10, QString());
        c.hasNotes = true;
        c.sort = sort;
        c.sortType = "Text";
        return c;
    }

    // A key set over the table keeps its keys past a search's or a clear's marks; any other
    // commit in between (a row added, or marks written by other means) makes it read them again.
    void keysKeptPastMarks_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("current");
        QTest::newRow("search") << "" << true;
        QTest::newRow("search, nothing changed") << "again" << true;
        QTest::newRow("clear") << "clear" << true;
        QTest::newRow("a row added") << "INSERT INTO UserTable (TolvaneID, Name) VALUES (9, 'x')" << false;
        QTest::newRow("marks by other means") << "UPDATE UserTable SET SrchInt = 7" << false;
    }
    void keysKeptPastMarks() {
        QFETCH(QString, after);
        QFETCH(bool, current);
        const search::Criteria c = ageCriteria("=  Equal To", "Sort Off");
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable ORDER BY TolvaneID", before);
        QVERIFY(rs.KeysCurrent());
        QCOMPARE(search::Run(ours, c).kind, search::Outcome::Found);   // "ours" is another file: no effect
        db::Connection searching;   // the search opens a connection of its own
        searching.Open(testdb::connStr(fx->path("b.mdb")));
        search::Run(searching, c);
        if (after == "again") search::Run(searching, c);
        else if (after == "clear") search::ClearMarks(searching);
        else if (!after.isEmpty()) testdb::exec(fx->path("b.mdb"), after);
        searching.Close();
        QCOMPARE(rs.KeysCurrent(), current);
        rs.Close();
    }

    // The rows a search found are the grid's keys of its unsorted result until the next commit;
    // a sorted result, a commit in between or an index on the table makes the set read them.
    void foundKeysNoted_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("noted");
        QTest::newRow("unsorted") << "Sort Off" << "" << true;
        QTest::newRow("sorted") << "Name" << "" << false;
        QTest::newRow("a commit after") << "Sort Off" << "UPDATE UserTable SET Name = 'x' WHERE TolvaneID = 6" << false;
        QTest::newRow("an index") << "Sort Off" << "CREATE INDEX byAge ON UserTable (Age)" << false;
    }
    void foundKeysNoted() {
        QFETCH(QString, sort);
        QFETCH(QString, after);
        QFETCH(bool, noted);
        const bool index = after.startsWith("CREATE");
        if (index) ours.Execute(after);
        const search::Criteria c = ageCriteria(">= Greater Equal To", sort);
        const search::Outcome o = search::Run(ours, c);
        QCOMPARE(o.kind, search::Outcome::Found);
        if (!index && !after.isEmpty()) ours.Execute(after);
        std::vector<qint64> keys;
        QCOMPARE(db::KnownKeys(ours.handle(), db::FileChangeCounter(ours.handle()), o.sql, keys), noted);
        db::Connection grid;
        grid.Open(ours.ConnectionString());
        db::Recordset rs;
        rs.Open(o.sql, grid, db::adOpenKeyset, db::adLockReadOnly);
        QStringList ids, scanned;
        while (!rs.Eof()) {
            ids << rs.Fields("TolvaneID").Value().toString();
            rs.MoveNext();
        }
        db::RowReader all(grid, o.sql);
        while (all.Next()) scanned << all.Value(0).toString();
        QCOMPARE(ids, scanned);
        QCOMPARE(qint64(ids.size()), o.count);
        rs.Close();
        grid.Close();
    }

    // A database without notes has no SrchMemo: the pass neither reads nor writes it.
    void withoutNotes() {
        const QString c = testdb::build(fx->path("c.mdb"), testdb::everyType(), false, 1);
        testdb::exec(c, "INSERT INTO UserTable (TolvaneID, Name, Age, KeyWord1, SrchInt, SrchKey, RptFlg) VALUES "
                        "(1, 'ab', 1, 'x', 0, 0, 0), (2, 'b', 2, NULL, NULL, NULL, 0), (3, 'ab', 2, 'x', 5, 1, 1)");
        db::Connection conn;
        conn.Open(testdb::connStr(c));
        MarkPlan p = plan("F&:instr(Name, 'a') > 0;Age = 1");
        p.hasNotes = false;
        p.keywords.push_back({QStringLiteral("casefold_in(?, KeyWord1)"), {QStringLiteral("x")}});
        p.keyAnd = true;
        p.result = "SrchInt = 2 AND SrchKey = 1";
        search::WriteMarks(conn, search::MarkUpdate(p));
        QCOMPARE(marks(conn, "SrchInt"), QStringList({"1=2", "2=0", "3=1"}));
        QCOMPARE(marks(conn, "SrchKey"), QStringList({"1=1", "2=0", "3=1"}));
        QCOMPARE(marks(conn, "RptFlg"), QStringList({"1=1", "2=0", "3=0"}));
        conn.Close();
    }
};

RV_TEST(SearchMarksTest)
#include "SearchMarksTest.moc"
