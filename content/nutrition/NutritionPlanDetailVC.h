#pragma once

#include "core/CDBaseVC.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class QLabel;
namespace platform {
class ImageView;
class TableView;
} // namespace platform

// A dish of the meal plan ("食谱详情"): its picture with its name and energy over it, under the bar-less
// header's own back button, and one row per food. Everything comes from the dish handed over; it is shown
// anew each time the screen comes into view.
class NutritionPlanDetailVC : public CDBaseVC,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 157;

    explicit NutritionPlanDetailVC(QObject* parent = nullptr);

    void setDataD(const QVariantMap& dish) { m_dataD = dish; }
    QVariantMap dataD() const { return m_dataD; }
    void backBtnAction();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // Test seams.
    platform::TableView* myTable() const;
    platform::ImageView* topImage() const;
    QLabel* topTitleLbl() const;
    QLabel* topIntroLbl() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void initTopView();
    void initTableView();
    void hideBar(bool animated);

    QVariantMap m_dataD;
    QVariantList m_dataArray;
    QPointer<QWidget> m_topView;
    QPointer<platform::ImageView> m_topImage;
    QPointer<QLabel> m_topTitleLbl;
    QPointer<QLabel> m_topIntroLbl;
    QPointer<platform::TableView> m_myTable;
};
