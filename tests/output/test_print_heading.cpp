// The heading line of the printed page.
#include <QTest>

#include "output/print_heading.h"

class TestPrintHeading : public QObject {
    Q_OBJECT
  private slots:
    void heading();
};

void TestPrintHeading::heading() {
    struct Case {
        QDateTime when;
        const char* expected;
    };
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
         "Tarnel   v1.10        03-05-2024  14:07:09"},
        {QDateTime(QDate(1999, 12, 31), QTime(0, 0, 0)),
         "Tarnel   v1.10        12-31-1999  00:00:00"},
        {QDateTime(QDate(2031, 11, 9), QTime(23, 59, 58)),
         "Tarnel   v1.10        11-09-2031  23:59:58"},
    };
    for (const Case& c : cases)
        QCOMPARE(PrintHeading(c.when), QString::fromLatin1(c.expected));
}

QTEST_APPLESS_MAIN(TestPrintHeading)
#include "test_print_heading.moc"
