// The HTML report read as its clients read it: every value's characters as stored, blanks and all,
// in the browser and in the word processor; and the HTML and RTF files written page by page.
#include "BrowserRead.h"
#include "ReportData.h"
#include "ReportsTestUtil.h"
#include "platform/report/ReportTable.h"
#include "platform/report/ReportWriters.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace reportstest;

namespace {

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The cells of a laid-out page as the HTML holds them: the title lines, then row by row, each
// cell's items on lines of their own.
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

// A document of `count` pages of 40 rows, made by hand.
report::Document pages(int count) {
    report::Document doc;
    doc.title = "Pages";
    doc.paper = QSizeF(12240, 15840);
    std::vector<report::Page> list(size_t(count), report::Page{});
    for (int p = 0; p < count; ++p) {
        report::Band& band = list[size_t(p)].bands.emplace_back();
        for (int i = 0; i < 40; ++i) {
            band.items.emplace_back().rect = QRectF(720, 720 + i * 300, 8000, 280);
            band.items.back().text = QString("Page %1 row %2 with some text").arg(p + 1).arg(i);
        }
    }
    doc.pages = report::PageList(std::make_shared<report::HeldPages>(std::move(list)));
    return doc;
}

struct Stop {};

}  // namespace

class HtmlAsStoredTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A 12-field report with the value in record 1: Chromium gives every cell's text as the
    // program printed it (no character added, blanks kept) and wraps a long word within its
    // cell; LibreOffice's text holds every value of the page as a line.
    void clientsReadValuesAsStored_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");   // an SQL expression
        QTest::newRow("leading and trailing blanks") << "Name" << "'  lead and trail  '";
        QTest::newRow("tab") << "Name" << "'Tab' || char(9) || 'here'";
        QTest::newRow("runs of spaces") << "Extra" << "'runs    of     spaces'";
        QTest::newRow("blanks at a line's start") << "City" << "'x' || char(10) || '   indented'";
        QTest::newRow("date with a time") << "Born" << "'2012-03-12 02:30:00'";
        QTest::newRow("long number") << "Price" << "-123456789012.34";
        QTest::newRow("long amount") << "Cost" << "-98765432109.5";
        QTest::newRow("word wider than its column") << "City" << "replace(hex(zeroblob(30)), '00', 'Wx')";
        QTest::newRow("path") << "PhotoFP" << "'/home/user/Pictures/Holiday 2012/IMG_20120312_023000.png'";
    }
    void clientsReadValuesAsStored() {
        QFETCH(QString, column);
        QFETCH(QString, value);
        Fixture fx;
        const QString db = reportsdb::build(fx.path("d.mdb"));
        exec(db, QString("UPDATE UserTable SET [%1] = %2 WHERE TolvaneID = 1").arg(column, value));
        frmReports& v = openReports(db);
        tick(v, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        RecordingPrinter printer;
        v.cmdPrintRep_Click();
        QCOMPARE(int(printer.previews.size()), 1);
        const QStringList expected = pageCells(printer.previews.front()->pages[0]);
        const QString html = fx.path("r.html");
        fx.ui.answerSave(html);
        v.OptHTML_Click();
        QCOMPARE(fx.ui.messages(), QStringList{});

        const QList<browserread::Cell> cells = browserread::cells(html);
        QCOMPARE(int(cells.size()), int(expected.size()));
        for (int i = 0; i < int(cells.size()); ++i) {
            QCOMPARE(cells[i].text, expected[i]);
            QVERIFY2(cells[i].fits, qPrintable(cells[i].text));
        }

        QTemporaryDir profile(QDir::tempPath() + "/rv-lo-XXXXXX");
        run("soffice", {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to", "txt:Text (encoded):UTF8",
                        "--outdir", fx.path("lo"), html}, "libreoffice-writer-nogui");
        const QStringList lines = fileText(fx.path("lo/r.txt")).remove(QChar(0xFEFF)).split('\n');
        for (const QString& cell : expected)
            for (const QString& line : cell.split('\n'))
                if (!line.isEmpty()) QVERIFY2(lines.contains(line), qPrintable(line));
    }

    // Each page reaches the new file as it is written, before the last is laid out; stopped
    // midway, no file is left and an old one stays. The file holds every page.
    void filesAreWrittenPageByPage_data() {
        QTest::addColumn<bool>("rtf");
        QTest::newRow("html") << false;
        QTest::newRow("rtf") << true;
    }
    void filesAreWrittenPageByPage() {
        QFETCH(bool, rtf);
        Fixture fx;
        const report::Document doc = pages(400);
        const QString target = fx.path(rtf ? "r.rtf" : "r.html");
        const auto write = [&](const report::PageProgress& onPage) {
            rtf ? report::WriteRtf(doc, target, onPage) : report::WriteHtml(doc, target, onPage);
        };
        const auto others = [&] {
            qint64 size = 0;
            for (const QFileInfo& f : QDir(fx.path("")).entryInfoList(QDir::Files | QDir::Hidden))
                if (f.fileName() != QFileInfo(target).fileName() && !f.fileName().endsWith(".mdb")) size += f.size() + 1;
            return size;
        };
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        qint64 midway = 0;
        QVERIFY_THROWS_EXCEPTION(Stop, write([&](int done, int) {
            if (done == 300) midway = others();
            if (done == 350) throw Stop{};
        }));
        QVERIFY2(midway > 1, "nothing written before the last page");
        QCOMPARE(others(), qint64(0));
        QCOMPARE(fileText(target), QString("old"));

        write({});
        const QString text = fileText(target);
        for (int p : {1, 200, 400}) QVERIFY(text.contains(QString("Page %1 row 39 with some text").arg(p)));
        QVERIFY(text.endsWith(rtf ? "}\n" : "</html>\n"));
    }
};

RV_TEST(HtmlAsStoredTest)
#include "HtmlAsStoredTest.moc"
