// The day and the time of a reading entered by hand are checked together, on the tab's entry screen and on
// the side menu's: an evening of an earlier day stays when the day changes to another earlier one, and only
// a move to today brings a later time back to now.
#include "measurements/entry/AddRecordVC.h"
#include "measurements/sidemenu/MDVAddBloodPressureVC.h"
#include "core/ScreenRegistry.h"
#include "tests/measurements/charts/MeasurementFixture.h"
#include "tests/measurements/readings/EntryWheels.h"

using testsupport::Ui;

namespace {

// One entry screen as the test reaches its date and time rows.
struct Entry {
    platform::ViewController* screen = nullptr;
    std::function<platform::TextField*(bool date)> field;
    std::function<platform::DatePicker*(bool date)> picker;
};

} // namespace

class ReadingMomentTest : public QObject {
    Q_OBJECT
    measurementtest::MeasurementFixture f;

    Entry open(const QString& screen) {
        f.startCase(); // 2026-12-12 09:30
        const Patient patient{"20001", "王建国", {}};
        if (screen == "tab") {
            auto* entry = new AddRecordVC(patient);
            f.push(entry);
            const auto row = [](bool date) { return date ? AddRecordVC::DateRow : AddRecordVC::TimeRow; };
            return {entry, [entry, row](bool date) { return entry->field(row(date)); },
                    [entry, row](bool date) { return qobject_cast<platform::DatePicker*>(entry->inputView(row(date))); }};
        }
        auto* entry = qobject_cast<MDVAddBloodPressureVC*>(ScreenRegistry::create("MDVAddBloodPressureVC", patient));
        if (!entry)
            return {};
        f.push(entry);
        const auto row = [](bool date) { return date ? MDVAddBloodPressureVC::DateRow : MDVAddBloodPressureVC::TimeRow; };
        return {entry, [entry, row](bool date) { return entry->field(row(date)); },
                [entry](bool date) { return date ? entry->datePicker() : entry->timePicker(); }};
    }

    bool turn(const Entry& entry, bool date, const QStringList& titles) {
        return entrytest::choose(entry.field(date), entry.picker(date), titles, f.window.get());
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void cleanup() { f.endCase(); }

    void anEveningOfAnEarlierDayStays_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("laterDay");
        QTest::addColumn<QString>("time");
        for (const QString screen : {"tab", "side menu"}) {
            QTest::addRow("%s, then another earlier day", qPrintable(screen)) << screen << "08" << "21:05:00";
            QTest::addRow("%s, then the same day again", qPrintable(screen)) << screen << "10" << "21:05:00";
            QTest::addRow("%s, then today", qPrintable(screen)) << screen << "12" << "09:30:00";
        }
    }
    void anEveningOfAnEarlierDayStays() {
        QFETCH(QString, screen);
        QFETCH(QString, laterDay);
        QFETCH(QString, time);
        const Entry entry = open(screen);
        QVERIFY(entry.screen);
        QVERIFY(turn(entry, true, {"", "", "10"}));
        QVERIFY(turn(entry, false, {"21", "05"}));
        QCOMPARE(entry.field(false)->text(), QString("21:05:00"));
        QVERIFY(turn(entry, true, {"", "", laterDay}));
        QVERIFY(entry.field(true)->text().endsWith(QString::number(laterDay.toInt())));
        QCOMPARE(entry.field(false)->text(), time);
    }
};

QTEST_MAIN(ReadingMomentTest)
#include "tst_reading_moment.moc"
