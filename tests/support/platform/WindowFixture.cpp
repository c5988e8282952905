/*
 * Owns the one platform window of a test case. open closes any earlier window, resets the case,
 * then builds a 320x568 key window around the root and waits until it is exposed and active.
 * close, which the destructor also runs, drops the window and then handles the events its teardown
 * leaves.
 */
#include "tests/support/platform/WindowFixture.h"

#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QTest>

namespace testsupport {

WindowFixture::WindowFixture() = default;

WindowFixture::~WindowFixture() { close(); }

bool WindowFixture::open(platform::ViewController* root) {
    close();
    PlatformEnvironment::resetCase();
    m_window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
    m_window->setRootViewController(root);
    m_window->makeKeyAndVisible();
    return QTest::qWaitForWindowExposed(m_window.get()) && QTest::qWaitForWindowActive(m_window.get());
}

void WindowFixture::close() {
    if (!m_window)
        return;
    m_window.reset();
    Ui::processEvents();
}

} // namespace testsupport
