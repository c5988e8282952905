/*
 * Gives the front screens of the side menu their navigation bar look and their menu controls. Each
 * function starts from the screen's navigation controller. For the menu parts it also needs the
 * RevealController that holds that controller as parent; a screen outside such a container is left
 * alone. frontContainer also requires the screen to be the root of its stack. That decides both
 * whether a menu button is added and whether revealFromFront toggles.
 */
#include "core/sidemenu/SideMenuControls.h"

#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/RevealController.h"

#include <QPointer>

namespace SideMenuControls {

void applyBarLook(platform::ViewController* screen) {
    // A null screen or a screen with no navigation controller leaves the bar untouched.
    platform::NavigationController* nav = screen ? screen->navigationController() : nullptr;
    if (!nav)
        return;
    const QColor blue = Tool::colorWithHexString(QStringLiteral("#15BEEE"));
    platform::NavigationBar* bar = nav->navigationBar();
    bar->setBarTintColor(blue);
    bar->setBackgroundImage(Tool::imageWithColor(blue));
    bar->setTitleColor(Qt::white);
}

namespace {
// The side menu's container when the screen is the first of its front stack.
platform::RevealController* frontContainer(platform::ViewController* screen) {
    platform::NavigationController* nav = screen ? screen->navigationController() : nullptr;
    // value(0) yields null on an empty stack, so such a stack never matches the screen.
    if (!nav || nav->viewControllers().value(0) != screen)
        return nullptr;
    return qobject_cast<platform::RevealController*>(nav->parentViewController());
}
} // namespace

bool revealFromFront(platform::ViewController* screen) {
    platform::RevealController* container = frontContainer(screen);
    if (container)
        container->revealToggle();
    // The pointer converts to bool, so this is true only when the menu was actually toggled.
    return container;
}

void install(platform::ViewController* screen) {
    platform::NavigationController* nav = screen ? screen->navigationController() : nullptr;
    auto* container = nav ? qobject_cast<platform::RevealController*>(nav->parentViewController()) : nullptr;
    if (!container)
        return;
    container->addPanHandle(nav->navigationBar());
    QWidget* left = screen->navigationItem()->leftBarItem();
    // An existing menu button keeps the current left item. So does any left item on a screen that
    // is not the root of its stack.
    if (left && (left->objectName() == QLatin1String("sideMenuButton") || !frontContainer(screen)))
        return;
    auto* menu = new platform::Button;
    menu->setObjectName(QStringLiteral("sideMenuButton"));
    menu->resize(27, 27);
    menu->setBackgroundImage(platform::Image::named(QStringLiteral("new_menu_icon"), QSize(27, 27)));
    menu->setBackgroundImage(platform::Image::named(QStringLiteral("new_menu_icon_high"), QSize(27, 27)),
                             platform::Button::Highlighted);
    // The QPointer makes a click do nothing once the container is gone. The container is also the
    // connection's context.
    QPointer<platform::RevealController> target(container);
    QObject::connect(menu, &platform::Button::clicked, container, [target] {
        if (target)
            target->revealToggle();
    });
    screen->navigationItem()->setLeftBarItem(menu);
}

} // namespace SideMenuControls
