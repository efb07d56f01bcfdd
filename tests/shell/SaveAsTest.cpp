/*
 * Exercises the main window's Save As command against SQLite files in a fresh temporary program
 * folder, with every file dialog, message box and modal login answered from a queue in fx->ui.
 * Each test opens a source through openSource, queues the answers the command will take in order,
 * calls mnDBSaveAs_Click, then checks the recorded texts and titles, the shared open-database
 * state in Module1 and the row counts of source and target. init builds a new Fixture with the
 * main window before each test, and cleanup destroys it, which fails the test if a queued answer
 * went unused.
 */
#include "accounts/frmLogin.h"
#include "entry/DataInput.h"
#include "shell/Module1.h"
#include "shell/frmMain.h"
#include "support/Faults.h"
#include "support/Fixture.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTest>

using namespace Module1;

namespace {
// Three rows, so a full copy reads 3 in countRows, while the targets the tests make beforehand
// hold 0 or 1.
const char* kUserTable =
    "CREATE TABLE UserTable (TolvaneID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(50));"
    "INSERT INTO UserTable (Name) VALUES ('one'), ('two'), ('three');";
// Only appended to kUserTable; the "UserProfile" text in the SQL is what makes openSource queue a
// login answer.
const char* kProfile = "CREATE TABLE UserProfile (UserName VARCHAR(50), PassWrd VARCHAR(50), UserLevel VARCHAR(6));";

// QString::toInt yields 0 for output that is not a number, so an unreadable table and an empty one
// both count 0.
int countRows(const QString& path) { return testdb::cli(path, "SELECT COUNT(*) FROM UserTable").toInt(); }
}  // namespace

class SaveAsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    // Borrowed from fx->main and not owned; reset with each new Fixture in init.
    frmMain* m = nullptr;
    QString source;

    // Opening a file that holds UserProfile shows a modal login, so for such SQL a modal answer is
    // queued that signs in sue as SUPRVR; without it that dialog would get no scripted answer.
    void openSource(const QString& sql = kUserTable) {
        source = fx->path("source.mdb");
        makeSqliteFile(source, sql);
        fx->ui.answerOpen(source);
        if (sql.contains("UserProfile")) {
            fx->ui.answerModal([](QDialog&) {
                SetCurrentUser("sue");
                SetCurrentUserLevel("SUPRVR");
                frmLogin::instance().LoginSucceeded = true;
                return int(QDialog::Accepted);
            });
        }
        m->mnuOpenDB_Click();
        // A failure here returns only from this helper, so the calling test carries on after it.
        QVERIFY(DBOpen);
        // Cleared so that requests[0] and messages() in the tests see only what Save As itself
        // shows.
        fx->ui.clear();
    }

private Q_SLOTS:
    void init() {
        fx = std::make_unique<Fixture>(Fixture::WithMainWindow);
        m = fx->main;
    }
    void cleanup() { fx.reset(); }

    void nothingOpen() {
        // With no database open, Save As shows one box, answered OK, and asks for no file.
        fx->ui.answerMsgBox(vb::vbOK);
        m->mnDBSaveAs_Click();
        QCOMPARE(fx->ui.messages(), QStringList{"No database is currently opened."});
        QCOMPARE(fx->ui.titles(), QStringList{"Save As Database"});
    }

    // requests[0] is the save dialog, so this test also checks its title and initial folder. The
    // user set to "someone" beforehand is expected back as Admin with level SUPRVR, and the source
    // must keep its 3 rows beside the copy.
    void copyBecomesTheOpenDatabase() {
        openSource();
        SetCurrentUser("someone");
        const QString target = fx->path("copy.mdb");
        fx->ui.answerSave(target);
        m->mnDBSaveAs_Click();
        QVERIFY(fx->ui.messages().isEmpty());
        QCOMPARE(fx->ui.requests[0].dialog.DialogTitle, QString("Save Database As"));
        QCOMPARE(fx->ui.requests[0].dialog.InitDir, fx->path("DBFiles"));
        QVERIFY(DBOpen);
        QCOMPARE(CurrentDBPath, target);
        QCOMPARE(m->TabCaption(4), target);
        QCOMPARE(DBConnStr, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + target);
        QCOMPARE(countRows(target), 3);
        QCOMPARE(countRows(source), 3);
        QCOMPARE(GetCurrentUser(), QString("Admin"));
        QCOMPARE(GetCurrentUserLevel(), QString("SUPRVR"));
        QVERIFY(!SilentClose);
        QVERIFY(DataInput::instance().IsLoaded());
        // No *.tmp file, hidden ones included, may be left in the program folder after the copy.
        QCOMPARE(QDir(fx->dir.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
        // A later close asks as usual.
        fx->ui.clear();
        // Cancel answers the close prompt, so only its title is checked and the copy stays open.
        fx->ui.answerMsgBox(vb::vbCancel);
        m->mnuCloseDB_Click();
        QCOMPARE(fx->ui.titles(), QStringList{"Close Database"});
    }

    // Three spellings of source.mdb: differing case, a path through the sub folder made in the
    // test, and a symbolic link made there too.
    void sameFileUnderAnotherSpelling_data() {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("case") << "SOURCE.MDB";
        QTest::newRow("dot dot") << "sub/../source.mdb";
        QTest::newRow("link") << "link.mdb";
    }
    void sameFileUnderAnotherSpelling() {
        QFETCH(QString, spelling);
        openSource();
        QDir(fx->dir.path()).mkdir("sub");
        QFile::link(source, fx->path("link.mdb"));
        // answerSave returns the scripted UI, so answers chain and are taken in the order written:
        // the file name first, then the OK for the box.
        fx->ui.answerSave(fx->path(spelling)).answerMsgBox(vb::vbOK);
        m->mnDBSaveAs_Click();
        // The title of this box ends in a period, unlike the "Save As Database" boxes of the other
        // tests.
        QCOMPARE(fx->ui.messages(), QStringList{"Save To A Different Name"});
        QCOMPARE(fx->ui.titles(), QStringList{"Save As Database."});
        QVERIFY(DBOpen);
        QCOMPARE(countRows(source), 3);
    }

    // Run twice against a one-row target: Cancel at the replace prompt (requests[1], after the
    // save dialog at requests[0]) leaves its 1 row and the source open; OK then replaces it with
    // the 3 rows and makes it the open database.
    void existingTarget() {
        openSource();
        const QString target = fx->path("existing.mdb");
        makeSqliteFile(target, "CREATE TABLE UserTable (a TEXT); INSERT INTO UserTable VALUES ('old');");
        fx->ui.answerSave(target).answerMsgBox(vb::vbCancel);
        m->mnDBSaveAs_Click();
        QCOMPARE(fx->ui.messages(), QStringList{"Database already exists. Replace existing database?"});
        QCOMPARE(fx->ui.requests[1].style, int(vb::vbOKCancel));
        QCOMPARE(countRows(target), 1);
        QCOMPARE(CurrentDBPath, source);
        fx->ui.clear();
        fx->ui.answerSave(target).answerMsgBox(vb::vbOK);
        m->mnDBSaveAs_Click();
        QCOMPARE(countRows(target), 3);
        QCOMPARE(CurrentDBPath, target);
    }

    void readOnlyTargetIsNotReplaced() {
        openSource();
        const QString target = fx->path("readonly.mdb");
        makeSqliteFile(target, "CREATE TABLE UserTable (a TEXT);");
        // Owner and group read only, so the file cannot be opened for writing.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        // Two OKs: one for the replace prompt and one for the read-only box checked below.
        fx->ui.answerSave(target).answerMsgBox(vb::vbOK).answerMsgBox(vb::vbOK);
        m->mnDBSaveAs_Click();
        QCOMPARE(fx->ui.messages().last(), target + " is read-only and cannot be replaced. Choose another name.");
        QCOMPARE(fx->ui.titles().last(), QString("Save As Database"));
        // 0 rows is the empty table made above, so the target is unchanged.
        QCOMPARE(countRows(target), 0);
        QCOMPARE(CurrentDBPath, source);
    }

    void recordBeingAddedIsNotLost() {
        openSource();
        // Starts adding a record; Save As must then only show its box and leave the edit mode and
        // the database as they were.
        DataInput::instance().cmdAction_Click(0);   // Add
        QVERIFY(DataInput::instance().EditMode() != 0);
        fx->ui.answerMsgBox(vb::vbOK);
        m->mnDBSaveAs_Click();
        QCOMPARE(fx->ui.titles(), QStringList{"Save As Database"});
        QVERIFY(DBOpen);
        QVERIFY(DataInput::instance().EditMode() != 0);
    }

    // A copy that cannot be made names its cause in one box; the open database stays open and an
    // existing target as it was.
    void failedCopyKeepsTheTargetAndTheOpenDatabase_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");   // how the box begins; %1 is the target
        QTest::newRow("target locked by another program") << "locked" << "%1 is locked by another program.";
        QTest::newRow("unwritable folder") << "folder" << "Permission denied: %1 may not be written";
        QTest::newRow("full disk") << "full" << "Disk full: there is no room on the disk for %1.";
        QTest::newRow("missing folder") << "missing" << "Path not found: the folder of %1 does not exist.";
        QTest::newRow("database locked by another program")
            << "source locked" << "Database is Locked by another program, the database was not saved.";
    }
    // Each row sets one fault, queues the save answer and an OK for the error box (plus an OK for
    // the replace prompt when the target exists), runs Save As with the fault in place, then
    // checks the box and that nothing in the folder changed.
    void failedCopyKeepsTheTargetAndTheOpenDatabase() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        openSource();
        // For "missing" the folder is never made, only the program folder itself; every other row
        // gets an empty folder named out.
        const QString folder = fx->path(fault == "missing" ? "no such folder" : "out");
        QDir().mkpath(fault == "missing" ? fx->path("") : folder);
        const QString target = folder + "/copy.mdb";
        // Only the "locked" row has a target already, which adds the replace prompt, hence 2
        // messages instead of 1 below.
        const bool existed = fault == "locked";
        if (existed) makeSqliteFile(target, "CREATE TABLE UserTable (a TEXT);");
        // Owner read and search only, so no file can be created inside.
        if (fault == "folder") QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        fx->ui.answerSave(target).answerMsgBox(vb::vbOK);
        if (existed) fx->ui.answerMsgBox(vb::vbOK);   // replace it
        std::optional<testfaults::OtherProgramLock> lock;
        std::optional<testfaults::FileSizeLimit> full;
        // The lock is taken on the target for "locked" and on the source for "source locked".
        if (fault.endsWith("locked")) lock.emplace(fault == "locked" ? target : source);
        // 4096 bytes caps every file the process writes, including the copy.
        if (fault == "full") full.emplace(4096);
        m->mnDBSaveAs_Click();
        // Released at once, so the checks below can read the files; reset on an empty optional
        // does nothing.
        lock.reset(), full.reset();
        // Write access comes back for every row so the folder can be listed and removed later; for
        // the missing folder the call just fails.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(fx->ui.messages().size(), existed ? 2 : 1);
        // Only the beginning is compared, with %1 replaced by the target path; on failure the
        // actual text is printed.
        QVERIFY2(fx->ui.messages().last().startsWith(QString(message).replace("%1", target)), qPrintable(fx->ui.messages().last()));
        QCOMPARE(fx->ui.titles().last(), QString("Save As Database"));
        QVERIFY(DBOpen);
        QCOMPARE(CurrentDBPath, source);
        if (existed) QCOMPARE(countRows(target), 0);
        // No partial copy or hidden temporary file may remain: the folder is empty, or holds only
        // the untouched copy.mdb for the locked row.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), existed ? QStringList{"copy.mdb"} : QStringList());
    }

    // A database locked for writing (error 70) when the login reads it: the box under Save As's title.
    void lockedForWriting() {
        // The login answer queued by openSource is taken on open; the answer queued next throws
        // PermissionDenied from the modal that Save As shows, and the database is expected closed
        // afterwards.
        openSource(QString(kUserTable) + kProfile);
        fx->ui.answerSave(fx->path("copy.mdb"));
        fx->ui.answerModal([](QDialog&) -> int { throw vb::VbError(vb::err::PermissionDenied, "Permission denied"); });
        fx->ui.answerMsgBox(vb::vbOK);
        m->mnDBSaveAs_Click();
        QCOMPARE(fx->ui.messages(), QStringList{"This Database is Locked for writing, Exit application to unlock Database."});
        QCOMPARE(fx->ui.titles(), QStringList{"Database Permission"});
        QVERIFY(!DBOpen);
    }

    // Cancelling the login on the secured copy leaves the copy on disk but nothing open: no path,
    // the tab strip disabled, and the user-maintenance and screen-config menus hidden.
    void accountsAskForTheLogin() {
        openSource(QString(kUserTable) + kProfile);
        const QString target = fx->path("secured copy.mdb");
        fx->ui.answerSave(target).answerModal([](QDialog&) {
            frmLogin::instance().cmdCancel_Click();
            return int(QDialog::Rejected);
        });
        m->mnDBSaveAs_Click();
        QVERIFY(!DBOpen);
        QVERIFY(CurrentDBPath.isEmpty());
        QVERIFY(!m->TabStrip1->isEnabled());
        QVERIFY(QFile::exists(target));
        QVERIFY(!m->MenuVisible(frmMain::Menu::UserMaint));
        QVERIFY(!m->MenuVisible(frmMain::Menu::ScrConfig));
    }
};

RV_TEST(SaveAsTest)
#include "SaveAsTest.moc"
