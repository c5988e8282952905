#include "core/ScreenRegistry.h"

#include "core/PlaceholderScreen.h"

#include <QHash>

namespace {
QHash<QString, ScreenRegistry::Screen>& screens() {
    static QHash<QString, ScreenRegistry::Screen> table;
    return table;
}
} // namespace

void ScreenRegistry::registerScreen(const QString& className, Screen screen) {
    screens().insert(className, std::move(screen));
}

void ScreenRegistry::registerScreen(const QString& className, Factory factory) {
    screens()[className].factory = std::move(factory);
}

QStringList ScreenRegistry::classNames() {
    QStringList names = screens().keys();
    names.sort();
    return names;
}

ScreenRegistry::Screen ScreenRegistry::find(const QString& className) {
    return screens().value(className);
}

platform::ViewController* ScreenRegistry::create(const QString& className) {
    const Screen screen = screens().value(className);
    if (screen.factory)
        return screen.factory();
    auto* placeholder =
        new PlaceholderScreen(screen.title.isEmpty() ? className : screen.title, screen.tabRoot);
    placeholder->setObjectName(className);
    return placeholder;
}
