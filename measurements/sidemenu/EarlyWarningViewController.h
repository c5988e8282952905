#pragma once

#include "core/sidemenu/SideMenuScreens.h"
#include "measurements/sidemenu/CardListScreen.h"

// The warning messages kept on the phone that its opener hands over ("预警信息"), one card each, in the
// order given. It fetches nothing.
class EarlyWarningViewController : public CardListScreen, public PushInfoListScreen {
    Q_OBJECT
public:
    explicit EarlyWarningViewController(QObject* parent = nullptr);

    QList<PushInfoModel> listArray() const { return m_listArray; }
    void setListArray(const QList<PushInfoModel>& listArray) override { m_listArray = listArray; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QList<PushInfoModel> m_listArray;
};
