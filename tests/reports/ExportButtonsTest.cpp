// The reports view's spreadsheet, output database and mailing-label buttons.
#include "ExportTestUtil.h"
#include "OdtRead.h"
#include "XlsxRead.h"
#include "reports/ExportTexts.h"
#include "reports/FieldChoiceDialog.h"
#include "reports/FrmMailLbls.h"
#include "reports/frmReports.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWindow>

using namespace exporttest;
using namespace testdb;

// Each test gets a fresh Fixture and Desktop from init. cleanup resets desk before fx, the reverse
// of creation. That way the Desktop destructor clears the export folder, launcher and association
// hooks that point into the fixture's folder before that folder goes.
class ExportButtonsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    std::unique_ptr<Desktop> desk;

    // The sample database (Name, Age, Price, Born, Cost, Active, Photo, notes, three keywords)
    // with three records, the second and third the search's hits; the reports view loaded on it.
    frmReports& openView() {
        const QString path = buildSample(fx->path("s.mdb"));
        // Ages 42, 7 and 19 put the records in the Age order Bob, Cy, Ann, which differs from
        // insertion order, so a sorted export is told apart from an unsorted one. Bob's notes and
        // keyword are NULL.
        exec(path, "INSERT INTO UserTable (Name, Age, Cost, Active, Memofld, KeyWord2, SrchInt, SrchKey, RptFlg) VALUES "
                   "('Ann', 42, 1.5, 1, 'n1', 'k', 0, 0, 0), ('Bob', 7, 2, 0, NULL, NULL, 0, 0, 1), "
                   "('Cy', 19, 3, 0, 'n3', NULL, 0, 0, 1)");
        // openDb also fills the entry view's field list, and Load builds the view's boxes from
        // that list.
        openDb(path);
        frmReports& v = frmReports::instance();
        v.Load();
        return v;
    }
    // setChecked emits no clicked signal, so the box's handler is called by hand with the same
    // index to record the tick.
    static void tick(frmReports& v, std::initializer_list<int> boxes) {
        for (int k : boxes) {
            v.ChkRepLbl[size_t(k)]->setChecked(true);
            v.ChkRepLbl_Click(k);
        }
    }
    // Queues the reply to the next modal dialog. It clicks the radio button whose name contains
    // "Usr" (selected) or "All", then Apply, and returns 1 as the dialog's result. It must be
    // called before the click that opens the dialog.
    void choose(bool selected) {
        fx->ui.answerModal([selected](QDialog& dlg) {
            const auto options = dlg.findChildren<QRadioButton*>();
            for (QRadioButton* o : options)
                if (o->objectName().contains(selected ? "Usr" : "All")) o->click();
            dlg.findChild<QPushButton*>("cmdApply")->click();
            return 1;
        });
    }

private Q_SLOTS:
    void init() {
        fx = std::make_unique<Fixture>();
        desk = std::make_unique<Desktop>(*fx);
    }
    void cleanup() {
        desk.reset();
        fx.reset();
    }

    // Boxes 5 and 1 are ticked in that order, yet the header reads Name, Cost, Memofld: columns
    // follow box order, and the notes come last. Sorting on Age gives Bob (7), Cy (19), Ann (42).
    void spreadsheetOfTheTickedFieldsInSortOrder() {
        frmReports& v = openView();
        tick(v, {5, 1});
        v.chkInclMemo->click();
        v.cmboAllRecs->setCurrentText("Age");
        choose(true);
        v.OptExcel->click();
        // The export runs inside the click, and the option button is released once it is done.
        QVERIFY(!v.OptExcel->isChecked());
        QCOMPARE(desk->files().size(), 1);
        const auto c = readSheet(QDir(vb::exportFolder()).filePath(desk->files().first()));
        QCOMPARE(QStringList({c["A1"].value, c["B1"].value, c["C1"].value}), QStringList({"Name", "Cost", "Memofld"}));
        QCOMPARE(QStringList({c["A2"].value, c["A3"].value, c["A4"].value}), QStringList({"Bob", "Cy", "Ann"}));
        // hasProgram is true by default, so the workbook is handed to the launcher exactly once.
        QCOMPARE(desk->opened.size(), 1);
    }

    void databaseOfTheSearchResult() {
        frmReports& v = openView();
        // The search-results option uses this query; RptFlg = 1 picks Bob and Cy.
        Module1::SrchFlg = true;
        Module1::SrchSQL = "SELECT * FROM UserTable WHERE RptFlg = 1";
        v.OptSrchRes->setChecked(true);
        // As in tick, setChecked alone would not run the option's handler.
        v.OptSrchRes_Click();
        const QString out = fx->path("hits.mdb");
        choose(false);
        // The answers are queued in the order the dialogs come: the save dialog, then the
        // "created" message box.
        fx->ui.answerSave(out).answerMsgBox(vb::vbOK);
        v.OptExpDB->click();
        QCOMPARE(fx->ui.messages(), QStringList{reports::texts::created(out)});
        QVERIFY(!v.OptExpDB->isChecked());
        // The copy has a Memofld column although neither the notes box nor any field box was set
        // here. ifnull turns Bob's NULL notes into "-".
        QCOMPARE(cli(out, "SELECT group_concat(Name || ':' || ifnull(Memofld, '-'), ',') FROM UserTable"), QString("Bob:-,Cy:n3"));
        QCOMPARE(v.rptDialog.FileName, out);   // the view's save dialog keeps the name
    }

    // With all twenty field slots taken, the notes still reach the view and the output database.
    void notesOfATwentyFieldDatabase() {
        Rows rows;
        for (int i = 1; i <= 20; ++i) rows << DbFieldRow{QStringLiteral("F%1").arg(i), "Text", ""};
        const QString path = build(fx->path("t.mdb"), rows, true);
        exec(path, "INSERT INTO UserTable (F1, F20, Memofld, SrchInt, SrchKey, RptFlg) VALUES ('a', 'z', 'the note', 0, 0, 0)");
        openDb(path);
        frmReports& v = frmReports::instance();
        v.Load();
        // The notes box stays visible even when all twenty field slots are taken. Box indices
        // start at 1, so the twentieth field is ChkRepLbl[20].
        QVERIFY(!v.chkInclMemo->isHidden());
        QCOMPARE(v.ChkRepLbl[20]->text(), QString("F20"));
        tick(v, {20});
        v.chkInclMemo->click();
        const QString out = fx->path("notes.mdb");
        choose(true);
        fx->ui.answerSave(out).answerMsgBox(vb::vbOK);
        v.OptExpDB->click();
        QCOMPARE(fx->ui.messages(), QStringList{reports::texts::created(out)});
        // Only F1, F20 and the notes were inserted, so the copy's row reads "z:the note".
        QCOMPARE(cli(out, "SELECT F20 || ':' || Memofld FROM UserTable"), QString("z:the note"));
    }

    void labelsFromTheButtonAndTheWindowGoesWithTheView() {
        frmReports& v = openView();
        v.OptMailLbls->click();
        FrmMailLbls& w = FrmMailLbls::instance();
        QVERIFY(w.IsLoaded() && w.Visible());
        // Owned by the view's window, so it stays in front of it; the button stays set meanwhile.
        QCOMPARE(w.Dialog()->parentWidget(), v.Widget()->window());
        QVERIFY(w.Dialog()->isWindow() && w.Dialog()->windowHandle());
        QCOMPARE(w.Dialog()->windowHandle()->transientParent(), v.Widget()->window()->windowHandle());
        QVERIFY(v.OptMailLbls->isChecked());
        w.cmbMail[0]->setCurrentText("Name");
        // The part in slot 4 adds no line to any label. Each label is only the first name with its
        // trailing space, and all three fit one sheet.
        w.cmbMail[4]->setCurrentText("PhotoFP");
        w.cmdCreate->click();
        // Creating closes the labels window and clears the view's option in the same click.
        QVERIFY(!w.IsLoaded());
        QVERIFY(!v.OptMailLbls->isChecked());
        QCOMPARE(labelsOf(QDir(vb::exportFolder()).filePath(desk->files().first())),
                 (QList<QStringList>{{"Ann ", "Bob ", "Cy "}}));

        v.OptMailLbls->click();
        QVERIFY(w.IsLoaded());
        v.Unload();
        // Deletions deferred during Unload run only when posted events are processed. No event
        // loop turns between these calls, so they are flushed here before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w.IsLoaded());
    }

    // A workbook or labels saved where no program opens them: one box says where, and what to install.
    void savedWhereNoProgramOpensThem_data() {
        QTest::addColumn<bool>("labels");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");   // %1: the file
        QTest::newRow("workbook") << false << "Export To Excel Spreadsheet" << "The workbook was saved as:\r\n%1\r\n\r\n"
                                  "No program was found to open it. Install a spreadsheet program to open it.";
        QTest::newRow("labels") << true << "Mailing Labels" << "The labels were saved as:\r\n%1\r\n\r\n"
                                "No program was found to open them. Install a word processor to open them.";
    }
    // With hasProgram false the association lookup returns an empty string. The export then ends
    // with one OK-only information box giving the saved path.
    void savedWhereNoProgramOpensThem() {
        QFETCH(bool, labels);
        QFETCH(QString, title);
        QFETCH(QString, text);
        frmReports& v = openView();
        desk->hasProgram = false;
        // Only the workbook path opens the field-choice dialog. The labels path goes straight to
        // the labels window.
        if (!labels) choose(false);
        fx->ui.answerMsgBox(vb::vbOK);
        (labels ? v.OptMailLbls : v.OptExcel)->click();
        if (labels) {
            FrmMailLbls& w = FrmMailLbls::instance();
            w.cmbMail[0]->setCurrentText("Name");
            w.cmdCreate->click();
        }
        QCOMPARE(desk->files().size(), 1);
        // The message holds the file's full path in place of %1, with CR LF line breaks as in the
        // data rows.
        QCOMPARE(fx->ui.messages(), QStringList{text.arg(QDir(vb::exportFolder()).filePath(desk->files().first()))});
        QCOMPARE(fx->ui.titles(), QStringList{title});
        QCOMPARE(fx->ui.requests.last().style, int(vb::vbOKOnly | vb::vbInformation));
    }

    void everyCloseOfTheLabelsWindowReleasesTheButton_data() {
        QTest::addColumn<QString>("way");
        for (const char* way : {"Cancel", "Esc", "close box"}) QTest::newRow(way) << QString(way);
    }
    void everyCloseOfTheLabelsWindowReleasesTheButton() {
        QFETCH(QString, way);
        frmReports& v = openView();
        // Shown so the mouse click and Esc key reach real, visible widgets.
        v.Widget()->window()->show();
        v.OptMailLbls->click();
        FrmMailLbls& w = FrmMailLbls::instance();
        QVERIFY(w.IsLoaded() && v.OptMailLbls->isChecked());
        QDialog* dlg = w.Dialog();
        if (way == "Cancel") QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        // Esc goes to the focused widget when there is one, else to the dialog. Either way it
        // reaches the dialog's Esc handling.
        if (way == "Esc") QTest::keyClick(dlg->focusWidget() ? dlg->focusWidget() : dlg, Qt::Key_Escape);
        // close() stands in for the title bar's close button.
        if (way == "close box") dlg->close();
        QVERIFY(!w.IsLoaded());
        QVERIFY(!v.OptMailLbls->isChecked());
    }
};

// Registers the class with the test runner.
RV_TEST(ExportButtonsTest)
#include "ExportButtonsTest.moc"
