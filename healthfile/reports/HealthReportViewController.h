/*
 * Declares the list screen for one patient's monthly health reports, where one row opens one
 * report's page. The controller is its own table's data source and delegate, and it also receives
 * the network replies. The rows are built from m_dataArray, which is read through dataArray().
 */
#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QVariantList>

namespace platform {
class TableView;
}

// "健康报告": the patient's monthly health reports, one row each, opening the report's page.
class HealthReportViewController : public CDBaseVC,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit HealthReportViewController(const Patient& patient, QObject* parent = nullptr);

    // The path ends in "?", so a query string can be appended to it directly with no separator.
    static QString reportsPath() { return QStringLiteral("reports/patientMonthHealthReports?"); }
    // Only web pages are opened from a report's address.
    static bool isWebAddress(const QUrl& url);

    void getData();
    // Returns the list by value, so callers get their own QVariantList, not a handle on
    // m_dataArray.
    QVariantList dataArray() const { return m_dataArray; }
    platform::TableView* myTable() const;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    Patient m_patient;
    // A QPointer, so myTable() gives null once the table is destroyed rather than a dangling
    // pointer.
    QPointer<platform::TableView> m_myTable;
    QVariantList m_dataArray;
};
