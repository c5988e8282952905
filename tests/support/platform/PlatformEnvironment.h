#pragma once

#include <QDateTime>

namespace testsupport {

// What every suite needs before each case: a fresh data folder of this process, the fixed Clock, a
// reachable network, fresh user defaults, no progress view, no alert, and a toast that stays until closed.
class PlatformEnvironment {
public:
    // Call once from initTestCase().
    static void initSuite();
    // Call from init(): wipes the data and cache folders and the user defaults, fixes the clock.
    static void resetCase(const QDateTime& now = defaultNow());
    static QDateTime defaultNow();
};

} // namespace testsupport
