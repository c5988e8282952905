#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "medication/plans/UseDrugModel.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>

namespace platform {
class RefreshControl;
class SwipeMenuCell;
class SwipeMenuTable;
class TableView;
} // namespace platform

// "我的用药": the patient's medication plans, one row each. Pull down to load again, swipe a row
// left to delete its plan, tap it for the plan's detail; the bar's add button opens the drug library.
// Loaded when its view loads and on every pull only.
class AddedMedicationsVC : public CDBaseVC,
                           public YMNetLibDelegate,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 84;

    explicit AddedMedicationsVC(const Patient& patient, QObject* parent = nullptr);
    ~AddedMedicationsVC() override;

    void loadData();
    void addMedications();
    void navigationBack() override;
    // Asks before deleting the plan of the row whose delete button was chosen.
    void navigationDelete(platform::SwipeMenuCell* cell);

    QList<UseDrugModel> drugMutableArray() const { return m_drugMutableArray; }
    platform::TableView* tableView() const;
    platform::RefreshControl* refreshControl() const;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView* tableView, platform::TableViewCell* cell,
                         const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setbeginRefreshing();
    void deletePlan(const QString& patientDrugId);
    void showPlans(const QVariant& reply);
    void removePlan(const QString& patientDrugId);

    Patient m_patient;
    QList<UseDrugModel> m_drugMutableArray;
    QPointer<platform::TableView> m_tableView;
    QPointer<platform::RefreshControl> m_refresh;
    QPointer<platform::SwipeMenuTable> m_swipeMenus;
};
