#pragma once

// A content screen on a navigation stack, talking to the loopback server as the account's user one, with the
// tab-bar notifications of the case recorded. Screens about a patient are made for the one the session shows,
// as the tab shell makes its roots.
#include "content/ContentScreens.h"
#include "core/Events.h"
#include "core/Session.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

Q_DECLARE_METATYPE(testserver::CannedReply)

namespace contenttest {

using testsupport::json;
using testsupport::raw;

class ContentFixture : public testsupport::ScreenFixture {
public:
    QStringList tabBarNotices;

    static Patient shownPatient() { return Session::current().shownPatient(); }

    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        registerContentScreens();
    }

    void startCase() {
        ScreenFixture::startCase();
        tabBarNotices.clear();
        for (const QString& name : {events::hiddenTabBar(), events::notHiddenTabBar()})
            platform::NotificationCenter::defaultCenter().addObserver(
                &m_observer, name,
                [this](const platform::Notification& n) { tabBarNotices.append(n.name); });
    }

    void endCase() {
        settle();
        platform::NotificationCenter::defaultCenter().removeObserver(&m_observer);
        ScreenFixture::endCase();
    }

private:
    QObject m_observer;
};

} // namespace contenttest
