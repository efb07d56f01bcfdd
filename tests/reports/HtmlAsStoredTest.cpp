// The HTML report's values as its clients read them, and the HTML and RTF files written page by page.
#include "BrowserRead.h"
#include "ReportData.h"
#include "platform/report/ReportTable.h"
#include "platform/report/ReportWriters.h"
#include "support/TestRegistry.h"

using namespace reportstest;
// Flattens a page's table into one string per title, followed by one string per cell in row order.
// A cell's items are joined with a newline before every item but the first. For example, a cell
// with items "a" and "b" gives "a\nb".
static QStringList pageCells(const report::Page& page) {
    const report::PageTable t = report::TableOf(page);
    QStringList out;
    for (const report::Item* it : t.titles) out << report::PrintedText(*it);
    for (const report::PageTable::Row& row : t.rows)
        for (const auto& cell : row.cells) {
            // Each cell starts a new empty entry, so the appends below go to that cell alone.
            out << QString();
            for (const report::Item* it : cell) out.last() += (it == cell.front() ? "" : "\n") + report::PrintedText(*it);
        }
    return out;
}

class HtmlAsStoredTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A 12-field report: Chromium reads each cell as printed, within its width; LibreOffice's text holds every line.
    void clientsReadValuesAsStored() {
        Fixture fx;
        const QString db = reportsdb::build(fx.path("d.mdb")), html = fx.path("r.html");
        // Row 1 gets hard values: leading and trailing spaces, a tab, a newline followed by
        // indentation, runs of spaces, twelve-digit negative amounts and a long path. Zip becomes
        // 60 characters, because hex(zeroblob(30)) is 60 zeros and each "00" turns into "Wx".
        exec(db, "UPDATE UserTable SET Name = '  lead and ' || char(9) || 'trail  ', City = 'x' || char(10) || '   indented', Extra = "
                 "'runs    of     spaces', Born = '2012-03-12 02:30:00', Price = -123456789012.34, Cost = -98765432109.5, Zip = "
                 "replace(hex(zeroblob(30)), '00', 'Wx'), PhotoFP = '/home/user/Pictures/Holiday 2012/IMG_20120312_023000.png' WHERE TolvaneID = 1");
        frmReports& v = openReports(db);
        tick(v, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        RecordingPrinter printer;
        v.cmdPrintRep_Click();
        // The printed preview's first page is the reference each HTML cell must match.
        const QStringList expected = pageCells(printer.previews.at(0)->pages[0]);
        // The save answer is queued before the HTML export asks for a file name.
        fx.ui.answerSave(html);
        v.OptHTML_Click();
        const QList<browserread::Cell> cells = browserread::cells(html);
        const QStringList lines = browserread::wordProcessorLines(html, fx.path("lo"));
        QCOMPARE(int(cells.size()), int(expected.size()));
        for (int i = 0; i < int(cells.size()); ++i) {
            QCOMPARE(cells[i].text, expected[i]);
            QVERIFY2(cells[i].fits, qPrintable(cells[i].text));
            // Empty lines are skipped; every other printed line must appear in the word
            // processor's text.
            for (const QString& line : expected[i].split('\n', Qt::SkipEmptyParts)) QVERIFY2(lines.contains(line), qPrintable(line));
        }
    }

    // Pages reach the new file as they are written; stopped midway, none is left and the old file stays.
    void filesAreWrittenPageByPage_data() {
        QTest::addColumn<bool>("rtf");
        for (bool rtf : {false, true}) QTest::newRow(rtf ? "rtf" : "html") << rtf;
    }
    void filesAreWrittenPageByPage() {
        QFETCH(bool, rtf);
        Fixture fx;
        report::Document doc;   // 400 pages of 40 rows
        report::Page page;
        for (int i = 0; i < 40; ++i) {
            // The first row creates the page's single band, and later rows append to it. Each item
            // sits 300 units below the previous one.
            report::Item& it = (i ? page.bands.back() : page.bands.emplace_back()).items.emplace_back();
            it.rect = QRectF(720, 720 + i * 300, 8000, 280);
            it.text = QString("Row %1 with some text").arg(i);
        }
        // 400 copies of the same page.
        doc.pages = report::PageList(std::make_shared<report::HeldPages>(std::vector<report::Page>(400, page)));
        const QString target = fx.path(rtf ? "r.rtf" : "r.html");
        const auto write = [&](const report::PageProgress& onPage) { rtf ? report::WriteRtf(doc, target, onPage) : report::WriteHtml(doc, target, onPage); };
        // Lists the *.tmp files in the fixture's folder, hidden ones included. A temporary file
        // there means the new document is being written.
        const auto temporary = [&] { return QDir(fx.path("")).entryInfoList({"*.tmp"}, QDir::Files | QDir::Hidden); };
        QFile old(target);
        // The target already holds "old", which an aborted write must leave untouched.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3 && old.flush());
        qint64 midway = 0;   // the bytes of the new file at page 300
        QVERIFY_THROWS_EXCEPTION(int, write([&](int done, int) {
            // At page 300 the temporary file must already hold bytes. At page 350 an int is thrown
            // through the writer to stop it.
            if (done == 300) midway = temporary().value(0).size();
            if (done == 350) throw done;
        }));
        QVERIFY2(midway > 0, "nothing written before the last page");
        // After the abort the temporary file is gone and the target still reads "old".
        QVERIFY(temporary().isEmpty());
        QCOMPARE(browserread::fileText(target), QString("old"));
        write({});
        const QString text = browserread::fileText(target);
        // An uninterrupted write gives 400 copies of the last row and ends with the format's
        // closing text.
        QVERIFY(text.count("Row 39 with some text") == 400 && text.endsWith(rtf ? "}\n" : "</html>\n"));
    }
};

RV_TEST(HtmlAsStoredTest)
#include "HtmlAsStoredTest.moc"
