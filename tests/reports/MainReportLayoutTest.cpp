// The older portrait builder, called as the view's callers call a builder: a new report, then the
// builder with the view's choices and the number of boxes to look at.
#include "ExportTestUtil.h"
#include "reports/ReportLayouts.h"
#include "support/TestRegistry.h"

using namespace exporttest;
using namespace testdb;
using namespace report;

// Checks where BuildMainRep puts each caption, field, the notes column, the title and the date for
// several column counts, and which record source it chooses from the option buttons.
class MainReportLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneGeometryForEveryColumnCount_data() {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("asked");
        QTest::newRow("3 columns") << 3 << 3;
        QTest::newRow("9 columns") << 9 << 9;
        // Nine boxes are ticked but the builder is told to look at 3, so only boxes 1 to 3 may get
        // a caption and field.
        QTest::newRow("9 ticked, boxes 1 to 3 looked at") << 9 << 3;
    }
    void oneGeometryForEveryColumnCount() {
        QFETCH(int, ticked);
        QFETCH(int, asked);
        Fixture fx;
        Rows rows;
        // Nine fields F1 to F9; only F2 is Currency, so the layout is checked with a mixed field
        // kind in the columns.
        for (int i = 1; i <= 9; ++i) rows << DbFieldRow{QStringLiteral("F%1").arg(i), i == 2 ? "Currency" : "Text", ""};
        openDb(build(fx.path("m.mdb"), rows, true));
        ReportChoices c = viewChoices({}, true, true);
        c.fontName = "DejaVu Sans", c.fontSize = 11;
        for (int k = 1; k <= ticked; ++k) tick(c, {k});
        c.titles[0] = "Members";

        const auto rep = NewReport();
        BuildMainRep(*rep, c, asked);
        ReportDefinition& r = *rep;
        QCOMPARE(r.sql, QString("Select * From UserTable"));
        const Section& h = r.section(SectionKind::PageHeader);
        const Section& d = r.section(SectionKind::Detail);
        auto geometry = [](const Control* c) { return QList<double>{c->left, c->width, c->font.size}; };
        for (int k = 1; k <= 9; ++k) {
            const Control* cap = h.Find(QStringLiteral("lblF%1").arg(k));
            QCOMPARE(cap != nullptr, k <= asked);
            if (!cap) continue;
            // Caption k sits at (k - 1) * 1300 with width 1440 in font size 9, and its field is
            // 200 to the right in the chosen size 11. For k = 3: caption at 2600, field at 2800.
            QCOMPARE(geometry(cap), (QList<double>{(k - 1) * 1300.0, 1440, 9}));
            QCOMPARE(geometry(d.Find(QStringLiteral("RptF%1").arg(k))), (QList<double>{(k - 1) * 1300.0 + 200, 1440, 11}));
        }
        // The notes start 1290 past the last looked-at column. For asked = 3: 2 * 1300 + 1290 =
        // 3890.
        const double notesLeft = (asked - 1) * 1300.0 + 1290;
        QCOMPARE(geometry(h.Find("lblMemo")), (QList<double>{notesLeft, 1090, 9}));
        // mid(0, 2) compares only left and width, so the notes field's font size is left
        // unchecked.
        QCOMPARE(geometry(d.Find("fldMemo")).mid(0, 2), (QList<double>{notesLeft, 1090}));
        const Control* title = r.section(SectionKind::ReportHeader).Find("RepTitle0");
        QCOMPARE((QList<double>{title->left, title->font.size}), (QList<double>{0, 16}));
        QCOMPARE(r.section(SectionKind::PageFooter).Find("dtefld")->left, 7560.0);
    }

    // The source: all records by the sort field, or the search result verbatim.
    void sourceByTheOptionButtons() {
        Fixture fx;
        openDb(build(fx.path("s.mdb"), everyType()));
        ReportChoices c = viewChoices({1}, false, false, false, "Age");
        const auto rep = NewReport();
        BuildMainRep(*rep, c, 20);
        QCOMPARE(rep->sql, QString("Select * From UserTable Order by [Age]"));
        // The comma operator sets both the search flag and its SQL in one statement.
        c.searchResults = true, c.searchSql = "Select * From UserTable Where SrchInt = 1";
        QCOMPARE(MainReportSource(c), c.searchSql);
    }
};

RV_TEST(MainReportLayoutTest)
#include "MainReportLayoutTest.moc"
