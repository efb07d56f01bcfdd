// The HTML report's values as its clients read them, and the HTML and RTF files written page by page.
#include "BrowserRead.h"
#include "ReportData.h"
#include "platform/report/ReportTable.h"
#include "platform/report/ReportWriters.h"
#include "support/TestRegistry.h"

using namespace reportstest;

namespace {

// The cells of a laid-out page as the HTML holds them: the titles, then each cell's items a line each.
QStringList pageCells(const report::Page& page) {
    const report::PageTable t = report::TableOf(page);
    QStringList out;
    for (const report::Item* it : t.titles) out << report::PrintedText(*it);
    for (const report::PageTable::Row& row : t.rows)
        for (const auto& cell : row.cells) {
            QStringList lines;
            for (const report::Item* it : cell) lines << report::PrintedText(*it);
            out << lines.join('\n');
        }
    return out;
}

}  // namespace

class HtmlAsStoredTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A 12-field report: Chromium reads each cell as printed, within its width; LibreOffice's text holds every line.
    void clientsReadValuesAsStored_data() {
        QTest::addColumn<QString>("set");   // SQL assignments to record 1
        QTest::newRow("blanks") << "Name = '  lead and trail  ', City = 'x' || char(10) || '   indented'";
        QTest::newRow("tab, runs of spaces") << "Name = 'Tab' || char(9) || 'here', Extra = 'runs    of     spaces'";
        QTest::newRow("date with a time, long number and amount") << "Born = '2012-03-12 02:30:00', Price = -123456789012.34, "
                                                                     "Cost = -98765432109.5";
        QTest::newRow("word wider than its column") << "City = replace(hex(zeroblob(30)), '00', 'Wx')";
        QTest::newRow("path") << "PhotoFP = '/home/user/Pictures/Holiday 2012/IMG_20120312_023000.png'";
    }
    void clientsReadValuesAsStored() {
        QFETCH(QString, set);
        Fixture fx;
        const QString db = reportsdb::build(fx.path("d.mdb")), html = fx.path("r.html");
        exec(db, "UPDATE UserTable SET " + set + " WHERE TolvaneID = 1");
        frmReports& v = openReports(db);
        tick(v, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        RecordingPrinter printer;
        v.cmdPrintRep_Click();
        QCOMPARE(int(printer.previews.size()), 1);
        const QStringList expected = pageCells(printer.previews.front()->pages[0]);
        fx.ui.answerSave(html);
        v.OptHTML_Click();
        const QList<browserread::Cell> cells = browserread::cells(html);
        QCOMPARE(int(cells.size()), int(expected.size()));
        for (int i = 0; i < int(cells.size()); ++i) {
            QCOMPARE(cells[i].text, expected[i]);
            QVERIFY2(cells[i].fits, qPrintable(cells[i].text));
        }
        const QStringList lines = browserread::wordProcessorLines(html, fx.path("lo"));
        for (const QString& cell : expected)
            for (const QString& line : cell.split('\n'))
                if (!line.isEmpty()) QVERIFY2(lines.contains(line), qPrintable(line));
    }

    // Pages reach the new file as they are written; stopped midway, none is left and the old file stays.
    void filesAreWrittenPageByPage_data() {
        QTest::addColumn<bool>("rtf");
        QTest::newRow("html") << false;
        QTest::newRow("rtf") << true;
    }
    void filesAreWrittenPageByPage() {
        QFETCH(bool, rtf);
        Fixture fx;
        report::Document doc;   // 400 pages of 40 rows
        doc.paper = QSizeF(12240, 15840);
        std::vector<report::Page> list(400);
        for (int p = 0; p < 400; ++p)
            for (int i = 0; i < 40; ++i) {
                report::Item& it = (i ? list[size_t(p)].bands.back() : list[size_t(p)].bands.emplace_back()).items.emplace_back();
                it.rect = QRectF(720, 720 + i * 300, 8000, 280);
                it.text = QString("Page %1 row %2 with some text").arg(p + 1).arg(i);
            }
        doc.pages = report::PageList(std::make_shared<report::HeldPages>(std::move(list)));
        const QString target = fx.path(rtf ? "r.rtf" : "r.html");
        const auto write = [&](const report::PageProgress& onPage) {
            rtf ? report::WriteRtf(doc, target, onPage) : report::WriteHtml(doc, target, onPage);
        };
        const auto others = [&] {   // the bytes of the other files, one more a file
            qint64 size = 0;
            for (const QFileInfo& f : QDir(fx.path("")).entryInfoList(QDir::Files | QDir::Hidden))
                if (f.fileName() != QFileInfo(target).fileName() && !f.fileName().endsWith(".mdb")) size += f.size() + 1;
            return size;
        };
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        qint64 midway = 0;
        QVERIFY_THROWS_EXCEPTION(int, write([&](int done, int) {
            if (done == 300) midway = others();
            if (done == 350) throw done;
        }));
        QVERIFY2(midway > 1, "nothing written before the last page");
        QCOMPARE(others(), qint64(0));
        QCOMPARE(browserread::fileText(target), QString("old"));
        write({});
        const QString text = browserread::fileText(target);
        for (int p : {1, 200, 400}) QVERIFY(text.contains(QString("Page %1 row 39 with some text").arg(p)));
        QVERIFY(text.endsWith(rtf ? "}\n" : "</html>\n"));
    }
};

RV_TEST(HtmlAsStoredTest)
#include "HtmlAsStoredTest.moc"
