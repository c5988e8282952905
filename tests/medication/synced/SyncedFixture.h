#pragma once

// The side menu's medication screens on a navigation stack, talking to the loopback server for the side
// menu's patient "20001", with every "updateDrugInfo" of the case counted.
#include "core/AppDelegate.h"
#include "core/Session.h"
#include "medication/MedicationScreens.h"
#include "platform/Application.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/ScrollView.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(testserver::CannedReply)

namespace syncedtest {

using testsupport::json;
using testsupport::raw;

inline const QString kSync = QStringLiteral("action=synPatientDrug");
inline const QString kSave = QStringLiteral("action=saveOrUpdatePatientDrug");
inline const QString kDelete = QStringLiteral("action=deletePatientDrug");

class SyncedFixture : public testsupport::ScreenFixture {
public:
    std::unique_ptr<AppDelegate> app;
    int drugInfoPosts = 0;

    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        registerMedicationScreens();
    }

    // patientId: the side menu's chosen patient, none when empty.
    void startCase(const QString& patientId = QStringLiteral("20001")) {
        ScreenFixture::startCase();
        app = std::make_unique<AppDelegate>();
        platform::Application::shared().setDelegate(app.get());
        if (!patientId.isEmpty())
            Session::current().setSideMenuUser({{"patientId", patientId}});
        drugInfoPosts = 0;
        platform::NotificationCenter::defaultCenter().addObserver(
            &m_observer, events::updateDrugInfo(), [this](const platform::Notification&) { ++drugInfoPosts; });
    }

    // Who the side menu's screens are made for, as the side menu makes them.
    static Patient sideMenuPatient() { return Session::current().sideMenuPatient(); }

    void endCase() {
        settle();
        platform::NotificationCenter::defaultCenter().removeObserver(&m_observer);
        ScreenFixture::endCase();
        app.reset();
    }

    // The last request of that action the server received.
    testserver::RecordedRequest lastAction(const QString& action) const {
        return server.lastRequest("GET", action);
    }

    // The JSON object a save sent in its "drugs" value.
    QJsonObject sentDrugs() const {
        return QJsonDocument::fromJson(lastAction(kSave).queryValue(QStringLiteral("drugs")).toUtf8()).object();
    }

    // Scrolls a form, as a drag would, until the widget is in sight.
    static void reveal(QWidget* form, QWidget* widget) {
        auto* scroll = testsupport::Ui::byName<platform::ScrollView>(form, "formScrollView");
        QVERIFY(scroll && widget);
        const int y = widget->mapTo(scroll->contentView(), QPoint(0, 0)).y();
        scroll->setContentOffset(QPoint(0, std::max(0, y - 150)));
        testsupport::Ui::processEvents();
    }

private:
    QObject m_observer;
};

} // namespace syncedtest
