#pragma once

// A screen of the personal centre's road on a navigation stack, talking to the loopback server as the
// account's own user one.
#include "account/AccountScreens.h"
#include "core/Session.h"
#include "core/UserModel.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace peopletest {

using testsupport::json;
using testsupport::raw;

class PeopleFixture : public testsupport::ScreenFixture {
public:
    void startSuite() {
        QVERIFY(ScreenFixture::startSuite());
        registerAccountScreens();
    }

    void startCase() {
        ScreenFixture::startCase();
        platform::UserDefaults::standard().setObject("20001", "LoginUserID");
    }
};

// A data table of relatives-list entries that name nobody, column "entry": a screen shows the relatives
// around such an entry and tells, once, that the list held it.
inline void relativesThatNameNobody() {
    QTest::addColumn<QJsonValue>("entry");
    QTest::newRow("no patient id") << QJsonValue(QJsonObject{{"nickName", "无号"}, {"patientName", "无号"}});
    QTest::newRow("empty patient id") << QJsonValue(QJsonObject{{"nickName", "无号"}, {"patientId", ""}});
    QTest::newRow("null patient id") << QJsonValue(QJsonObject{{"nickName", "无号"}, {"patientId", QJsonValue::Null}});
    QTest::newRow("a number") << QJsonValue(5);
    QTest::newRow("a text") << QJsonValue("无号");
    QTest::newRow("null") << QJsonValue(QJsonValue::Null);
}

} // namespace peopletest
