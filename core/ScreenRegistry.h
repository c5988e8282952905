#pragma once

#include <QString>

#include <functional>

namespace platform {
class ViewController;
}

// The screens of other subsystems that the core creates by name (the landing screen, the five tab roots).
// Each subsystem registers its own at start-up; a name nobody registered gives a plain titled screen.
class ScreenRegistry {
public:
    using Factory = std::function<platform::ViewController*()>;

    static void registerScreen(const QString& className, Factory factory);
    static bool has(const QString& className);
    static platform::ViewController* create(const QString& className);
};
