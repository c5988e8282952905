/*
 * Replaces the stock tab bar with a white bar of its own laid over the bottom of the shell's view.
 * setViewControllers records every tab, hands the live screens to the base controller and builds
 * the bar. createItems makes one TabBarItem per tab, up to five, tagged 1 to 5. A click restyles
 * every button and selects index tag - 1. Notifications, and each tab's return to its navigation
 * root, show or hide the bar. Every selection change raises the bar again.
 */
#include "core/tabshell/HomeTabVC.h"

#include "core/Events.h"
#include "core/Tool.h"
#include "core/tabshell/TabBarItem.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"

namespace {
const QColor kInactive(0x9B, 0x9B, 0x9B);
const QColor kActive(0x2A, 0xC4, 0xFB);
constexpr int kOwnBarHeight = HomeTabVC::kBarHeight;
// Index 2 is tag 3, which is Tab::Home. It gets the round, picture-only, untitled button.
constexpr int kCentreIndex = 2;
} // namespace

HomeTabVC::HomeTabVC(QObject* parent) : platform::TabBarController(parent) {
    // The bar is raised after every selection so that the newly selected screen does not cover it.
    connect(this, &platform::TabBarController::selectionChanged, this, [this] {
        if (m_bgView)
            m_bgView->raise();
    });
}

void HomeTabVC::viewDidLoad() {
    platform::TabBarController::viewDidLoad();
    setTabBarHidden(true);
    m_controllerArr.clear();
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Window, Qt::transparent);
    view()->setPalette(pal);
}

void HomeTabVC::setViewControllers(const QList<LSLTabPrivate>& tabs) {
    // Touching view() first makes the view load. That way viewDidLoad clears m_controllerArr
    // before this call appends, not after.
    view();
    QList<platform::ViewController*> screens;
    for (const LSLTabPrivate& t : tabs) {
        m_controllerArr.append(t);
        // The records keep every tab, even one whose screen is gone. Only live screens go to the
        // base controller and get the return-to-root hook.
        if (t.controller) {
            screens.append(t.controller);
            showBarOnReturnToRoot(t.controller);
        }
    }
    // The real selection is made afterwards by createItems, through clickTab(Tab::Home).
    platform::TabBarController::setViewControllers(screens, -1);
    createTabBar();
}

void HomeTabVC::showBarOnReturnToRoot(platform::ViewController* tab) {
    auto* nav = qobject_cast<platform::NavigationController*>(tab);
    if (!nav)
        return;
    connect(nav, &platform::NavigationController::didShowViewController, this,
            [this, nav](platform::ViewController* shown) {
                // Only the selected tab's stack counts, and only when the shown screen is its
                // first. Pushes further down leave the bar as it is.
                if (nav == selectedViewController() && shown == nav->viewControllers().value(0))
                    tabBarNotHidden();
            });
}

void HomeTabVC::createTabBar() {
    QWidget* v = view();
    // Falls back to 320 x 568 when the view has no size yet.
    const int W = v->width() > 0 ? v->width() : 320;
    const int H = v->height() > 0 ? v->height() : 568;
    // Rebuilding deletes the previous bar, and its child items with it, so repeated calls leave a
    // single bar.
    delete m_bgView;
    m_bgView = new platform::ImageView(Tool::imageWithColor(Qt::white), v);
    m_bgView->setObjectName(QStringLiteral("tabBarView"));
    m_bgView->setUserInteractionEnabled(true);
    m_bgView->setGeometry(0, H - kOwnBarHeight, W, kOwnBarHeight);
    auto* line = new QWidget(m_bgView);
    line->setGeometry(0, 0, W, 1);
    line->setStyleSheet(QStringLiteral("background:#DEE5EA;"));
    m_bgView->show();
    m_bgView->raise();
    createItems();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Removing the observers before adding them means repeated builds register each notification
    // only once.
    center.removeObserver(this);
    center.addObserver(this, events::hiddenTabBar(), [this](const platform::Notification&) { tabBarHidden(); });
    center.addObserver(this, events::notHiddenTabBar(),
                       [this](const platform::Notification&) { tabBarNotHidden(); });
}

void HomeTabVC::createItems() {
    const QStringList titles{QStringLiteral("营养方案"), QStringLiteral("健康建议"), QString(),
                             QStringLiteral("我的用药"), QStringLiteral("个人中心")};
    const int W = m_bgView->width();
    const int count = qMin(5, int(m_controllerArr.size()));
    for (int i = 0; i < count; ++i) {
        // Each slot is W/5 wide. With W = 320, slot i starts at 64 * i.
        const int x = i * W / 5;
        const LSLTabPrivate& record = m_controllerArr.at(i);
        auto* item = new TabBarItem(m_bgView);
        item->setObjectName(QStringLiteral("tabItem%1").arg(i + 1));
        if (i == kCentreIndex) {
            // The centre button is 42 square at y 8, shifted by (slot - 44) / 2. With W = 320 its
            // x is 128 + 10 = 138.
            item->setGeometry(x + (W / 5 - 44) / 2, 8, 42, 42);
            item->setBackgroundImage(platform::Image::named(record.normalImage, QSize(42, 42)), platform::Button::Normal);
            item->setBackgroundImage(platform::Image::named(record.selectedImage, QSize(42, 42)),
                                     platform::Button::Selected);
            item->setBackgroundImage(platform::Image::named(record.selectedImage, QSize(42, 42)),
                                     platform::Button::Highlighted);
        } else {
            item->setGeometry(x, 10, W / 5, 44);
            // 44 * 5 / 8 is 27 in integer division. That matches the picture square TabBarItem
            // lays out for a 44-high content rect.
            const int side = 44 * 5 / 8;
            item->setNormalImage(platform::Image::named(record.normalImage, QSize(side, side)));
            item->setSelectedImage(platform::Image::named(record.selectedImage, QSize(side, side)));
            item->setImage(platform::Image::named(record.selectedImage, QSize(side, side)), platform::Button::Highlighted);
            item->setTitle(titles.at(i));
            item->setTitleFontSize(10);
        }
        styleButton(item, false);
        // Tags start at 1 to match Tab's numbering. itemClick maps them back to the base index
        // with tag - 1.
        item->setTag(i + 1);
        connect(item, &platform::Button::clicked, this, [this, item] { itemClick(item); });
        item->show();
    }
    // The shell starts on the home tab.
    clickTab(Tab::Home);
}

QList<CDButton*> HomeTabVC::barButtons() const {
    // Only direct children that are CDButtons are returned, so the separator line is left out.
    return m_bgView ? m_bgView->findChildren<CDButton*>(QString(), Qt::FindDirectChildrenOnly) : QList<CDButton*>();
}

void HomeTabVC::styleButton(CDButton* button, bool selected) {
    button->setTitleColor(kInactive, platform::Button::Normal);
    button->setTitleColor(kActive, platform::Button::Highlighted);
    button->setTitleColor(kActive, platform::Button::Selected);
    button->setSelected(selected);
}

void HomeTabVC::clickTabWithIndex(int index) {
    // The bar is shown first, so an index that matches no button still shows it.
    tabBarNotHidden();
    for (CDButton* b : barButtons()) {
        if (b->tag() == index) {
            itemClick(b);
            return;
        }
    }
}

void HomeTabVC::itemClick(CDButton* button) {
    if (!button)
        return;
    // All buttons are cleared before the clicked one is selected, which leaves exactly one
    // selected.
    for (CDButton* b : barButtons())
        styleButton(b, false);
    styleButton(button, true);
    setSelectedIndex(button->tag() - 1);
    tabBarNotHidden();
}

void HomeTabVC::tabBarHidden() {
    if (m_bgView)
        m_bgView->hide();
}

void HomeTabVC::tabBarNotHidden() {
    if (!m_bgView)
        return;
    m_bgView->show();
    m_bgView->raise();
}
