// Which queries a record set reads by row ids (and may update), by their text alone.
#include "platform/db/QueryShape.h"
#include "support/TestRegistry.h"

#include <QTest>

using Kind = db::QueryShape::Kind;

class QueryShapeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shape_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keySql");   // the row ids in the query's order
        QTest::newRow("all columns, may update") << "SELECT * FROM [My Table] WHERE a = 1 ORDER BY b" << int(Kind::AllColumns)
                                                 << "My Table" << "SELECT _rowid_ FROM [My Table] WHERE a = 1 ORDER BY b";
        QTest::newRow("keywords in text, a subquery") << "SELECT * FROM t WHERE a = 'x JOIN y' AND b IN (SELECT b FROM u GROUP BY b)"
                                                      << int(Kind::AllColumns) << "t"
                                                      << "SELECT _rowid_ FROM t WHERE a = 'x JOIN y' AND b IN (SELECT b FROM u GROUP BY b)";
        QTest::newRow("named columns, read only") << "select a, b from t where a like 'x%' order by a desc" << int(Kind::OneTable) << "t"
                                                  << "SELECT _rowid_ FROM t where a like 'x%' order by a desc";
        QTest::newRow("star and a column") << "SELECT *, a FROM t" << int(Kind::OneTable) << "t" << "SELECT _rowid_ FROM t";
        for (const char* sql : {"SELECT * FROM t JOIN u ON t.a = u.a", "SELECT * FROM t, u", "SELECT a FROM t GROUP BY a",
                                "SELECT DISTINCT a FROM t", "SELECT * FROM t UNION SELECT * FROM u", "SELECT * FROM t; DELETE FROM t",
                                "SELECT * FROM sqlite_master", "SELECT 1", "UPDATE t SET a = 1"})
            QTest::newRow(sql) << sql << int(Kind::Other) << "" << "";   // a snapshot
    }
    void shape() {
        QFETCH(QString, sql);
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, keySql);
        const db::QueryShape s = db::queryShape(sql);
        QCOMPARE(int(s.kind), kind);
        QCOMPARE(s.table, table);
        QCOMPARE(s.keySql, keySql);
    }
};

RV_TEST(QueryShapeTest)
#include "QueryShapeTest.moc"
