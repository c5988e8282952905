/*
 * Builds each test case's list of the patient's plans, pushed over a plain root in a 320 x 568
 * window and backed by a loopback TestServer. The suite starts the server once, and each case
 * clears its replies and requests. Call startSuite once, then startCase before and endCase after
 * every case. open queues the list's first answer and then calls show, which waits for the list's
 * GET and for the environment to settle. The row helpers read the list's table and give zero or
 * null while no list exists.
 */
#pragma once

// The list of my medications pushed over a plain root in a 320 x 568 window, talking to the loopback
// server as the demo account's user one.
#include "core/ScreenRegistry.h"
#include "core/Events.h"
#include "core/UserModel.h"
#include "medication/MedicationScreens.h"
#include "medication/plans/AddedMedicationsVC.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Button.h"
#include "platform/Window.h"
#include "platform/widgets/TableView.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace plantest {

// The key that every plan request in these tests is matched by, whatever its method: the list's
// GET, a DELETE, an edit's PUT and an add's POST.
inline const QString kPlans = QStringLiteral("drugs/patientDrugs?");
// The patient the list and the screens it opens act for: the account's user one.
inline const Patient kPatient{QStringLiteral("20001"), QStringLiteral("王建国"), {}};

// One list entry with two intakes, 08:00 for 1 and 20:00 for 0.5, with 30 bought and reminders on.
// fromType defaults to empty, which the list shows with no added-by hint.
inline QJsonObject plan(const QString& id, const QString& name, const QString& fromType = QString()) {
    return QJsonObject{{"patientDrugId", id},  {"drugName", name},         {"drugImgUrl", ""},
                       {"timesPerDay", 2},     {"remindTime0", "08:00:00"}, {"pillsPerTime0", 1},
                       {"remindTime1", "20:00:00"}, {"pillsPerTime1", 0.5}, {"buyNum", 30},
                       {"productPlace", "华北制药"}, {"spec", "0.1g*24片"},   {"fromType", fromType},
                       {"isRemind", 1}};
}

// Wraps the entries as a successful list answer: compact JSON with success 1 and the entries under
// patientDrugList.
inline testserver::CannedReply plansReply(const QJsonArray& list) {
    return testserver::CannedReply::json(
        QJsonDocument(QJsonObject{{"success", 1}, {"patientDrugList", list}}).toJson(QJsonDocument::Compact));
}

inline testserver::CannedReply raw(const QByteArray& body, int status = 200) {
    return testserver::CannedReply::json(body, status);
}

class PlansFixture {
public:
    testserver::TestServer server;
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;
    AddedMedicationsVC* list = nullptr;
    // Names of the notifications posted during a case, in order; only updateReminds and
    // notHiddenTabBar are recorded.
    QStringList posted;
    std::unique_ptr<QObject> observer;

    void startSuite() {
        testsupport::TestEnvironment::initSuite();
        registerMedicationScreens();
        QVERIFY(server.listen());
    }

    void startCase() {
        testsupport::TestEnvironment::resetCase();
        testsupport::TestEnvironment::pointAt(server);
        server.clearReplies();
        server.clearRequests();
        UserModel::getInstance().setUserDic(
            QVariantMap{{"userId", "10001"}, {"patientId1", "20001"}, {"patientName", "王建国"}});
        posted.clear();
        observer = std::make_unique<QObject>();
        // Each handler appends only the name, so a test can compare the whole sequence, for
        // example exactly one update_reminds.
        for (const QString& name : {events::updateReminds(), events::notHiddenTabBar()})
            platform::NotificationCenter::defaultCenter().addObserver(
                observer.get(), name, [this](const platform::Notification& n) { posted << n.name; });
    }

    void endCase() {
        // Settling first lets pending replies land while the screens still exist; after the window
        // goes, nav and list would point into a destroyed tree, so they are cleared.
        settle();
        window.reset();
        nav = nullptr;
        list = nullptr;
        observer.reset();
        testsupport::Ui::processEvents();
    }

    // Opens the list with this answer to its load and waits until it is shown.
    void open(const testserver::CannedReply& first) {
        // Queued before show because pushing the list sends its GET at once.
        server.queueReply("GET", kPlans, first);
        show();
    }

    // Opens the list and waits until the server's own answer is shown.
    void show() {
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        nav = new platform::NavigationController(new platform::ViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        list = new AddedMedicationsVC(kPatient);
        nav->pushViewController(list, false);
        QVERIFY(server.waitForRequest("GET", kPlans));
        // On failure QVERIFY returns from show, not from the calling test.
        QVERIFY(settle());
    }

    bool settle() { return testsupport::TestEnvironment::settle(); }

    int rowCount() const { return list ? list->tableView()->numberOfRowsInSection(0) : 0; }

    QWidget* rowCell(int r) const {
        return list ? list->tableView()->cellForRowAtIndexPath(platform::IndexPath{0, r}) : nullptr;
    }

    // The middle of row r in window coordinates.
    QPoint rowCentre(int r) const {
        QWidget* cell = rowCell(r);
        // Maps the cell's local centre into window coordinates, which is what a Finger takes; with
        // no cell it gives QPoint().
        return cell ? cell->mapTo(window.get(), cell->rect().center()) : QPoint();
    }
};

} // namespace plantest
