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
    // Waits until the server client has handled the answer of every request it started and no progress
    // view shows, and that still holds once the events then posted have run (an answer handled may start
    // another request from a posted call). The progress view alone says nothing: any answer handled hides
    // it, while other requests are still under way.
    static bool settle();
};

} // namespace testsupport
