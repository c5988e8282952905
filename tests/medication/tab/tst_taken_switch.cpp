// The taken switch: how a touch moves it, what the row tells the server, and what happens when the server
// agrees, refuses or cannot be reached.
#include "TabFixture.h"

#include "core/Events.h"
#include "medication/tab/TakeStatusRequest.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

#include <optional>

// Registering CannedReply lets QTest data columns hold it, as theAnswerDecidesWhatStays_data and
// the person-switch data do.
Q_DECLARE_METATYPE(testserver::CannedReply)

using namespace medtest;
using testsupport::Ui;

namespace {
// Touch values travel through the data tables as int and are cast back with Touch(kind) in the
// test functions.
enum class Touch { Tap, Slow };

// Presses at x, moves to each point, releases at the last; a slow touch lasts a second.
void touch(QWidget* w, QList<int> xs, Touch kind) {
    // Every point lies on the widget's middle row, so only the x values steer the touch; on a
    // 50-wide switch, 10 is on the left half and 40 on the right.
    const int y = w->height() / 2;
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(xs.first(), y));
    // Moving the platform clock a second between press and moves makes the switch see a held touch
    // rather than a tap, without the test waiting in real time.
    if (kind == Touch::Slow)
        platform::Clock::advanceSeconds(1);
    // A one-point path has nothing after its first point, so a tap is a press and release at the
    // same place with no move.
    for (int x : xs.mid(1))
        QTest::mouseMove(w, QPoint(x, y));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(xs.last(), y));
    // Processing events lets the switch act on the release before the caller checks its state.
    Ui::processEvents();
}
} // namespace

class TakenSwitchTest : public QObject {
    Q_OBJECT
    TabFixture f;

    MDVAlarmCell* firstRow() { return f.row(0); }

private slots:
    void initTestCase() { f.startSuite(); }
    // QtTest calls init before and cleanup after each test function, once for every data row.
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    // The rows pin down the rule: a tap flips the switch wherever it lands, while a slow touch
    // leaves it on the side of its last point, the right half on and the left half off.
    void touchesMoveTheSwitch_data() {
        QTest::addColumn<bool>("startOn");
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("endOn");
        QTest::newRow("tap on the off side flips it on")
            << false << QList<int>{10} << int(Touch::Tap) << true;
        QTest::newRow("tap on the on side flips it on") << false << QList<int>{40} << int(Touch::Tap) << true;
        QTest::newRow("tap flips on to off") << true << QList<int>{40} << int(Touch::Tap) << false;
        QTest::newRow("slow drag to the right turns it on")
            << false << QList<int>{5, 20, 45} << int(Touch::Slow) << true;
        QTest::newRow("slow drag to the left turns it off")
            << true << QList<int>{45, 20, 5} << int(Touch::Slow) << false;
        // The path 45, 5, 40 ends on the right, where an on switch already is, so no valueChanged
        // is expected.
        QTest::newRow("slow drag back to where it was")
            << true << QList<int>{45, 5, 40} << int(Touch::Slow) << true;
        // A held touch at 10 with no move leaves an off switch off.
        QTest::newRow("slow hold on the side it is on")
            << false << QList<int>{10} << int(Touch::Slow) << false;
    }
    void touchesMoveTheSwitch() {
        QFETCH(bool, startOn);
        QFETCH(QList<int>, path);
        QFETCH(int, kind);
        QFETCH(bool, endOn);
        // Fifty wide, so the x values in the table split at 25 into off and on halves.
        MDVSwitch sw(QRect(0, 0, 50, 20));
        sw.setOnImage(platform::Image::named("toggle_off.png"));
        sw.setOffImage(platform::Image::named("toggle_on.png"));
        sw.show();
        QSignalSpy changed(&sw, &platform::Switch::valueChanged);
        sw.setOn(startOn);
        QCOMPARE(changed.size(), 0); // setting it by code says nothing
        // Set by code, the opacity goes straight to its end value, 1 for on and 0 for off, with no
        // animation to wait for.
        QCOMPARE(sw.onOpacity(), startOn ? 1.0 : 0.0);
        touch(&sw, path, Touch(kind));
        QCOMPARE(sw.isOn(), endOn);
        // The signal fires once only when the end state differs from the start, and its first
        // argument is the new value.
        QCOMPARE(changed.size(), endOn == startOn ? 0 : 1);
        if (!changed.isEmpty())
            QCOMPARE(changed.first().first().toBool(), endOn);
        // After a touch the opacity animates, so it is compared only once the animation has
        // stopped.
        QVERIFY(Ui::waitFor([&] { return !sw.isAnimating(); }));
        QCOMPARE(sw.onOpacity(), endOn ? 1.0 : 0.0);
    }

    void aDefaultSwitchIsFiftyByTwenty() {
        MDVSwitch plain;
        QCOMPARE(plain.size(), QSize(50, 20));
        // A zero-sized rectangle falls back to the same 50 by 20 size, and a new switch starts
        // off.
        MDVSwitch empty(QRect(5, 5, 0, 0));
        QCOMPARE(empty.size(), QSize(50, 20));
        QVERIFY(!plain.isOn());
    }

    // An on switch means not taken: isTake 0 shows on, so a tap sends "1"; isTake 1 shows off, so
    // a tap or a slow drag from 5 to 45 turns it on and sends "0".
    void theRowTellsTheServer_data() {
        QTest::addColumn<int>("isTake");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("doseTime");
        QTest::addColumn<QString>("sentTime");
        // The dose time goes out with its colons dropped and the hour padded to two digits:
        // "08:30:15" becomes "083015" and "8:05:59" becomes "080559".
        QTest::newRow("tap marks a dose taken") << 0 << int(Touch::Tap) << "1" << "08:30:15" << "083015";
        QTest::newRow("tap marks a taken dose not taken")
            << 1 << int(Touch::Tap) << "0" << "08:30:00" << "083000";
        QTest::newRow("slow drag to the right on a taken dose")
            << 1 << int(Touch::Slow) << "0" << "8:05:59" << "080559";
    }
    void theRowTellsTheServer() {
        QFETCH(int, isTake);
        QFETCH(int, kind);
        QFETCH(QString, sent);
        QFETCH(QString, doseTime);
        QFETCH(QString, sentTime);
        // The dose has a count of 2, which must go out as "2.0" in the num field.
        f.open(remindersReply({dose("31", "二甲双胍缓释片", 2, doseTime, isTake)}));
        // One successful answer is queued for the single PUT the touch should cause.
        f.server.queueReply("PUT", kPath, raw(R"({"success":1})"));
        MDVAlarmCell* row = firstRow();
        QVERIFY(row);
        // A tap lands at 25, the switch's middle; a slow touch drags from the far left at 5 to the
        // far right at 45.
        touch(row->takeStatus(), kind == int(Touch::Tap) ? QList<int>{25} : QList<int>{5, 45}, Touch(kind));
        QVERIFY(f.server.waitForRequest("PUT", kPath));
        const auto put = f.server.lastRequest("PUT", kPath);
        QCOMPARE(put.formValue("patientId"), QStringLiteral("20001"));
        QCOMPARE(put.formValue("isTake"), sent);
        QCOMPARE(put.formValue("patientDrugId"), QStringLiteral("31"));
        QCOMPARE(put.formValue("date"), QStringLiteral("20261212"));
        // The server knows the dose by its own time, seconds included.
        QCOMPARE(put.formValue("time"), sentTime);
        QCOMPARE(put.formValue("num"), QStringLiteral("2.0"));
        // Even a drag over several points sends exactly one request.
        QCOMPARE(f.server.requestCount("PUT", kPath), 1);
        QVERIFY(f.settle());
        // A stored change shows no toast.
        QVERIFY(Ui::toastText().isEmpty());
        QCOMPARE(f.tab->drugMutableArray().at(0).isTake, sent.toInt()); // the list's record follows
    }

    // Only success equal to 1, as a number or as text, counts as stored; a 0 with an error code,
    // an empty body, an HTTP 500 and a body that is not JSON all count as failure.
    void theAnswerDecidesWhatStays_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << raw(R"({"success":1})") << true;
        QTest::newRow("stored, success as text") << raw(R"({"success":"1"})") << true;
        QTest::newRow("refused") << raw(R"({"success":0,"error":4000})") << false;
        QTest::newRow("empty answer") << raw("") << false;
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 500) << false;
        QTest::newRow("not JSON") << raw("<html>") << false;
    }
    void theAnswerDecidesWhatStays() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(bool, stored);
        // Two doses, the second already taken, so the test can show that only the touched record
        // changes.
        f.open(remindersReply(
            {dose("31", "二甲双胍缓释片", 2, "08:30:00", 0), dose("32", "缬沙坦胶囊", 1, "20:00:00", 1)}));
        f.server.queueReply("PUT", kPath, reply);
        // What the row shows while the server is asked; looked at once the answer is handled, a refusal
        // would already have put the switch back.
        QPointer<MDVSwitch> sw = firstRow()->takeStatus();
        QVERIFY(sw);
        std::optional<bool> onWhileAsked;
        // The state is read inside requestRecorded, as the PUT arrives and before any answer is
        // handled; the QPointer check keeps the lambda from touching a switch deleted meanwhile.
        const auto seen = connect(&f.server, &testserver::TestServer::requestRecorded, this,
                                  [&](const testserver::RecordedRequest& r) {
                                      if (r.method == "PUT" && !onWhileAsked && sw)
                                          onWhileAsked = sw->isOn();
                                  });
        QVERIFY(Ui::tap(sw)); // mark taken: the switch goes off
        QVERIFY(f.server.waitForRequest("PUT", kPath));
        disconnect(seen);
        // The switch had already gone off when the request was sent, so the row changes before the
        // server answers.
        QVERIFY(onWhileAsked.has_value());
        QVERIFY(!*onWhileAsked);
        QVERIFY(f.settle());
        QVERIFY(Ui::waitFor([] { return !Ui::progressShown(); }));
        // On failure the toast shows, the record keeps 0 and the switch returns to on; on success
        // the record becomes 1 and the switch stays off.
        QCOMPARE(Ui::toastText(), stored ? QString() : QStringLiteral("设置失败"));
        QCOMPARE(f.tab->drugMutableArray().at(0).isTake, stored ? 1 : 0);
        // The untouched second record keeps its 1 whatever the answer.
        QCOMPARE(f.tab->drugMutableArray().at(1).isTake, 1);
        QCOMPARE(firstRow()->takeStatus()->isOn(), !stored);
        // Drawn again, the row shows what the server holds.
        f.tab->myTableView()->reloadData();
        Ui::processEvents();
        QCOMPARE(firstRow()->takeStatus()->isOn(), !stored);
        // The second row, taken from the start, is drawn off.
        QVERIFY(!f.row(1)->takeStatus()->isOn());
    }

    void aLateAnswerLeavesANewDayAlone() {
        f.open(remindersReply({dose("31", "二甲双胍缓释片", 2, "08:30:00", 0)}));
        auto late = raw(R"({"success":1})");
        // A held answer stays back until releaseHeld, letting the list change underneath the
        // pending request.
        late.held = true;
        f.server.queueReply("PUT", kPath, late);
        QVERIFY(Ui::tap(firstRow()->takeStatus()));
        QVERIFY(f.server.waitForHeld("PUT", kPath));
        // Meanwhile the plan changed: another dose now stands in the first row.
        f.server.queueReply("GET", kPath, remindersReply({dose("40", "阿司匹林肠溶片", 1, "12:00:00", 0)}));
        // Posting updateReminds makes the tab fetch the list again, answered by the GET queued
        // above, and the test waits until the first record is dose 40.
        platform::NotificationCenter::defaultCenter().post(events::updateReminds());
        QVERIFY(Ui::waitFor([&] { return f.tab->drugMutableArray().value(0).patientDrugId == "40"; }));
        QVERIFY(f.server.releaseHeld("PUT", kPath));
        // The late answer has been handled once its request is gone.
        QVERIFY(Ui::waitFor([&] { return f.tab->findChildren<TakeStatusRequest*>().isEmpty(); }));
        // The late success is not written into the record now at index 0, which belongs to dose
        // 40: it stays 0, its switch stays on and no toast appears.
        QCOMPARE(f.tab->drugMutableArray().at(0).isTake, 0);
        QVERIFY(firstRow()->takeStatus()->isOn());
        QVERIFY(Ui::toastText().isEmpty());
    }

    // Once another person is shown, no row of the previous one stays: a touch where its switch was sends
    // nothing, before the new day arrives and when it never does.
    void aSwitchOfPersonLeavesNoDoseOfThePreviousOne_data() {
        QTest::addColumn<testserver::CannedReply>("newDay");
        QTest::addColumn<QStringList>("shown");
        // Held, this reply keeps the new day on its way while the screen is touched; once released
        // it is expected to show dose 40.
        auto onItsWay = remindersReply({dose("40", "阿司匹林肠溶片", 1, "12:00:00")});
        onItsWay.held = true;
        QTest::newRow("new day on its way") << onItsWay << QStringList{"阿司匹林肠溶片"};
        QTest::newRow("new day fails") << testserver::CannedReply::json("oops", 500) << QStringList{};
        // A dose time of "noon" cannot be read, and such a reply ends with no dose shown and the
        // fetch-failure toast, just like the 500 answer.
        QTest::newRow("new day unreadable") << remindersReply({dose("40", "阿司匹林肠溶片", 1, "noon")})
                                            << QStringList{};
    }
    void aSwitchOfPersonLeavesNoDoseOfThePreviousOne() {
        QFETCH(testserver::CannedReply, newDay);
        QFETCH(QStringList, shown);
        f.open(remindersReply(
            {dose("31", "二甲双胍缓释片", 2, "08:30:00", 0), dose("32", "缬沙坦胶囊", 1, "20:00:00", 0)}));
        MDVSwitch* sw = firstRow()->takeStatus();
        // The switch's centre in window coordinates and the window handle are kept before the rows
        // go, so the click can hit that spot on the window after the switch is gone.
        const QPoint where = sw->mapTo(sw->window(), sw->rect().center());
        QWindow* screen = sw->window()->windowHandle();
        f.server.queueReply("GET", kPath, newDay);
        // Showing another person, with id 30001, starts the GET for that person's day.
        Session::current().showRelative({{"patientId", "30001"}, {"patientName", "李桂兰"}});
        // Gone at once, before any answer can have come.
        QCOMPARE(f.rowCount(), 0);
        QVERIFY(f.tab->drugMutableArray().isEmpty());
        QVERIFY(f.drawnPositions().isEmpty());
        // A touch on the screen where the switch was, as the person's finger comes down.
        QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, where);
        // Only a held reply needs releasing; the others are answered as they come.
        if (newDay.held) {
            QVERIFY(f.server.waitForHeld("GET", kPath));
            QVERIFY(f.server.releaseHeld("GET", kPath));
        }
        QVERIFY(f.settle());
        // The new day was asked for the newly shown person.
        QCOMPARE(f.server.lastRequest("GET", kPath).queryValue("patientId"), QStringLiteral("30001"));
        QStringList names;
        for (const TakeRemindersModel& record : f.tab->drugMutableArray())
            names << record.drugName;
        QCOMPARE(names, shown);
        QCOMPARE(Ui::toastText(), shown.isEmpty() ? QStringLiteral("提醒信息拉取失败") : QString());
        if (shown.isEmpty()) // nothing on top of the list now
            QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, where);
        Ui::processEvents();
        // No PUT at all: neither click reached a dose of the previous person.
        QCOMPARE(f.server.requestCount("PUT", kPath), 0);
    }

    // The refusal is held while the list is drawn again, so the answer meets a row filled afresh
    // from the record.
    void aFailureAfterTheRowWasRecycledStillSaysSo() {
        f.open(remindersReply({dose("31", "二甲双胍缓释片", 2, "08:30:00", 0)}));
        auto late = raw(R"({"success":0,"error":4000})");
        late.held = true;
        f.server.queueReply("PUT", kPath, late);
        QVERIFY(Ui::tap(firstRow()->takeStatus()));
        QVERIFY(f.server.waitForHeld("PUT", kPath));
        f.tab->myTableView()->reloadData(); // the row is filled again from the record meanwhile
        Ui::processEvents();
        QVERIFY(f.server.releaseHeld("PUT", kPath));
        QVERIFY(Ui::waitFor([] { return Ui::toastText() == QStringLiteral("设置失败"); }));
        // The failure toast still shows, and the refilled row ends on, matching the record's 0.
        QVERIFY(firstRow()->takeStatus()->isOn());
        QCOMPARE(f.tab->drugMutableArray().at(0).isTake, 0);
    }
};

QTEST_MAIN(TakenSwitchTest)
#include "tst_taken_switch.moc"
