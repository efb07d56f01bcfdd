// Record-set semantics on real files: positions, bookmarks, edits, other connections.
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"
#include "platform/db/Catalog.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Recordset.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using namespace testdb;

class RecordsetTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The current test function's file, kept so other connections can open it.
    QString path_;
    db::Connection conn_;

    // One insert per name, in order, so TolvaneID rises with the list.
    void addNames(const QStringList& names) {
        for (const QString& n : names) conn_.Execute("INSERT INTO UserTable (Name) VALUES (?1)", {n});
    }
    // Throws NoCurrentRecord when the set is at BOF or EOF or on a deleted row.
    static QString name(db::Recordset& rs) { return rs.Fields("Name").Value().toString(); }

private Q_SLOTS:
    // Runs before each test function. The static counter gives each function its own file
    // (rs1.mdb, rs2.mdb, ...), so no rows carry over.
    void init() {
        static int n = 0;
        path_ = buildSample(dir_.filePath(QStringLiteral("rs%1.mdb").arg(++n)));
        // A fresh Connection replaces the one closed in cleanup() before it is opened on the new
        // file.
        conn_ = db::Connection();
        conn_.Open(connStr(path_));
    }
    void cleanup() { conn_.Close(); }

    void emptySetHasNoCurrentRecord() {
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable", conn_);
        QVERIFY(rs.Bof() && rs.Eof());
        QCOMPARE(rs.RecordCount(), 0);
        QCOMPARE(errorOf([&] { rs.MoveFirst(); }), vb::err::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.Fields("Name").Value(); }), vb::err::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.Update(); }), vb::err::NoCurrentRecord);
        // An index out of range is refused as ItemNotFound, even with no current record.
        QCOMPARE(errorOf([&] { rs.Fields(99); }), vb::err::ItemNotFound);
    }

    // A missing table, a missing column and a broken quote each map to their own error number, and
    // a failed Open leaves the set closed.
    void openErrors() {
        db::Recordset rs;
        QCOMPARE(errorOf([&] { rs.Open("SELECT * FROM Missing", conn_); }), vb::err::DB_E_NOTABLE);
        QCOMPARE(errorOf([&] { rs.Open("SELECT Nope FROM UserTable", conn_); }), vb::err::DB_E_PARAMNOTOPTIONAL);
        QCOMPARE(errorOf([&] { rs.Open("SELECT * FROM UserTable WHERE Name = 'it's'", conn_); }), vb::err::DB_E_ERRORSINCOMMAND);
        QVERIFY(!rs.IsOpen());
        db::Connection closed;
        // A connection that was never opened is refused with error 3709.
        QCOMPARE(errorOf([&] { rs.Open("SELECT * FROM UserTable", closed); }), 3709);
    }

    void navigationAndPositions() {
        addNames({"a", "b", "c"});
        db::Recordset rs;
        int moves = 0;
        // The handler runs after each completed move, including the one made by Open.
        rs.SetMoveCompleteHandler([&] { ++moves; });
        rs.Open("SELECT * FROM UserTable Order By TolvaneID", conn_);
        QCOMPARE(rs.RecordCount(), 3);
        // Positions count from 1; Open lands on the first row.
        QCOMPARE(rs.AbsolutePosition(), 1);
        QCOMPARE(name(rs), QString("a"));
        rs.MoveLast();
        QCOMPARE(name(rs), QString("c"));
        QCOMPARE(rs.AbsolutePosition(), 3);
        rs.MoveNext();
        QVERIFY(rs.Eof() && !rs.Bof());
        // Past the last row, AbsolutePosition reads adPosEOF, not 4.
        QCOMPARE(rs.AbsolutePosition(), qint64(db::adPosEOF));
        QCOMPARE(errorOf([&] { rs.MoveNext(); }), vb::err::NoCurrentRecord);
        rs.MovePrevious();
        QCOMPARE(name(rs), QString("c"));
        rs.MoveFirst();
        rs.MovePrevious();
        QVERIFY(rs.Bof());
        QCOMPARE(errorOf([&] { rs.MovePrevious(); }), vb::err::NoCurrentRecord);
        // The six are: Open, MoveLast, MoveNext onto EOF, MovePrevious, MoveFirst and MovePrevious
        // onto BOF.
        QCOMPARE(moves, 6);   // open and five moves (failed moves do not count)
        // The fields carry the column types.
        QCOMPARE(rs.FieldCount(), 16);
        QCOMPARE(rs.Fields(0).Name(), QString("TolvaneID"));
        QCOMPARE(int(rs.Fields("Price").Type()), int(db::adNumeric));
        QCOMPARE(rs.Fields("Price").NumericScale(), 2);
        QCOMPARE(rs.Fields("Price").Precision(), 10);
        QCOMPARE(rs.Fields("PhotoFP").DefinedSize(), 100);
        QCOMPARE(int(rs.Fields("Memofld").Type()), int(db::adLongVarWChar));
        QCOMPARE(int(rs.Fields("RptFlg").Type()), int(db::adBoolean));
    }

    void bookmarksSurviveRequery() {
        addNames({"a", "b", "c", "d"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable ORDER BY Name DESC", conn_);   // keys not in id order
        // Descending by name, the first row is d, so MoveNext lands on c.
        rs.MoveNext();
        // The bookmark is the row id, which survives the requery even though positions shift.
        const qint64 b = rs.Bookmark();
        QCOMPARE(name(rs), QString("c"));
        conn_.Execute("INSERT INTO UserTable (Name) VALUES ('z')");
        // Requery rereads the keys and returns to the first row; z now sorts first, and there are
        // 5 rows.
        rs.Requery();
        QCOMPARE(rs.RecordCount(), 5);
        QCOMPARE(name(rs), QString("z"));
        rs.SetBookmark(b);
        QCOMPARE(name(rs), QString("c"));
        // In the order z, d, c, b, a, c is third.
        QCOMPARE(rs.AbsolutePosition(), 3);
        // An unknown bookmark throws and leaves the set on c.
        QCOMPARE(errorOf([&] { rs.SetBookmark(9999); }), vb::err::DB_E_BADBOOKMARK);
        QCOMPARE(name(rs), QString("c"));
    }

    void addNewThenCancelReturnsToPreviousRow() {
        addNames({"a", "b"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable Order By TolvaneID", conn_);
        rs.MoveNext();
        rs.AddNew();
        QCOMPARE(int(rs.EditMode()), int(db::adEditAdd));
        // The pending row has no id yet, so its bookmark is 0. It counts in RecordCount and sits
        // at the end, position 3 of 3.
        QCOMPARE(rs.Bookmark(), 0);
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(rs.AbsolutePosition(), 3);
        QVERIFY(!rs.Eof() && !rs.Bof());
        QVERIFY(rs.Fields("Name").Value().isNull());
        rs.Fields("Name").SetValue("new");
        // CancelUpdate drops the pending row, returns to b, the row current before AddNew, and
        // writes nothing to the file.
        rs.CancelUpdate();
        QCOMPARE(int(rs.EditMode()), int(db::adEditNone));
        QCOMPARE(name(rs), QString("b"));
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(conn_.RowCount("UserTable"), 2);

        // On an empty table the pending row is the only one; cancelling leaves the set empty.
        conn_.Execute("DELETE FROM UserTable");
        rs.Requery();
        rs.AddNew();
        // On an empty set the pending row is the only row, so the count is 1.
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Bookmark(), 0);
        rs.CancelUpdate();
        QVERIFY(rs.Bof() && rs.Eof());
    }

    void addNewUpdateStoresRowAtEnd() {
        addNames({"a"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable Order By TolvaneID", conn_);
        rs.AddNew();
        rs.Fields("Name").SetValue("b");
        // Text with leading zeros goes into the memo column as text.
        rs.Fields("Memofld").SetValue("00123");
        rs.Update();
        QCOMPARE(int(rs.EditMode()), int(db::adEditNone));
        // The stored row stays current at the end of the set.
        QCOMPARE(rs.AbsolutePosition(), 2);
        QVERIFY(rs.Bookmark() > 0);
        // After Update the bookmark is the TolvaneID the file assigned.
        QCOMPARE(rs.Fields("TolvaneID").Value().toLongLong(), rs.Bookmark());
        // RptFlg was never set, yet it reads false, not null.
        QCOMPARE(rs.Fields("RptFlg").Value(), QVariant(false));
        QCOMPARE(rs.Fields("Memofld").Value(), QVariant(QString("00123")));
        // The auto-increment key cannot be written.
        QCOMPARE(errorOf([&] { rs.Fields("TolvaneID").SetValue(5); }), vb::err::DB_E_ERRORSOCCURRED);
    }

    void movingOffAnEditedRowStoresIt() {
        addNames({"a", "b"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable WHERE SrchInt > 0 OR Name = 'a' OR Name = 'b'", conn_);
        // Setting a field starts an edit and writes nothing yet; the next check still reads 0 from
        // the file.
        rs.Fields("SrchInt").SetValue(0);
        rs.Fields("RptFlg").SetValue(true);
        QCOMPARE(int(rs.EditMode()), int(db::adEditInProgress));
        QCOMPARE(conn_.Scalar("SELECT RptFlg FROM UserTable WHERE Name = 'a'").toInt(), 0);
        // Moving off the edited row stores the edit before the move.
        rs.MoveNext();
        QCOMPARE(int(rs.EditMode()), int(db::adEditNone));
        QCOMPARE(conn_.Scalar("SELECT RptFlg FROM UserTable WHERE Name = 'a'").toInt(), 1);
        QCOMPARE(conn_.Scalar("SELECT SrchInt FROM UserTable WHERE Name = 'a'").toInt(), 0);
        // And after an AddNew, a move stores the new row.
        rs.AddNew();
        rs.Fields("Name").SetValue("c");
        // Moving after AddNew stores the pending row, so both the file and the set hold 3 rows.
        rs.MoveFirst();
        QCOMPARE(conn_.RowCount("UserTable"), 3);
        QCOMPARE(rs.RecordCount(), 3);
        // Close with a pending change is refused, as ADO refuses it.
        rs.Fields("Name").SetValue("x");
        QCOMPARE(errorOf([&] { rs.Close(); }), vb::err::IllegalOperation);
        rs.CancelUpdate();
        rs.Close();
        // The cancelled change never reached the file.
        QCOMPARE(conn_.Scalar("SELECT COUNT(*) FROM UserTable WHERE Name = 'x'").toInt(), 0);
    }

    // Each value falls outside what its column holds. For example, Price, NUMERIC(10,2), allows 8
    // digits before the point, and 123456789 has 9.
    void valuesTheColumnRefuses_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text over 255") << "Name" << QVariant(QString(256, 'x'));
        QTest::newRow("file path over 100") << "PhotoFP" << QVariant(QString(101, 'x'));
        QTest::newRow("integer range") << "Age" << QVariant(3000000000.0);
        QTest::newRow("decimal digits") << "Price" << QVariant(123456789.0);
        QTest::newRow("currency range") << "Cost" << QVariant(1e16);
        QTest::newRow("search mark range") << "SrchInt" << QVariant(40000);
    }
    void valuesTheColumnRefuses() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        addNames({"a"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable", conn_);
        QCOMPARE(errorOf([&] { rs.Fields(field).SetValue(value); }), vb::err::DB_E_ERRORSOCCURRED);
        // A refused value does not start an edit.
        QCOMPARE(int(rs.EditMode()), int(db::adEditNone));
    }

    void valuesRoundTrip_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("notes keep leading zeros") << "Memofld" << QVariant("00123") << QVariant("00123");
        // Cost keeps four decimals, so 1.23456 is stored as 1.2346.
        QTest::newRow("currency rounds") << "Cost" << QVariant(1.23456) << QVariant(1.2346);
        // Text is converted, then rounded to Price's scale of 2: "3.14159" becomes 3.14.
        QTest::newRow("decimal rounds to scale") << "Price" << QVariant("3.14159") << QVariant(3.14);
        QTest::newRow("date and time")
            << "Born" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::UTC))
            << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::UTC));
        // A date without a time reads back as midnight UTC.
        QTest::newRow("date text") << "Born" << QVariant("2024-03-05") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC));
        // Halves round to even: 2.5 becomes 2, while 3.5 would become 4.
        QTest::newRow("integer halves to even") << "Age" << QVariant(2.5) << QVariant(2);
        QTest::newRow("boolean from TRUE") << "Active" << QVariant("TRUE") << QVariant(true);
        // A null boolean is stored as false.
        QTest::newRow("boolean null is false") << "Active" << QVariant() << QVariant(false);
        QTest::newRow("emptied number is null") << "Age" << QVariant("") << QVariant();
    }
    void valuesRoundTrip() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        addNames({"a"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable", conn_);
        // Age gets a value first, so the empty value in the last data row replaces something.
        rs.Fields("Age").SetValue(1);   // a value to be replaced by an empty one
        rs.Fields(field).SetValue(value);
        rs.Update();
        rs.Requery();
        const QVariant got = rs.Fields(field).Value();
        // Nulls are compared by isNull and doubles by value; other types are compared exactly.
        if (expected.isNull()) QVERIFY(got.isNull());
        else if (expected.typeId() == QMetaType::Double) QCOMPARE(got.toDouble(), expected.toDouble());
        else QCOMPARE(got, expected);
    }

    void rowDeletedByAnotherConnection() {
        addNames({"a", "b", "c"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable Order By TolvaneID", conn_);
        rs.MoveNext();
        const qint64 b = rs.Bookmark();
        QCOMPARE(name(rs), QString("b"));
        rs.Fields("Name").SetValue("edited");
        db::Connection other;
        other.Open(connStr(path_));   // possible only because the set holds no statement open
        // Execute returns the number of rows changed, so the delete hit b.
        QCOMPARE(other.Execute("DELETE FROM UserTable WHERE TolvaneID = ?1", {b}), 1);
        // Updating a row another connection deleted is a concurrency violation, and the edit stays
        // pending, so CancelUpdate follows.
        QCOMPARE(errorOf([&] { rs.Update(); }), vb::err::DB_E_CONCURRENCYVIOLATION);
        rs.CancelUpdate();
        // The set is still on b's position, but no current record exists there.
        QCOMPARE(errorOf([&] { rs.Fields("Name").Value(); }), vb::err::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.Delete(); }), vb::err::DB_E_CONCURRENCYVIOLATION);
        // A move from the vanished row still reaches the next one.
        rs.MoveNext();
        QCOMPARE(name(rs), QString("c"));
        rs.Requery();
        QCOMPARE(rs.RecordCount(), 2);
        // After Requery b's id is gone from the keys, so its bookmark is refused.
        QCOMPARE(errorOf([&] { rs.SetBookmark(b); }), vb::err::DB_E_BADBOOKMARK);
    }

    void deleteThenMove() {
        addNames({"a", "b", "c"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable Order By TolvaneID", conn_);
        rs.MoveNext();
        // Delete keeps the position with no current record until a move, and the row leaves the
        // count at once.
        rs.Delete();
        QCOMPARE(errorOf([&] { rs.Fields("Name").Value(); }), vb::err::NoCurrentRecord);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.RecordCount(), 2);
        rs.MoveNext();
        QCOMPARE(name(rs), QString("c"));
        // The entry view's Delete: Delete, MoveNext, Requery, MoveLast.
        rs.Delete();
        rs.MoveNext();
        // Moving off c, the last row, after deleting it reaches EOF.
        QVERIFY(rs.Eof());
        rs.Requery();
        rs.MoveLast();
        QCOMPARE(name(rs), QString("a"));
        // Deleting the only row: the move after it reaches EOF, the last move finds no record.
        rs.Delete();
        // After deleting the only row the set is at neither end until the next move, which leaves
        // it at both BOF and EOF.
        QVERIFY(!rs.Eof() && !rs.Bof());
        rs.MoveNext();
        QVERIFY(rs.Eof() && rs.Bof());
        rs.Requery();
        QCOMPARE(conn_.RowCount("UserTable"), 0);
    }

    void readOnlySets_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        // 'red' and 'RED' count as one distinct value, so the three rows give 2.
        QTest::newRow("distinct") << "SELECT Distinct KeyWord1 FROM UserTable" << 2;
        QTest::newRow("column list") << "SELECT UserName, PassWrd, UserLevel FROM UserProfile Where UserName ='Admin' AND PassWrd = ''" << 1;
        // 3 UserTable rows times 1 account give 3 rows.
        QTest::newRow("join") << "SELECT * FROM UserTable, UserProfile" << 3;
    }
    void readOnlySets() {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        // These queries need UserProfile, so the shared connection moves to a file built with
        // security.
        conn_.Close();
        QTemporaryDir dir;
        const QString path = buildSample(dir.filePath("sec.mdb"), true);
        conn_.Open(connStr(path));
        conn_.Execute("INSERT INTO UserProfile (UserName, FullName, UserLevel, PassWrd) VALUES ('Admin', 'Administrator', 'SUPRVR', '')");
        conn_.Execute("INSERT INTO UserTable (Name, KeyWord1) VALUES ('a', 'red'), ('b', 'RED'), ('c', 'blue')");
        db::Recordset rs;
        rs.Open(sql, conn_);
        // Each of these shapes is read-only, and every write through it is refused as
        // FeatureNotAvailable.
        QVERIFY(!rs.Updatable());
        QCOMPARE(rs.RecordCount(), rows);
        QCOMPARE(errorOf([&] { rs.Fields(0).SetValue("x"); }), db::err::FeatureNotAvailable);
        QCOMPARE(errorOf([&] { rs.AddNew(); }), db::err::FeatureNotAvailable);
        QCOMPARE(errorOf([&] { rs.Delete(); }), db::err::FeatureNotAvailable);
        rs.MoveLast();
        QVERIFY(!rs.Fields(0).Value().isNull());
        // An action statement runs through Open, and compares names ignoring case.
        conn_.Execute("INSERT INTO UserProfile (UserName, UserLevel) VALUES ('bob', 'RESUSR'), ('Bob', 'RESUSR')");
        db::Recordset del;
        // Open runs the action statement and leaves the set closed; 'BOB' matches both bob and
        // Bob, so only Admin remains.
        del.Open("Delete From UserProfile Where UserName = 'BOB'", conn_);
        QVERIFY(!del.IsOpen());
        QCOMPARE(conn_.RowCount("UserProfile"), 1);
    }

    void keysetOfNamedColumnsAndReadOnlyLock() {
        addNames({"b", "a"});
        db::Recordset rs;
        // With named columns the set reads as a snapshot: only the chosen columns, in ORDER BY
        // order, and not updatable.
        rs.Open("SELECT Name, TolvaneID FROM UserTable ORDER BY Name", conn_);
        QCOMPARE(rs.FieldCount(), 2);
        QCOMPARE(name(rs), QString("a"));
        QCOMPARE(int(rs.Fields("Name").Type()), int(db::adVarWChar));
        QVERIFY(!rs.Updatable());
        db::Recordset ro;
        // A read-only lock makes even a SELECT * set not updatable.
        ro.Open("SELECT * FROM UserTable", conn_, db::adOpenKeyset, db::adLockReadOnly);
        QVERIFY(!ro.Updatable());
        QCOMPARE(errorOf([&] { ro.Fields("Name").SetValue("x"); }), db::err::FeatureNotAvailable);
    }

    void findByCriterion() {
        addNames({"a", "b", "c"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable Order By TolvaneID", conn_);
        rs.Find(QStringLiteral("TolvaneID = %1 ").arg(3));
        QCOMPARE(name(rs), QString("c"));
        rs.MoveFirst();
        // 'B' finds b, so the criterion compares names ignoring case.
        rs.Find("Name = 'B'");
        QCOMPARE(name(rs), QString("b"));
        // The search goes forward from b; a lies before it, so the set ends at EOF with no record
        // to bookmark.
        rs.Find("Name = 'a'");
        QVERIFY(rs.Eof());
        QCOMPARE(errorOf([&] { rs.Bookmark(); }), vb::err::NoCurrentRecord);
        rs.MoveLast();
        // Called from the last row, c, this form of Find reaches a, which lies before it.
        rs.Find("Name LIKE 'a*'", 0, false);
        QCOMPARE(name(rs), QString("a"));
        // A yes/no word reads as every view reads it.
        conn_.Execute("UPDATE UserTable SET Active = 1 WHERE Name = 'c'");
        // Yes in a criterion reads as true.
        rs.Find("Active = Yes");
        QCOMPARE(name(rs), QString("c"));
    }

    void getRowsReadsInBatches() {
        // 1234 rows with Age 0 to 1233; column 2 of each row is Age.
        for (int i = 0; i < 1234; ++i) conn_.Execute("INSERT INTO UserTable (Name, Age) VALUES (?1, ?2)", {QString::number(i), i});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable ORDER BY Age DESC", conn_);
        // From the second row GetRows reads the remaining 1233 rows, Age 1232 down to 0, and
        // leaves the set at EOF.
        rs.MoveNext();
        const auto rows = rs.GetRows();
        QCOMPARE(rows.size(), 1233);
        QCOMPARE(rows.first().at(2).toInt(), 1232);
        QCOMPARE(rows.last().at(2).toInt(), 0);
        QVERIFY(rs.Eof());
    }

    // Rows by position for grids: in the set's order, without moving; a row gone from the file is
    // an empty list, positions past the end are left out.
    void rowsAtReadsByPosition() {
        // In descending order, position p holds Age 699 - p.
        for (int i = 0; i < 700; ++i) conn_.Execute("INSERT INTO UserTable (Name, Age) VALUES (?1, ?2)", {QString::number(i), i});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable ORDER BY Age DESC", conn_);
        // The deleted Age 198 sits at position 501, after the set's keys were read.
        conn_.Execute("DELETE FROM UserTable WHERE Age = 198");
        // Positions 498 to 507 hold Age 201 down to 192; index 3, position 501, is the deleted row
        // and comes back empty.
        const auto rows = rs.RowsAt(498, 10);
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows[0].at(2).toInt(), 201);
        QVERIFY(rows[3].isEmpty());
        QCOMPARE(rows[9].at(2).toInt(), 192);
        // Only positions 695 to 699 exist, so 5 rows come back.
        QCOMPARE(rs.RowsAt(695, 10).size(), 5);
        QVERIFY(rs.RowsAt(700, 1).isEmpty());
        // RowsAt leaves the current position on the first row.
        QCOMPARE(rs.AbsolutePosition(), 1);
    }

    // Keys in any order read their rows by position, on the set's connection and on another.
    void rowsAtInAnyKeyOrder_data() {
        QTest::addColumn<QString>("order");
        QTest::newRow("reversed") << "ORDER BY Age DESC";
        QTest::newRow("every third row") << "WHERE Age % 3 = 0 ORDER BY Age";
        QTest::newRow("shuffled") << "ORDER BY (Age * 7919) % 1201";
    }
    void rowsAtInAnyKeyOrder() {
        QFETCH(QString, order);
        // The recursive query inserts 1200 rows, with Age 0 to 1199 and Name "n" followed by the
        // age.
        conn_.Execute("WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < 1199) "
                      "INSERT INTO UserTable (Name, Age) SELECT 'n' || i, i FROM c");
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable " + order, conn_);
        // The ages in the set's order, read before the delete, give the expected row for each
        // position.
        const QStringList ages = conn_.Scalar("SELECT group_concat(Age) FROM (SELECT * FROM UserTable " + order + ")").toString().split(',');
        conn_.Execute("DELETE FROM UserTable WHERE Age BETWEEN 400 AND 420 OR Age IN (0, 1199)");   // rows come back empty
        db::Connection other;
        other.Open(connStr(path_));
        // The second call reads on the other connection and returns only columns 2, 1 and 99, in
        // that order. Index 99 is not a column of the set, so it reads as NULL.
        const QList<QVariantList> own = rs.RowsAt(0, ages.size()), only = rs.RowsAt(other, 0, ages.size(), {2, 1, 99});
        QVERIFY(own.size() == ages.size() && only.size() == ages.size());
        for (int i = 0; i < ages.size(); ++i) {
            const int a = ages[i].toInt();
            if ((a >= 400 && a <= 420) || a == 0 || a == 1199) {
                QVERIFY(own[i].isEmpty() && only[i].isEmpty());
                continue;
            }
            // In a full row, column 1 is Name and column 2 is Age.
            QCOMPARE(own[i].at(1).toString() + " " + own[i].at(2).toString(), QString("n%1 %1").arg(a));
            QCOMPARE(only[i].size(), 3);
            QVERIFY(only[i].at(0).toInt() == a && only[i].at(1) == own[i].at(1) && only[i].at(2).isNull());   // Null: not in the set
        }
    }

    // The set's own writes keep its keys current; a write past it, on any connection, is seen.
    void keysCurrentThroughOwnWrites_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("current");
        for (const char* w : {"add", "edit", "delete"}) QTest::newRow(w) << w << true;
        QTest::newRow("same connection, past the set") << "execute" << false;
        QTest::newRow("another connection") << "other" << false;
    }
    void keysCurrentThroughOwnWrites() {
        QFETCH(QString, write);
        addNames({"a", "b"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable", conn_);
        db::Connection other;
        other.Open(connStr(path_));
        if (write == "add") rs.AddNew();
        // The chain is: delete through the set; add or edit by setting Name and calling Update;
        // otherwise an insert on the chosen connection.
        if (write == "delete") rs.Delete();
        else if (write == "add" || write == "edit") rs.Fields("Name").SetValue("c"), rs.Update();
        else (write == "other" ? other : conn_).Execute("INSERT INTO UserTable (Name) VALUES ('x')");
        QTEST(rs.KeysCurrent(), "current");
        rs.MoveLast();
        rs.Delete();   // a later write of the set's own never hides one past it
        QTEST(rs.KeysCurrent(), "current");
    }

    void noStatementStaysOpen() {
        addNames({"a", "b"});
        db::Recordset rs;
        rs.Open("SELECT * FROM UserTable", conn_);
        rs.MoveLast();
        QCOMPARE(name(rs), QString("b"));
        // Every statement prepared on the connection is walked; none may be mid-step, so the set
        // holds no read open.
        for (sqlite3_stmt* st = sqlite3_next_stmt(conn_.handle(), nullptr); st; st = sqlite3_next_stmt(conn_.handle(), st))
            QVERIFY(!sqlite3_stmt_busy(st));
        // Another connection writes, even in an exclusive transaction, while the set is open.
        db::Connection other;
        other.Open(connStr(path_));
        // An exclusive transaction succeeds only because the open set holds no lock on the file.
        other.Execute("BEGIN EXCLUSIVE; UPDATE UserTable SET Name = 'B2' WHERE Name = 'b'; COMMIT");
        // A renamed column: the kept row statement is prepared again, and reports the column gone.
        db::Catalog(other).RenameColumn("UserTable", "Name", "Title");
        // The vanished column is reported as the same error as a missing column in openErrors.
        QCOMPARE(errorOf([&] { rs.MoveFirst(); rs.Fields(0).Value(); }), vb::err::DB_E_PARAMNOTOPTIONAL);
        // The rename is undone so Requery can read the table again, and it sees the other
        // connection's B2.
        other.Execute("ALTER TABLE UserTable RENAME COLUMN Title TO Name");
        rs.Requery();
        rs.MoveLast();
        QCOMPARE(name(rs), QString("B2"));
    }
};

RV_TEST(RecordsetTest)
#include "RecordsetTest.moc"
