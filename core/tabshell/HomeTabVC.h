#pragma once

#include "core/tabshell/Tab.h"
#include "platform/TabBarController.h"

#include <QList>
#include <QPointer>

namespace platform {
class ImageView;
}
class CDButton;

// One tab: its pictures and its screen.
struct LSLTabPrivate {
    QString normalImage;
    QString selectedImage;
    QPointer<platform::ViewController> controller;
};

// The five-tab shell: the system tab bar hidden, a bar of its own at the bottom with a round centre button
// for the home screen. Any screen hides and shows the bar with "hiddenTabBar" and "notHiddenTabBar"; and
// whenever the selected tab's navigation comes back to its root, however the screen above was left (back
// button, edge swipe, a pop by code), the bar shows again.
class HomeTabVC : public platform::TabBarController {
    Q_OBJECT
public:
    // The own bar's height at the bottom of the shell: a tab's screen keeps what must be seen above it.
    static constexpr int kBarHeight = 58;

    explicit HomeTabVC(QObject* parent = nullptr);

    void setViewControllers(const QList<LSLTabPrivate>& tabs);
    // Index: a button's tag (Tab's numbering); one no button bears only shows the bar.
    void clickTabWithIndex(int index);
    void clickTab(Tab tab) { clickTabWithIndex(int(tab)); }
    void itemClick(CDButton* button);
    void tabBarHidden();
    void tabBarNotHidden();

    platform::ImageView* bgView() const { return m_bgView; }
    QList<LSLTabPrivate> controllerArr() const { return m_controllerArr; }
    QList<CDButton*> barButtons() const;

protected:
    void viewDidLoad() override;

private:
    void createTabBar();
    void createItems();
    void showBarOnReturnToRoot(platform::ViewController* tab);
    void styleButton(CDButton* button, bool selected);

    QList<LSLTabPrivate> m_controllerArr;
    platform::ImageView* m_bgView = nullptr;
};
