#pragma once

#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "medication/plans/DrugModelDelegate.h"
#include "medication/plans/UseDrugModel.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

namespace platform {
class TableView;
}

// "用药信息": the patient's plans as the action request "action=synPatientDrug" gives them, one row per plan
// with "1天%d次". A tapped plan opens the plan editor on that plan; without plans, two fixed rows lead to the
// drug library or back. Fetches again on every "updateDrugInfo". A side-menu screen: it acts for the side
// menu's patient it was made with, and so do the screens it opens.
class DrugSecondVC : public platform::ViewController,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate,
                     public YMNetLibDelegate,
                     public DrugModelDelegate {
    Q_OBJECT
public:
    static const QString kSyncAction;

    explicit DrugSecondVC(const Patient& patient, QObject* parent = nullptr);

    // The plans of a "drugRemind" list replace the rows; nullptr or an empty list keeps them.
    void useDrugList(const QVariantList* plans);
    // Sends the fetch.
    void updateDrugInfo();
    // The right bar's "add": the drug library.
    void clickRight();

    QList<UseDrugModel> useDrugArray() const { return m_useDrugArray; }
    platform::TableView* tableView() const { return m_tableView; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;
    // An edited plan is saved: back to this list, which fetches the plans again.
    void modelValue(const UseDrugModel& model) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void resizeTable();

    Patient m_patient;
    QList<UseDrugModel> m_useDrugArray;
    QStringList m_leftTitleArray;
    QStringList m_detailTextArray;
    QPointer<platform::TableView> m_tableView;
    bool m_observing = false;
};
