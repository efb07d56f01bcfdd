// The date reader: each caller's forms read what that caller reads and nothing more.
#include "LocaleScope.h"
#include "platform/format/DateReader.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace vb;

class DateReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forms_data() {   // under en_GB; the pattern mm/dd/yyyy read only when asked
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("forms");
        QTest::addColumn<QString>("read");   // empty: no date
        // typed is the set for text from a box; sql drops Shown and General for UsSql, which reads
        // month first and refuses month names and two-digit years.
        const int typed = DateForms(DateForm::Blanks | DateForm::Stored | DateForm::Shown | DateForm::General).toInt();
        const int sql = DateForms(DateForm::Blanks | DateForm::Stored | DateForm::UsSql).toInt();
        // Under en_GB, the typed set reads 3/5/2024 day first as 3 May, while the sql set reads it
        // as 5 March.
        QTest::newRow("typed day first") << "3/5/2024" << typed << "2024-05-03 00:00";
        QTest::newRow("sql month first, time") << "3/5/2024 2:07 PM" << sql << "2024-03-05 14:07";
        QTest::newRow("sql no month name") << "March 5, 2024" << sql << "";
        QTest::newRow("sql no short year") << "3/5/24" << sql << "";
        QTest::newRow("typed month name") << "March 5, 2024" << typed << "2024-03-05 00:00";
        QTest::newRow("stored exact") << "2024-03-05 14:07" << int(DateForm::Stored) << "2024-03-05 14:07";
        // Stored alone takes only the exact stored text: a leading blank or a typed form gives no
        // date.
        QTest::newRow("stored no blanks") << " 2024-03-05" << int(DateForm::Stored) << "";
        QTest::newRow("stored not typed") << "5/3/2024" << int(DateForm::Stored) << "";
        // Adding Pattern puts mm/dd/yyyy ahead of the regional form, so 03/05/2024 reads as 5
        // March even under en_GB.
        QTest::newRow("pattern first") << "03/05/2024" << (typed | int(DateForm::Pattern)) << "2024-03-05 00:00";
    }
    void forms() {
        QFETCH(QString, text);
        QFETCH(int, forms);
        QFETCH(QString, read);
        LocaleScope locale("en_GB");
        // value_or maps no date to an invalid QDateTime, whose toString is empty, matching an
        // empty read column.
        QCOMPARE(readDate(text, DateForms::fromInt(forms), "mm/dd/yyyy").value_or(QDateTime()).toString("yyyy-MM-dd hh:mm"), read);
    }
};

RV_TEST(DateReaderTest)
#include "DateReaderTest.moc"
