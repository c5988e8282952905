#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class ViewController;
}

// The screens of other subsystems that the core creates by name (the landing screen, the five tab roots).
// The subsystem that owns a screen registers it at start-up with its title and whether it is a tab root; a
// screen registered without a factory is not built yet and comes as a plain titled screen, as does a name
// nobody registered (titled with the name).
class ScreenRegistry {
public:
    using Factory = std::function<platform::ViewController*()>;

    struct Screen {
        QString title;
        bool tabRoot = false;
        Factory factory; // empty: not built yet
    };

    static void registerScreen(const QString& className, Screen screen);
    // Replaces only the factory, keeping the title and kind already registered (tests put fakes in place).
    static void registerScreen(const QString& className, Factory factory);
    static platform::ViewController* create(const QString& className);
    // Every name registered, in order, with what was registered under it (a walk over all screens).
    static QStringList classNames();
    static Screen find(const QString& className);
};
