#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class QLabel;
class Example2PieView;
class PatientLoad;
namespace platform {
class TableView;
}

// The first tab ("营养方案"): the day's recommended energy of the shown patient with the carbohydrate, fat
// and protein shares on a donut, five nutrient targets, and one row per planned meal that opens its meal
// plan. It asks when its view first loads, and again for each person shown after: the previous person's
// day goes at once, and an answer still on its way for them is dropped. A day whose load failed is asked
// again when the tab is shown again.
class NutritionPlanVC : public CDBaseVC,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate,
                        public YMNetLibDelegate {
    Q_OBJECT
public:
    static constexpr int kTopHeight = 389;

    explicit NutritionPlanVC(const Patient& patient, QObject* parent = nullptr);

    static QString path() { return QStringLiteral("nes2/overviewRecipes?"); }

    void getData();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seams.
    Example2PieView* pieView() const;
    platform::TableView* myTable() const;
    QList<QVariantMap> dataArray() const { return m_dataArray; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void initTopView();
    void initTableView();
    void renewPieView();
    void hideBar();
    void showPlan(const QVariantMap& reply);
    void showShares(const QVariantMap& reply);
    void showFigures(const QVariantMap& reply);

    PatientLoad* m_load;
    QPointer<QWidget> m_topView;
    QPointer<Example2PieView> m_pieView;
    QPointer<QLabel> m_energyLbl;
    QPointer<QLabel> m_vitaminLbl;
    QPointer<QLabel> m_saltLbl;
    QPointer<QLabel> m_cholesterolLbl;
    QPointer<QLabel> m_singleLbl;
    QPointer<QLabel> m_moreLbl;
    QPointer<platform::TableView> m_myTable;
    QList<QVariantMap> m_dataArray;
};
