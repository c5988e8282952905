#pragma once

#include "core/sidemenu/SideMenuScreens.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>

namespace platform {
class TableView;
}
class MDVWebVC;
class PushInfoListCell;

// A list of pushed information items under its kind's title, one section an item; a tap opens the item's page
// in the web page screen under the same title. Its two kinds differ only in their rows.
class PushInfoListVC : public platform::ViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public PushInfoListScreen {
    Q_OBJECT
public:
    // What a row shows: the picture row has the item's picture between the date and the summary.
    enum class RowStyle { WithPicture, Plain };

    PushInfoListVC(RowStyle style, QObject* parent = nullptr);

    QString currentStr() const { return m_currentStr; }
    void setCurrentStr(const QString& title) { m_currentStr = title; }
    QList<PushInfoModel> listArray() const { return m_listArray; }
    void setListArray(const QList<PushInfoModel>& items) override { m_listArray = items; }

    platform::TableView* tableView() const;
    QString reuseIdentifier() const;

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
    RowStyle m_style;
    QString m_currentStr;
    QList<PushInfoModel> m_listArray;
    QPointer<platform::TableView> m_table;
    QPointer<MDVWebVC> m_webVC;
};

// Promotions, exercise advice and health tips: rows with the item's picture.
class CYJViewController : public PushInfoListVC {
    Q_OBJECT
public:
    explicit CYJViewController(QObject* parent = nullptr);
};

// Nutrition plans: rows of text only.
class HAdInfoListViewController : public PushInfoListVC {
    Q_OBJECT
public:
    explicit HAdInfoListViewController(QObject* parent = nullptr);
};
