// The three tabs that show the shown person's day (nutrition, health advice, medication) in the tab shell,
// as a person taps through it: a tab whose load failed (no answer in time, an error status, not JSON, a
// refusal, an unreadable reply) asks again when it is shown again and then shows the person's data; a tab
// that holds its person's data, or waits for it, asks nothing when shown again.
#include "content/ContentScreens.h"
#include "content/advice/HealthAdviceVC.h"
#include "content/nutrition/Example2PieView.h"
#include "content/nutrition/NutritionPlanVC.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/Events.h"
#include "core/Session.h"
#include "core/YMUIUtil.h"
#include "core/reminders/TodaysReminders.h"
#include "core/tabshell/HomeTabVC.h"
#include "medication/MedicationScreens.h"
#include "medication/tab/MyMedicationVC.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "platform/widgets/TableView.h"
#include "tests/support/AppLauncher.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Finger.h"
#include "tests/support/platform/Ui.h"

#include <QJsonArray>
#include <QLabel>
#include <QtTest>

using testserver::CannedReply;
using testsupport::json;
using testsupport::raw;
using testsupport::Ui;

Q_DECLARE_METATYPE(testserver::CannedReply)
Q_DECLARE_METATYPE(Tab)

namespace {

const QString kReminders = QString::fromLatin1(TodaysReminders::kPath);

QString pathOf(Tab tab) {
    switch (tab) {
    case Tab::NutritionPlan:
        return NutritionPlanVC::path();
    case Tab::HealthAdvice:
        return HealthAdviceVC::path();
    default:
        return kReminders;
    }
}

// Each person's own day, told apart by its figures and names.
int energyOf(const QString& patientId) { return patientId == "20002" ? 1800 : 1400; }

CannedReply dayOf(const QString& path, const QString& patientId) {
    if (path == NutritionPlanVC::path())
        return json({{"success", 1},
                     {"energy", energyOf(patientId)},
                     {"carboRate", 0.5},
                     {"fatRate", 0.3},
                     {"proteinRate", 0.2}});
    if (path == HealthAdviceVC::path())
        return json({{"success", 1},
                     {"articleList", QJsonArray{QJsonObject{{"id", "1"}, {"title", "给" + patientId + "的建议"}},
                                                QJsonObject{{"id", "2"}, {"title", "第二篇"}}}}});
    return json({{"success", 1},
                 {"drugReminderList",
                  QJsonArray{QJsonObject{{"patientDrugId", "1"}, {"drugName", "药" + patientId}, {"num", 1},
                                         {"time", "08:00:00"}, {"isTake", 0}}}}});
}

} // namespace

class TabsAskAgainTest : public QObject {
    Q_OBJECT
    testsupport::ScreenFixture f;
    std::unique_ptr<AppDelegate> app;

    HomeTabVC* shell() const { return app->homeTabVC(); }

    // Taps the tab's item on the shell's own bar.
    bool tapTab(Tab tab) {
        const bool tapped = Ui::tap(Ui::byName(shell()->bgView(), QStringLiteral("tabItem%1").arg(int(tab))));
        Ui::processEvents();
        return tapped;
    }

    int asked(Tab tab) const { return f.server.requestCount("GET", pathOf(tab)); }

    // The tab shows that person's day.
    bool shows(Tab tab, const QString& patientId) const {
        switch (tab) {
        case Tab::NutritionPlan: {
            auto* nutrition = qobject_cast<NutritionPlanVC*>(app->nutritionPlanVC());
            auto* energy = Ui::byName<QLabel>(nutrition->view(), "energyLbl");
            return energy && energy->text() == QStringLiteral("%1千卡\n总热量").arg(energyOf(patientId)) &&
                   nutrition->pieView()->slices().size() == 3;
        }
        case Tab::HealthAdvice: {
            auto* advice = qobject_cast<HealthAdviceVC*>(app->healthAdviceVC());
            QWidget* header = advice->tableView()->tableHeaderView();
            auto* title = header ? header->findChild<QLabel*>("headerTitle") : nullptr;
            return title && title->text() == "给" + patientId + "的建议" &&
                   advice->tableView()->numberOfRowsInSection(0) == 1;
        }
        default: {
            auto* medication = qobject_cast<MyMedicationVC*>(app->myMedicationVC());
            const QList<TakeRemindersModel> day = medication->drugMutableArray();
            return day.size() == 1 && day[0].drugName == "药" + patientId &&
                   medication->myTableView()->numberOfRowsInSection(0) == 1 &&
                   medication->circleHandle()->times() == QList<int>{40};
        }
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(f.startSuite());
        registerContentScreens();
        registerMedicationScreens();
    }
    void init() {
        f.startCase();
        TodaysReminders::shared().forgetLoadedDay();
        platform::LocalNotificationCenter::shared().cancelAllLocalNotifications();
        // Whatever is not queued is the asking person's own day.
        f.server.setHandler([](const testserver::RecordedRequest& request) -> std::optional<CannedReply> {
            for (const QString& path : {NutritionPlanVC::path(), HealthAdviceVC::path(), kReminders})
                if (testserver::TestServer::normalizePath(path) == request.path)
                    return dayOf(path, request.queryValue("patientId"));
            return std::nullopt;
        });
        app = testsupport::AppLauncher::launch();
        app->homeView();
        QVERIFY(f.settle());
    }
    void cleanup() {
        f.settle();
        f.server.setHandler({});
        testsupport::AppLauncher::quit(app);
        AppSettings::instance().setRequestTimeoutMs(0);
        f.endCase();
    }

    // A person switch whose load for the tab fails leaves the tab without the new person's day; shown again,
    // the tab asks once and shows it. Shown again after that, it asks nothing.
    void aTabWhoseLoadFailedAsksAgainWhenShown_data() {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<CannedReply>("failure");
        QTest::addColumn<bool>("hangs"); // past the time limit
        const struct {
            Tab tab;
            const char* name;
            QByteArray unreadable;
        } tabs[] = {{Tab::NutritionPlan, "nutrition", "[1,2]"},
                    {Tab::HealthAdvice, "health advice", R"({"success":1,"articleList":{"id":"1"}})"},
                    {Tab::MyMedication, "medication", R"({"success":1,"drugReminderList":null})"}};
        for (const auto& t : tabs) {
            CannedReply late = dayOf(pathOf(t.tab), "20002");
            late.delayMs = 60000;
            QTest::addRow("%s, no answer in time", t.name) << t.tab << late << true;
            QTest::addRow("%s, error status", t.name) << t.tab << CannedReply::json("{}", 500) << false;
            QTest::addRow("%s, not JSON", t.name) << t.tab << CannedReply{200, "text/html", "<html>", 0} << false;
            QTest::addRow("%s, refused", t.name) << t.tab << raw(R"({"success":0,"error":5000})") << false;
            QTest::addRow("%s, unreadable", t.name) << t.tab << raw(t.unreadable) << false;
        }
    }
    void aTabWhoseLoadFailedAsksAgainWhenShown() {
        QFETCH(Tab, tab);
        QFETCH(CannedReply, failure);
        QFETCH(bool, hangs);
        QVERIFY(tapTab(tab));
        QVERIFY(Ui::waitFor([&] { return shows(tab, "20001"); }));
        QVERIFY(f.settle());
        QCOMPARE(asked(tab), 1);
        QVERIFY(tapTab(Tab::Home));
        QVERIFY(tapTab(tab));
        QVERIFY(f.settle());
        QCOMPARE(asked(tab), 1);
        QVERIFY(tapTab(Tab::Home));

        if (hangs)
            AppSettings::instance().setRequestTimeoutMs(500);
        f.server.queueReply("GET", pathOf(tab), failure);
        Session::current().showOwnPatient(2);
        QVERIFY(Ui::waitFor([&] { return asked(tab) == 2; }));
        QVERIFY(Ui::waitFor([] { return !Ui::toastText().isEmpty(); }, 10000));
        QVERIFY(f.settle());
        QVERIFY(!shows(tab, "20002"));
        AppSettings::instance().setRequestTimeoutMs(0);
        YMUIUtil::getInstance().closeView();

        // The server answers again: the tab asks when it is shown, once.
        QVERIFY(tapTab(tab));
        QVERIFY(Ui::waitFor([&] { return asked(tab) == 3; }));
        QCOMPARE(f.server.lastRequest("GET", pathOf(tab)).queryValue("patientId"), "20002");
        QVERIFY(Ui::waitFor([&] { return shows(tab, "20002"); }));
        QVERIFY(f.settle());
        QCOMPARE(asked(tab), 3);
        QVERIFY(Ui::toastText().isEmpty());

        // Holding the day, it asks nothing more.
        QVERIFY(tapTab(Tab::Home));
        QVERIFY(tapTab(tab));
        QVERIFY(f.settle());
        QCOMPARE(asked(tab), 3);
        QVERIFY(shows(tab, "20002"));
    }

    // The shown person's day loaded again on the spot (a pull, a plan deleted) fails: what is shown stays,
    // and the tab asks again when it is shown again, then asks nothing more.
    void aFailedReloadOfTheSamePersonAsksAgainWhenShown_data() {
        QTest::addColumn<Tab>("tab");
        QTest::newRow("health advice, pulled down") << Tab::HealthAdvice;
        QTest::newRow("medication, a plan deleted") << Tab::MyMedication;
    }
    void aFailedReloadOfTheSamePersonAsksAgainWhenShown() {
        QFETCH(Tab, tab);
        QVERIFY(tapTab(tab));
        QVERIFY(Ui::waitFor([&] { return shows(tab, "20001"); }));
        QVERIFY(f.settle());

        f.server.queueReply("GET", pathOf(tab), CannedReply::json("{}", 500));
        if (tab == Tab::HealthAdvice) {
            testsupport::Finger finger(app->window(), QPoint(160, 300));
            finger.moveBy(QPoint(0, 200));
            finger.lift();
        } else {
            platform::NotificationCenter::defaultCenter().post(events::updateReminds());
        }
        QVERIFY(Ui::waitFor([&] { return asked(tab) == 2; }));
        QVERIFY(Ui::waitFor([] { return !Ui::toastText().isEmpty(); }));
        QVERIFY(f.settle());
        QVERIFY(shows(tab, "20001"));
        YMUIUtil::getInstance().closeView();

        QVERIFY(tapTab(Tab::Home));
        QVERIFY(tapTab(tab));
        QVERIFY(Ui::waitFor([&] { return asked(tab) == 3; }));
        QVERIFY(f.settle());
        QVERIFY(shows(tab, "20001"));
        QVERIFY(Ui::toastText().isEmpty());
        QVERIFY(tapTab(Tab::Home));
        QVERIFY(tapTab(tab));
        QVERIFY(f.settle());
        QCOMPARE(asked(tab), 3);
    }
};

QTEST_MAIN(TabsAskAgainTest)
#include "tst_tabs_ask_again.moc"
