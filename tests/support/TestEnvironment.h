#pragma once

#include "tests/support/platform/PlatformEnvironment.h"

namespace testserver {
class TestServer;
}

namespace testsupport {

// The platform's environment, and the application's way of showing the server client's activity (the
// progress view and the no-network alert), with the server base pointed at a loopback peer when asked.
class TestEnvironment : public PlatformEnvironment {
public:
    // Call once from initTestCase().
    static void initSuite();
    static void pointAt(const testserver::TestServer& server);
};

} // namespace testsupport
