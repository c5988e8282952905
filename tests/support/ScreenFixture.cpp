/*
 * Runs one screen per case against the loopback server. startSuite prepares the environment and
 * starts listening. startCase resets the environment, points the client at the server, empties its
 * canned replies and recorded requests, and signs the user in. endCase settles before closing the
 * window. show and push each build a fresh window and navigation stack, which top and waitForTop
 * read.
 */
#include "tests/support/ScreenFixture.h"

#include "core/UserModel.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/platform/Ui.h"

#include <QJsonDocument>

namespace testsupport {

testserver::CannedReply json(const QJsonObject& object) {
    return testserver::CannedReply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

testserver::CannedReply raw(const QByteArray& body) { return testserver::CannedReply::json(body); }

ScreenFixture::ScreenFixture() = default;
ScreenFixture::~ScreenFixture() = default;

QVariantMap ScreenFixture::userOne() {
    return QVariantMap{{"userId", "10001"}, {"patientId1", "20001"}, {"patientId2", "20002"}, {"patientName", "王建国"}};
}

bool ScreenFixture::startSuite() {
    TestEnvironment::initSuite();
    return server.listen();
}

void ScreenFixture::startCase(const QVariantMap& user, const QDateTime& now) {
    TestEnvironment::resetCase(now);
    TestEnvironment::pointAt(server);
    // Clearing per case keeps one case's canned answers and recorded requests out of the next.
    server.clearReplies();
    server.clearRequests();
    UserModel::getInstance().setUserDic(user);
}

void ScreenFixture::endCase() {
    // Settling before window.reset() lets answers still under way be handled while their screens
    // exist.
    settle();
    window.reset();
    nav = nullptr;
    Ui::processEvents();
}

void ScreenFixture::show(platform::ViewController* root) {
    window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
    nav = new platform::NavigationController(root);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    Ui::processEvents();
}

void ScreenFixture::push(platform::ViewController* screen) {
    // The plain root comes from show, so push replaces any window an earlier show built.
    show(new platform::ViewController);
    nav->pushViewController(screen, false);
    Ui::processEvents();
}

bool ScreenFixture::settle() { return TestEnvironment::settle(); }

// Null before any show or after endCase, so waitForTop keeps waiting rather than crashing.
platform::ViewController* ScreenFixture::top() const { return nav ? nav->topViewController() : nullptr; }

bool ScreenFixture::waitForTop(const QString& name) {
    return Ui::waitFor([&] { return top() && top()->objectName() == name; });
}

} // namespace testsupport
