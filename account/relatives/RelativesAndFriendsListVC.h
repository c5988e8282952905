#pragma once

#include "core/CDBaseVC.h"
#include "core/Relatives.h"
#include "core/YMNetLib.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>

namespace platform {
class TableView;
}

// "亲友": the relatives the account follows, one row each (its nickname, else its name) leading to the detail
// made for that relative, and four shortcuts to the add-a-relative screen with a form of address filled in.
class RelativesAndFriendsListVC : public CDBaseVC,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit RelativesAndFriendsListVC(QObject* parent = nullptr);

    void getFriendsList();
    // A shortcut's tag (2, 4, 6, 8) opens the add screen with "妈妈", "爷爷", "外公" or no name.
    void controlActin(int tag);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    platform::TableView* myTable() const;
    QList<Relative> friendsList() const { return m_friendsList; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void initTableView();
    void initFooterView();
    void showBars(bool animated);

    QPointer<platform::TableView> m_myTable;
    QPointer<QWidget> m_footView;
    QList<Relative> m_friendsList;
};
