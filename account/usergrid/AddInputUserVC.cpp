/*
 * Shows a screen titled "亲情账户" with no content. Each time it appears, it posts the hide-tab-bar
 * event and shows the navigation bar, animated the same way as the appearance.
 */
#include "account/usergrid/AddInputUserVC.h"

#include "core/Events.h"
#include "platform/NotificationCenter.h"

AddInputUserVC::AddInputUserVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("AddInputUserVC"));
}

void AddInputUserVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("亲情账户"));
    setTitle(QStringLiteral("亲情账户"));
}

// Runs on both will-appear and did-appear.
void AddInputUserVC::showBars(bool animated) {
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

void AddInputUserVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    showBars(animated);
}

void AddInputUserVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    showBars(animated);
}
