// The date reader: each caller's forms read what that caller reads and nothing more.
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
    void forms_data() {   // under en_GB; the pattern mm/dd/yyyy read only when asked
        QTest::addColumn<QString>("text");
        QTest::addColumn<DateForms>("forms");
        QTest::addColumn<QDateTime>("expected");   // invalid: no date
        auto d = [](int y, int m, int dd, int h = 0, int mi = 0) { return makeDateTime(QDate(y, m, dd), QTime(h, mi)); };
        const DateForms typed = DateForm::Blanks | DateForm::Stored | DateForm::Shown | DateForm::General;
        const DateForms sql = DateForm::Blanks | DateForm::Stored | DateForm::UsSql;
        QTest::newRow("typed day first") << "3/5/2024" << typed << d(2024, 5, 3);
        QTest::newRow("sql month first, time") << "3/5/2024 2:07 PM" << sql << d(2024, 3, 5, 14, 7);
        QTest::newRow("sql no month name") << "March 5, 2024" << sql << QDateTime();
        QTest::newRow("sql no short year") << "3/5/24" << sql << QDateTime();
        QTest::newRow("typed month name") << "March 5, 2024" << typed << d(2024, 3, 5);
        QTest::newRow("stored exact") << "2024-03-05 14:07" << DateForms(DateForm::Stored) << d(2024, 3, 5, 14, 7);
        QTest::newRow("stored no blanks") << " 2024-03-05" << DateForms(DateForm::Stored) << QDateTime();
        QTest::newRow("stored not typed") << "5/3/2024" << DateForms(DateForm::Stored) << QDateTime();
        QTest::newRow("pattern first") << "03/05/2024" << (typed | DateForm::Pattern) << d(2024, 3, 5);
    }
    void forms() {
        QFETCH(QString, text);
        QFETCH(DateForms, forms);
        QFETCH(QDateTime, expected);
        LocaleScope locale("en_GB");
        QCOMPARE(readDate(text, forms, "mm/dd/yyyy").value_or(QDateTime()), expected);
    }
};

RV_TEST(DateReaderTest)
#include "DateReaderTest.moc"
