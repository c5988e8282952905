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

} // namespace peopletest
