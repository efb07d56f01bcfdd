// Writes the file refuses: each cause keeps the general failure's number and is told apart by
// its cause; a lock is waited for once per command.
#include "platform/core/VbError.h"
#include "platform/db/CauseMessage.h"
#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/LockWait.h"
#include "shell/Module1.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/Faults.h"
#include "support/OtherUser.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testdb;

using namespace testfaults;

namespace {

// Runs f and returns the VbError it throws, or a default VbError when nothing is thrown.
// Exceptions of other types pass through to the test.
vb::VbError caught(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        return e;
    }
    return {};
}

}  // namespace

class FileRefusalsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // kind chooses how the file is made to refuse the write. Both read-only kinds expect the same
    // cause, ReadOnly.
    void eachCauseIsToldApart_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("cause");
        QTest::newRow("locked by another program") << "locked" << int(db::Cause::Locked);
        QTest::newRow("read-only file") << "ro-file" << int(db::Cause::ReadOnly);
        QTest::newRow("read-only folder") << "ro-folder" << int(db::Cause::ReadOnly);
        QTest::newRow("full disk") << "full" << int(db::Cause::DiskFull);
    }
    void eachCauseIsToldApart() {
        QFETCH(QString, kind);
        QFETCH(int, cause);
        QTemporaryDir dir;
        const QString folder = dir.filePath("data");
        // The file sits in its own subfolder, so ro-folder can take write permission away from
        // that folder without touching the temporary directory.
        QDir().mkpath(folder);
        const QString path = buildSample(folder + "/s.mdb");
        // A known row whose value must survive the refused update.
        exec(path, "INSERT INTO UserTable (Name) VALUES ('before')");
        if (kind == "ro-file") QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        // The folder keeps read and execute permission, so the file can still be found and read;
        // only creating or removing entries in the folder is refused.
        if (kind == "ro-folder")
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup);
        db::Connection conn;
        conn.Open(connStr(path));
        // The connection reports ReadOnly at open for both read-only kinds and for no other kind.
        QCOMPARE(conn.ReadOnly(), kind.startsWith("ro-"));
        std::unique_ptr<OtherProgramLock> lock;
        std::unique_ptr<FileSizeLimit> limit;
        // The lock and the size limit are set up after Open, so only the update meets them.
        if (kind == "locked") lock = std::make_unique<OtherProgramLock>(path);
        // The limit leaves 4096 bytes of growth, far less than the update below needs.
        if (kind == "full") limit = std::make_unique<FileSizeLimit>(QFileInfo(path).size() + 4096);
        const vb::VbError e = caught([&] {
            // Writing 200000 characters into every row's Name needs far more space than the limit
            // leaves, so the full-disk case fails.
            conn.Execute("UPDATE UserTable SET Name = ?1", {QString(200000, 'x')});
        });
        // The limit and the lock are released before the checks, so the reads by the sqlite3
        // program below are not blocked.
        limit.reset();
        lock.reset();
        QCOMPARE(e.number, vb::err::E_FAIL_);   // the number the handlers of the general failure answer
        QCOMPARE(int(db::causeOf(e)), cause);
        // Only the two read-only kinds count as read-only errors; a lock or a full disk does not.
        QCOMPARE(db::IsReadOnlyError(e), kind.startsWith("ro-"));
        conn.Close();
        // Write permission is restored to the folder so the sqlite3 program can read the file and
        // the temporary directory can be removed. The read-only file needs only read permission
        // for the checks.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The refused update left the row as it was and the file whole, with no partial write.
        QCOMPARE(cli(path, "SELECT Name FROM UserTable"), QString("before"));
        QCOMPARE(cli(path, "PRAGMA integrity_check"), QString("ok"));
    }

    // A write refused by another user's folder of mode 755 or a read-only mount names the folder.
    void refusingFolderIsNamedForTheUser_data() {
        QTest::addColumn<bool>("mount");
        QTest::newRow("another user's folder of mode 755") << false;
        QTest::newRow("folder on a read-only mount") << true;
    }
    void refusingFolderIsNamedForTheUser() {
        QFETCH(bool, mount);
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);   // others may pass through
        const QString folder = dir.filePath("data");
        QDir().mkpath(folder);
        const QString path = buildSample(folder + "/s.mdb");
        exec(path, "INSERT INTO UserTable (Name) VALUES ('before')");
        const bool root = ::geteuid() == 0;   // else a folder of mode 555 stands in for both
        // As root the folder stays 755 and the refusal comes from running as another user or from
        // the mount; otherwise mode 555 takes write permission away from the current user too.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), root ? 0755 : 0555) == 0);
        // The file itself is writable by everyone, so only the folder can refuse the write.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        // As root, the mount case passes the folder and no user id, and the other case runs as
        // kNobody. Without root the default AsOtherUser is used, and the 555 folder refuses the
        // write.
        const QString got = RunAs(root ? AsOtherUser{mount ? -1 : kNobody, mount ? folder : QString()} : AsOtherUser{}, [&] {
            db::Connection conn;
            conn.Open(connStr(path));
            // The caught error is turned into the user's message, with the given action text at
            // its end.
            return vb::DatabaseCauseMessage(caught([&] { conn.Execute("UPDATE UserTable SET Name = 'after'"); }), QStringLiteral("Record was not saved."));
        });
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QCOMPARE(got, "The folder '" + folder + "' of the database may not be written, Record was not saved.");
        QCOMPARE(cli(path, "SELECT Name FROM UserTable"), QString("before"));
    }

    // A file with a damaged page fails the structure check and reads as unreadable.
    void damagedFileIsUnreadable() {
        QTemporaryDir dir;
        const QString path = buildSample(dir.filePath("d.mdb"));
        // Three thousand rows spread the table over many pages, so a page in the middle holds
        // table data.
        addRows(path, "Name", 3000);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Half the file size is rounded down to a multiple of 4096. For a size of 1,000,000
            // this gives 500000 / 4096 = 122 pages, so the seek goes to offset 499712.
            f.seek(f.size() / 2 / 4096 * 4096);
            // A whole page is overwritten with filler bytes.
            f.write(QByteArray(4096, '\x5a'));
        }
        db::Connection conn;
        conn.Open(connStr(path));
        // quick_check(1) stops at the first problem; any answer but "ok" means damage was found.
        QVERIFY(conn.Scalar("PRAGMA quick_check(1)").toString() != "ok");
        // Reading every Name must cross the damaged page, and the failure is mapped to Unreadable.
        const vb::VbError e = caught([&] { conn.Scalar("SELECT group_concat(Name) FROM UserTable"); });
        QCOMPARE(e.number, vb::err::E_FAIL_);
        QCOMPARE(int(db::causeOf(e)), int(db::Cause::Unreadable));
    }

    // The check at open reads a few pages: a file cut short is refused, damage in the middle is
    // left to the read that meets it.
    void openCheckReadsFewPages() {
        QTemporaryDir dir;
        const QString path = buildSample(dir.filePath("o.mdb"));
        addRows(path, "Name", 3000);
        // dbstat lists the pages of UserTable. Ordering the leaf pages by path and skipping half
        // the table's page count picks a leaf page near the middle.
        const qint64 middle = cli(path, "SELECT pageno FROM dbstat WHERE name = 'UserTable' AND pagetype = 'leaf' ORDER BY "
                                        "path LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat WHERE name = 'UserTable')")
                                  .toLongLong();
        // Page 1 holds the file header, so the damaged page must lie past it.
        QVERIFY(middle > 1);
        QFile f(path);
        // Page numbers start at 1, so the page begins at (middle - 1) * 4096. For page 40 that is
        // offset 159744.
        QVERIFY(f.open(QIODevice::ReadWrite) && f.seek((middle - 1) * 4096) && f.write(QByteArray(4096, 'Z')) == 4096);
        f.close();
        db::Connection conn;
        conn.Open(connStr(path));
        // The open check still passes, because it does not read the damaged middle page.
        QVERIFY(conn.OpenCheck());
        QCOMPARE(int(db::causeOf(caught([&] { conn.Scalar("SELECT group_concat(Name) FROM UserTable"); }))),
                 int(db::Cause::Unreadable));
        conn.Close();
        // resize works on the closed QFile by its name; removing the last page cuts the file
        // short.
        QVERIFY(f.resize(f.size() - 4096));
        bool refused = false;
        // The comma runs Open and then OpenCheck. refused is set only when Open did not throw, so
        // either OpenCheck refuses the file or the caught error is Unreadable.
        const vb::VbError e = caught([&] { conn.Open(connStr(path)), refused = !conn.OpenCheck(); });
        QVERIFY(refused || db::causeOf(e) == db::Cause::Unreadable);
    }

    // A WAL file is switched to the rollback journal only once the check at open found it sound; the check writes nothing.
    void walFileIsSwitchedOnlyWhenSound_data() {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("sound") << false;
        QTest::newRow("damaged root page") << true;
    }
    void walFileIsSwitchedOnlyWhenSound() {
        QFETCH(bool, damaged);
        QTemporaryDir dir;
        const QString path = buildSample(dir.filePath("wal.mdb"));
        addRows(path, "Name", 3000);
        // The sqlite3 program switches the file to WAL before the program under test opens it.
        QCOMPARE(cli(path, "PRAGMA journal_mode=WAL"), QString("wal"));
        // The root page number of UserTable, read from the schema, locates the page to damage.
        const qint64 root = cli(path, "SELECT rootpage FROM sqlite_schema WHERE name = 'UserTable'").toLongLong();
        QFile f(path);
        // Unbuffered keeps the reads and writes going straight to the file, so the comparison of
        // bytes below sees what is on disk.
        QVERIFY(f.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        if (damaged) QVERIFY(f.seek((root - 1) * 4096) && f.write(QByteArray(4096, 'Z')) == 4096);
        // A copy of the whole file, to prove that the structure check writes nothing.
        const QByteArray before = f.seek(0) ? f.readAll() : QByteArray();
        // CheckDBStructure takes its path from Module1::CurrentDBPath, so that is set first.
        Module1::CurrentDBPath = path;
        // A sound file must pass without throwing, and the default VbError from caught is not a
        // damaged error. A damaged root page must throw an error that IsDamagedError recognises.
        QCOMPARE(db::IsDamagedError(caught([] { QVERIFY(Module1::CheckDBStructure()); })), damaged);
        // The bytes are unchanged in both cases, so the check did not switch the journal itself.
        QCOMPARE(f.seek(0) ? f.readAll() : QByteArray(), before);
        // Module1's shared state is cleared so later tests start with nothing open.
        Module1::Reset();
        if (damaged) return;
        db::Connection conn;
        conn.Open(connStr(path));
        // After a sound check the file reads in rollback journal mode, so it was switched later,
        // when the connection was opened.
        QCOMPARE(conn.Scalar("PRAGMA journal_mode").toString(), QString("delete"));
    }

    // Under another program's lock a command waits once, however many statements it runs, and
    // tells the window layer when its wait begins and ends.
    void oneWaitPerCommand() {
        QTemporaryDir dir;
        const QString path = buildSample(dir.filePath("w.mdb"));
        db::Connection conn;
        conn.Open(connStr(path));
        int started = 0, ended = 0;
        // The hooks count the starts and ends of waits as the window layer would see them.
        db::LockWait::SetHooks([&] { ++started; }, [&] { ++ended; });
        // The lock is held for the whole command, so every statement below meets it.
        OtherProgramLock lock(path);
        int failures = 0;
        {
            // One LockWait spans the command; all six statements run inside its scope.
            db::LockWait command;
            for (int i = 0; i < 6; ++i)
                if (caught([&] { conn.Scalar("SELECT COUNT(*) FROM UserTable"); }).number == vb::err::E_FAIL_) ++failures;
            // Six failing statements started one wait, and the wait has not ended while the
            // command lives.
            QCOMPARE(started, 1);
            QCOMPARE(ended, 0);
        }
        // The hooks are cleared before the captured counters go out of scope.
        db::LockWait::SetHooks({}, {});
        QCOMPARE(failures, 6);
        // The wait ended once, when the command's LockWait was destroyed at the end of the block.
        QCOMPARE(ended, 1);
    }
};

RV_TEST(FileRefusalsTest)
#include "FileRefusalsTest.moc"
