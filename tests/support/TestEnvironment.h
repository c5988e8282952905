#pragma once

#include <QDateTime>
#include <QString>

namespace testserver {
class TestServer;
}

namespace testsupport {

// Everything a suite needs before each case: a fresh data folder of this process, the fixed Clock, a
// reachable network, fresh user defaults, a toast that stays until closed, and (when given) the server base
// pointed at a loopback peer.
class TestEnvironment {
public:
    // Call once from initTestCase().
    static void initSuite();
    // Call from init(): wipes the data and cache folders and the user defaults, fixes the clock.
    static void resetCase(const QDateTime& now = defaultNow());
    static void pointAt(const testserver::TestServer& server);
    static QDateTime defaultNow();
};

} // namespace testsupport
