/*
 * Holds helpers for the look the meter screens share: setBars is called from their appearance
 * hooks and actionButton when they build their bind and unbind buttons.
 */
#include "measurements/meters/MeterScreenLook.h"

#include "core/Events.h"
#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ViewController.h"

namespace MeterScreenLook {

void setBars(platform::ViewController* screen, bool navigationBarShown) {
    // Posted on every call, whatever the flag; a screen outside a navigation stack gets only this.
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = screen->navigationController())
        nav->setNavigationBarHidden(!navigationBarShown);
}

platform::Button* actionButton(const QString& objectName, const QString& title, const QColor& normal,
                               const QColor& highlighted, QWidget* parent) {
    auto* button = new platform::Button(parent);
    button->setObjectName(objectName);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setBackgroundImage(Tool::imageWithColor(normal));
    button->setBackgroundImage(Tool::imageWithColor(highlighted), platform::Button::Highlighted);
    // 17 is half the 35 px height the number screen gives these buttons, so their ends are round.
    button->setCornerRadius(17);
    return button;
}

} // namespace MeterScreenLook
