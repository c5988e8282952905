/*
 * Lists, one card row each, the glucose readings that SideMenuReadings holds for the patient, and
 * never fetches. viewDidLoad takes the shared list once, so the rows stay as they were loaded even
 * if the chart later stores a newer list. viewWillAppear sets the title bar each time the screen
 * shows. The back button and the right button both call backButtonAction.
 */
#include "measurements/sidemenu/BloodGlucoseRecordVC.h"

#include "core/sidemenu/SideMenuBar.h"
#include "measurements/sidemenu/BloodGlucoseModel.h"
#include "measurements/sidemenu/BloodGlucoseTableViewCell.h"
#include "measurements/sidemenu/SideMenuReadings.h"
#include "platform/widgets/TableView.h"

namespace {
const QString kCellId = QStringLiteral("BloodGlucoseCell");
}

BloodGlucoseRecordVC::BloodGlucoseRecordVC(const Patient& patient, QObject* parent)
    : CardListScreen(parent), m_patient(patient) {
    setObjectName(QStringLiteral("BloodGlucoseRecordVC"));
}

BloodGlucoseRecordVC::~BloodGlucoseRecordVC() = default;

void BloodGlucoseRecordVC::viewDidLoad() {
    CardListScreen::viewDidLoad();
    // The snapshot is taken before makeTable, so the row count is ready when the table first asks.
    // A null pointer, meaning no list is kept for the patient, gives zero rows.
    m_records = SideMenuReadings::shared().bloodGlucoseList(m_patient);
    makeTable(115);
}

void BloodGlucoseRecordVC::viewWillAppear(bool animated) {
    CardListScreen::viewWillAppear(animated);
    SideMenuBar::apply(this, QStringLiteral("血糖测量记录"), [this] { backButtonAction(); });
    SideMenuBar::setRightButton(this, QStringLiteral("blood_line_right"), [this] { clickRight(); });
}

int BloodGlucoseRecordVC::numberOfRowsInSection(platform::TableView*, int) {
    return m_records ? int(m_records->size()) : 0;
}

platform::TableViewCell* BloodGlucoseRecordVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                    const platform::IndexPath& indexPath) {
    // New cells get createUI once. A reused cell already has its views and is only refilled.
    auto* cell = qobject_cast<BloodGlucoseTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) {
        cell = new BloodGlucoseTableViewCell(platform::TableViewCell::CellStyle::Default, kCellId);
        cell->createUI();
    }
    // A row outside the snapshot leaves the cell showing whatever it held for an earlier row.
    if (m_records && indexPath.row >= 0 && indexPath.row < m_records->size())
        cell->showReading(m_records->at(indexPath.row));
    return cell;
}

void BloodGlucoseRecordVC::clickRight() {
    backButtonAction();
}
