#pragma once

// The home tab as a person meets it after logging in: the five-tab shell with the home screen chosen, in
// a 320 x 568 window, talking to the loopback server as the account's user one.
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/CDBaseVC.h"
#include "core/ScreenRegistry.h"
#include "core/UserModel.h"
#include "core/tabshell/HomeTabVC.h"
#include "measurements/MeasurementScreens.h"
#include "measurements/home/HomeViewController.h"
#include "measurements/home/MealEnergyBanner.h"
#include "measurements/readings/Readings.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "tests/support/AppLauncher.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace hometest {

using testsupport::json;

inline QJsonObject bp(const QString& time, const QJsonValue& systolic, const QJsonValue& diastolic, int heartRate = 70,
                      int level = 1) {
    return {{"acquisitionTime", time}, {"systolic", systolic}, {"diastolic", diastolic}, {"heartRate", heartRate},
            {"level", level}};
}

inline QJsonObject bs(const QString& time, const QJsonValue& value, int stage, int status = 2) {
    return {{"acquisitionTime", time}, {"bloodsugar", value}, {"stage", stage}, {"status", status}};
}

inline testserver::CannedReply bpList(const QJsonArray& list) { return json({{"success", 1}, {"patientBpList", list}}); }
inline testserver::CannedReply bsList(const QJsonArray& list) { return json({{"success", 1}, {"patientBsList", list}}); }

class HomeFixture : public testsupport::ScreenFixture {
public:
    std::unique_ptr<AppDelegate> app;
    HomeViewController* home = nullptr;

    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        registerMeasurementScreens();
    }

    void startCase() {
        QVariantMap user = userOne();
        user.insert("success", 1);
        user.insert("headImgUrl", "");
        ScreenFixture::startCase(user);
        // Whatever is not queued is answered plainly, so no request ends in a toast by surprise.
        server.setDefaultReply("GET", "nes2/mealEnergy?", json({{"success", 1}, {"energy", 480}, {"type", "01"}}));
        server.setDefaultReply("GET", "drugs/patientDrugs/reminders?", json({{"success", 0}, {"error", 4230}}));
        server.setDefaultReply("GET", Readings::kBloodPressurePath, json({{"success", 1}, {"patientBpList", QJsonArray()}}));
        server.setDefaultReply("GET", Readings::kGlucosePath, json({{"success", 1}, {"patientBsList", QJsonArray()}}));
    }

    void endCase() {
        settle();
        testsupport::AppLauncher::quit(app);
        home = nullptr;
        // A case may shorten the time limit to see a silent server fail.
        AppSettings::instance().setRequestTimeoutMs(0);
    }

    // Logs in as far as the shell goes and shows the home tab; its first list request gets this reply.
    void open(const testserver::CannedReply& bloodPressures) {
        server.queueReply("GET", Readings::kBloodPressurePath, bloodPressures);
        app = testsupport::AppLauncher::launch();
        app->homeView();
        app->homeTabVC()->clickTab(Tab::Home);
        home = qobject_cast<HomeViewController*>(app->homeViewController());
        QVERIFY(home);
        QVERIFY(server.waitForRequest("GET", Readings::kBloodPressurePath));
        QVERIFY(settle());
    }

    QWidget* view() const { return home->view(); }
    QString text(const QString& name) const {
        auto* label = testsupport::Ui::byName<QLabel>(view(), name);
        return label ? label->text() : QStringLiteral("<hidden>");
    }
    bool shown(const QString& name) const { return testsupport::Ui::byName(view(), name) != nullptr; }
    bool tap(const QString& name) { return testsupport::Ui::tap(testsupport::Ui::byName(view(), name)); }
};

} // namespace hometest
