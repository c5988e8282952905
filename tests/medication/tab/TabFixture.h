#pragma once

// The medication tab in a 320 x 568 window under its navigation bar, talking to the loopback server as the
// demo account's user one.
#include "core/Session.h"
#include "core/UserModel.h"
#include "core/reminders/TodaysReminders.h"
#include "medication/tab/MDVAlarmCell.h"
#include "medication/tab/MDVSwitch.h"
#include "medication/tab/MyMedicationVC.h"
#include "platform/LocalNotificationCenter.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "tests/support/ReminderReplies.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace medtest {

inline const QString kPath = QStringLiteral("drugs/patientDrugs/reminders?");

inline QJsonObject dose(const QString& id, const QString& name, double num, const QString& time,
                        int taken = 0) {
    return QJsonObject{{"patientDrugId", id}, {"drugName", name}, {"drugImgUrl", ""},
                       {"num", num},          {"time", time},     {"isTake", taken}};
}

inline testserver::CannedReply remindersReply(const QJsonArray& list) {
    return testserver::CannedReply::json(
        QJsonDocument(QJsonObject{{"success", 1}, {"drugReminderList", list}})
            .toJson(QJsonDocument::Compact));
}

inline testserver::CannedReply raw(const QByteArray& body) {
    return testserver::CannedReply::json(body);
}

inline QList<platform::LocalNotification> scheduled() {
    return platform::LocalNotificationCenter::shared().scheduledLocalNotifications();
}

using reminderstest::hostileLists;
using reminderstest::HostileList;
using reminderstest::storedDrugs;

class TabFixture {
public:
    testserver::TestServer server;
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;
    MyMedicationVC* tab = nullptr;

    void startSuite() {
        testsupport::TestEnvironment::initSuite();
        QVERIFY(server.listen());
    }

    void startCase(const QDateTime& now = testsupport::TestEnvironment::defaultNow()) {
        testsupport::TestEnvironment::resetCase(now);
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        // The list of my medications, which the tab opens, finds no plans.
        server.setDefaultReply("GET", QStringLiteral("drugs/patientDrugs?"),
                               raw("{\"success\":1,\"patientDrugList\":[]}"));
        platform::LocalNotificationCenter::shared().cancelAllLocalNotifications();
        TodaysReminders::shared().forgetLoadedDay();
        UserModel::getInstance().setUserDic(QVariantMap{{"userId", "10001"},
                                                        {"patientId1", "20001"},
                                                        {"patientId2", "20002"},
                                                        {"patientName", "王建国"}});
    }

    void endCase() {
        // No answer of this case may reach the next one.
        settle();
        window.reset();
        nav = nullptr;
        tab = nullptr;
        testsupport::Ui::processEvents();
    }

    // Opens the tab with this answer to its first request and waits until the answer is shown.
    void open(const testserver::CannedReply& first) {
        server.queueReply("GET", kPath, first);
        show();
    }

    // Opens the tab, made as the application makes it, and waits until the server's own answer is shown.
    void show() {
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        tab = new MyMedicationVC(Session::current().shownPatient());
        nav = new platform::NavigationController(tab);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        QVERIFY(server.waitForRequest("GET", kPath));
        QVERIFY(settle());
    }

    // Waits until every request has been answered and handled.
    bool settle() { return testsupport::TestEnvironment::settle(); }

    int requestCount() const { return server.requestCount("GET", kPath); }

    int rowCount() const {
        platform::TableView* table = tab ? tab->myTableView() : nullptr;
        return table ? table->numberOfRowsInSection(0) : 0;
    }

    // Row r scrolled into sight. Use it before scrolling again: the table recycles rows that leave.
    MDVAlarmCell* row(int r) const {
        platform::TableView* table = tab ? tab->myTableView() : nullptr;
        if (!table || r < 0 || r >= table->numberOfRowsInSection(0))
            return nullptr;
        table->scrollToRowAtIndexPath(platform::IndexPath{0, r}, platform::TableView::ScrollPosition::None);
        testsupport::Ui::processEvents();
        return qobject_cast<MDVAlarmCell*>(table->cellForRowAtIndexPath(platform::IndexPath{0, r}));
    }

    QList<int> drawnPositions() const {
        QList<int> positions;
        if (tab && tab->circleHandle())
            for (const auto& item : tab->circleHandle()->items())
                positions.append(item.position);
        return positions;
    }
};

} // namespace medtest
