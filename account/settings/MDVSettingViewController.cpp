/*
 * Builds the system settings screen: a non-scrolling table of the titles in m_leftTitleArray and a
 * red logout button near the bottom. Row 0 pushes the terms screen, made by name from the screen
 * registry, and row 1 pushes the about screen. The button ends the account session and then
 * presents the login screen with the type "OUT". Each appearance hides the tab bar and shows the
 * navigation bar.
 */
#include "account/settings/MDVSettingViewController.h"

#include "account/login/MDVLoginMainViewController.h"
#include "account/settings/AccountLogout.h"
#include "account/settings/MDVAboutVC.h"
#include "core/Events.h"
#include "core/ScreenRegistry.h"
#include "core/Tool.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"
#include "platform/Screen.h"

namespace {
// Sizes the table to its rows: two titles give 2 * 44 = 88 points, so the table fits them without
// scrolling.
constexpr int kRowHeight = 44;
}

MDVSettingViewController::MDVSettingViewController(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("MDVSettingViewController"));
}

void MDVSettingViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("系统设置"));
    setTitle(QStringLiteral("系统设置"));
    // The titles must be filled before the table is made, because both the table's height and its
    // row count read this list.
    m_leftTitleArray = {QStringLiteral("服务条款"), QStringLiteral("关于我们")};
    const QSize size = platform::Screen::bounds().size();
    m_myInfoTable = new platform::TableView(view());
    m_myInfoTable->setObjectName(QStringLiteral("myInfoTable"));
    m_myInfoTable->setGeometry(0, 0, size.width(), int(m_leftTitleArray.size()) * kRowHeight);
    m_myInfoTable->setScrollEnabled(false);
    m_myInfoTable->setBackgroundColor(Qt::transparent);
    m_myInfoTable->setDataSource(this);
    m_myInfoTable->setDelegate(this);

    m_logoutButton = new platform::Button(view());
    m_logoutButton->setObjectName(QStringLiteral("logoutButton"));
    // Its bottom 15 points above the area under the status and navigation bars.
    m_logoutButton->setGeometry(15, size.height() - 124, size.width() - 30, 45);
    m_logoutButton->setBackgroundImage(Tool::imageWithColor(Qt::red));
    m_logoutButton->setCornerRadius(22.5);
    m_logoutButton->setTitle(QStringLiteral("注销"));
    connect(m_logoutButton, &platform::Button::clicked, this, &MDVSettingViewController::loginOutAction);
}

// Called from both viewWillAppear and viewDidAppear. Unlike AddInputUserVC, it shows the
// navigation bar without animation.
void MDVSettingViewController::showBars() {
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false);
}

void MDVSettingViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    showBars();
}

void MDVSettingViewController::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    showBars();
}

int MDVSettingViewController::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_leftTitleArray.size());
}

platform::TableViewCell* MDVSettingViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                         const platform::IndexPath& indexPath) {
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MyInfoCell"));
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Default, QStringLiteral("MyInfoCell"));
        cell->setAccessoryType(platform::TableViewCell::AccessoryType::DisclosureIndicator);
    }
    // value() returns an empty title for a row outside the list instead of failing.
    cell->textLabel()->setText(m_leftTitleArray.value(indexPath.row));
    return cell;
}

// Without a navigation controller, the new screen is deleted rather than left with no owner.
void MDVSettingViewController::push(platform::ViewController* screen) {
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(screen, true);
    else
        delete screen;
}

void MDVSettingViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                       const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Rows match positions in m_leftTitleArray: 0 is "服务条款" and 1 is "关于我们".
    if (indexPath.row == 0)
        push(ScreenRegistry::create(QStringLiteral("ServiceViewController")));
    else if (indexPath.row == 1)
        push(new MDVAboutVC);
}

void MDVSettingViewController::loginOutAction() {
    // The session ends before the login screen is presented, so the old account's reminders and
    // messaging session are already gone when it appears.
    endAccountSession();
    auto* login = new MDVLoginMainViewController;
    login->setTypeStr(QStringLiteral("OUT"));
    presentViewController(login, true);
}

platform::TableView* MDVSettingViewController::myInfoTable() const {
    return m_myInfoTable;
}

platform::Button* MDVSettingViewController::logoutButton() const {
    return m_logoutButton;
}
