#pragma once

#include "core/Patient.h"
#include "measurements/sidemenu/CardListScreen.h"

#include <QList>

#include <memory>

struct BloodGlucoseModel;

// The glucose readings the side menu's chart fetched last for the patient (SideMenuReadings), newest
// first, one card each. It fetches nothing.
class BloodGlucoseRecordVC : public CardListScreen {
    Q_OBJECT
public:
    explicit BloodGlucoseRecordVC(const Patient& patient, QObject* parent = nullptr);
    ~BloodGlucoseRecordVC() override;

    // Back to the chart, as the back button.
    void clickRight();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    Patient m_patient;
    // The records as the table loaded them.
    std::shared_ptr<const QList<BloodGlucoseModel>> m_records;
};
