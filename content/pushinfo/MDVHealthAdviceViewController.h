#pragma once

#include "core/sidemenu/SideMenuScreens.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>

namespace platform {
class TableView;
}

// The side menu's health advice ("健康建议"): the pushed information items of the application database sorted
// into five kinds, one row each; a kind opens the list of its items.
class MDVHealthAdviceViewController : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
    Q_OBJECT
public:
    struct Kind {
        const char* type;
        const char* title;
        const char* listScreen; // the class name of the screen that lists its items
    };
    // In section order.
    static const QList<Kind>& kinds();

    explicit MDVHealthAdviceViewController(QObject* parent = nullptr);

    // The items of the kind in that section.
    QList<PushInfoModel> items(int section) const;
    platform::TableView* tableView() const;

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void readItems();

    QPointer<platform::TableView> m_table;
    QList<QList<PushInfoModel>> m_lists; // one per kind
};
