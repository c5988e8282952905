#pragma once

#include "core/Patient.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <functional>
#include <type_traits>

namespace platform {
class ViewController;
}

// What a screen is handed when it is made: the patient it acts for (empty for screens about no patient).
struct ScreenContext {
    Patient patient;
};

// The screens of other subsystems that the core creates by name (the landing screen, the five tab roots).
// The subsystem that owns a screen registers it at start-up with its title and whether it is a tab root; a
// screen registered without a factory is not built yet and comes as a plain titled screen. A name nobody
// registered is a fault: it is logged as an error and comes as a plain screen titled with the name.
class ScreenRegistry {
public:
    // Makes the screen from its context. Only a screen about no patient may be made by a factory that takes
    // no argument: a screen that acts for a patient takes it in its constructor, so it cannot be made from
    // nothing, and its factory hands it the context's patient.
    class Factory {
    public:
        Factory() = default;
        template <typename F>
            requires std::invocable<F&, const ScreenContext&>
        Factory(F make) : m_make(std::move(make)) {}
        template <typename F>
            requires(std::invocable<F&> && !std::invocable<F&, const ScreenContext&>)
        Factory(F make) : m_make([make = std::move(make)](const ScreenContext&) mutable { return make(); }) {
            using Made = std::remove_pointer_t<std::invoke_result_t<F&>>;
            static_assert(std::is_default_constructible_v<Made>,
                          "a screen that takes its patient is made from the ScreenContext, not by a factory "
                          "without one");
        }

        explicit operator bool() const { return bool(m_make); }
        platform::ViewController* operator()(const ScreenContext& context) const { return m_make(context); }

    private:
        std::function<platform::ViewController*(const ScreenContext&)> m_make;
    };

    struct Screen {
        QString title;
        bool tabRoot = false;
        Factory factory; // empty: not built yet
    };

    static void registerScreen(const QString& className, Screen screen);
    // Replaces only the factory, keeping the title and kind already registered (tests put fakes in place).
    static void registerScreen(const QString& className, Factory factory);
    static platform::ViewController* create(const QString& className, const ScreenContext& context = {});
    // The screen made for a patient.
    static platform::ViewController* create(const QString& className, const Patient& patient) {
        return create(className, ScreenContext{patient});
    }
    static bool isRegistered(const QString& className);
    // Every name registered, in order, with what was registered under it (a walk over all screens).
    static QStringList classNames();
    static Screen find(const QString& className);
};
