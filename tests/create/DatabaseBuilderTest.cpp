// The database builder on real files: the layout of every definition, and its failures.
#include "platform/core/VbError.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "support/ScriptedUi.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace testdb;
// Lets a Rows list serve as a QTest data column, for addColumn<Rows> and QFETCH(Rows, ...) below.
Q_DECLARE_METATYPE(Rows)

namespace {
// Builds the generated keyword column names in order. For example, k = 3 gives KeyWord1, KeyWord2,
// KeyWord3, and k of 0 or less gives an empty list.
QStringList keywords(int k) {
    QStringList l;
    for (int i = 1; i <= k; ++i) l << QStringLiteral("KeyWord%1").arg(i);
    return l;
}
}  // namespace

class DatabaseBuilderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the field rows, the notes flag, the keyword count as text and the expected
    // column order. The order is TolvaneID, the user fields, Memofld when there are notes, the
    // keyword columns, then SrchInt and SrchKey, SrchMemo only with notes, and RptFlg last.
    void layout_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QStringList>("columns");
        // A FilePath row gets the suffix FP on its column name, so b becomes bFP; Text and
        // True/False rows keep their names.
        const Rows three = {{"a", "Text", ""}, {"b", "FilePath", ""}, {"c", "True/False", ""}};
        QTest::newRow("three fields, no notes, no keywords")
            << three << false << "" << QStringList{"TolvaneID", "a", "bFP", "c", "SrchInt", "SrchKey", "RptFlg"};
        // A keyword count of "0" builds the same as an empty count; notes alone add Memofld after
        // the fields and SrchMemo before RptFlg.
        QTest::newRow("notes") << three << true << "0"
                               << QStringList{"TolvaneID", "a", "bFP", "c", "Memofld", "SrchInt", "SrchKey", "SrchMemo", "RptFlg"};
        QTest::newRow("three keywords") << Rows{{"a", "Text", ""}} << false << "3"
                                        << (QStringList{"TolvaneID", "a"} + keywords(3) + QStringList{"SrchInt", "SrchKey", "RptFlg"});
        QTest::newRow("twenty keywords, notes") << Rows{{"a", "Text", ""}} << true << "20"
            << (QStringList{"TolvaneID", "a", "Memofld"} + keywords(20) + QStringList{"SrchInt", "SrchKey", "SrchMemo", "RptFlg"});
        // The row with an empty type yields no column, yet it still counts in NoFields, which
        // layout() compares to all three rows.
        QTest::newRow("row without a type is skipped")
            << Rows{{"a", "Text", ""}, {"b", "", ""}, {"c", "Currency", ""}} << false << ""
            << QStringList{"TolvaneID", "a", "c", "SrchInt", "SrchKey", "RptFlg"};
        // "text" does not match "Text", so row a is dropped like a row without a type.
        QTest::newRow("type compared exactly") << Rows{{"a", "text", ""}, {"b", "Text", ""}} << false << ""
                                               << QStringList{"TolvaneID", "b", "SrchInt", "SrchKey", "RptFlg"};
        // A text field and a file path field may share a name, because the file path column
        // becomes ScanFP.
        QTest::newRow("Scan and ScanFP") << Rows{{"Scan", "Text", ""}, {"Scan", "FilePath", ""}} << false << ""
                                         << QStringList{"TolvaneID", "Scan", "ScanFP", "SrchInt", "SrchKey", "RptFlg"};
        // Twenty integer fields, F1 to F20, the largest count that failures() accepts ("21" is
        // refused).
        Rows twenty;
        QStringList twentyNames{"TolvaneID"};
        for (int i = 1; i <= 20; ++i) {
            twenty << DbFieldRow{QStringLiteral("F%1").arg(i), "Number/Integer", ""};
            twentyNames << QStringLiteral("F%1").arg(i);
        }
        QTest::newRow("twenty fields") << twenty << false << "" << (twentyNames + QStringList{"SrchInt", "SrchKey", "RptFlg"});
    }
    void layout() {
        QFETCH(Rows, rows);
        QFETCH(bool, notes);
        QFETCH(QString, keywords);
        QFETCH(QStringList, columns);
        QTemporaryDir dir;
        const QString path = dir.filePath("l.mdb");
        ScriptedUi ui;   // any message box would fail the test
        const auto r = BuildDatabase(path, definition(rows, notes, keywords));
        QVERIFY(!r.bCreateFailed);
        // NoFields equals the number of rows given, not the number of columns made; in the
        // skipped-row case it is 3 while only a and c become columns.
        QCOMPARE(r.NoFields, rows.size());
        // The namespace is spelled out because QFETCH declared a local QStringList named columns
        // that hides testdb::columns.
        QCOMPARE(testdb::columns(path), columns);
        QCOMPARE(testdb::cli(path, ".tables"), QString("UserTable"));   // no accounts table without security
        QVERIFY(ui.messages().isEmpty());
    }

    // The third entry of a Number/Double row is its decimal count, and it becomes the scale of a
    // NUMERIC(10, scale) column. Here 1, 4 and 9 give NUMERIC(10,1), NUMERIC(10,4) and
    // NUMERIC(10,9).
    void doubleFieldScale() {
        QTemporaryDir dir;
        const QString path = build(dir.filePath("d.mdb"), {{"A", "Number/Double", "1"}, {"B", "Number/Double", "4"},
                                                           {"C", "Number/Double", "9"}});
        // mid(1, 3) skips TolvaneID; all three columns report the same type code, so only the
        // declared type below tells the scales apart.
        QCOMPARE(columns(path, "UserTable", true).mid(1, 3), QStringList({"A:131", "B:131", "C:131"}));
        QCOMPARE(cli(path, "SELECT group_concat(type) FROM pragma_table_info('UserTable') WHERE name IN ('A', 'B', 'C')"),
                 QString("NUMERIC(10,1),NUMERIC(10,4),NUMERIC(10,9)"));
    }

    // Types, sizes, scales, keys and descriptions of a full database, as the file holds them.
    void columnDetails() {
        QTemporaryDir dir;
        // The second argument builds with security, which adds the UserProfile table checked
        // below.
        const QString path = buildSample(dir.filePath("s.mdb"), true);
        db::Connection conn;
        conn.Open(connStr(path));
        db::Catalog cat(conn);
        // name:type:defined size:precision:scale
        QStringList got;
        for (const auto& c : cat.Columns("UserTable"))
            got << QStringLiteral("%1:%2:%3:%4:%5").arg(c.Name).arg(c.Type).arg(c.DefinedSize).arg(c.Precision).arg(c.NumericScale);
        // Text fields have a defined size of 255 and the file path column 100, Price carries
        // precision 10 and scale 2, and Cost carries 19 and 4. The keyword columns follow Memofld,
        // and the three search marks come before RptFlg.
        QCOMPARE(got, QStringList({"TolvaneID:3:0:10:0", "Name:202:255:0:0", "Age:3:0:10:0", "Price:131:0:10:2",
                                   "Born:7:0:0:0", "Cost:6:0:19:4", "Active:11:0:0:0", "PhotoFP:202:100:0:0",
                                   "Memofld:203:0:0:0", "KeyWord1:202:255:0:0", "KeyWord2:202:255:0:0",
                                   "KeyWord3:202:255:0:0", "SrchInt:2:0:5:0", "SrchKey:2:0:5:0", "SrchMemo:2:0:5:0",
                                   "RptFlg:11:0:0:0"}));
        // operator[] on a missing name inserts a default ColumnInfo, so an absent column fails the
        // checks below instead of crashing.
        QMap<QString, db::ColumnInfo> c;
        for (const auto& col : cat.Columns("UserTable")) c[col.Name] = col;
        QVERIFY(c["TolvaneID"].AutoIncrement && c["TolvaneID"].PrimaryKey && !c["TolvaneID"].Nullable);
        QCOMPARE(c["TolvaneID"].Description, QString("ID to track Tolvane Records(Program Use Only) DO NOT DELETE"));
        // The search marks accept NULL, so rows added without them still store.
        QVERIFY(c["SrchInt"].Nullable && c["SrchKey"].Nullable && c["SrchMemo"].Nullable);
        QCOMPARE(c["SrchKey"].Description, QString("SearchID to track KeyWord Search Records(Program Use Only) DO NOT DELETE"));
        QCOMPARE(c["SrchMemo"].Description, QString("SearchID to track memo Text Search Records(Program Use Only) DO NOT DELETE"));

        // UserProfile has exactly five columns, in this order, all variable-width text. UserName
        // and UserLevel are the only ones that refuse NULL.
        const auto profile = cat.Columns("UserProfile");
        QCOMPARE(profile.size(), 5);
        const QStringList names{"UserName", "FullName", "UserDescription", "UserLevel", "PassWrd"};
        const QList<qint64> sizes{20, 25, 100, 8, 8};
        const QStringList descriptions{"User Login Name", "Full Name of User", "Description of User",
                                       "Security Level Of User", "Password Of User"};
        const QList<bool> nullable{false, true, true, false, true};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(profile[i].Name, names[i]);
            QCOMPARE(int(profile[i].Type), int(db::adVarWChar));
            QCOMPARE(profile[i].DefinedSize, sizes[i]);
            QCOMPARE(profile[i].Description, descriptions[i]);
            QCOMPARE(profile[i].Nullable, nullable[i]);
        }
        // A new database holds no rows in either table, so no account exists until one is
        // inserted.
        QCOMPARE(conn.RowCount("UserProfile"), 0);
        QCOMPARE(conn.RowCount("UserTable"), 0);
        // Two accounts of the same name are both kept; an empty password stays empty text.
        conn.Execute("INSERT INTO UserProfile (UserName, UserLevel, PassWrd) VALUES ('Admin', 'SUPRVR', ''), ('Admin', 'RESUSR', '')");
        QCOMPARE(conn.Scalar("SELECT COUNT(*) FROM UserProfile WHERE PassWrd = ''").toInt(), 2);
    }

    // The sqlite3 program shows the layout of a built file.
    void sqliteCliShowsLayout() {
        QTemporaryDir dir;
        const QString path = buildSample(dir.filePath("cli.mdb"), true);
        // .schema prints the stored CREATE text, so the checks below see the bracketed names, the
        // collations and the descriptions kept as SQL comments.
        const QString out = cli(path, ".schema UserTable");
        QVERIFY(out.contains("[TolvaneID] INTEGER NOT NULL CONSTRAINT [TolvaneID] PRIMARY KEY AUTOINCREMENT"));
        QVERIFY(out.contains("[Price] NUMERIC(10,2)"));
        QVERIFY(out.contains("[PhotoFP] VARCHAR(100) COLLATE NOCASE"));
        QVERIFY(out.contains("[Memofld] LONGTEXT COLLATE NOCASE"));
        // Column descriptions live in the schema text as "--" comments, which is why the sqlite3
        // program shows them.
        QVERIFY(out.contains("-- SearchID to track Field Search Records(Program Use Only) DO NOT DELETE"));
        const QString info = cli(path, "SELECT group_concat(name || ':' || type, ',') FROM pragma_table_info('UserProfile')");
        QCOMPARE(info, QString("UserName:VARCHAR(20),FullName:VARCHAR(25),UserDescription:VARCHAR(100),"
                                         "UserLevel:VARCHAR(8),PassWrd:VARCHAR(8)"));
        // A built file uses the rollback journal ("delete"), not WAL.
        QCOMPARE(cli(path, "PRAGMA journal_mode"), QString("delete"));
    }

    // Failures: the one message frame, bCreateFailed, and what the file holds afterwards.
    void failures_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<bool>("security");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("fileLeft");
        // Names that differ only in case collide, so Total and total are refused as an error in
        // the command.
        QTest::newRow("two fields named Total") << "2" << Rows{{"Total", "Text", ""}, {"total", "Currency", ""}} << "" << false
                                                << int(vb::err::DB_E_ERRORSINCOMMAND) << true;
        // A user field may not take the name of a fixed column such as SrchInt.
        QTest::newRow("field named like a fixed column") << "1" << Rows{{"SrchInt", "Text", ""}} << "" << false
                                                         << int(vb::err::DB_E_ERRORSINCOMMAND) << true;
        // The file path field Scan would become ScanFP, which collides with the text field ScanFP.
        QTest::newRow("ScanFP and Scan file path") << "2" << Rows{{"ScanFP", "Text", ""}, {"Scan", "FilePath", ""}} << "" << false
                                                   << int(vb::err::DB_E_ERRORSINCOMMAND) << true;
        // With one keyword the builder adds KeyWord1, so a user field of that name collides; this
        // row also builds with security.
        QTest::newRow("field named KeyWord1 with keywords") << "1" << Rows{{"KeyWord1", "Text", ""}} << "1" << true
                                                            << int(vb::err::DB_E_ERRORSINCOMMAND) << true;
        QTest::newRow("count not a number") << "x" << Rows{{"a", "Text", ""}} << "" << false << int(vb::err::TypeMismatch) << true;
        // A count of 21 is refused with a number different from the non-numeric count; failures()
        // pads the rows to 20 for this case.
        QTest::newRow("count above 20") << "21" << Rows{} << "" << false << int(vb::err::ControlArrayElement) << true;
        QTest::newRow("keywords not a number") << "1" << Rows{{"a", "Text", ""}} << "abc" << false
                                               << int(vb::err::TypeMismatch) << true;
        QTest::newRow("decimals not a number") << "1" << Rows{{"a", "Number/Double", "x"}} << "" << false
                                               << int(vb::err::TypeMismatch) << true;
        // A scale of 12 exceeds the precision of 10 that Number/Double columns get, as
        // doubleFieldScale shows.
        QTest::newRow("scale above precision") << "1" << Rows{{"a", "Number/Double", "12"}} << "" << false
                                               << int(vb::err::DB_E_ERRORSINCOMMAND) << true;
        QTest::newRow("name refused") << "1" << Rows{{"a.b", "Text", ""}} << "" << false
                                      << int(vb::err::DB_E_ERRORSINCOMMAND) << true;
        // For this row failures() writes a foreign file at the path first.
        QTest::newRow("file exists") << "1" << Rows{{"a", "Text", ""}} << "" << false
                                     << int(vb::err::DB_E_DUPLICATEDATASOURCE) << true;
    }
    void failures() {
        QFETCH(QString, count);
        QFETCH(Rows, rows);
        QFETCH(QString, keywords);
        QFETCH(bool, security);
        QFETCH(int, number);
        QFETCH(bool, fileLeft);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.mdb");
        // The foreign content must survive the refused build, which is checked after
        // BuildDatabase.
        if (number == vb::err::DB_E_DUPLICATEDATASOURCE) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not ours");
        }
        // A full set of 20 rows when the count is above 20, as the form always has.
        if (count == "21")
            for (int i = 1; i <= 20; ++i) rows << DbFieldRow{QStringLiteral("F%1").arg(i), "Text", ""};
        // noFieldsText overrides the count derived from the rows, so the count can be non-numeric
        // or out of range whatever rows holds.
        DatabaseDefinition def = definition(rows, false, keywords, security);
        def.noFieldsText = count;
        ScriptedUi ui;
        // The one error box is answered OK; a second box would make messages().size() exceed 1.
        ui.answerMsgBox(vb::vbOK);
        const auto r = BuildDatabase(path, def);
        QVERIFY(r.bCreateFailed);
        QCOMPARE(r.errorNumber, number);
        QCOMPARE(ui.messages().size(), 1);
        // The message is " Error No. ", the number, a space and CR LF, followed by the error's own
        // description.
        QCOMPARE(ui.messages()[0], QStringLiteral(" Error No. %1 \r\n").arg(number) + r.errorDescription);
        QCOMPARE(ui.titles()[0], QString("Create New Database Error"));
        // The box shows the critical icon with only an OK button.
        QCOMPARE(ui.requests[0].style, int(vb::vbCritical | vb::vbOKOnly));
        QCOMPARE(QFileInfo::exists(path), fileLeft);
        if (number == vb::err::DB_E_DUPLICATEDATASOURCE) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("not ours"));
            // An existing file is never opened as a database here, so there is nothing more to
            // check.
            return;
        }
        // The file is left for the caller, holding no table at all: a later open refuses it.
        db::Connection conn;
        conn.Open(connStr(path));
        // The refused build leaves a file that opens but has neither table.
        QVERIFY(!conn.HasTable("UserTable"));
        QVERIFY(!conn.HasTable("UserProfile"));
    }
};

RV_TEST(DatabaseBuilderTest)
#include "DatabaseBuilderTest.moc"
