/*
 * Fills the card table from the list set through setListArray. The table is built once in
 * viewDidLoad with 89.5-point rows, and each viewWillAppear restyles the bar and reloads the
 * table. A list set before the screen is shown therefore appears without further calls.
 */
#include "measurements/sidemenu/EarlyWarningViewController.h"

#include "measurements/sidemenu/EarlyWarningTableViewCell.h"
#include "core/sidemenu/SideMenuBar.h"
#include "platform/widgets/TableView.h"

namespace {
const QString kCellId = QStringLiteral("HealthAdviceCell");
}

EarlyWarningViewController::EarlyWarningViewController(QObject* parent) : CardListScreen(parent) {
    setObjectName(QStringLiteral("EarlyWarningViewController"));
}

void EarlyWarningViewController::viewDidLoad() {
    CardListScreen::viewDidLoad();
    // 89.5 leaves room for the cell's 89-point status picture.
    makeTable(89.5);
}

void EarlyWarningViewController::viewWillAppear(bool animated) {
    CardListScreen::viewWillAppear(animated);
    SideMenuBar::apply(this, QStringLiteral("预警信息"), [this] { backButtonAction(); });
    myTableView()->reloadData();
}

int EarlyWarningViewController::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_listArray.size());
}

platform::TableViewCell* EarlyWarningViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath) {
    // Reuses a cell with the same identifier when the table has one; only a newly made cell needs
    // createUI, which builds its views once.
    auto* cell = qobject_cast<EarlyWarningTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) {
        cell = new EarlyWarningTableViewCell(platform::TableViewCell::CellStyle::Default, kCellId);
        cell->createUI();
    }
    // A row outside the list leaves the cell as it was, instead of reading past the list's end.
    if (indexPath.row >= 0 && indexPath.row < m_listArray.size())
        cell->showMessage(m_listArray.at(indexPath.row));
    return cell;
}
