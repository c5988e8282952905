/*
 * Shows the patient's medication plans as a table of AddedCell rows fed from m_drugMutableArray.
 * The list is fetched by a GET on the plans path with the patient's id. NetDoOverSuccess turns the
 * reply into plan records through showPlans and reloads the table. A swipe's delete goes through a
 * confirmation and PlanDeleteRequest, then removes the row by its plan id, and a tap opens
 * MedicationsDetailVC for that record. The table, swipe menus and refresh control are all made in
 * viewDidLoad, so no row can show before it runs.
 */
#include "medication/plans/AddedMedicationsVC.h"

#include "core/Events.h"
#include "core/ScreenRegistry.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "medication/plans/AddedCell.h"
#include "medication/plans/MedicationsDetailVC.h"
#include "medication/plans/PlanDeleteRequest.h"
#include "medication/plans/PlanScreens.h"
#include "medication/plans/PlanViews.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/RefreshControl.h"
#include "platform/widgets/SwipeMenuTable.h"
#include "platform/widgets/TableView.h"

#include <QEvent>

namespace {
const QString kCellId = QStringLiteral("AddedCell");
const QString kLoadFailed = QStringLiteral("用药信息拉取失败");
} // namespace

AddedMedicationsVC::AddedMedicationsVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("AddedMedicationsVC"));
    setNavTitle(QStringLiteral("我的用药"));
    setTitle(QStringLiteral("我的用药"));
}

AddedMedicationsVC::~AddedMedicationsVC() = default;

platform::TableView* AddedMedicationsVC::tableView() const {
    return m_tableView;
}

platform::RefreshControl* AddedMedicationsVC::refreshControl() const {
    return m_refresh;
}

void AddedMedicationsVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    platform::Button* add = planscreens::barButton(QStringLiteral("addDrugButton"), QStringLiteral("nav_and"));
    connect(add, &platform::Button::clicked, this, &AddedMedicationsVC::addMedications);
    navigationItem()->setRightBarItem(add);

    m_tableView = new platform::TableView(view());
    m_tableView->setObjectName(QStringLiteral("addedMedicationsTable"));
    m_tableView->setGeometry(view()->rect());
    m_tableView->setSeparatorInset(QMargins());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_swipeMenus = new platform::SwipeMenuTable(m_tableView);
    connect(m_swipeMenus, &platform::SwipeMenuTable::deleteChosenForCell, this,
            &AddedMedicationsVC::navigationDelete);
    view()->installEventFilter(this);
    // The first load is started directly rather than through the refresh control; the reply
    // handlers check m_refresh before ending it.
    loadData();
    setbeginRefreshing();
    m_tableView->show();
}

bool AddedMedicationsVC::eventFilter(QObject* watched, QEvent* event) {
    // Keeps the table filling the view whenever the view is resized.
    if (watched == view() && event->type() == QEvent::Resize && m_tableView)
        m_tableView->setGeometry(view()->rect());
    return CDBaseVC::eventFilter(watched, event);
}

void AddedMedicationsVC::setbeginRefreshing() {
    m_refresh = new platform::RefreshControl(m_tableView);
    m_refresh->setObjectName(QStringLiteral("refreshControl"));
    m_refresh->setTintColor(Qt::lightGray);
    m_refresh->setTitle(QStringLiteral("下拉刷新"));
    connect(m_refresh, &platform::RefreshControl::valueChanged, this, [this] {
        // Only a change into the refreshing state starts a load, and other value changes are
        // ignored, so one pull sends one request.
        if (!m_refresh->isRefreshing())
            return;
        m_refresh->setTitle(QStringLiteral("正在刷新"));
        loadData();
    });
}

void AddedMedicationsVC::loadData() {
    YMNetLib::getInstance().connectWithAction(planscreens::kPlansPath, QStringLiteral("GET"),
                                              {{QStringLiteral("patientId"), m_patient.id}}, {}, this);
}

void AddedMedicationsVC::NetDoOverSuccess(QVariant reply, const NetRequest&) {
    // Any reply ends the spinner first, whatever its outcome.
    if (m_refresh)
        m_refresh->endRefreshing();
    // A success reply is parsed. Any state other than success or no-data keeps the current rows
    // and only shows the load-failed tip.
    if (YMNetDataUtil::isSuccess(reply))
        showPlans(reply);
    else if (YMNetDataUtil::isNoDataState(reply))
        showPlans(QVariantMap()); // no plans, as the medication tab reads it: deleted ones go
    else
        YMUIUtil::getInstance().showTipViewAutoDis(kLoadFailed);
}

void AddedMedicationsVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    if (m_refresh)
        m_refresh->endRefreshing();
    YMUIUtil::getInstance().showTipViewAutoDis(kLoadFailed);
}

void AddedMedicationsVC::showPlans(const QVariant& reply) {
    // A reply without a patientDrugList list shows the tip and leaves the current rows untouched.
    const std::optional<QVariantList> list = YMNetDataUtil::listValue(reply, QStringLiteral("patientDrugList"));
    if (!list) {
        YMUIUtil::getInstance().showTipViewAutoDis(kLoadFailed);
        return;
    }
    // A plan without its id can be neither opened nor deleted: it is told, not shown.
    const IdentifiedRows plans = YMNetDataUtil::identifiedRows(*list, QStringLiteral("patientDrugId"));
    // Rows missing patientDrugId still trigger the tip, but the rest are shown: with 5 rows of
    // which 1 lacks an id, 4 appear.
    if (plans.leftOut)
        YMUIUtil::getInstance().showTipViewAutoDis(kLoadFailed);
    // The list is replaced, not merged, so a reload drops plans that are no longer returned.
    m_drugMutableArray.clear();
    for (const QVariant& item : plans.rows)
        m_drugMutableArray.append(UseDrugModel::fromPlan(item.toMap()));
    if (m_tableView)
        m_tableView->reloadData();
}

void AddedMedicationsVC::navigationBack() {
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
    // The tab bar is asked back after leaving, whether or not there was a navigation controller to
    // pop.
    platform::NotificationCenter::defaultCenter().post(events::notHiddenTabBar());
}

void AddedMedicationsVC::addMedications() {
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(ScreenRegistry::create(QStringLiteral("DrugListVC"), m_patient), true);
}

void AddedMedicationsVC::navigationDelete(platform::SwipeMenuCell* cell) {
    // The row is looked up from the cell at this moment. A cell no longer in the table, or an
    // index past the list, ends here without asking.
    const std::optional<platform::IndexPath> row = m_tableView ? m_tableView->indexPathForCell(cell) : std::nullopt;
    if (!row || row->row < 0 || row->row >= m_drugMutableArray.size())
        return;
    // The plan id, not the row number, is captured for the confirmation, since rows can shift
    // before the user answers.
    const QString id = m_drugMutableArray.at(row->row).idM;
    planscreens::askToDelete(this, [this, id] { deletePlan(id); });
}

void AddedMedicationsVC::deletePlan(const QString& patientDrugId) {
    PlanDeleteRequest::send(this, patientDrugId, [this, patientDrugId](PlanDeleteRequest::Outcome outcome) {
        // Only Deleted removes the row and only Failed shows the tip; any other outcome changes
        // nothing on screen.
        if (outcome == PlanDeleteRequest::Outcome::Deleted)
            removePlan(patientDrugId);
        else if (outcome == PlanDeleteRequest::Outcome::Failed)
            YMUIUtil::getInstance().showTipViewAutoDis(kLoadFailed);
    });
}

// By the plan's id: the list may have been loaded again while the delete was on its way.
void AddedMedicationsVC::removePlan(const QString& patientDrugId) {
    // Only the first record with the id is removed. An id no longer in the list removes nothing,
    // but the table is still reloaded.
    for (qsizetype i = 0; i < m_drugMutableArray.size(); ++i) {
        if (m_drugMutableArray.at(i).idM == patientDrugId) {
            m_drugMutableArray.removeAt(i);
            break;
        }
    }
    // The open swipe menu is closed so no row is left showing a delete button after the reload.
    if (m_swipeMenus)
        m_swipeMenus->closeOpenMenu();
    if (m_tableView)
        m_tableView->reloadData();
}

int AddedMedicationsVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_drugMutableArray.size());
}

platform::TableViewCell* AddedMedicationsVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) {
    // Cells are reused by kCellId; a new AddedCell is made only when none is free.
    auto* cell = static_cast<AddedCell*>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell)
        cell = new AddedCell(kCellId);
    // Set on every use so that recycled and new cells both report their swipes to this table's
    // menu tracker.
    cell->setDelegate(m_swipeMenus);
    if (indexPath.row >= 0 && indexPath.row < m_drugMutableArray.size()) {
        const UseDrugModel& model = m_drugMutableArray.at(indexPath.row);
        cell->setObject(model.drugUrlM, model.drugNameM, planviews::originHint(model));
    }
    return cell;
}

qreal AddedMedicationsVC::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    // Matches AddedCell::kHeight, 84, the height its front view is laid out for.
    return kRowHeight;
}

void AddedMedicationsVC::willDisplayCell(platform::TableView*, platform::TableViewCell* cell,
                                         const platform::IndexPath&) {
    if (cell)
        cell->setSeparatorInset(QMargins());
}

void AddedMedicationsVC::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                 const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // A tap on a row whose menu is open only closes the menu.
    if ((m_swipeMenus && m_swipeMenus->closeOpenMenu()) || indexPath.row < 0 ||
        indexPath.row >= m_drugMutableArray.size())
        return;
    // The tapped record is handed to the detail screen. Without a navigation controller nothing
    // would own the screen, so it is scheduled for deletion.
    auto* detail = new MedicationsDetailVC(m_patient, m_drugMutableArray.at(indexPath.row));
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(detail, true);
    else
        detail->deleteLater();
}
