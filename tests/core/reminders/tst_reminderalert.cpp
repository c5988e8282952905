// The running application meeting a dose reminder: the notification setAlarm schedules, and the alert the
// patient sees when it fires (drug, dose, picture, "知道了"), also several at once.
#include "core/AppDelegate.h"
#include "core/SLAlertView.h"
#include "core/reminders/DoseReminders.h"
#include "core/reminders/SLButton.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/UserDefaults.h"
#include "tests/support/AppLauncher.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/Pictures.h"
#include "testserver/TestServer.h"

#include <QLabel>
#include <QTextEdit>
#include <QtTest>
#include <cmath>
#include <memory>

using platform::Clock;
using platform::LocalNotification;
using platform::LocalNotificationCenter;
using testserver::CannedReply;
using testsupport::Ui;

// Each case starts from a reset environment and a newly launched application. Alerts are found as
// direct children of the top view, and the helpers read only what is visible.
class ReminderAlertTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppDelegate> app;

    // Returns an empty list without a top view. Alerts already hiding are left out, so one that is
    // closing no longer counts. The list keeps the top view's child order, and the stacking case
    // relies on that order.
    QList<SLAlertView*> alerts() const {
        QList<SLAlertView*> list;
        QWidget* top = AppDelegate::topView();
        if (!top)
            return list;
        for (SLAlertView* a : top->findChildren<SLAlertView*>(Qt::FindDirectChildrenOnly))
            if (!a->isHiding())
                list.append(a);
        return list;
    }
    // A hidden label reads as an empty title, whatever text it still holds.
    static QString titleOf(SLAlertView* a) {
        return a->titleLabel()->isVisibleTo(a) ? a->titleLabel()->text() : QString();
    }
    // Same rule as titleOf: if the text view is hidden, the subtitle is empty.
    static QString subtitleOf(SLAlertView* a) {
        return a->textView()->isVisibleTo(a) ? a->textView()->toPlainText() : QString();
    }
    // Only visible buttons are listed, in the order buttons() returns them.
    static QStringList buttonTitles(SLAlertView* a) {
        QStringList titles;
        for (SLButton* b : a->buttons())
            if (b->isVisibleTo(a))
                titles.append(b->currentTitle());
        return titles;
    }
    // Compares pixels with pic_kong.png at 64×64. It stays true until a loaded picture replaces
    // the placeholder.
    static bool showsPlaceholder(SLAlertView* a) {
        return a->thumbView()->image().toImage() ==
               platform::Image::named("pic_kong.png", QSize(64, 64)).toImage();
    }
    static TakeRemindersModel reminder(const QString& name, float num, const QString& time,
                                       const QString& url = QString()) {
        TakeRemindersModel r;
        r.drugName = name;
        r.num = num;
        r.time = time;
        r.drugUrl = url;
        return r;
    }
    // Only the payload is set; the alert cases hand it straight to the application without
    // scheduling anything.
    static LocalNotification notification(const QVariantMap& payload) {
        LocalNotification n;
        n.userInfo = payload;
        return n;
    }

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() {
        testsupport::TestEnvironment::resetCase();
        LocalNotificationCenter::shared().reload();
        platform::UserDefaults::standard().setObject("1", "is_first");
        app = testsupport::AppLauncher::launch();
    }
    void cleanup() {
        LocalNotificationCenter::shared().cancelAllLocalNotifications();
        testsupport::AppLauncher::quit(app);
    }

    // An invalid expectedUrl means no "url" key. A null url ("no picture") gives no key, while an
    // empty but non-null one ("half a unit") gives the key with "". The dose text has one decimal,
    // so 1.5 gives "1.5单位", 0 gives "0.0单位" and NaN gives "nan单位". A null name is expected back as
    // "".
    void setAlarmSchedulesTheDailyNotification_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<float>("num");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("expectedDose");
        QTest::addColumn<QVariant>("expectedUrl"); // invalid: no "url" key
        QTest::newRow("no picture") << "阿司匹林" << QString() << 1.0f << "阿司匹林"
                                    << "1.0单位" << QVariant();
        QTest::newRow("no name") << QString() << "http://pics/a.png" << 2.0f << ""
                                 << "2.0单位" << QVariant("http://pics/a.png");
        QTest::newRow("half a unit") << "降压片"
                                     << "" << 1.5f << "降压片"
                                     << "1.5单位" << QVariant("");
        QTest::newRow("no dose") << "降压片" << QString() << 0.0f << "降压片"
                                 << "0.0单位" << QVariant();
        QTest::newRow("not a number") << "降压片" << QString() << float(NAN) << "降压片"
                                      << "nan单位" << QVariant();
    }
    void setAlarmSchedulesTheDailyNotification() {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(float, num);
        QFETCH(QString, expectedName);
        QFETCH(QString, expectedDose);
        QFETCH(QVariant, expectedUrl);
        TakeRemindersModel r = reminder(name, num, "08:30:00", url);
        // r is passed as a record and checked after the call, since setAlarm changes it: a null
        // name becomes empty.
        app->setAlarm(r);
        const QList<LocalNotification> list = LocalNotificationCenter::shared().scheduledLocalNotifications();
        QCOMPARE(list.size(), 1);
        const LocalNotification& n = list.first();
        // Only the time of day is checked, since the date part follows the clock.
        QCOMPARE(n.fireDate.time(), QTime(8, 30));
        QVERIFY(n.repeatsDaily);
        QVERIFY(n.followsDeviceTimeZone);
        QCOMPARE(n.alertTitle, QStringLiteral("服药提醒"));
        QCOMPARE(n.alertBody, QStringLiteral("服药提醒"));
        QCOMPARE(n.alertAction, QStringLiteral("打开"));
        QCOMPARE(n.soundName, QStringLiteral("default"));
        QCOMPARE(n.userInfo.value("name").toString(), expectedName);
        QCOMPARE(n.userInfo.value("dose").toString(), expectedDose);
        // The key must be present exactly when the data row gives a valid expectedUrl.
        QCOMPARE(n.userInfo.contains("url"), expectedUrl.isValid());
        if (expectedUrl.isValid())
            QCOMPARE(n.userInfo.value("url").toString(), expectedUrl.toString());
        // The record as the list shows it afterwards.
        QCOMPARE(r.drugName, expectedName);
        QVERIFY(!r.drugName.isNull());
        // Null-ness of the picture address is kept as it was given.
        QCOMPARE(r.drugUrl.isNull(), url.isNull());
    }

    void firedReminderShowsTheDrugAndDose() {
        // 09:30 now; the dose is due at 09:31.
        TakeRemindersModel r = reminder("阿司匹林", 1.5f, "09:31:00");
        app->setAlarm(r);
        QVERIFY(alerts().isEmpty());
        // 09:30:50, still before the 09:31:00 due time, so no alert yet.
        Clock::advanceSeconds(50);
        QVERIFY(alerts().isEmpty());
        // 09:31:10, past due, so exactly one alert.
        Clock::advanceSeconds(20);
        QCOMPARE(alerts().size(), 1);
        SLAlertView* alert = alerts().first();
        QVERIFY(alert->isVisibleTo(AppDelegate::topView()));
        QCOMPARE(titleOf(alert), QStringLiteral("阿司匹林"));
        QCOMPARE(subtitleOf(alert), QStringLiteral("1.5单位"));
        QCOMPARE(buttonTitles(alert), QStringList{"知道了"});
        QVERIFY(showsPlaceholder(alert));
        QCOMPARE(alert->thumbView()->size(), QSize(64, 64));

        // The QPointer becomes null once the alert is deleted; the 30 s wait leaves room for its
        // closing to finish.
        QPointer<SLAlertView> watch(alert);
        QVERIFY(Ui::tapText(alert, "知道了"));
        QVERIFY(Ui::waitFor([&] { return watch.isNull(); }, 30000));
        // It stays scheduled for tomorrow.
        QCOMPARE(LocalNotificationCenter::shared().scheduledLocalNotifications().size(), 1);
    }

    void reminderWithoutNameShowsNoTitle() {
        // A null name gives a hidden title, but the dose still shows.
        TakeRemindersModel r = reminder(QString(), 2.0f, "09:31:00");
        app->setAlarm(r);
        Clock::advanceSeconds(60);
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(titleOf(alerts().first()), QString());
        QCOMPARE(subtitleOf(alerts().first()), QStringLiteral("2.0单位"));
    }

    void severalRemindersStackAndEachClosesItsOwn() {
        TakeRemindersModel first = reminder("甲药", 1, "09:31:00");
        TakeRemindersModel second = reminder("乙药", 2, "09:31:00");
        app->setAlarm(first);
        app->setAlarm(second);
        Clock::advanceSeconds(60);
        // The third alert is delivered directly, without scheduling, after the two that fired, so
        // it comes last.
        app->didReceiveLocalNotification(notification({{"name", "丙药"}, {"dose", "3.0单位"}}));
        QList<SLAlertView*> shown = alerts();
        QCOMPARE(shown.size(), 3);
        QStringList titles;
        for (SLAlertView* a : shown)
            titles.append(titleOf(a));
        QCOMPARE(titles, (QStringList{"甲药", "乙药", "丙药"})); // the newest last, on top

        // The person taps the "知道了" they see: the top one's.
        QPointer<SLAlertView> top = shown.last();
        // Tapping on the top view hits whatever is visible there, which is the newest alert.
        QVERIFY(Ui::tapText(AppDelegate::topView(), "知道了"));
        QVERIFY(Ui::waitFor([&] { return top.isNull(); }, 30000));
        QCOMPARE(alerts().size(), 2);
        QCOMPARE(titleOf(alerts().last()), QStringLiteral("乙药"));
        // The oldest lies under the newer one, out of a person's reach; its own button still closes it alone.
        QPointer<SLAlertView> oldest = alerts().first();
        // The covered alert cannot be tapped; click() skips the hit test and presses its own
        // button.
        QVERIFY(!Ui::tapText(oldest, "知道了"));
        auto* oldestButton = qobject_cast<QAbstractButton*>(Ui::byText(oldest, "知道了"));
        QVERIFY(oldestButton);
        oldestButton->click();
        QVERIFY(Ui::waitFor([&] { return oldest.isNull(); }, 30000));
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(titleOf(alerts().first()), QStringLiteral("乙药"));
    }

    void thumbnailComesFromThePictureAddress_data() {
        QTest::addColumn<QString>("path"); // on the picture server; empty: no "url" at all
        QTest::addColumn<bool>("loaded");
        QTest::newRow("picture") << "/pics/drug.png" << true;
        QTest::newRow("missing picture") << "/pics/none.png" << false;
        QTest::newRow("not a picture") << "/pics/text.png" << false;
        QTest::newRow("empty address") << "" << false;
    }
    void thumbnailComesFromThePictureAddress() {
        QFETCH(QString, path);
        QFETCH(bool, loaded);
        // A fresh server per row, so canned replies never carry between rows.
        testserver::TestServer server;
        QVERIFY(server.listen());
        CannedReply picture;
        picture.contentType = "image/png";
        picture.body = testsupport::pngBytes(Qt::red, 16);
        server.setDefaultReply("GET", "/pics/drug.png", picture);
        // Same "image/png" content type as the picture, but a body that is not an image.
        CannedReply text = picture;
        text.body = "hello";
        server.setDefaultReply("GET", "/pics/text.png", text);

        // An empty path gives a null address and no request to wait for.
        const QString url = path.isEmpty() ? QString() : server.baseUrl() + path;
        app->alarmAlert(notification({{"name", "阿司匹林"}, {"dose", "1.0单位"}, {"url", url}}));
        QCOMPARE(alerts().size(), 1);
        SLAlertView* alert = alerts().first();
        if (!path.isEmpty())
            QVERIFY(server.waitForRequest("GET", path));
        if (loaded) {
            QVERIFY(Ui::waitFor([&] { return !showsPlaceholder(alert); }));
            // The served picture is red all over, so a sampled pixel inside it is red.
            QCOMPARE(alert->thumbView()->image().toImage().pixelColor(8, 8), QColor(Qt::red));
        } else {
            // Ten rounds of events give a failed load time to settle; the placeholder must remain.
            Ui::processEvents(10);
            QVERIFY(showsPlaceholder(alert));
        }
        QCOMPARE(alert->thumbView()->size(), QSize(64, 64));
    }

    void malformedPayloadStillShowsAnAlert() {
        // Every key has the wrong type here: a map for the name, a null dose and a number for the
        // url. Then comes a payload with no keys at all.
        app->alarmAlert(notification({{"name", QVariantMap{{"x", 1}}}, {"dose", QVariant()}, {"url", 42}}));
        app->alarmAlert(notification({}));
        QCOMPARE(alerts().size(), 2);
        for (SLAlertView* a : alerts()) {
            QCOMPARE(titleOf(a), QString());
            QVERIFY(showsPlaceholder(a));
            QCOMPARE(buttonTitles(a), QStringList{"知道了"});
        }
    }

    // Three reminders, two of which share a name.
    void cancelAlarmCancelsTheFirstOfTheName() {
        for (const char* name : {"甲药", "乙药", "甲药"}) {
            TakeRemindersModel r = reminder(name, 1, "20:00:00");
            app->setAlarm(r);
        }
        const QList<LocalNotification> before =
            LocalNotificationCenter::shared().scheduledLocalNotifications();
        // Only the first scheduled match goes; the two that remain keep their order and
        // identifiers.
        DoseReminders::cancelAlarm("甲药");
        const QList<LocalNotification> after =
            LocalNotificationCenter::shared().scheduledLocalNotifications();
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.at(0).identifier, before.at(1).identifier);
        QCOMPARE(after.at(1).identifier, before.at(2).identifier);
        // A name with no reminder leaves the list unchanged.
        DoseReminders::cancelAlarm("无此药");
        QCOMPARE(LocalNotificationCenter::shared().scheduledLocalNotifications().size(), 2);
    }
};

QTEST_MAIN(ReminderAlertTest)
#include "tst_reminderalert.moc"
