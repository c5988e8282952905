// The date wheels: they open on the date given, read the date the wheels show, follow the month's length
// and never go past the latest date.
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PickerView.h"

#include <QSignalSpy>
#include <QTest>

using platform::DatePicker;

class DatePickerTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheDateAndReadsTheWheels() {
        // The picker takes the date to open on and the latest date allowed; the year wheel's
        // titles run from 1900 to the latest date's year, so year row n is 1900 + n.
        DatePicker picker(QDate(1966, 3, 14), QDate(2026, 12, 12));
        QCOMPARE(picker.date(), QDate(1966, 3, 14));
        QCOMPARE(picker.years()->titles().first(), QStringLiteral("1900"));
        QCOMPARE(picker.years()->titles().last(), QStringLiteral("2026"));
        QSignalSpy changed(&picker, &DatePicker::dateChanged);
        // Row 70 is 1970; month row 11 is December and day row 30 is the 31st, as rows count from
        // the first month and first day. Each turn emits dateChanged once, so three turns give
        // three signals, the last carrying the whole new date.
        picker.years()->turnToRow(1970 - 1900);
        picker.months()->turnToRow(11);
        picker.days()->turnToRow(30);
        QCOMPARE(picker.date(), QDate(1970, 12, 31));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.last().first().toDate(), QDate(1970, 12, 31));
    }

    void dayFollowsTheMonth_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("monthRow");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<int>("days");
        // Month row 1 is February: a day past the new month's end drops to its last day, and the
        // day wheel shrinks to that month's length, 28 here or 29 in a leap year.
        QTest::newRow("31st into February") << QDate(1999, 1, 31) << 1 << QDate(1999, 2, 28) << 28;
        QTest::newRow("leap February") << QDate(2000, 1, 30) << 1 << QDate(2000, 2, 29) << 29;
        QTest::newRow("into April") << QDate(1980, 5, 31) << 3 << QDate(1980, 4, 30) << 30;
    }
    void dayFollowsTheMonth() {
        QFETCH(QDate, start);
        QFETCH(int, monthRow);
        QFETCH(QDate, expected);
        QFETCH(int, days);
        DatePicker picker(start, QDate(2026, 12, 12));
        picker.months()->turnToRow(monthRow);
        QCOMPARE(picker.date(), expected);
        QCOMPARE(picker.days()->titles().size(), days);
    }

    void staysWithinTheRange() {
        // An opening date later than the latest date is pulled back to the latest date.
        DatePicker picker(QDate(2030, 1, 1), QDate(2026, 12, 12));
        QCOMPARE(picker.date(), QDate(2026, 12, 12));
        picker.setDate(QDate(1800, 6, 1));
        // A date before 1900 gives 1 January 1900; its month and day are not kept.
        QCOMPARE(picker.date(), QDate(1900, 1, 1));
        picker.setDate(QDate(2026, 11, 20));
        picker.months()->turnToRow(11); // December: the 20th is past the latest day
        // With the 20th picked, turning to December stops at the 12th, the latest day allowed in
        // that month.
        QCOMPARE(picker.date(), QDate(2026, 12, 12));
        // An invalid date leaves the picker on a valid date; here it is still 12 December 2026.
        picker.setDate(QDate());
        QCOMPARE(picker.date(), QDate(2026, 12, 12));
    }
};

QTEST_MAIN(DatePickerTest)
#include "tst_datepicker.moc"
