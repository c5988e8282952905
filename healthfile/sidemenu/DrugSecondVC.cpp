/*
 * Lists medications in a table, one row per item. useDrugList stores a non-empty list of item maps
 * and reloads the table if it exists. The data source methods build one Value1 cell per item, with
 * the drug name on the left and the daily count on the right. The table is created in viewDidLoad
 * and fitted to the view's rect each time the view appears.
 */
#include "healthfile/sidemenu/DrugSecondVC.h"

#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "healthfile/sidemenu/SideMenuLook.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

namespace {
const QString kCellId = QStringLiteral("DrugSecondCell");
}

DrugSecondVC::DrugSecondVC(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("DrugSecondVC"));
    setTitle(QStringLiteral("用药信息"));
}

platform::TableView* DrugSecondVC::tableView() const {
    return m_tableView;
}

void DrugSecondVC::viewDidLoad() {
    m_tableView = new platform::TableView(view());
    m_tableView->setObjectName(QStringLiteral("drugTable"));
    m_tableView->setBackgroundColor(Tool::colorWithHexString(QStringLiteral("#EDEEF3")));
    m_tableView->setRowHeight(45);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void DrugSecondVC::viewWillAppear(bool) {
    view()->setStyleSheet(QStringLiteral("background:#EDEEF3;"));
    sidemenulook::applyBar(this, QStringLiteral("用药信息"));
    m_tableView->setGeometry(view()->rect());
    m_tableView->reloadData();
}

void DrugSecondVC::useDrugList(const QVariant& list) {
    const QVariantList items = list.toList();
    // A non-list or empty value converts to an empty list, so an empty answer never clears rows
    // that are already shown.
    if (items.isEmpty())
        return;
    m_drugList = items;
    // The list can arrive before viewDidLoad. m_tableView is then null, and the rows appear when
    // viewWillAppear reloads.
    if (m_tableView)
        m_tableView->reloadData();
}

int DrugSecondVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_drugList.size());
}

platform::TableViewCell* DrugSecondVC::cellForRowAtIndexPath(platform::TableView* table,
                                                             const platform::IndexPath& indexPath) {
    platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, kCellId);
    // value() returns an empty QVariant for a row outside the list, which gives an empty map and
    // empty texts instead of an out-of-range access.
    const QVariantMap item = m_drugList.value(indexPath.row).toMap();
    cell->textLabel()->setText(YMNetDataUtil::textValue(item.value(QStringLiteral("drugName"))));
    // For example, timesPerDay 3 gives the detail "1天3次".
    cell->detailTextLabel()->setText(QStringLiteral("1天%1次").arg(
        YMNetDataUtil::integerValue(item.value(QStringLiteral("timesPerDay")))));
    return cell;
}
