// Which queries a record set reads by row ids (and may update), by their text alone.
#include "platform/db/QueryShape.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

QString kindName(db::QueryShape::Kind kind) {
    switch (kind) {
    case db::QueryShape::Kind::Other: return QStringLiteral("other");
    case db::QueryShape::Kind::OneTable: return QStringLiteral("one table");
    case db::QueryShape::Kind::AllColumns: return QStringLiteral("all columns");
    }
    return {};
}

}  // namespace

class QueryShapeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kindAndTable_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::newRow("all of a table") << "SELECT * FROM t" << "all columns" << "t";
        QTest::newRow("lower case over lines") << "select *\n  from t where a = 1 order by b" << "all columns" << "t";
        QTest::newRow("limit") << "SELECT * FROM t LIMIT 5" << "all columns" << "t";
        QTest::newRow("alias") << "SELECT * FROM t AS x WHERE x.a = 1" << "all columns" << "t";
        QTest::newRow("order by two columns") << "SELECT * FROM t ORDER BY a, b" << "all columns" << "t";
        QTest::newRow("bracketed name") << "SELECT * FROM [My Table] WHERE [x, y] = 1" << "all columns" << "My Table";
        QTest::newRow("double-quoted name") << "SELECT * FROM \"q t\"" << "all columns" << "q t";
        QTest::newRow("back-quoted name") << "SELECT * FROM `b`" << "all columns" << "b";
        QTest::newRow("keywords in text") << "SELECT * FROM t WHERE a = 'it''s, GROUP BY (' AND b = 'x JOIN y'"
                                          << "all columns" << "t";
        QTest::newRow("keywords in a name") << "SELECT * FROM t WHERE [GROUP] = 1 AND \"union\" = 2" << "all columns"
                                            << "t";
        QTest::newRow("subquery stepped over") << "SELECT * FROM t WHERE a IN (SELECT a FROM u GROUP BY a)"
                                               << "all columns" << "t";
        QTest::newRow("named columns") << "SELECT a, b FROM t WHERE a > 1" << "one table" << "t";
        QTest::newRow("star and a column") << "SELECT *, a FROM t" << "one table" << "t";
        QTest::newRow("aggregate, by its text") << "SELECT count(*) FROM t" << "one table" << "t";
        QTest::newRow("two tables") << "SELECT * FROM t, u" << "other" << "";
        QTest::newRow("join") << "SELECT * FROM t JOIN u ON t.a = u.a" << "other" << "";
        QTest::newRow("natural join") << "SELECT * FROM t NATURAL JOIN u" << "other" << "";
        QTest::newRow("group by") << "SELECT a FROM t GROUP BY a" << "other" << "";
        QTest::newRow("having") << "SELECT a FROM t WHERE a > 1 HAVING a < 5" << "other" << "";
        QTest::newRow("union") << "SELECT * FROM t UNION SELECT * FROM u" << "other" << "";
        QTest::newRow("except") << "SELECT * FROM t EXCEPT SELECT * FROM u" << "other" << "";
        QTest::newRow("distinct") << "SELECT DISTINCT a FROM t" << "other" << "";
        QTest::newRow("second statement") << "SELECT * FROM t; DELETE FROM t" << "other" << "";
        QTest::newRow("engine's table") << "SELECT * FROM sqlite_master" << "other" << "";
        QTest::newRow("engine's table bracketed") << "SELECT * FROM [sqlite_sequence]" << "other" << "";
        QTest::newRow("from a subquery, by its text") << "SELECT * FROM (SELECT * FROM t)" << "one table" << "t";
        QTest::newRow("no from") << "SELECT 1" << "other" << "";
        QTest::newRow("not a select") << "UPDATE t SET a = 1" << "other" << "";
        QTest::newRow("empty") << "" << "other" << "";
    }
    void kindAndTable() {
        QFETCH(QString, sql);
        QFETCH(QString, kind);
        QFETCH(QString, table);
        const db::QueryShape shape = db::queryShape(sql);
        QCOMPARE(kindName(shape.kind), kind);
        QCOMPARE(shape.table, table);
    }

    void keysReadInTheQueryOrder_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("keySql");
        QTest::newRow("whole table") << "SELECT * FROM t" << "SELECT _rowid_ FROM t";
        QTest::newRow("name kept as written") << "SELECT * FROM [My Table] WHERE a = 1 ORDER BY b"
                                              << "SELECT _rowid_ FROM [My Table] WHERE a = 1 ORDER BY b";
        QTest::newRow("named columns") << "select a, b from t where a like 'x%' order by a desc"
                                       << "SELECT _rowid_ FROM t where a like 'x%' order by a desc";
        QTest::newRow("not one table") << "SELECT a FROM t GROUP BY a" << "";
    }
    void keysReadInTheQueryOrder() {
        QFETCH(QString, sql);
        QFETCH(QString, keySql);
        QCOMPARE(db::queryShape(sql).keySql, keySql);
    }
};

RV_TEST(QueryShapeTest)
#include "QueryShapeTest.moc"
