#include "tests/support/TestEnvironment.h"

#include "core/AppSettings.h"
#include "core/NetActivityPresenter.h"
#include "testserver/TestServer.h"

namespace testsupport {

void TestEnvironment::initSuite() {
    PlatformEnvironment::initSuite();
    NetActivityPresenter::install();
}

void TestEnvironment::pointAt(const testserver::TestServer& server) {
    AppSettings::instance().setServerBase(server.baseUrl());
}

} // namespace testsupport
