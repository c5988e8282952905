/*
 * Declares the system settings screen, which is its own table data source and delegate, and
 * exposes the logout action and its widgets.
 */
#pragma once

#include "core/CDBaseVC.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
class TableView;
} // namespace platform

// "系统设置": the terms of service, about, and the logout button "注销", which ends the account's session
// and presents the login screen with no way back.
class MDVSettingViewController : public CDBaseVC,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit MDVSettingViewController(QObject* parent = nullptr);

    // Ends the account session, then presents the login screen with the type "OUT"; it is
    // connected to the logout button's click.
    void loginOutAction();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    platform::TableView* myInfoTable() const;
    platform::Button* logoutButton() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void showBars();
    // Pushes the screen, or deletes it when there is no navigation controller.
    void push(platform::ViewController* screen);

    // Holds the row titles, filled in viewDidLoad; both the row count and the table height depend
    // on it.
    QStringList m_leftTitleArray;
    QPointer<platform::TableView> m_myInfoTable;
    QPointer<platform::Button> m_logoutButton;
};
