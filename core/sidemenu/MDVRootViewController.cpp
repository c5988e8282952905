/*
 * Runs the side-menu reveal container as its own delegate. The will-reveal and will-hide callbacks
 * keep m_menuHidden in step with the menu, and a tap handler on the container's view closes a
 * shown menu. Each appearance sends the menu either to its my-info action or to its home action.
 * The home path sets m_homeComing, so the next shouldToggleAfterFrontSwap answers false once.
 */
#include "core/sidemenu/MDVRootViewController.h"

#include "core/sidemenu/MDVMasterViewController.h"
#include "platform/TapHandler.h"
#include "platform/widgets/TableViewCell.h"

#include <QDebug>

MDVRootViewController::MDVRootViewController(platform::ViewController* front, MDVMasterViewController* rear,
                                             QObject* parent)
    : platform::RevealController(front, rear, parent) {
    setRearWidth(MDVMasterViewController::kWidth);
    // Registering itself as delegate is what makes the callbacks below update m_menuHidden.
    // Without it, the tap handler and the touch filter would always see the menu as hidden.
    setDelegate(this);
}

MDVMasterViewController* MDVRootViewController::master() const {
    return qobject_cast<MDVMasterViewController*>(rearViewController());
}

void MDVRootViewController::loadView() {
    // The base loadView runs first so that view() exists for the tap handler to attach to.
    platform::RevealController::loadView();
    auto* tap = new platform::TapHandler(view(), [this](QPoint at) { handleTapGestureForMainViewStateHide(at); });
    tap->setTouchFilter([this](QWidget* touched) { return shouldReceiveTouch(touched); });
}

bool MDVRootViewController::shouldReceiveTouch(QWidget* touched) const {
    const bool menuShown = !m_menuHidden;
    // Walks up from the touched widget. If the widget or any ancestor is the content view of a
    // table cell, the touch is taken only while the menu is shown. A touch outside any cell
    // content is always taken.
    for (QWidget* w = touched; w; w = w->parentWidget())
        if (auto* cell = qobject_cast<platform::TableViewCell*>(w->parentWidget()); cell && cell->contentView() == w)
            return menuShown;
    return true;
}

void MDVRootViewController::handleTapGestureForMainViewStateHide(QPoint pointInView) {
    // The test uses the menu's width. If kWidth is 242, a tap at x 250 closes a shown menu, while
    // a tap at x 200 does nothing.
    if (pointInView.x() > MDVMasterViewController::kWidth && !m_menuHidden) {
        qDebug("side menu: a tap beside the menu closes it");
        hideRear();
    }
}

void MDVRootViewController::viewWillAppear(bool animated) {
    platform::RevealController::viewWillAppear(animated);
    MDVMasterViewController* menu = master();
    if (!menu)
        return;
    // A pending my-info return is used once and then cleared. Otherwise m_homeComing is set before
    // homeButtonAction, so a front swap caused by that action sees the flag.
    if (m_returnToMyInfo) {
        menu->myInfoButtonAction(menu->myInfoButton());
        m_returnToMyInfo = false;
    } else {
        m_homeComing = true;
        menu->homeButtonAction(menu->homeButton());
    }
}

bool MDVRootViewController::shouldRevealRearViewController(platform::RevealController*, platform::ViewController*) {
    return true;
}

bool MDVRootViewController::shouldHideRearViewController(platform::RevealController*, platform::ViewController*) {
    return true;
}

void MDVRootViewController::willRevealRearViewController(platform::RevealController*, platform::ViewController*) {
    m_menuHidden = false;
    qDebug("side menu: willRevealRearViewController");
}

void MDVRootViewController::didRevealRearViewController(platform::RevealController*, platform::ViewController*) {
    qDebug("side menu: didRevealRearViewController");
}

void MDVRootViewController::willHideRearViewController(platform::RevealController*, platform::ViewController*) {
    m_menuHidden = true;
    qDebug("side menu: willHideRearViewController");
}

void MDVRootViewController::didHideRearViewController(platform::RevealController*, platform::ViewController*) {
    qDebug("side menu: didHideRearViewController");
}

bool MDVRootViewController::shouldToggleAfterFrontSwap(platform::RevealController*) {
    // The home screen the root's appearance brings in leaves the menu where it is.
    const bool home = m_homeComing;
    // The flag is cleared on read. Only the first swap after an appearance skips the toggle; later
    // swaps return true.
    m_homeComing = false;
    return !home;
}
