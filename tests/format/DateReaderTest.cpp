// The date reader: each caller's forms read what that caller reads and nothing more, so a text in
// SQL, in a file and in a box keeps its own meaning.
#include "LocaleScope.h"
#include "platform/format/DateReader.h"
#include "platform/format/VbConvert.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace vb;

Q_DECLARE_METATYPE(vb::DateForms)

class DateReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void forms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DateForms>("forms");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("expected");  // invalid: no date
        const QDateTime none;
        auto d = [](int y, int m, int dd, int h = 0, int mi = 0) { return makeDateTime(QDate(y, m, dd), QTime(h, mi)); };
        const DateForms typed = DateForm::Blanks | DateForm::Stored | DateForm::Shown | DateForm::General;
        const DateForms sql = DateForm::Blanks | DateForm::Stored | DateForm::UsSql;
        const DateForms stored = DateForm::Stored;
        // Under en_GB: day first when typed, month first in SQL.
        QTest::newRow("typed day first") << "3/5/2024" << typed << QString() << d(2024, 5, 3);
        QTest::newRow("sql month first") << "3/5/2024" << sql << QString() << d(2024, 3, 5);
        QTest::newRow("sql time after") << "3/5/2024 2:07 PM" << sql << QString() << d(2024, 3, 5, 14, 7);
        QTest::newRow("sql time alone") << " 14:07 " << sql << QString() << d(1899, 12, 30, 14, 7);
        QTest::newRow("sql no month name") << "March 5, 2024" << sql << QString() << none;
        QTest::newRow("sql no short year") << "3/5/24" << sql << QString() << none;
        QTest::newRow("typed month name") << "March 5, 2024" << typed << QString() << d(2024, 3, 5);
        QTest::newRow("stored exact") << "2024-03-05 14:07" << stored << QString() << d(2024, 3, 5, 14, 7);
        QTest::newRow("stored no blanks") << " 2024-03-05" << stored << QString() << none;
        QTest::newRow("stored blanks allowed") << " 2024-03-05 " << (stored | DateForm::Blanks) << QString() << d(2024, 3, 5);
        QTest::newRow("stored not typed") << "5/3/2024" << stored << QString() << none;
        QTest::newRow("pattern first") << "03/05/2024" << (typed | DateForm::Pattern) << "mm/dd/yyyy" << d(2024, 3, 5);
        QTest::newRow("pattern not asked") << "03/05/2024" << typed << "mm/dd/yyyy" << d(2024, 5, 3);
        QTest::newRow("blank text") << "   " << (typed | DateForm::UsSql) << QString() << none;
    }
    void forms() {
        QFETCH(QString, text);
        QFETCH(DateForms, forms);
        QFETCH(QString, pattern);
        QFETCH(QDateTime, expected);
        LocaleScope locale("en_GB");
        QCOMPARE(readDate(text, forms, pattern).value_or(QDateTime()), expected);
    }
};

RV_TEST(DateReaderTest)
#include "DateReaderTest.moc"
