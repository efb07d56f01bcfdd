// The checks of the field boxes by type, on the real view over a real file: messages, rewrites,
// the focus held, the key reminder, and what the checked text stores.
#include "EntryTestUtil.h"
#include "format/LocaleScope.h"
#include "support/TestRegistry.h"

using namespace entrytest;

namespace {
// Rows: 1 Name (Text), 2 Age (Integer), 3 Price (Decimal/2), 4 Born (Date/Time), 5 Cost
// (Currency), 6 Active (True/False), 7 Photo (file path), 8 Ratio (Decimal/3).
Rows validationRows() {
    // everyType supplies the seven rows listed above, and the extra Ratio row adds a second
    // decimal column with three places, so rounding and range checks can be set against the
    // two-place Price.
    Rows rows = everyType();
    rows.append({"Ratio", "Number/Double", "3"});
    return rows;
}
// The title each refusal box in these checks is expected to carry; the add reminder in keyReminder
// uses a different one.
const QString kTitle = QStringLiteral("Data Type Error");
}  // namespace

// The helpers used below (start, stop, openView, path, fx, cli, exec, shown) come from
// OneRecordView or the entrytest namespace.
class EntryValidationTest : public QObject, OneRecordView {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init before each test function and each data row, so start is called again and
    // every row begins on a freshly made v.mdb.
    void init() { start("v.mdb", validationRows()); }
    void cleanup() { stop(); }

    void checksByType_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        // An empty message means the text must be accepted with no box shown at all.
        QTest::addColumn<QString>("message");   // "" accepted
        QTest::addColumn<QString>("after");     // the box's text afterwards
        const QString numeric = "This is a numeric field, please enter all numbers";
        const QString length = "An Integer Field Can Only Be 10 digits";
        const QString whole = "An Integer Field Can Only Hold Whole Numbers";
        const QString money = "This is a Currency field, please enter a monetary value";
        // The expected date message holds today's date in US English, so it is built at run time;
        // with en_US set in checksByType, the form shown is m/d/yyyy.
        const QString date = "This Is Not A Valid Date, Please Enter A Valid Date Value\r\nin the form m/d/yyyy, for example " + QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate::currentDate(), "M/d/yyyy");
        const QString truth = "Please Enter TRUE or FALSE, or T or F for Value";
        // 300 characters in the Text box check that no length limit applies at this step.
        QTest::newRow("text, anything") << 1 << QString(300, 'x') << "" << QString(300, 'x');
        QTest::newRow("integer, empty") << 2 << "" << "" << "";
        QTest::newRow("integer, ten digits") << 2 << "1234567890" << "" << "1234567890";
        // A fraction in an Integer box is refused but left for correction, unlike a non-numeric
        // entry, which is cleared; "2.0" counts as whole and passes unchanged.
        QTest::newRow("integer, a fraction kept") << 2 << "3.5" << whole << "3.5";
        QTest::newRow("integer, a negative fraction") << 2 << "-0.25" << whole << "-0.25";
        QTest::newRow("integer, whole with places") << 2 << "2.0" << "" << "2.0";
        QTest::newRow("integer, minus and nine digits") << 2 << "-123456789" << "" << "-123456789";
        // Eleven digits get the length message while ten pass this check; ten-digit values beyond
        // the column's range are covered in aNumberBeyondTheColumnIsHeldAtTheBox.
        QTest::newRow("integer, eleven digits kept") << 2 << "12345678901" << length << "12345678901";
        QTest::newRow("integer, not numeric") << 2 << "12a" << numeric << "";
        // Decimal boxes are rewritten to their places: 3.14159 becomes 3.14, 0.125 rounds half
        // away from zero to 0.13, and 2 in the three-place box becomes 2.000.
        QTest::newRow("decimal/2, rounded") << 3 << "3.14159" << "" << "3.14";
        QTest::newRow("decimal/2, half away from zero") << 3 << "0.125" << "" << "0.13";
        QTest::newRow("decimal/3, whole") << 8 << "2" << "" << "2.000";
        QTest::newRow("decimal/3, not numeric") << 8 << "abc" << numeric << "";
        // Currency text keeps its dollar sign exactly as typed.
        QTest::newRow("currency, with $") << 5 << "$12.50" << "" << "$12.50";
        QTest::newRow("currency, not money") << 5 << "twelve" << money << "";
        // Under en_US the date is read month first and left as typed; 31/31/2024 fails because 31
        // is no month in either position.
        QTest::newRow("date, month first") << 4 << "03/05/2024" << "" << "03/05/2024";
        QTest::newRow("date, no such month") << 4 << "31/31/2024" << date << "";
        // True/False boxes are rewritten: empty becomes FALSE; t, lower case, yes, 0 and a
        // trailing blank become True or False; exact TRUE stays as typed; a partial word such as
        // Tr is refused and cleared.
        QTest::newRow("true/false, empty becomes FALSE") << 6 << "" << "" << "FALSE";
        QTest::newRow("true/false, t") << 6 << "t" << "" << "True";
        QTest::newRow("true/false, TRUE") << 6 << "TRUE" << "" << "TRUE";
        QTest::newRow("true/false, F") << 6 << "F" << "" << "False";
        QTest::newRow("true/false, lower case") << 6 << "true" << "" << "True";
        QTest::newRow("true/false, trailing blank") << 6 << "FALSE " << "" << "False";
        QTest::newRow("true/false, yes") << 6 << "yes" << "" << "True";
        QTest::newRow("true/false, 0") << 6 << "0" << "" << "False";
        QTest::newRow("true/false, no yes or no") << 6 << "Tr" << truth << "";
    }
    void checksByType() {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, after);
        // The locale is set for this function alone, so number and date reading do not depend on
        // the machine running the test.
        LocaleScope scope("en_US");
        DataInput& v = openView(path);
        v.flddata[row]->setText(typed);
        // The answer is queued before the call, because the message box is raised during
        // flddata_Validate and needs a reply ready.
        if (!message.isEmpty()) fx->ui.answerMsgBox(vb::vbOK);
        bool cancel = false;
        // cancel starts false and is set by a refusal, so its value alone tells acceptance from
        // refusal.
        v.flddata_Validate(row, cancel);
        QCOMPARE(cancel, !message.isEmpty());
        // A refusal must show exactly one message and an acceptance none; the style check confirms
        // the box offers only OK.
        QCOMPARE(fx->ui.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(fx->ui.titles(), QStringList{kTitle});
            QCOMPARE(fx->ui.requests.first().style, int(vb::vbOKOnly));
        }
        // The expected text covers both the rewrite on acceptance and the clearing or keeping of
        // the text on refusal.
        QCOMPARE(v.flddata[row]->text(), after);
    }

    // A date in the regional form with today in it is taken; a refused one names that form and example.
    void refusedDateNamesTheForm_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("form");
        // The form is written as the message shows it, with lower-case m for the month.
        QTest::newRow("en_GB: day first") << "en_GB" << "dd/mm/yyyy";
        // The Bulgarian form ends in a literal word, checking that text outside the date codes
        // reaches the message unchanged.
        QTest::newRow("bg_BG: quoted text") << "bg_BG" << "d.mm.yyyy г.";
    }
    void refusedDateNamesTheForm() {
        QFETCH(QString, locale);
        QFETCH(QString, form);
        LocaleScope scope(qPrintable(locale));
        // Replacing m with M turns the message's month code into Qt's, where lower-case m means
        // minutes; under en_GB, 5 March 2024 would give 05/03/2024.
        const QString example = QLocale(locale).toString(QDate::currentDate(), QString(form).replace('m', 'M'));
        DataInput& v = openView(path);
        // Today in the regional form must be accepted before the refusal is tried.
        v.flddata[4]->setText(example);
        bool cancel = false;
        v.flddata_Validate(4, cancel);
        QVERIFY(!cancel);
        // 32/13/2023 is invalid in any order of day and month, so the refusal does not depend on
        // the locale.
        v.flddata[4]->setText("32/13/2023");
        fx->ui.answerMsgBox(vb::vbOK);
        // cancel still holds false from the accepted call, so only the message text is asserted
        // here.
        v.flddata_Validate(4, cancel);
        QCOMPARE(fx->ui.messages(), QStringList{"This Is Not A Valid Date, Please Enter A Valid Date Value\r\nin the form " + form + ", for example " + example});
    }

    // Through the gate: a rejected text keeps the focus in its box and stops the command; the
    // corrected text is saved.
    void aRejectedBoxStopsTheCommand() {
        DataInput& v = openView(path);
        QWidget* w = v.Widget();
        // Focus only moves in a shown, active window, and the gate learns of the pending box from
        // focus, so the window is raised first.
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        v.flddata[2]->setFocus();
        // The gate's pending box is waited for rather than read at once, since it follows focus
        // events.
        QTRY_COMPARE(v.Gate()->Pending(), v.flddata[2].data());
        v.flddata[2]->setText("12a");
        fx->ui.answerMsgBox(vb::vbOK);
        // A real mouse click sends the command through the gate, which checks the pending box
        // first; its refusal stops the command, so Age stays null.
        QTest::mouseClick(v.cmdAction[3], Qt::LeftButton);
        QCOMPARE(fx->ui.messages(), QStringList{"This is a numeric field, please enter all numbers"});
        QVERIFY(v.flddata[2]->hasFocus());
        QCOMPARE(v.flddata[2]->text(), QString());
        // ifnull turns SQL NULL into the text null, so a null column is not mistaken for an empty
        // result.
        QCOMPARE(cli(path, "SELECT ifnull(Age, 'null') FROM UserTable"), QString("null"));

        // Leaving the box for another one runs the check too.
        v.flddata[2]->setText("x");
        // Moving focus to another box runs the same check: focus returns to Age and the message
        // count reaches two.
        fx->ui.answerMsgBox(vb::vbOK);
        v.flddata[1]->setFocus();
        QVERIFY(v.flddata[2]->hasFocus());
        QCOMPARE(fx->ui.messages().size(), 2);

        // With valid text the same click saves 42 and raises no further message.
        v.flddata[2]->setText("42");
        QTest::mouseClick(v.cmdAction[3], Qt::LeftButton);
        QCOMPARE(fx->ui.messages().size(), 2);
        QCOMPARE(cli(path, "SELECT Age FROM UserTable"), QString("42"));
    }

    // A number the column cannot hold gets the field's range, in the program's words; the text
    // stays for correction and nothing is stored.
    void aNumberBeyondTheColumnIsHeldAtTheBox_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Ten nines pass the eleven-digit length check but exceed the 32-bit range, so the range
        // message comes instead; 2147483648 is one past the top.
        QTest::newRow("integer, ten digits") << 2 << "9999999999"
                                             << "The Field Age Can Only Hold A Number From -2147483648 To 2147483647";
        QTest::newRow("integer, one past the top") << 2 << "2147483648"
                                           << "The Field Age Can Only Hold A Number From -2147483648 To 2147483647";
        QTest::newRow("decimal/2") << 3 << "123456789"
                                   << "The Field Price Can Only Hold A Number From -99999999.99 To 99999999.99";
        // 99999999.995 rounds half away from zero to 100000000.00, past the two-place top, so the
        // range is checked on the rounded value.
        QTest::newRow("decimal/2, rounds up past the top") << 3 << "99999999.995"
                                   << "The Field Price Can Only Hold A Number From -99999999.99 To 99999999.99";
        // 1e400 overflows a double yet still gets the field's range message, not the numeric one.
        QTest::newRow("decimal/3, beyond a double") << 8 << "1e400"
                                   << "The Field Ratio Can Only Hold A Number From -9999999.999 To 9999999.999";
        QTest::newRow("currency") << 5 << "1000000000000000"
                                  << "The Field Cost Can Only Hold A Number From -922337203685477.5807 To "
                                     "922337203685477.5807";
    }
    void aNumberBeyondTheColumnIsHeldAtTheBox() {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        LocaleScope scope("en_US");
        DataInput& v = openView(path);
        // The four numeric columns are quoted and joined into one string, so any change to any of
        // them, NULL included, shows in the comparison.
        const QString before = cli(path, "SELECT quote(Age) || quote(Price) || quote(Ratio) || quote(Cost) FROM UserTable");
        v.flddata[row]->setText(typed);
        fx->ui.answerMsgBox(vb::vbOK);
        bool cancel = false;
        v.flddata_Validate(row, cancel);
        QVERIFY(cancel);
        QCOMPARE(fx->ui.messages(), QStringList{message});
        QCOMPARE(fx->ui.titles(), QStringList{kTitle});
        // Unlike the non-numeric refusals in checksByType, out-of-range text is kept for
        // correction.
        QCOMPARE(v.flddata[row]->text(), typed);
        QCOMPARE(cli(path, "SELECT quote(Age) || quote(Price) || quote(Ratio) || quote(Cost) FROM UserTable"), before);
    }

    // An amount is saved to the cent; one whose cents the Double cannot hold is refused, the text kept.
    void amountsAreSavedToTheCent() {
        LocaleScope scope("en_US");
        DataInput& v = openView(path);
        // The two amounts sit on either side of 2^46 (70368744177664): the first, with its dollar
        // sign and separators, is saved to the cent, and the second is refused.
        v.flddata[5]->setText("$70,368,744,177,663.99");
        bool cancel = false;
        v.flddata_Validate(5, cancel);
        // The save is called directly; the equality query returns 1 only if the stored Cost
        // matches the amount exactly.
        v.cmdAction_Click(3);
        QCOMPARE(cli(path, "SELECT Cost = 70368744177663.99 FROM UserTable"), QString("1"));
        v.flddata[5]->setText("70368744177664.01");
        fx->ui.answerMsgBox(vb::vbOK);
        // cancel is reused from the accepted call, so the assertions rest on the message and the
        // kept text.
        v.flddata_Validate(5, cancel);
        QCOMPARE(fx->ui.messages(), QStringList{"The Field Cost Cannot Hold This Amount To The Cent"});
        QCOMPARE(v.flddata[5]->text(), QString("70368744177664.01"));
    }

    // A key press in a box of an empty table reminds the user to add, only while the add button
    // carries the caption the keyword refresh gives it.
    void keyReminder_data() {
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("reminded");
        // Both rows use an empty table and the &Add caption and differ only in bAddingRec, so the
        // reminder appears only when no add is under way.
        QTest::newRow("empty, &Add") << true << "&Add" << false << true;
        QTest::newRow("empty, &Add, adding") << true << "&Add" << true << false;
    }
    void keyReminder() {
        QFETCH(bool, emptyTable);
        QFETCH(QString, caption);
        QFETCH(bool, adding);
        QFETCH(bool, reminded);
        // Rows are deleted before the view opens, so it starts on an empty table.
        if (emptyTable) exec(path, "DELETE FROM UserTable");
        DataInput& v = openView(path);
        // The caption is set directly to the value the keyword refresh gives, since the reminder
        // depends on it.
        v.cmdAction[0]->setText(caption);
        v.bAddingRec = adding;
        if (reminded) fx->ui.answerMsgBox(vb::vbOK);
        QTest::keyClick(v.flddata[1], Qt::Key_A);
        QCOMPARE(fx->ui.messages(), reminded ? QStringList{"Select The Add Command, before entering data"} : QStringList());
        // The reminder carries the program's own title rather than kTitle.
        if (reminded) QCOMPARE(fx->ui.titles(), QStringList{"Ravelstow"});
        // The reminder does not swallow the key press: the typed a reaches the box in both rows.
        QVERIFY(v.flddata[1]->text().startsWith("a"));   // the key still reaches the box
    }

    // A column of a type the view cannot show does not shift the checks of the rows after it.
    void checksFollowTheBoxColumn() {
        const QString odd = fx->path("odd.mdb");
        // The BLOB column Odd comes before Age, so box 1 is hidden, Age is in box 2 and Name in
        // box 3; a check that followed position among shown columns would test the wrong type.
        makeSqliteFile(odd, "CREATE TABLE UserTable (TolvaneID INTEGER PRIMARY KEY AUTOINCREMENT, Odd BLOB, "
                            "Age INTEGER, Name VARCHAR(255) COLLATE NOCASE, SrchInt SMALLINT, SrchKey SMALLINT, RptFlg BIT)");
        DataInput& v = openView(odd);
        QVERIFY(!shown(v.flddata[1]));
        v.flddata[2]->setText("abc");
        fx->ui.answerMsgBox(vb::vbOK);
        bool cancel = false;
        v.flddata_Validate(2, cancel);
        QVERIFY(cancel);
        QCOMPARE(fx->ui.messages(), QStringList{"This is a numeric field, please enter all numbers"});
        v.flddata[3]->setText("abc");
        cancel = false;
        v.flddata_Validate(3, cancel);
        // Box 3 holds the text column Name, so abc passes there.
        QVERIFY(!cancel);
    }
};

RV_TEST(EntryValidationTest)
#include "EntryValidationTest.moc"
