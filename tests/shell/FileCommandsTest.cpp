/*
 * Drives the main window's file commands (open, close, create, exit) and its tab strip through a
 * Fixture whose scripted UI answers file dialogs, message boxes and modal dialogs, and records
 * each message, title and request. Each test starts from a fresh Fixture built in init and
 * destroyed in cleanup. The db helper writes SQLite files under the fixture's folder, and open
 * answers the file dialog and clicks the Open menu. Answers are queued before the click that uses
 * them, in the order the prompts come: the close question when a database is open, then the file
 * dialog, then any error box. Results are read from the Module1 globals (DBOpen, CurrentDBPath,
 * DBConnStr, current user), from the menus and tabs, and from whether the entry, search, reports
 * and create views are loaded.
 */
#include "accounts/frmLogin.h"
#include "create/CreateDatabase.h"
#include "entry/DataInput.h"
#include "reports/frmReports.h"
#include "search/frmSearch.h"
#include "shell/Module1.h"
#include "shell/frmMain.h"
#include "support/Faults.h"
#include "support/Fixture.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "platform/fs/FileSystem.h"

#include <QDialog>
#include <QFile>
#include <QTabBar>
#include <QTest>

using namespace Module1;

namespace {
// Smallest schema the tests open successfully: a UserTable with its TolvaneID key and no
// UserProfile, which signs in as Admin without a login dialog.
const char* kUserTable = "CREATE TABLE UserTable (TolvaneID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(50));";
// Appended to kUserTable to make a secured database. With UserProfile present, opening goes
// through the login dialog (see loginCancelLeavesNothingOpen and loginSuccessOpens).
const char* kProfile = "CREATE TABLE UserProfile (UserName VARCHAR(50), FullName VARCHAR(50), UserDescription VARCHAR(50),"
                       " UserLevel VARCHAR(6), PassWrd VARCHAR(50));";
// Text of the refusal box for any file whose structure is rejected, as opposed to missing, damaged
// or locked files.
const QString kRefused = "Please Open A Ravelstow Database";
}  // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    // Owned by fx and replaced in each init, so it is only valid between init and cleanup.
    frmMain* m = nullptr;

    QString db(const QString& name, const QString& sql) {
        const QString p = fx->path(name);
        makeSqliteFile(p, sql);
        return p;
    }
    // Returns an empty array when the file cannot be opened, so a "-wal" file that never existed
    // compares equal before and after a click.
    static QByteArray bytesOf(const QString& path) { QFile f(path); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }
    void open(const QString& path) {
        fx->ui.answerOpen(path);
        m->mnuOpenDB_Click();
    }

private Q_SLOTS:
    // Qt calls this before every test function and every data row, so rows never share a window or
    // a fixture folder.
    void init() {
        fx = std::make_unique<Fixture>(Fixture::WithMainWindow);
        m = fx->main;
    }
    void cleanup() { fx.reset(); }

    void openWithoutAccountsSignsInAsAdmin() {
        const QString path = db("plain.mdb", kUserTable);
        open(path);
        QVERIFY(fx->ui.messages().isEmpty());
        // The first recorded request is the file dialog. FilterIndex 2 picks the second pair of
        // the pipe-separated filter, the mdb one.
        const auto& dlg = fx->ui.requests[0].dialog;
        QCOMPARE(dlg.DialogTitle, QString("Open Existing Database"));
        QCOMPARE(dlg.Filter, QString("All Files (*.*)|*.*|mdb Files(*.mdb)|*.mdb"));
        QCOMPARE(dlg.FilterIndex, 2);
        QCOMPARE(dlg.InitDir, fx->path("DBFiles"));
        QVERIFY(DBOpen);
        QCOMPARE(CurrentDBPath, path);
        QCOMPARE(DBConnStr, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        QCOMPARE(GetCurrentUser(), QString("Admin"));
        QCOMPARE(GetCurrentUserLevel(), QString("SUPRVR"));
        QVERIFY(!m->MenuVisible(frmMain::Menu::UserMaint));
        QVERIFY(m->MenuVisible(frmMain::Menu::ScrConfig));
        QVERIFY(m->TabStrip1->isEnabled());
        QCOMPARE(m->TabCaption(4), path);
        QCOMPARE(m->SelectedTab(), 1);
        QVERIFY(DataInput::instance().IsLoaded());
        // The dialog starts in DBFiles, but opening must not create that folder.
        QVERIFY(!QFile::exists(fx->path("DBFiles")));
    }

    void cancelledDialogChangesNothing() {
        // An empty path answers the dialog as cancelled. The only recorded request is then the
        // dialog itself, and no state changes.
        fx->ui.answerOpen("");
        m->mnuOpenDB_Click();
        QCOMPARE(fx->ui.requests.size(), 1);
        QVERIFY(!DBOpen);
        QVERIFY(CurrentDBPath.isEmpty());
        QVERIFY(!m->TabStrip1->isEnabled());
    }

    // Three refusals: a path with no file, a file SQLite cannot read as a database, and a SQLite
    // file without UserTable. Each has its own message and box title.
    void refusedFiles_data() {
        QTest::addColumn<QString>("content");   // "missing", "text" or SQL
        QTest::addColumn<QString>("message");   // "%1": the path
        QTest::addColumn<QString>("title");
        QTest::newRow("missing") << "missing" << "File does not exist: %1" << "File Error";
        QTest::newRow("text file") << "text" << kRefused << "Database Structure";
        QTest::newRow("no UserTable") << "CREATE TABLE Other (a TEXT);" << kRefused << "Database Structure";
    }
    void refusedFiles() {
        QFETCH(QString, content);
        QFETCH(QString, message);
        QFETCH(QString, title);
        const QString path = fx->path("refused.mdb");
        if (content == "text") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database at all, just some words");
        } else if (content != "missing") {
            makeSqliteFile(path, content);
        }
        // Nothing is open, so no close question is asked: the dialog answer comes first, then OK
        // for the error box.
        fx->ui.answerOpen(path).answerMsgBox(vb::vbOK);
        m->mnuOpenDB_Click();
        // The path is substituted into the row's "%1", e.g. "File does not exist:
        // <fixture>/refused.mdb".
        QCOMPARE(fx->ui.messages(), QStringList{message.replace("%1", path)});
        QCOMPARE(fx->ui.titles(), QStringList{title});
        QVERIFY(!DBOpen);
        // A refusal neither creates the missing file nor deletes an existing one.
        QCOMPARE(QFile::exists(path), content != "missing");
    }

    // A typed path that names no file is named, and the database open before stays open.
    void missingFileClosesNothing() {
        const QString first = db("first.mdb", kUserTable), missing = fx->path("none.mdb");
        open(first);
        fx->ui.clear();
        // Three answers in prompt order: OK to the close question, the missing path for the
        // dialog, OK to the error box.
        fx->ui.answerMsgBox(vb::vbOK).answerOpen(missing).answerMsgBox(vb::vbOK);
        m->mnuOpenDB_Click();
        QCOMPARE(fx->ui.messages().mid(1), QStringList{"File does not exist: " + missing});   // after the close question
        QVERIFY(DBOpen && DataInput::instance().IsLoaded() && !QFile::exists(missing));
        // Even though the close question was accepted, the file's existence is checked before
        // anything closes, so the first database is still current.
        QCOMPARE(CurrentDBPath, first);
    }

    void openWhileOpenClosesFirst() {
        const QString first = db("first.mdb", kUserTable);
        const QString other = db("other.mdb", "CREATE TABLE Other (a TEXT);");
        open(first);
        // Cancel at the close prompt: still open, no file dialog.
        fx->ui.clear();
        fx->ui.answerMsgBox(vb::vbCancel);
        m->mnuOpenDB_Click();
        QCOMPARE(fx->ui.requests.size(), 1);
        QVERIFY(DBOpen);
        QCOMPARE(CurrentDBPath, first);
        // OK, then a refused file: the old one stays closed, and nothing is left open.
        fx->ui.clear();
        // Unlike a missing file, an existing but refused file is only rejected after the first
        // database has been closed. Both end up closed and the tab 4 caption is cleared.
        fx->ui.answerMsgBox(vb::vbOK).answerOpen(other).answerMsgBox(vb::vbOK);
        m->mnuOpenDB_Click();
        QCOMPARE(fx->ui.messages().last(), kRefused);
        QVERIFY(!DBOpen);
        QVERIFY(CurrentDBPath.isEmpty());
        QCOMPARE(m->TabCaption(4), QString());
        QVERIFY(!DataInput::instance().IsLoaded());
    }

    // Refusing an unreadable file with a database open names the cause, leaves nothing open and writes
    // nothing into it; a file with SQLite's header that SQLite cannot read is damaged.
    void refusedFileLeavesNothingOpen_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString damaged = "Database file is damaged and cannot be read.";
        // Refused as wrong structure: filler bytes, a directory, a link to itself, a 300-character
        // name that is never created, UserTable without TolvaneID, and UserProfile without
        // UserName.
        for (const char* k : {"random bytes", "folder", "link loop", "long name", "no TolvaneID", "no UserName"})
            QTest::newRow(k) << QString(k) << kRefused;
        for (const char* k : {"cut short", "damaged page", "damaged root page", "damaged middle page", "WAL damaged root page",
                              "WAL pending log, damaged root page",
                              "header 21=0", "header 16,17=0", "header 22=1", "header 23=255", "header 47=255"})
            QTest::newRow(k) << QString(k) << damaged;
        // SQLite file held by testfaults::OtherProgramLock for the duration of the click.
        QTest::newRow("locked by another program")
            << "locked" << "Database is Locked by another program, the database was not opened. Please try again later.";
    }
    void refusedFileLeavesNothingOpen() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // A good database is opened first so that each refusal follows the close question. That is
        // why exactly two messages are expected.
        const QString good = db("good.mdb", kUserTable);
        QString path = fx->path("x.mdb");
        auto write = [&](const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        QFile g(good);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QByteArray whole = g.readAll();
        // Eight kilobytes of zeros are appended to the good file's bytes, so the cut and page
        // overwrites below always have bytes past the first 4096 to work on.
        whole.append(QByteArray(8192, '\0'));
        // Keeps only the first 6000 bytes of the padded file.
        if (kind == "cut short") write(whole.left(6000));
        if (kind.startsWith("header ")) {   // "header 16,17=0": bytes 16 and 17 set to 0
            QByteArray damaged = whole;
            // For "header 16,17=0": section(' ', 1) gives "16,17=0", the part before '=' splits
            // into "16" and "17", and the part after gives 0. So damaged[16] and damaged[17]
            // become 0. For "header 23=255", byte 23 becomes char(255).
            for (const QString& at : kind.section(' ', 1).section('=', 0, 0).split(',')) damaged[at.toInt()] = char(kind.section('=', 1).toInt());
            write(damaged);
        }
        if (kind == "random bytes") write(QByteArray(8192, '\x5a'));
        // Keeps the first 4096 bytes intact and overwrites everything after them with 0xff.
        if (kind == "damaged page") write(whole.left(4096) + QByteArray(whole.size() - 4096, '\xff'));
        if (kind == "folder") QDir().mkpath(path);
        if (kind == "link loop") QFile::link(path, path);
        if (kind == "long name") path = fx->path(QString(300, 'n') + ".mdb");
        // Here and for "no UserName", path is overwritten with a real database of the same name in
        // place of the x.mdb above.
        if (kind == "no TolvaneID") path = db("x.mdb", "CREATE TABLE UserTable (Name TEXT);");
        if (kind == "no UserName")
            path = db("x.mdb", "CREATE TABLE UserTable (TolvaneID INTEGER PRIMARY KEY, Name TEXT);"
                               "CREATE TABLE UserProfile (Login TEXT, UserLevel TEXT, PassWrd TEXT);");
        // dbstat path of the UserTable b-tree page to overwrite: "/" is its root page, "/003/" the
        // fourth child of the root. Empty means no page is overwritten.
        const QString page = kind.endsWith("damaged root page") ? "/" : kind == "damaged middle page" ? "/003/" : "";   // in the table's tree
        if (!page.isEmpty() || kind == "locked")
            db("x.mdb", QString(kUserTable) + "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000) "
                                              "INSERT INTO UserTable (Name) SELECT 'name ' || i FROM c;");
        if (kind.startsWith("WAL")) testdb::cli(path, "PRAGMA journal_mode=WAL");
        if (!page.isEmpty()) {
            QFile f(path);
            // Page numbers from dbstat start at 1, and pages are taken to be 4096 bytes. Page n is
            // rewritten from byte (n - 1) * 4096; for n = 3 that is byte 8192.
            const qint64 n = testdb::cli(path, "SELECT pageno FROM dbstat WHERE name = 'UserTable' AND path = '" + page + "'").toLongLong();
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek((n - 1) * 4096) && f.write(QByteArray(4096, '\x5a')) == 4096);
        }
        // Writes to another table, left in the log: the damaged page is read from the file.
        if (kind.startsWith("WAL pending log"))
            QVERIFY(testfaults::WriteToPendingLog(path, "CREATE TABLE Pending (a TEXT); INSERT INTO Pending VALUES ('logged');"));
        open(good);
        QVERIFY(DBOpen);
        fx->ui.clear();
        fx->ui.answerMsgBox(vb::vbOK).answerOpen(path).answerMsgBox(vb::vbOK);
        // The lock is taken only after the good database is open, and is released right after the
        // click so the byte comparisons can read the file.
        std::optional<testfaults::OtherProgramLock> lock;
        if (kind == "locked") lock.emplace(path);
        // Snapshots of the file and its WAL log. They show afterwards that refusing wrote nothing
        // and merged no pending log into the file.
        const QByteArray before = bytesOf(path), logBefore = bytesOf(path + "-wal");
        // Guards the pending-log rows: without a non-empty log beside the file, those rows would
        // exercise nothing.
        QVERIFY(!kind.startsWith("WAL pending log") || !logBefore.isEmpty());
        m->mnuOpenDB_Click();
        lock.reset();
        QCOMPARE(bytesOf(path), before);
        QCOMPARE(bytesOf(path + "-wal"), logBefore);   // a log left beside it stays, unmerged
        QCOMPARE(fx->ui.messages().size(), 2);   // the close question, then the refusal
        QCOMPARE(fx->ui.messages().last(), message);
        QVERIFY(!DBOpen);
        QVERIFY(CurrentDBPath.isEmpty());
        QCOMPARE(m->TabCaption(4), QString());
        QVERIFY(!DataInput::instance().IsLoaded());
        QVERIFY(!m->TabStrip1->isEnabled());
    }

    void loginCancelLeavesNothingOpen() {
        const QString plain = db("plain.mdb", kUserTable);
        const QString secured = db("secured.mdb", QString(kUserTable) + kProfile);
        // Runs the cancelled login twice, first with nothing open, then with plain.mdb open, which
        // needs an extra OK for the close question.
        for (bool wasOpen : {false, true}) {
            if (wasOpen) {
                open(plain);
                fx->ui.answerMsgBox(vb::vbOK);   // close prompt
            }
            // The modal callback runs instead of the login dialog. It presses Cancel on frmLogin
            // and reports Rejected, so the secured file must end up not open.
            fx->ui.answerOpen(secured).answerModal([](QDialog&) {
                frmLogin::instance().cmdCancel_Click();
                return int(QDialog::Rejected);
            });
            m->mnuOpenDB_Click();
            QVERIFY(!DBOpen);
            QVERIFY(CurrentDBPath.isEmpty());
            QVERIFY(!m->TabStrip1->isEnabled());
            QCOMPARE(m->TabCaption(4), QString());
            QVERIFY(!m->MenuVisible(frmMain::Menu::UserMaint));
            QVERIFY(!m->MenuVisible(frmMain::Menu::ScrConfig));
            fx->ui.clear();
        }
    }

    void loginSuccessOpens() {
        const QString secured = db("secured.mdb", QString(kUserTable) + kProfile);
        // Simulates a successful login by setting the user, the level and frmLogin's
        // LoginSucceeded flag before accepting. With that, both UserMaint and ScrConfig show.
        fx->ui.answerOpen(secured).answerModal([](QDialog&) {
            SetCurrentUser("bob");
            SetCurrentUserLevel("RESUSR");
            frmLogin::instance().LoginSucceeded = true;
            return int(QDialog::Accepted);
        });
        m->mnuOpenDB_Click();
        QVERIFY(DBOpen);
        QCOMPARE(GetCurrentUser(), QString("bob"));
        QVERIFY(m->MenuVisible(frmMain::Menu::UserMaint));
        QVERIFY(m->MenuVisible(frmMain::Menu::ScrConfig));
        QCOMPARE(m->TabCaption(4), secured);
    }

    // The temporary files a killed run of the program left (its process gone) go when the program
    // starts and when it opens a database in their folder; those of a running process stay.
    void staleTemporaryFilesGo_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("opening");
        // An empty folder name means fx->path(""), the program folder itself.
        QTest::newRow("program folder, at start") << "" << false;
        QTest::newRow("DBFiles, at start") << "DBFiles" << false;
        QTest::newRow("database folder, at open") << "elsewhere" << true;
    }
    void staleTemporaryFilesGo() {
        QFETCH(QString, folder);
        QFETCH(bool, opening);
        const QDir dir(fx->path(folder));
        QVERIFY(dir.mkpath("."));
        // The program's own temporary name beside copy.mdb, which contains "-<pid>-" for this
        // process; e.g. with pid 4321 the part "-4321-" is swapped out on the next line.
        const QString mine = vb::TempPathBeside(dir.filePath("copy.mdb")), pid = QString("-%1-").arg(QCoreApplication::applicationPid());
        const QString stale = QString(mine).replace(pid, "-99999999-");   // no process has that id
        // Creates four files: this process's temp file, the stale one, its journal, and an
        // unrelated ".notes.tmp" that must survive.
        for (const QString& p : {mine, stale, stale + "-journal", dir.filePath(".notes.tmp")}) QVERIFY(QFile(p).open(QIODevice::WriteOnly));
        if (opening) open(db("elsewhere/plain.mdb", kUserTable));
        else m->MDIForm_Load();
        // The ".*tmp*" filter with Hidden lists dot-named files containing "tmp". Only this
        // process's file and the unrelated one may remain.
        QCOMPARE(dir.entryList({".*tmp*"}, QDir::Files | QDir::Hidden), QStringList({QFileInfo(mine).fileName(), ".notes.tmp"}));
    }

    void closeCommand() {
        fx->ui.answerMsgBox(vb::vbOK);
        m->mnuCloseDB_Click();
        // With nothing open, Close only reports that. After an open, it asks under the title
        // "Close Database", and OK closes.
        QCOMPARE(fx->ui.messages(), QStringList{"There Is No Database Currently Opened."});
        fx->ui.clear();
        open(db("plain.mdb", kUserTable));
        fx->ui.clear();
        fx->ui.answerMsgBox(vb::vbOK);
        m->mnuCloseDB_Click();
        QCOMPARE(fx->ui.titles(), QStringList{"Close Database"});
        QVERIFY(!DBOpen);
    }

    void exitCommand() {
        m->mnuExit_Click();   // nothing open: ends at once
        // fx->quits counts quit requests from the program, so no window actually closes.
        QCOMPARE(fx->quits, 1);
        open(db("plain.mdb", kUserTable));
        m->mnuExit_Click();   // the entry view is at the end of its (empty) table: no prompt
        QCOMPARE(fx->quits, 2);
        QCOMPARE(fx->ui.messages(), QStringList());
    }

    void exitAsksWhenThereAreRecords() {
        const QString path = db("plain.mdb", kUserTable);
        // Called on the existing file, makeSqliteFile adds a row, so the entry view is not at BOF
        // or EOF and Exit must ask.
        makeSqliteFile(path, "INSERT INTO UserTable (Name) VALUES ('x');");
        open(path);
        QVERIFY(!DataInput::instance().AtBofOrEof());
        fx->ui.answerMsgBox(vb::vbCancel);
        m->mnuExit_Click();
        QCOMPARE(fx->quits, 0);
        QVERIFY(DBOpen);
        // Cancel kept the program and the database; OK quits and unloads the entry view. Both
        // prompts carry the same title.
        fx->ui.answerMsgBox(vb::vbOK);
        m->mnuExit_Click();
        QCOMPARE(fx->quits, 1);
        QVERIFY(!DataInput::instance().IsLoaded());
        QCOMPARE(fx->ui.titles(), QStringList({"Close Database", "Close Database"}));
    }

    void exitAndCloseRefuseWhileARecordIsAdded() {
        const QString path = db("plain.mdb", kUserTable);
        makeSqliteFile(path, "INSERT INTO UserTable (Name) VALUES ('x');");
        open(path);
        // Button 0 is Add, which puts the entry view into edit mode. Exit, Close and closing the
        // view's frame then each refuse with their own message, one OK answer apiece.
        DataInput::instance().cmdAction_Click(0);   // Add
        fx->ui.answerMsgBox(vb::vbOK).answerMsgBox(vb::vbOK).answerMsgBox(vb::vbOK);
        m->mnuExit_Click();
        m->mnuCloseDB_Click();
        DataInput::instance().Widget()->parentWidget()->close();   // the view's own frame
        // Flushes posted events so that anything queued by closing the frame has run before the
        // messages are compared.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(fx->ui.messages(),
                 QStringList({"Data View is in Edit Mode, Please confirm Updates then Exit Program.",
                              "Data View is in Edit Mode, Please Save Changes, By Pressing Update Key in Edit/View Then "
                              "Close Database.",
                              "Data View is in Edit Mode, Please Save Or Cancel The Current Record First."}));
        QCOMPARE(fx->quits, 0);
        QVERIFY(DBOpen);
        QVERIFY(DataInput::instance().IsLoaded());
    }

    void newDatabase() {
        m->mnuCreateDB_Click();
        // With nothing open, Create loads the create view at once and sets CreatingDB.
        QVERIFY(CreatingDB);
        QVERIFY(CreateDatabase::instance().IsLoaded());
        CreateDatabase::instance().Unload();
        open(db("plain.mdb", kUserTable));
        // With a database open, Create first asks "Create A New Database File?". Cancel keeps the
        // database open while CreatingDB stays set.
        fx->ui.answerMsgBox(vb::vbCancel);
        m->mnuCreateDB_Click();
        QCOMPARE(fx->ui.messages(), QStringList{"Create A New Database File?"});
        QVERIFY(DBOpen);
        QVERIFY(CreatingDB);
        // Two OK answers let the second Create close the open database and load the create view.
        fx->ui.answerMsgBox(vb::vbOK).answerMsgBox(vb::vbOK);
        m->mnuCreateDB_Click();
        QVERIFY(!DBOpen);
        QVERIFY(CreateDatabase::instance().IsLoaded());
    }

    void tabs() {
        // Nothing open: every tab but 4 says so.
        for (int tab : {2, 3}) {
            fx->ui.answerMsgBox(vb::vbOK);
            m->SelectTab(tab);
        }
        CloseConfirmed = true;
        fx->ui.answerMsgBox(vb::vbOK);
        m->SelectTab(1);
        fx->ui.answerMsgBox(vb::vbOK);
        m->SelectTab(4);
        // Tab 4 with nothing open still shows the current name, which is empty.
        QCOMPARE(fx->ui.messages(), QStringList({"A Database File Is Not Currently Open", "A Database File Is Not Currently Open",
                                                 "A Database File Is Not Currently Open", "Name Of Current Database: "}));
        fx->ui.clear();
        // An empty table: Search and Report send the user back to Edit/View.
        const QString path = db("plain.mdb", kUserTable);
        open(path);
        fx->ui.clear();
        fx->ui.answerMsgBox(vb::vbOK);
        m->SelectTab(2);
        QCOMPARE(fx->ui.messages(),
                 QStringList{"There are currently no records Entered in the Database.  A Search Cannot Be Performed"});
        QCOMPARE(m->SelectedTab(), 1);
        fx->ui.clear();
        fx->ui.answerMsgBox(vb::vbOK);
        m->SelectTab(3);
        QCOMPARE(fx->ui.messages(),
                 QStringList{"There are currently no records Entered in the Database.  Reports Cannot Be Performed"});
        QCOMPARE(m->SelectedTab(), 1);
        // With a record the search view opens.
        makeSqliteFile(path, "INSERT INTO UserTable (Name) VALUES ('x');");
        m->SelectTab(2);
        QVERIFY(frmSearch::instance().IsLoaded());
        // Clicking the selected tab 4 again shows its message again.
        fx->ui.clear();
        fx->ui.answerMsgBox(vb::vbOK).answerMsgBox(vb::vbOK);
        m->SelectTab(4);
        Q_EMIT m->TabStrip1->tabBarClicked(3);
        QCOMPARE(fx->ui.messages(), QStringList({"Name Of Current Database: " + path, "Name Of Current Database: " + path}));
    }

    // Under another program's lock, Search and Report name it in one box and the strip stays where it was.
    void tabsAskTheOpenConnection_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("message");
        // "%1" is filled as "search was" for tab 2 and "reports were" for tab 3.
        const QString lock = "Database is Locked by another program, the %1 not opened. Please try again later.";
        QTest::newRow("Search from Edit/View") << 1 << 2 << lock.arg("search was");
        QTest::newRow("Report from Edit/View") << 1 << 3 << lock.arg("reports were");
        QTest::newRow("Report from Search") << 2 << 3 << lock.arg("reports were");
        QTest::newRow("Search clicked again") << 2 << 2 << lock.arg("search was");
    }
    void tabsAskTheOpenConnection() {
        QFETCH(int, from);
        QFETCH(int, tab);
        const QString path = db("one.mdb", QString(kUserTable) + "INSERT INTO UserTable (Name) VALUES ('x');");
        open(path);
        m->SelectTab(from);
        // The lock is taken after the database is open and the starting tab selected. The tab
        // switch must therefore meet the lock through the connection already open.
        testfaults::OtherProgramLock lock(path);
        fx->ui.answerMsgBox(vb::vbOK);
        // Re-selecting the current tab goes through the bar's click signal rather than SelectTab.
        if (tab == from) Q_EMIT m->TabStrip1->tabBarClicked(tab - 1);
        else m->SelectTab(tab);
        // Messages are joined with '|', so a second box would add text and fail the match against
        // the single expected message.
        QTEST(fx->ui.messages().join('|'), "message");
        QCOMPARE(fx->ui.titles(), QStringList{tab == 2 ? "Search" : "Reports"});
        // After the refusal the strip stays on the starting tab, and the reports view is never
        // loaded.
        QVERIFY(m->SelectedTab() == from && !frmReports::instance().IsLoaded());
    }
};

RV_TEST(FileCommandsTest)
#include "FileCommandsTest.moc"
