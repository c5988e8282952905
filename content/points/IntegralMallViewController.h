#pragma once

#include "content/ContentScreens.h"
#include "core/CDBaseVC.h"
#include "core/YMNetLib.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

class QLabel;
namespace platform {
class Button;
class TableView;
} // namespace platform

// The points mall ("积分商城"): the account's current points, asked for on every showing, the daily sign-in,
// an exchange button that stays disabled, and the points history the personal centre handed over.
class IntegralMallViewController : public CDBaseVC,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public YMNetLibDelegate,
                                   public PointsMallScreen {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 200;

    explicit IntegralMallViewController(QObject* parent = nullptr);

    static QString totalPath() { return QStringLiteral("points/patients/total?"); }
    static QString signInPath() { return QStringLiteral("points/patients/signIn?"); }
    // "+5" for an entry whose "status" is 1, else the plain number; "--" for an entry without a number.
    static QString pointText(const QVariantMap& entry);

    void setDataArray(const QVariant& history) override;
    void getTotalData();
    void signBtnAction();
    void questionButtonAction();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seams.
    platform::TableView* myTable() const;
    QLabel* numLbl() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void initTableView();
    void initheaderView();
    void showBars();

    QVariantList m_dataArray;
    QStringList m_leftTitleArray;
    QStringList m_detailArray;
    QPointer<platform::TableView> m_myTable;
    QPointer<QLabel> m_numLbl;
};
