// Which queries a record set reads by row ids (and may update), by their text alone.
#include "platform/db/QueryShape.h"
#include "support/TestRegistry.h"

#include <QTest>

class QueryShapeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shape_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("shape");   // kind (2 may update, 0 a snapshot), table: the row ids in the query's order
        // A SELECT * over one table keeps its WHERE and ORDER BY in the row-id query, so the ids
        // come in the query's order. The table name loses its brackets, but the key query keeps
        // them.
        QTest::newRow("all columns") << "SELECT * FROM [My T] WHERE a = 1 ORDER BY b" << "2 My T: SELECT _rowid_ FROM [My T] WHERE a = 1 ORDER BY b";
        // JOIN inside a quoted string and GROUP BY inside a subquery do not disqualify the query.
        QTest::newRow("keywords in text, a subquery") << "SELECT * FROM t WHERE a = 'x JOIN y' AND b IN (SELECT b FROM u GROUP BY b)"
                                                      << "2 t: SELECT _rowid_ FROM t WHERE a = 'x JOIN y' AND b IN (SELECT b FROM u GROUP BY b)";
        // Named columns give kind 1. The query is rewritten from "SELECT _rowid_ FROM", and the
        // rest keeps its original case.
        QTest::newRow("named columns") << "select a, b from t where a > 1 order by a" << "1 t: SELECT _rowid_ FROM t where a > 1 order by a";
        // A star with an extra column counts as named columns, so the kind is 1, not 2.
        QTest::newRow("star and a column") << "SELECT *, a FROM t" << "1 t: SELECT _rowid_ FROM t";
        // Joins, grouping, DISTINCT, a query without a table, a statement other than SELECT, a
        // compound query, two statements and the schema table all give kind 0, with an empty table
        // and an empty key query.
        for (const char* sql : {"SELECT * FROM t JOIN u", "SELECT * FROM t, u", "SELECT a FROM t GROUP BY a", "SELECT DISTINCT a FROM t", "SELECT 1",
                                "UPDATE t SET a = 1", "SELECT * FROM t UNION SELECT 1", "SELECT * FROM t; DROP TABLE t", "SELECT * FROM sqlite_master"})
            QTest::newRow(sql) << sql << "0 : ";
    }
    void shape() {
        QFETCH(QString, sql);
        QFETCH(QString, shape);
        const db::QueryShape s = db::queryShape(sql);
        // Formats as "kind table: key query", the form of the expected strings above.
        QCOMPARE(QString("%1 %2: %3").arg(int(s.kind)).arg(s.table, s.keySql), shape);
    }
};

RV_TEST(QueryShapeTest)
#include "QueryShapeTest.moc"
