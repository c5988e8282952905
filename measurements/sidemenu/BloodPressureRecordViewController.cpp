/*
 * Lists the patient's blood-pressure readings as card rows. It keeps no copy of its own: each row
 * count and each cell ask SideMenuReadings again, so a newer stored list shows up the next time
 * the table asks. viewDidLoad builds the table and makes this object its data source and delegate.
 * viewWillAppear sets the title bar, and its back and right buttons both pop the screen.
 */
#include "measurements/sidemenu/BloodPressureRecordViewController.h"

#include "core/Tool.h"
#include "core/sidemenu/SideMenuBar.h"
#include "measurements/sidemenu/BloodPressureModel.h"
#include "measurements/sidemenu/BloodPressureTableViewCell.h"
#include "measurements/sidemenu/SideMenuReadings.h"
#include "measurements/sidemenu/SideMenuSupport.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/widgets/IndexPath.h"
#include "platform/widgets/TableView.h"

BloodPressureRecordViewController::BloodPressureRecordViewController(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient) {
    setObjectName(QStringLiteral("BloodPressureRecordViewController"));
}

QVariantList BloodPressureRecordViewController::records() const {
    // Returns the stored list by value on every call, so numberOfRowsInSection and
    // cellForRowAtIndexPath each read it afresh.
    return SideMenuReadings::shared().bloodPressureList(m_patient);
}

void BloodPressureRecordViewController::viewDidLoad() {
    const QSize screen = platform::Screen::bounds().size();
    m_myTableView = new platform::TableView(view());
    m_myTableView->setObjectName(QStringLiteral("myTableView"));
    m_myTableView->setGeometry(15, 7, screen.width() - 30, screen.height() - 74);
    // The fixed row height matches heightForRowAtIndexPath and the cell's 115-high level picture.
    m_myTableView->setRowHeight(115);
    m_myTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myTableView->setBackgroundColor(Tool::colorWithHexString(QStringLiteral("#EDEEF3")));
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);
}

void BloodPressureRecordViewController::viewWillAppear(bool) {
    SideMenuBar::apply(this, QStringLiteral("血压测量记录"), [this] { backButtonAction(); });
    // The right button does the same as the back button.
    SideMenuBar::setRightButton(this, QStringLiteral("blood_line_right"), [this] { backButtonAction(); });
}

int BloodPressureRecordViewController::numberOfRowsInSection(platform::TableView*, int) {
    return int(records().size());
}

qreal BloodPressureRecordViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return 115;
}

platform::TableViewCell* BloodPressureRecordViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                  const platform::IndexPath& indexPath) {
    const QString identifier = QStringLiteral("BloodPressureCell");
    auto* cell = qobject_cast<BloodPressureTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new BloodPressureTableViewCell(identifier);
        cell->createUI();
    }
    // A row beyond the list gets an invalid QVariant from value, which becomes a model whose
    // members are all invalid rather than an out-of-range access.
    cell->fill(BloodPressureModel::fromReading(records().value(indexPath.row)));
    return cell;
}

void BloodPressureRecordViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                                const platform::IndexPath& indexPath) {
    // The row is deselected at once; selecting a row has no other effect.
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void BloodPressureRecordViewController::backButtonAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}
