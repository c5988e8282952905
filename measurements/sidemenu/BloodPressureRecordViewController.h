/*
 * Declares the side menu's blood-pressure list screen, which serves as its own table's data source
 * and delegate and reads the patient's readings from SideMenuReadings on each call.
 */
#pragma once

#include "core/Patient.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QVariantList>

namespace platform {
class TableView;
}

// The side menu's list of the patient's blood-pressure readings, as the last history reply left them.
class BloodPressureRecordViewController : public platform::ViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit BloodPressureRecordViewController(const Patient& patient, QObject* parent = nullptr);

    // Null until viewDidLoad has built the table.
    platform::TableView* myTableView() const { return m_myTableView; }

    void backButtonAction();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    // Returns 115 for every row, the same height the table is given.
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // A fresh copy of the stored list for the patient on each call.
    QVariantList records() const;

    Patient m_patient;
    // Made in viewDidLoad as a child of the screen's view.
    platform::TableView* m_myTableView = nullptr;
};
