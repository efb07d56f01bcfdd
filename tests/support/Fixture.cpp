/*
 * Builds the per-test fixture and the helpers that set up databases without the forms. The
 * constructor points the program folder at a fresh temporary directory, resets Module1's shared
 * state, seeds the start-up colours and then hands over to the window hooks if they are installed;
 * the destructor undoes these steps in reverse order and fails the current test when scripted
 * answers remain. makeSqliteFile, openDatabase and loadEntryFields write files or shared state
 * directly.
 */
#include "support/Fixture.h"

#include "entry/ColumnBox.h"
#include "platform/db/Recordset.h"
#include "platform/paths/AppPaths.h"
#include "shell/Module1.h"
#include "support/WindowHooks.h"

#include <QDir>
#include <QTest>
#include <sqlite3.h>

Fixture::Fixture(Window window) {
    Q_ASSERT(dir.isValid());
    vb::setProgramFolderForTesting(dir.path());
    Module1::Reset();
    // The colours the main window's start-up reads when there is no settings file.
    Module1::SetFrmColor(QStringLiteral("16711680"));
    Module1::SetTextColor(QStringLiteral("16777215"));
    // The hooks are installed only by the window tests' main, so in the other executable asking
    // for the main window aborts the run.
    if (rvtest::windowHooks().setUp) rvtest::windowHooks().setUp(*this, window);
    else if (window == WithMainWindow) qFatal("a test without windows asked for the main window");
}

Fixture::~Fixture() {
    if (rvtest::windowHooks().tearDown) rvtest::windowHooks().tearDown(*this);
    Module1::Reset();
    vb::setProgramFolderForTesting(QString());
    // qFail from the destructor marks the current test function failed, e.g. a queued message-box
    // answer that no box took.
    if (ui.pending() > 0) QTest::qFail("Scripted answers left unused", __FILE__, __LINE__);
}

QString Fixture::path(const QString& name) const { return QDir(dir.path()).filePath(name); }

// Creates the file if it is missing; any failure ends the whole test process through qFatal, after
// the error text is freed and the connection closed.
void makeSqliteFile(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        qFatal("cannot create %s", qPrintable(path));
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        sqlite3_close(db);
        qFatal("sql failed: %s", qPrintable(msg));
    }
    sqlite3_close(db);
}

// Sets only Module1's globals, with the path in place before BuildConnStr is called; no connection
// is opened and no form is loaded.
void openDatabase(const QString& path, const QString& level, bool security, const QString& user) {
    Module1::CurrentDBPath = path;
    Module1::BuildConnStr();
    Module1::DBOpen = true;
    Module1::SecurityOn = security;
    Module1::SetCurrentUser(user);
    Module1::SetCurrentUserLevel(level);
}

void loadEntryFields() {
    // Cleared first, so repeated calls do not add the fields twice.
    Module1::EntryFields.DBFldFunct().Clear();
    db::Connection conn;
    conn.Open(Module1::DBConnStr);
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM UserTable Order By TolvaneID"), conn);
    // The count that ListEntryFields returns becomes the keyword count.
    Module1::SetKeyWrdCount(ListEntryFields(rs, Module1::EntryFields.DBFldFunct()));
}
