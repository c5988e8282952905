/*
 * Lists the stored history of one lab value for the patient, with a swipe to delete a value and
 * "+" to push the entry screen. Each appearance adds the "+" button and reloads the history with a
 * GET, and a successful DELETE reloads it again. A refused reply of either kind keeps the rows
 * already shown. m_hisTypeStr must be set before viewDidLoad, since it picks both the title and
 * the query type.
 */
#include "healthfile/labs/HistoryValueListVC.h"

#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/labs/InputNumViewController.h"
#include "healthfile/record/HealthProfile.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/widgets/SwipeMenuCell.h"
#include "platform/widgets/SwipeMenuTable.h"
#include "platform/widgets/TableView.h"

#include <QLabel>

namespace {
const QString kCellId = QStringLiteral("MyInfoCell");

// Keeps only the map entries of the list and drops any scalar or nested list, so every row can
// read its fields through toMap.
QVariantList itemsOf(const QVariant& list) {
    QVariantList items;
    for (const QVariant& item : list.toList())
        if (item.typeId() == QMetaType::QVariantMap)
            items.append(item);
    return items;
}

// A history row: the value at the left, its date at the right.
class HistoryCell : public platform::SwipeMenuCell {
public:
    // The two labels split the screen width. On a 375-wide screen the value spans 15 to 187 and
    // the date 187 to 359, both 44 high to match the row height.
    HistoryCell() : platform::SwipeMenuCell(CellStyle::Default, kCellId) {
        const int width = platform::Screen::bounds().width();
        value = new QLabel(frontView());
        value->setObjectName(QStringLiteral("valueLabel"));
        value->setGeometry(15, 0, width / 2 - 15, 44);
        date = new QLabel(frontView());
        date->setObjectName(QStringLiteral("dateLabel"));
        date->setGeometry(width / 2, 0, width / 2 - 15, 44);
        date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        date->setStyleSheet(QStringLiteral("color:#8E8E93;"));
        setSelectionStyle(SelectionStyle::None);
    }
    QLabel* value;
    QLabel* date;
};
} // namespace

HistoryValueListVC::HistoryValueListVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("HistoryValueListVC"));
}

void HistoryValueListVC::setDataArray(const QVariantList& items) {
    // The data is filtered through itemsOf. The table reloads only once it exists, so data set
    // before viewDidLoad is used by the first layout.
    m_dataArray = itemsOf(items);
    if (m_myTable)
        m_myTable->reloadData();
}

QString HistoryValueListVC::valueText(const QVariantMap& item) {
    const QVariant value = item.value(QStringLiteral("value"));
    // A string value is trimmed and parsed. Text that does not parse gives 0 and shows "0.0", and
    // "5.678" shows "5.7".
    const double number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble() : value.toDouble();
    return QString::number(number, 'f', 1);
}

void HistoryValueListVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    const healthprofile::LabValue* lab = healthprofile::labValueForHistoryType(m_hisTypeStr);
    setNavTitle(lab ? lab->name : QString());
    setTitle(navTitle());
    const QSize screen = platform::Screen::bounds().size();
    m_myTable = new platform::TableView(view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    m_myTable->setGeometry(0, 0, screen.width(), screen.height() - 64);
    m_myTable->setTableFooterView(new QWidget);
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
    // The swipe-menu helper wraps the table and reports the cell whose delete was chosen, and
    // deleteRow maps that cell back to a row.
    m_swipeMenus = new platform::SwipeMenuTable(m_myTable);
    connect(m_swipeMenus, &platform::SwipeMenuTable::deleteChosenForCell, this, &HistoryValueListVC::deleteRow);
}

void HistoryValueListVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    // A new button is made on every appearance and replaces the right bar item. The reload here
    // also picks up a value just added by the entry screen.
    auto* add = new platform::Button;
    add->setObjectName(QStringLiteral("addButton"));
    add->resize(22, 22);
    add->setBackgroundImage(platform::Image::named(QStringLiteral("nav_and"), QSize(22, 22)));
    add->setBackgroundImage(platform::Image::named(QStringLiteral("nav_and_pre"), QSize(22, 22)),
                            platform::Button::Highlighted);
    connect(add, &platform::Button::clicked, this, &HistoryValueListVC::addButtonAction);
    navigationItem()->setRightBarItem(add);
    getHistoryData();
}

// Left for good (not covered by the entry screen): the health file reloads its record.
void HistoryValueListVC::viewDidDisappear(bool animated) {
    CDBaseVC::viewDidDisappear(animated);
    platform::NavigationController* nav = navigationController();
    // While this screen is still on the navigation stack, another screen such as the entry was
    // pushed over it, so nothing is posted. m_left keeps the post to a single time.
    if (m_left || (nav && nav->viewControllers().contains(this)))
        return;
    m_left = true;
    platform::NotificationCenter::defaultCenter().post(events::updateHealthFile());
}

void HistoryValueListVC::getHistoryData() {
    YMNetLib::getInstance().connectWithAction(
        historyPath(), QStringLiteral("GET"),
        QueryItems{{QStringLiteral("patientId"), m_patient.id}, {QStringLiteral("type"), m_hisTypeStr}}, {},
        this);
}

void HistoryValueListVC::addButtonAction() {
    const healthprofile::LabValue* lab = healthprofile::labValueForHistoryType(m_hisTypeStr);
    platform::NavigationController* nav = navigationController();
    if (!lab || !nav)
        return;
    auto* entry = new InputNumViewController(m_patient);
    entry->setTypeStr(lab->name);
    nav->pushViewController(entry, true);
}

void HistoryValueListVC::deleteRow(platform::SwipeMenuCell* cell) {
    // A cell no longer in the table, or a row outside the current data after a reload, ends the
    // delete without a request.
    const std::optional<platform::IndexPath> row = m_myTable ? m_myTable->indexPathForCell(cell) : std::nullopt;
    if (!row || row->row < 0 || row->row >= m_dataArray.size())
        return;
    const QString id = YMNetDataUtil::textValue(m_dataArray.at(row->row).toMap().value(QStringLiteral("id")));
    YMNetLib::getInstance().connectWithAction(deletePath(), QStringLiteral("DELETE"),
                                              QueryItems{{QStringLiteral("id"), id}}, {}, this);
}

void HistoryValueListVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // historyPath and deletePath are the same path, so the method is what tells a delete's reply
    // from a load's.
    if (request.is(QStringLiteral("DELETE"), deletePath())) {
        if (m_swipeMenus)
            m_swipeMenus->closeOpenMenu();
        // A refused delete leaves the value stored: the row stays, and the person is told.
        if (!YMNetDataUtil::isSuccess(reply)) {
            YMUIUtil::getInstance().showRefusal();
            return;
        }
        getHistoryData();
        return;
    }
    if (!request.is(QStringLiteral("GET"), historyPath()))
        return;
    // A refused load keeps what is shown: an emptied list would read as no history.
    const std::optional<QVariantList> history = historyOf(reply);
    if (!history) {
        YMUIUtil::getInstance().showRefusal();
        return;
    }
    setDataArray(*history);
}

std::optional<QVariantList> HistoryValueListVC::historyOf(const QVariant& reply) {
    if (!YMNetDataUtil::isSuccess(reply))
        return std::nullopt;
    const std::optional<QVariantList> history = YMNetDataUtil::listValue(reply, QStringLiteral("history"));
    // A success reply without a "history" list counts as malformed, not as an empty history.
    if (!history)
        return std::nullopt;
    // The list passes through Tool::changeType, and setDataArray then drops any entry that isn't a
    // map.
    return Tool::changeType(*history).toList();
}

void HistoryValueListVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

int HistoryValueListVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_dataArray.size());
}

qreal HistoryValueListVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return 44;
}

platform::TableViewCell* HistoryValueListVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) {
    // The cast relies on every cell queued under kCellId being a HistoryCell.
    auto* cell = static_cast<HistoryCell*>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell)
        cell = new HistoryCell;
    // The delegate is set again on every reuse, so each cell's swipe goes to this screen's menu
    // helper.
    cell->setDelegate(m_swipeMenus);
    // A row past the data yields an empty map, which shows "0.0" and an empty date.
    const QVariantMap item = m_dataArray.value(indexPath.row).toMap();
    cell->value->setText(valueText(item));
    cell->date->setText(YMNetDataUtil::textValue(item.value(QStringLiteral("updateDate"))));
    return cell;
}

platform::TableView* HistoryValueListVC::myTable() const {
    return m_myTable;
}
