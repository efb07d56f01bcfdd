// The spreadsheet export: the choice dialog, the workbook's cells and types, what LibreOffice reads.
#include "ExportTestUtil.h"
#include "ReportsTestUtil.h"
#include "XlsxRead.h"
#include "entry/DataInput.h"
#include "format/LocaleScope.h"
#include "platform/format/StoredDate.h"
#include "platform/fs/ReplacingFile.h"
#include "platform/office/XlsxWriter.h"
#include "platform/ui/ProgressBox.h"
#include "reports/ExportCommands.h"
#include "reports/ExportTexts.h"
#include "reports/FieldChoiceDialog.h"
#include "search/SearchEngine.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace exporttest;
using namespace testdb;

// init gives each test a new Fixture and a Desktop built on it; cleanup releases them in reverse
// order and resets the progress box's test cancel point.
class SpreadsheetExportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    // Records the workbooks written to the export folder and the files handed to the desktop to
    // open; hasProgram decides whether one can be opened.
    std::unique_ptr<Desktop> desk;

    QString sampleDb() {
        const QString path = buildSample(fx->path("s.mdb"));
        // Three rows cover the edge cases. Ann has quotes, an apostrophe and <&> to be escaped,
        // plus a two-line memo. Bob has a negative age, no price, and a time on day zero. Cy has
        // zeros and an empty photo path.
        exec(path, R"(INSERT INTO UserTable (Name, Age, Price, Born, Cost, Active, PhotoFP, Memofld, SrchInt, SrchKey, RptFlg) VALUES
            ('Ann "A" O''Neil <&>', 42, 3.14, '2024-03-05 00:00:00', 1234.5, 1, '/p/a b.png', 'two' || char(10) || 'lines', 0, 0, 1),
            ('Bob', -7, NULL, '1899-12-30 14:30:00', -2, 0, NULL, NULL, 0, 0, 0),
            ('Cy', 0, 0.5, '1999-12-31 23:59:59', 0, 0, '', 'x', 0, 0, 1))");
        openDb(path);
        return path;
    }
    // The user's answer to the choice dialog: 0 no option, 1 all fields, 2 selected fields.
    void answerDialog(int option, bool apply = true) {
        fx->ui.answerModal([option, apply](QDialog&) {
            FrmExpToExcel& d = FrmExpToExcel::instance();
            if (option == 1) d.optAllFlds->click();
            if (option == 2) d.optUsrFlds->click();
            (apply ? d.cmdApply : d.cmdCancel)->click();
            // Returns 1 as the dialog's result after Apply and 0 after Cancel.
            return apply ? 1 : 0;
        });
    }
    // Returns an empty path unless exactly one workbook was written, so a test that produced none
    // or two fails when it reads the sheet.
    QString onlyWorkbook() {
        const QStringList files = desk->files();
        if (files.size() != 1) return {};
        return QDir(vb::exportFolder()).filePath(files.first());
    }
    // Collects a column's values from row 2 down to the first missing cell; an empty value has no
    // cell, so such a value ends the list early.
    static QStringList column(const QMap<QString, Cell>& cells, QChar col) {
        QStringList out;
        for (int r = 2; cells.contains(QString(col) + QString::number(r)); ++r) out << cells[QString(col) + QString::number(r)].value;
        return out;
    }

private Q_SLOTS:
    void init() {
        fx = std::make_unique<Fixture>();
        desk = std::make_unique<Desktop>(*fx);
    }
    void cleanup() {
        desk.reset();
        fx.reset();
        vb::ProgressBox::setCancelAtForTesting(0);
    }

    // All fields exported: the workbook is named with its timestamp and opened, the cells carry
    // string, number and boolean types with their formats, and LibreOffice's CSV shows the same
    // values.
    void typedCellsThatLibreOfficeReads() {
        sampleDb();
        answerDialog(1);
        reports::RunSpreadsheetExport(viewChoices({}, true));
        const QString xlsx = onlyWorkbook();
        QVERIFY(QFileInfo(xlsx).fileName().contains(QRegularExpression("^Export \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.xlsx$")));
        QCOMPARE(desk->opened, QStringList{xlsx});
        QVERIFY(fx->ui.messages().isEmpty());

        // The sheet holds a header row plus the three records, 4 rows in all.
        const auto c = readSheet(xlsx);
        QStringList header;
        for (QChar col : QString("ABCDEFGH")) header << c[QString(col) + "1"].value;
        QCOMPARE(header, QStringList({"Name", "Age", "Price", "Born", "Cost", "Active", "PhotoFP", "Memofld"}));
        QCOMPARE(sheetRows(c), 4);
        QCOMPARE(c["A2"].type, QString("s"));
        QCOMPARE(c["A2"].value, QString("Ann \"A\" O'Neil <&>"));
        QCOMPARE(c["B3"].type + c["B3"].value, QString("n-7"));
        QCOMPARE(c["C2"].value.toDouble(), 3.14);
        QCOMPARE(c["C2"].format, QString("0.00"));
        QVERIFY(!c.contains("C3"));   // an empty value is no cell
        // Dates are day numbers counted from 1899-12-30: 2024-03-05 is day 45356.
        QCOMPARE(c["D2"].value.toDouble(), 45356.0);
        QCOMPARE(c["D2"].format, QString("m/d/yyyy"));
        // Bob's 1899-12-30 14:30 is day zero, which leaves only 14.5 / 24 of a day.
        QVERIFY(qAbs(c["D3"].value.toDouble() - 14.5 / 24) < 1e-8);   // a time alone is a day fraction
        QVERIFY(c["D3"].format.startsWith("h:mm"));
        // 1999-12-31 is day 36525, and 23:59:59 adds 86399 / 86400 of a day.
        QVERIFY(qAbs(c["D4"].value.toDouble() - (36525 + 86399.0 / 86400)) < 1e-6);
        QVERIFY(c["E2"].format.startsWith("$#,##0.00"));
        QCOMPARE(c["F2"].type + c["F2"].value, QString("b1"));
        QCOMPARE(c["F3"].type + c["F3"].value, QString("b0"));
        QCOMPARE(c["H2"].value, QString("two\nlines"));

        // The desktop's spreadsheet program reads the same values.
        const QString csv = convert(xlsx, "csv", fx->path("lo"), "Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true");
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QCOMPARE(text.split('\n').first().trimmed(), QString("Name,Age,Price,Born,Cost,Active,PhotoFP,Memofld"));
        // Ann's name is quoted, with its quotes doubled; Cost 1234.5 shows as "$1,234.50", and
        // Active shows as TRUE.
        QVERIFY2(text.contains("\"Ann \"\"A\"\" O'Neil <&>\",42,3.14,3/5/2024,\"$1,234.50\",TRUE,/p/a b.png,\"two"), qPrintable(text));
        // The currency format shows -2 as ($2.00), the time alone shows without a date, and the
        // missing price leaves an empty field.
        QVERIFY2(text.contains("Bob,-7,,2:30:00 PM,($2.00),FALSE,,"), qPrintable(text));
        QVERIFY2(text.contains("Cy,0,0.50,12/31/1999 11:59:59 PM,$0.00,FALSE,,x"), qPrintable(text));
    }

    void choices_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<bool>("inclNotes");
        QTest::addColumn<bool>("searchResult");   // "Search Results" chosen with a search present
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("header");       // "" when nothing is written
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("message");
        // kSortOff is the sort list's value when no sort is chosen.
        const QString off = reports::kSortOff;
        QTest::newRow("cancel") << 1 << false << QList<int>{} << false << false << off << "" << "" << "";
        QTest::newRow("no option ever chosen") << 0 << true << QList<int>{} << false << false << off << "" << "" << "";
        // Ticking notes alone is no field choice, so Selected Fields gives the no-field message
        // and writes nothing.
        QTest::newRow("selected, none ticked") << 2 << true << QList<int>{} << true << false << off << "" << ""
                                               << reports::texts::kExcelNoField;
        // All Fields includes Memofld even though the notes box is unticked.
        QTest::newRow("all fields take the notes unticked")
            << 1 << true << QList<int>{1} << false << false << off << "Name,Age,Price,Born,Cost,Active,PhotoFP,Memofld"
            << "Ann \"A\" O'Neil <&>,Bob,Cy" << "";
        // Fields come out in column order, Name before Cost, whatever order they were ticked in.
        QTest::newRow("selected without notes") << 2 << true << QList<int>{5, 1} << false << false << off << "Name,Cost"
                                                << "Ann \"A\" O'Neil <&>,Bob,Cy" << "";
        QTest::newRow("selected with notes") << 2 << true << QList<int>{7} << true << false << off << "PhotoFP,Memofld" << "" << "";
        // The search result lists only Ann and Cy in stored order, although sorting by Age would
        // put Cy first.
        QTest::newRow("search result, unsorted") << 1 << true << QList<int>{} << false << true << "Age"
                                                 << "Name,Age,Price,Born,Cost,Active,PhotoFP,Memofld"
                                                 << "Ann \"A\" O'Neil <&>,Cy" << "";
        // Sorting by Age orders the rows -7, 0, 42.
        QTest::newRow("sorted by a field") << 2 << true << QList<int>{1} << false << false << "Age" << "Name"
                                           << "Bob,Cy,Ann \"A\" O'Neil <&>" << "";
    }
    void choices() {
        QFETCH(int, option);
        QFETCH(bool, apply);
        QFETCH(QList<int>, ticked);
        QFETCH(bool, inclNotes);
        QFETCH(bool, searchResult);
        QFETCH(QString, sort);
        QFETCH(QString, header);
        QFETCH(QString, names);
        QFETCH(QString, message);
        sampleDb();
        // SrchFlg must match the view's Search Results choice for that source to be used.
        Module1::SrchFlg = searchResult;
        auto v = viewChoices({}, true, inclNotes, searchResult, sort);
        tick(v, ticked);
        answerDialog(option, apply);
        // The OK is queued only when a message is expected, so an unexpected box finds no answer.
        if (!message.isEmpty()) fx->ui.answerMsgBox(vb::vbOK);
        reports::RunSpreadsheetExport(v);
        QCOMPARE(fx->ui.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(fx->ui.titles(), QStringList{"Ravelstow"});
        // An empty header means nothing should be written or opened.
        if (header.isEmpty()) {
            QVERIFY(desk->files().isEmpty());
            QVERIFY(desk->opened.isEmpty());
            return;
        }
        const auto c = readSheet(onlyWorkbook());
        QStringList got;
        // Reads the header cells A1, B1, and so on, until the first column with no header.
        for (int i = 0; c.contains(QString(QChar('A' + i)) + "1"); ++i) got << c[QString(QChar('A' + i)) + "1"].value;
        QCOMPARE(got.join(','), header);
        if (!names.isEmpty()) QCOMPARE(column(c, 'A').join(','), names);
    }

    // Selected Fields is remembered after a run. The next dialog opens with no option shown and
    // Apply off, and Apply alone repeats the choice; closing the dialog applies nothing and
    // unloads it.
    void theChoiceIsRememberedAndTheDialogResets() {
        sampleDb();
        answerDialog(2);
        auto v = viewChoices({1});
        reports::RunSpreadsheetExport(v);
        QVERIFY(Module1::bExcelUsrFlds && !Module1::bExcelAllFlds);
        // A second run without a click repeats the choice; the dialog shows no option chosen.
        fx->ui.answerModal([](QDialog& dlg) {
            FrmExpToExcel& d = FrmExpToExcel::instance();
            // The answer returns 0 without clicking, so nothing is written, if the dialog shows a
            // choice, if Apply is already set, or if the title is wrong; the count of two files
            // therefore proves all three conditions.
            if (d.optAllFlds->isChecked() || d.optUsrFlds->isChecked() || Module1::bExcelApply) return 0;
            if (dlg.windowTitle() != "Export To Excel Spreadsheet") return 0;
            d.cmdApply->click();
            return 1;
        });
        reports::RunSpreadsheetExport(v);
        QCOMPARE(desk->files().size(), 2);
        // The close box applies nothing.
        fx->ui.answerModal([](QDialog& dlg) { return dlg.reject(), 0; });
        reports::RunSpreadsheetExport(v);
        QVERIFY(!Module1::bExcelApply);
        QCOMPARE(desk->files().size(), 2);
        QVERIFY(!FrmExpToExcel::instance().IsLoaded());
    }

    void longTextIsCutAndNoProgramIsReported() {
        const QString path = build(fx->path("l.mdb"), {{"Notes", "Text", ""}});
        // hex(zeroblob(20000)) gives 40000 zeros, and the replace turns them into 20000 "ab"
        // pairs, 40000 characters in all, which is past the 32767-character cell limit.
        exec(path, "INSERT INTO UserTable (Notes, SrchInt, SrchKey, RptFlg) VALUES (replace(hex(zeroblob(20000)), '00', 'ab'), 0, 0, 0), ('short', 0, 0, 0)");
        openDb(path);
        // With no program to open it, the workbook is saved and reported by its path instead.
        desk->hasProgram = false;
        answerDialog(1);
        fx->ui.answerMsgBox(vb::vbOK).answerMsgBox(vb::vbOK);
        reports::RunSpreadsheetExport(viewChoices());
        const QString xlsx = onlyWorkbook();
        QVERIFY(desk->opened.isEmpty());
        const QStringList msgs = fx->ui.messages();
        QCOMPARE(msgs.size(), 2);
        QCOMPARE(msgs[0], reports::texts::kWorkbookSavedAs + "\r\n" + xlsx + "\r\n\r\n" + reports::texts::kWorkbookNotOpened);
        QCOMPARE(fx->ui.titles()[0], QString("Export To Excel Spreadsheet"));
        // The second message tells how many cells were cut, here one.
        QCOMPARE(msgs[1], reports::texts::cutNote(1));
        const auto c = readSheet(xlsx);
        QCOMPARE(c["A2"].value.size(), 32767);
        QCOMPARE(c["A3"].value, QString("short"));
    }

    void cancelLeavesNoFile() {
        const QString path = build(fx->path("c.mdb"), {{"Name", "Text", ""}});
        // 1200 rows, enough for the export to reach the progress box's cancel point.
        addRows(path, "Name", 1200);
        openDb(path);
        vb::ProgressBox::setCancelAtForTesting(1);
        answerDialog(1);
        reports::RunSpreadsheetExport(viewChoices());
        // A cancelled export leaves no partial workbook behind and shows no message.
        QVERIFY(desk->files().isEmpty());
        QVERIFY(desk->opened.isEmpty());
        QVERIFY(fx->ui.messages().isEmpty());
    }

    // The spreadsheet program cuts a time to the second: every date-time reads back to the second in
    // LibreOffice and openpyxl, random ones and short decimal day numbers (10:27:18 in 24940.435625).
    void dateTimesReadBackToTheSecond() {
        const QString xlsx = fx->path("dates.xlsx");
        QStringList expected;
        {
            vb::ReplacingFile file(xlsx);
            office::XlsxWriter w(file);
            // The fixed seed makes the random dates the same on every run.
            QRandomGenerator rng(25);
            // Random days start at March 1900; earlier dates are covered by storedValuesReadBack.
            const qint64 first = QDate(1900, 3, 1).toJulianDay(), last = QDate(9999, 12, 31).toJulianDay();
            for (int r = 0; r < 13199; ++r) {
                const QDate day = r < 10000 ? QDate::fromJulianDay(first + qint64(rng.bounded(quint64(last - first + 1))))
                                            : QDate(1968, 4, 12).addDays(r - 10000);
                // From row 10000 on, each row adds one day and 27 seconds, and 27 s is 1/3200 of a
                // day, so every fraction k/3200 is a short decimal: for example 1394 / 3200 =
                // 0.435625, which is 10:27:18.
                const QDateTime v(day, QTime(0, 0).addSecs(r < 10000 ? int(rng.bounded(86400)) : 27 * (r - 9999)));
                w.writeDate(r, 0, v);
                expected << v.toString("M/d/yyyy h:mm:ss AP");
            }
            w.close();
            file.commit();
        }
        QFile f(convert(xlsx, "csv", fx->path("lo"), "Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList got = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(got.size(), expected.size());
        for (int r = 0; r < got.size(); ++r) QCOMPARE(got[r].trimmed(), expected[r]);

        QProcess py;   // the system's Python, which has python3-openpyxl
        // The Python script prints each value as M/d/yyyy h:mm:ss AM/PM, and the replace drops the
        // hour's leading zero to match Qt's "h".
        py.start("/usr/bin/python3", {"-c", "import sys, openpyxl\nfor (v,) in openpyxl.load_workbook(sys.argv[1]).active.values: "
                                            "print(f'{v.month}/{v.day}/{v.year} {v:%I:%M:%S %p}'.replace(' 0', ' '))", xlsx});
        QVERIFY2(py.waitForFinished(60000) && py.exitCode() == 0, qPrintable("needs python3-openpyxl: " + py.readAllStandardError()));
        QCOMPARE(QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), expected);
    }

    // Dates before March 1900 and texts that spell the file's escapes read back as stored (texts in LibreOffice only).
    void storedValuesReadBack() {
        // The texts spell the _xHHHH_ escapes that a workbook's text uses, so they must be written
        // so that they read back literally.
        const QList<std::pair<QString, QString>> rows = {   // stored, as the cell shows it
            {"1899-12-31 23:59:59", "12/31/1899 11:59:59 PM"}, {"1582-10-15 06:30:00", "10/15/1582 6:30:00 AM"},
            {"1900-01-01 00:00:00", "1/1/1900"}, {"1900-02-28 23:00:00", "2/28/1900 11:00:00 PM"},
            {"_x005F_x0041_", "_x005F_x0041_"}, {"a_x000D_b", "a_x000D_b"},
            {"_X00e9_ and _x0041_x0042_", "_X00e9_ and _x0041_x0042_"}, {"_x0041\x01", "_x0041\x01"}};
        const QString xlsx = fx->path("stored.xlsx");
        {
            vb::ReplacingFile file(xlsx);
            office::XlsxWriter w(file);
            // A value that parses as a stored date is written as a date, and anything else as
            // text.
            for (int r = 0; r < rows.size(); ++r)
                if (const auto date = vb::parseStoredDate(rows[r].first)) w.writeDate(r, 0, *date);
                else w.writeText(r, 0, rows[r].first);
            w.close();
            file.commit();
        }
        QFile f(convert(xlsx, "csv", fx->path("lo"), "Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Carriage returns are removed so that each line compares without them.
        const QStringList lo = QString::fromUtf8(f.readAll()).remove('\r').split('\n');
        QProcess p;
        // The script prints a date alone when its time is midnight, and the time with its leading
        // zero stripped otherwise, matching the expected texts.
        p.start("/usr/bin/python3", {"-c", "import sys, datetime, openpyxl\n"
                                           "for (v,) in openpyxl.load_workbook(sys.argv[1]).active.values:\n"
                                           " print(f'{v.month}/{v.day}/{v.year}' + ('' if v.time() == datetime.time() else "
                                           "' ' + f'{v:%I:%M:%S %p}'.lstrip('0')) if isinstance(v, datetime.datetime) else v)", xlsx});
        QVERIFY2(p.waitForFinished(60000) && p.exitCode() == 0, qPrintable("needs python3-openpyxl: " + p.readAllStandardError()));
        const QStringList py = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(lo.value(r), rows[r].second);
            // Only the first four rows, the dates, are checked in openpyxl.
            if (r < 4) QCOMPARE(py.value(r), rows[r].second);
        }
    }

    void seventyThousandRows() {
        const QString path = build(fx->path("big.mdb"), {{"Name", "Text", ""}});
        addRows(path, "Name", 70000);
        openDb(path);
        answerDialog(1);
        reports::RunSpreadsheetExport(viewChoices());
        const auto c = readSheet(onlyWorkbook());
        // 70000 records plus the header row make 70001 sheet rows.
        QCOMPARE(sheetRows(c), 70001);
        QCOMPARE(c["A70001"].value, QString("R70000"));
    }
    // Values another program stored in forms this program does not write (yes/no as words or -1,
    // US date texts) read one way in the report, the entry view, the search and the workbook.
    void storedFormsReadAlike_data() {
        QTest::addColumn<QString>("active");   // the stored values, as SQL
        QTest::addColumn<QString>("born");
        QTest::addColumn<QString>("shown");    // Active as "True", "False" or its text; or Born's text
        QTest::newRow("yes") << "'yes'" << "NULL" << "True";
        QTest::newRow("No") << "'No'" << "NULL" << "False";
        QTest::newRow("t with blanks") << "' t '" << "NULL" << "True";
        QTest::newRow("-1") << "-1" << "NULL" << "True";
        QTest::newRow("no yes/no") << "'maybe'" << "NULL" << "maybe";
        QTest::newRow("US day") << "0" << "'3/5/2024'" << "3/5/2024";
        QTest::newRow("US day and time") << "0" << "'3/5/2024 2:07 PM'" << "3/5/2024 2:07 PM";
    }
    void storedFormsReadAlike() {
        QFETCH(QString, active);
        QFETCH(QString, born);
        QFETCH(QString, shown);
        // With an en_GB locale, US-form date texts cannot parse as dates by accident, so they stay
        // text.
        LocaleScope scope("en_GB");
        const QString path = buildSample(fx->path("s.mdb"));
        exec(path, "INSERT INTO UserTable (Name, Active, Born, SrchInt, SrchKey, RptFlg) VALUES ('Ann', " + active + ", " + born + ", 0, 0, 0)");
        frmReports& v = reportstest::openReports(path);
        DataInput::instance().Load();
        reportstest::tick(v, {1, 4, 6});
        fx->ui.answerSave(fx->path("r.pdf"));
        v.OptPDF_Click();
        const QString report = reportstest::pdfText(fx->path("r.pdf"));
        answerDialog(1);
        reports::RunSpreadsheetExport(viewChoices());
        auto cells = readSheet(onlyWorkbook());
        // A Born text reads as the same text in the report, the entry view and the workbook, where
        // it is a string cell.
        if (born != "NULL") {
            QVERIFY(report.contains(shown));
            QCOMPARE(DataInput::instance().flddata[4]->text(), shown);
            QCOMPARE(cells["D2"].type + cells["D2"].value, "s" + shown);
            return;
        }
        // Yes/no words and -1 print as a box; 'maybe' prints as the unchecked box.
        QVERIFY(report.contains(shown == "True" ? u'\u2611' : u'\u2610'));
        QCOMPARE(DataInput::instance().flddata[6]->text(), shown);
        QCOMPARE(DataInput::instance().CmboTF[6]->currentText(), shown == "maybe" ? QString() : shown);
        // The workbook stores a yes/no value as a boolean, and 'maybe' as plain text.
        QCOMPARE(cells["F2"].type + cells["F2"].value, shown == "maybe" ? "smaybe" : shown == "True" ? "b1" : "b0");
        db::Connection conn;
        conn.Open(connStr(path));
        for (const QString trueFalse : {"TRUE", "FALSE"}) {
            search::Criteria c;
            c.rows = {{true, "Active", "True/False", "Active", {}, {}, trueFalse, false, {}, {}}};   // Active ticked
            c.keywordBoxes = QStringList(10, QString());
            // A True/False search on Active finds the row only for the value it reads as, so
            // 'maybe' is found by neither.
            QCOMPARE(search::Run(conn, c).kind == search::Outcome::Found, shown.toUpper() == trueFalse);
        }
    }
};

RV_TEST(SpreadsheetExportTest)
#include "SpreadsheetExportTest.moc"
