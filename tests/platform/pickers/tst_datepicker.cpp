// The date and time wheels: what they show, what a turn chooses, and the range they keep to.
#include <QSignalSpy>
#include <QTest>

#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PickerView.h"

using platform::DatePicker;

namespace {
// One fixed moment serves as both the starting value and the maximum, so any later row lies past
// the limit.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 30, 15));
}

class DatePickerTest : public QObject {
    Q_OBJECT

private slots:
    // 2024 is a leap year, so the day wheel lists 29 days. Titles are zero-padded, as in "02".
    void dateWheelsShowTheDay() {
        DatePicker picker(DatePicker::Mode::Date, QDateTime(QDate(2024, 2, 29), QTime(8, 0)));
        QCOMPARE(picker.wheel(0)->titles().value(picker.wheel(0)->selectedRow()), QString("2024"));
        QCOMPARE(picker.wheel(1)->titles().value(picker.wheel(1)->selectedRow()), QString("02"));
        QCOMPARE(picker.wheel(2)->titles().size(), 29);
        QCOMPARE(picker.wheel(2)->titles().value(picker.wheel(2)->selectedRow()), QString("29"));
    }

    // Date mode has wheels 0 year, 1 month, 2 day; time mode has 0 hour, 1 minute. For example,
    // year 1900 keeps 03-10, giving 1900-03-10, which is before the 1900-06-01 minimum and so is
    // pulled up to the minimum itself.
    void turnsChooseWithinTheRange_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDateTime>("chosen");
        const int date = int(DatePicker::Mode::Date);
        const int time = int(DatePicker::Mode::Time);
        QTest::newRow("an earlier day") << date << 2 << "03" << QDateTime(QDate(2026, 3, 3), kNow.time());
        QTest::newRow("a later day comes back to now") << date << 2 << "20" << kNow;
        QTest::newRow("a later year comes back to now") << date << 0 << "2030" << kNow;
        QTest::newRow("before the minimum comes back to it") << date << 0 << "1900" << QDateTime(QDate(1900, 6, 1), QTime(0, 0));
        // The hour turn keeps minute 30 but drops the 15 seconds, giving 07:30.
        QTest::newRow("an earlier hour starts on its minute") << time << 0 << "07" << QDateTime(kNow.date(), QTime(7, 30));
        QTest::newRow("a later hour comes back to now") << time << 0 << "21" << kNow;
        QTest::newRow("a later minute comes back to now") << time << 1 << "45" << kNow;
    }
    void turnsChooseWithinTheRange() {
        QFETCH(int, mode);
        QFETCH(int, wheel);
        QFETCH(QString, title);
        QFETCH(QDateTime, chosen);
        DatePicker picker(DatePicker::Mode(mode), kNow);
        picker.setMinimumDate(QDateTime(QDate(1900, 6, 1), QTime(0, 0)));
        picker.setMaximumDate(kNow);
        QSignalSpy changed(&picker, &DatePicker::dateChanged);
        // The title's index is its row. turnToRow acts like a user turn, so it emits dateChanged
        // exactly once, even when the choice is clamped.
        picker.wheel(wheel)->turnToRow(int(picker.wheel(wheel)->titles().indexOf(title)));
        QCOMPARE(picker.date(), chosen);
        QCOMPARE(changed.count(), 1);
        // The wheels show what was chosen.
        const QString shown = mode == int(DatePicker::Mode::Date)
                                  ? chosen.toString("yyyy MM dd")
                                  : chosen.toString("HH mm");
        QStringList titles;
        // Counting spaces gives three wheels for "yyyy MM dd" and two for "HH mm".
        for (int i = 0; i < shown.count(' ') + 1; ++i)
            titles.append(picker.wheel(i)->titles().value(picker.wheel(i)->selectedRow()));
        QCOMPARE(titles.join(' '), shown);
    }

    // Row 1 is February. The 31st does not exist in February 2025, so the day becomes the month's
    // last day, 28, and the day wheel shrinks to 28 rows.
    void shortMonthKeepsADayOfIt() {
        DatePicker picker(DatePicker::Mode::Date, QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        picker.wheel(1)->turnToRow(1); // February
        QCOMPARE(picker.date().date(), QDate(2025, 2, 28));
        QCOMPARE(picker.wheel(2)->titles().size(), 28);
    }

    // The maximum is 2026-03-10 09:30:15 while the date sits on the 9th, so 21:00 on the 9th is
    // allowed. Moving to the 10th at 21:00 exceeds the maximum and clamps back to kNow.
    void widerRangeFreesLaterTimes() {
        DatePicker picker(DatePicker::Mode::Time, QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
        picker.setMaximumDate(kNow);
        picker.wheel(0)->turnToRow(21);
        QCOMPARE(picker.date(), QDateTime(QDate(2026, 3, 9), QTime(21, 0)));
        picker.setDate(QDateTime(kNow.date(), picker.date().time()));
        QCOMPARE(picker.date(), kNow);
    }
};

QTEST_MAIN(DatePickerTest)
#include "tst_datepicker.moc"
