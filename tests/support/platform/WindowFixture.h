#pragma once

#include <memory>

namespace platform {
class ViewController;
class Window;
} // namespace platform

namespace testsupport {

// The phone window of a platform test: each case opens a fresh 320x568 window around its root screen, and
// closes it when done.
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    // Resets the case (PlatformEnvironment::resetCase), shows a new window with this root as the key window and
    // waits until it is on screen and active. False when it never gets there.
    [[nodiscard]] bool open(platform::ViewController* root);
    // Releases the window and its screens and handles what they leave behind.
    void close();

    platform::Window* get() const { return m_window.get(); }
    platform::Window* operator->() const { return m_window.get(); }

private:
    std::unique_ptr<platform::Window> m_window;
};

} // namespace testsupport
