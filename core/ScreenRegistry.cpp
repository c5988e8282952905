/*
 * Keeps the screen table in a function-local static hash, created on first use, so registrations
 * made at start-up always find it whatever order static objects are set up in; create builds
 * screens from this table by name.
 */
#include "core/ScreenRegistry.h"

#include "core/PlaceholderScreen.h"

#include <QDebug>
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
    // operator[] inserts a default Screen when the name is new, so that name becomes registered
    // with an empty title and tabRoot false.
    screens()[className].factory = std::move(factory);
}

QStringList ScreenRegistry::classNames() {
    QStringList names = screens().keys();
    // Hash order is arbitrary, so the names are sorted to give a stable order.
    names.sort();
    return names;
}

ScreenRegistry::Screen ScreenRegistry::find(const QString& className) {
    return screens().value(className);
}

bool ScreenRegistry::isRegistered(const QString& className) { return screens().contains(className); }

platform::ViewController* ScreenRegistry::create(const QString& className, const ScreenContext& context) {
    const auto found = screens().constFind(className);
    if (found == screens().cend())
        qCritical().noquote() << "unknown screen" << className;
    // An unknown name falls back to an empty Screen and so to a plain screen titled with the name.
    const Screen screen = found == screens().cend() ? Screen{} : *found;
    if (screen.factory)
        return screen.factory(context);
    auto* placeholder =
        new PlaceholderScreen(screen.title.isEmpty() ? className : screen.title, screen.tabRoot);
    placeholder->setObjectName(className);
    return placeholder;
}
