#include "tests/support/TestEnvironment.h"

#include "core/AppSettings.h"
#include "core/NetActivityPresenter.h"
#include "core/YMNetLib.h"
#include "testserver/TestServer.h"
#include "tests/support/platform/Ui.h"

#include <QDeadlineTimer>

namespace testsupport {

namespace {
// Requests of the server client that are not yet answered and handled. A request a case leaves under way
// would otherwise be answered in the next case, by that case's server, and tell its failure there.
int& requestsUnderWay() {
    static int count = 0;
    static const bool counting = [] {
        YMNetLib& client = YMNetLib::getInstance();
        QObject::connect(&client, &YMNetLib::requestStarted, &client, [] { ++count; });
        QObject::connect(&client, &YMNetLib::answerHanded, &client, [] { count = qMax(0, count - 1); });
        return true;
    }();
    Q_UNUSED(counting);
    return count;
}

bool quiet() { return requestsUnderWay() == 0 && !Ui::progressShown(); }
} // namespace

void TestEnvironment::initSuite() {
    PlatformEnvironment::initSuite();
    NetActivityPresenter::install();
    requestsUnderWay();
}

bool TestEnvironment::settle() {
    const QDeadlineTimer deadline(30000);
    do {
        if (!Ui::waitFor(quiet, int(deadline.remainingTime())))
            return false;
        Ui::processEvents();
    } while (!quiet());
    return true;
}

void TestEnvironment::pointAt(const testserver::TestServer& server) {
    AppSettings::instance().setServerBase(server.baseUrl());
}

} // namespace testsupport
