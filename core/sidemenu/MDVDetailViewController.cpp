/*
 * Sets up the side menu's placeholder front screen. On load its view stops painting its own
 * background. Each time it is about to appear, it gets the shared bar look, a 135×22 picture as
 * the bar's title view, and the menu controls.
 */
#include "core/sidemenu/MDVDetailViewController.h"

#include "core/sidemenu/SideMenuControls.h"
#include "platform/Image.h"
#include "platform/NavigationItem.h"

#include <QLabel>

MDVDetailViewController::MDVDetailViewController(QObject* parent) : platform::ViewController(parent) {}

void MDVDetailViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setAutoFillBackground(false);
}

void MDVDetailViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    SideMenuControls::applyBarLook(this);
    auto* titleView = new QLabel;
    titleView->setObjectName(QStringLiteral("sideMenuTitleView"));
    titleView->resize(135, 22);
    titleView->setPixmap(platform::Image::named(QStringLiteral("nav_titleview"), QSize(135, 22)));
    navigationItem()->setTitleView(titleView);
    SideMenuControls::install(this);
}
