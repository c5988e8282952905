/*
 * Styles each derived screen just before it appears. It drops the navigation bar's shadow when
 * there is a navigation controller, fills the view with a light grey and asks the window for a
 * non-dark status strip. It then hands the controller to SideMenuControls for the bar look and the
 * menu controls.
 */
#include "core/sidemenu/MDVBaseViewController.h"

#include "core/Tool.h"
#include "core/sidemenu/SideMenuControls.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

MDVBaseViewController::MDVBaseViewController(QObject* parent) : platform::ViewController(parent) {}

void MDVBaseViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->navigationBar()->setShadowImage(QPixmap());
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Window, Tool::colorWithHexString(QStringLiteral("#EDEEF3")));
    view()->setPalette(pal);
    // Without autofill, the palette colour set above would not be painted.
    view()->setAutoFillBackground(true);
    if (platform::Window* w = window())
        w->setStatusStripDark(false);
    SideMenuControls::applyBarLook(this);
    SideMenuControls::install(this);
}
