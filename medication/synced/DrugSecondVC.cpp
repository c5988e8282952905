/*
 * Shows the patient's synced medication plans in a non-scrolling table sized to its rows, and
 * keeps it in step with the server. viewWillAppear registers once for the update notification.
 * Each notification, and each saved edit reported through modelValue, sends the sync request. Its
 * reply goes through NetDoOverSuccess into useDrugList, which rebuilds three parallel lists: the
 * plans, the row titles and the detail texts. Before any plan arrives, the titles hold the two
 * fixed rows and the plan list is empty. cellForRowAtIndexPath and didSelectRowAtIndexPath test
 * that emptiness to choose between plan rows and fixed rows.
 */
#include "medication/synced/DrugSecondVC.h"

#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/sidemenu/SideMenuBar.h"
#include "medication/MedicationScreens.h"
#include "medication/library/DrugListVC.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QLabel>

namespace {

// The table's frame height is this value times the row count, so the table shows exactly its rows
// with scrolling turned off.
constexpr int kRowHeight = 45;
const QString kCellId = QStringLiteral("MyInfoCell");
// These rows are shown while no plans are loaded, and their order matters: didSelectRowAtIndexPath
// opens the drug library from row 0 and pops back from row 1.
const QStringList kFixedRows{QStringLiteral("添加我的用药信息"), QStringLiteral("近期不用药")};

} // namespace

const QString DrugSecondVC::kSyncAction = QStringLiteral("action=synPatientDrug");

DrugSecondVC::DrugSecondVC(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient), m_leftTitleArray(kFixedRows) {
    setObjectName(QStringLiteral("DrugSecondVC"));
    setTitle(QStringLiteral("用药信息"));
}

void DrugSecondVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    m_tableView = new platform::TableView(view());
    m_tableView->setObjectName(QStringLiteral("drugTable"));
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setScrollEnabled(false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Sizes the table before any fetch so the two fixed rows fit: 2 × 45 gives 90 pixels.
    resizeTable();
}

void DrugSecondVC::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    SideMenuBar::apply(this, QStringLiteral("用药信息"));
    // The flag registers the observer only on the first appearance, so later appearances add no
    // second handler.
    if (!m_observing) {
        m_observing = true;
        platform::NotificationCenter::defaultCenter().addObserver(
            this, events::updateDrugInfo(), [this](const platform::Notification&) { updateDrugInfo(); });
    }
    // The add button appears only once plans exist; with no plans, fixed row 0 leads to the drug
    // library instead.
    if (!m_useDrugArray.isEmpty()) {
        auto* add = new platform::Button;
        add->setObjectName(QStringLiteral("addButton"));
        add->resize(27, 27);
        add->setBackgroundImage(platform::Image::named(QStringLiteral("add"), QSize(27, 27)));
        add->setBackgroundImage(platform::Image::named(QStringLiteral("add"), QSize(27, 27)),
                                platform::Button::Highlighted);
        connect(add, &platform::Button::clicked, this, &DrugSecondVC::clickRight);
        navigationItem()->setRightBarItem(add);
        resizeTable();
        m_tableView->reloadData();
    }
}

void DrugSecondVC::resizeTable() {
    // The 15-pixel margins sit on each side, and the height follows the title count: three plans
    // give 3 × 45 = 135 pixels.
    if (m_tableView)
        m_tableView->setGeometry(15, 15, view()->width() - 30, kRowHeight * int(m_leftTitleArray.size()));
}

void DrugSecondVC::useDrugList(const QVariantList* plans) {
    // A missing or empty list skips the clearing, so the table keeps its last rows (the fixed rows
    // if no plan was ever loaded); resizeTable still runs.
    if (plans && !plans->isEmpty()) {
        m_useDrugArray.clear();
        m_leftTitleArray.clear();
        m_detailTextArray.clear();
        for (const QVariant& item : *plans) {
            const QVariantMap plan = item.toMap();
            m_useDrugArray.append(UseDrugModel::fromSyncedPlan(plan));
            m_leftTitleArray.append(YMNetDataUtil::textValue(plan.value(QStringLiteral("drugName"))));
            // Every plan appends to all three lists in the same pass, so index i of each stays
            // aligned with row i; timesPerDay 3 reads "1天3次".
            m_detailTextArray.append(
                QStringLiteral("1天%1次").arg(YMNetDataUtil::integerValue(plan.value(QStringLiteral("timesPerDay")))));
        }
    }
    resizeTable();
}

void DrugSecondVC::updateDrugInfo() {
    const QString patientId = SideMenuBar::patientIdOrAsk(m_patient);
    // An empty patient id returns without sending a request.
    if (patientId.isEmpty())
        return;
    const QString action = YMNetDataUtil::formateSysHeadWithAction(kSyncAction) +
                           YMNetDataUtil::formateQuery({{QStringLiteral("patientId"), patientId}});
    YMNetLib::getInstance().connectWithActionWithParam(action, QVariant(), this, true);
}

void DrugSecondVC::NetDoOverSuccess(QVariant reply, const NetRequest&) {
    // An invalid reply is reported as a network failure, and the table is left untouched.
    if (!reply.isValid()) {
        YMUIUtil::getInstance().showNetworkFailure(); // not JSON
        return;
    }
    // A reply that does not report success skips the update but still reloads, which redraws the
    // current rows.
    if (YMNetDataUtil::isSuccess(reply)) {
        const QVariantList plans = reply.toMap().value(QStringLiteral("drugRemind")).toList();
        useDrugList(&plans);
    }
    if (m_tableView)
        m_tableView->reloadData();
}

void DrugSecondVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

int DrugSecondVC::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_leftTitleArray.size());
}

platform::TableViewCell* DrugSecondVC::cellForRowAtIndexPath(platform::TableView* tableView,
                                                            const platform::IndexPath& indexPath) {
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, kCellId);
        cell->setAccessoryView(
            new platform::ImageView(platform::Image::named(QStringLiteral("myinfo_accessory_image"))));
    }
    cell->textLabel()->setText(m_leftTitleArray.value(indexPath.row));
    // The detail column stays blank on the fixed rows, because m_detailTextArray only gets texts
    // once plans have loaded.
    cell->detailTextLabel()->setText(m_useDrugArray.isEmpty() ? QString() : m_detailTextArray.value(indexPath.row));
    return cell;
}

void DrugSecondVC::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    if (!m_useDrugArray.isEmpty()) {
        // Guards the index into the plan list; after useDrugList its size matches the row count.
        if (indexPath.row < 0 || indexPath.row >= m_useDrugArray.size())
            return;
        // An edit of that plan: its save replaces it, never adds a second one.
        auto* editor = new AddDrugDetailVC(m_patient, &m_useDrugArray.at(indexPath.row), false);
        editor->setDelegate(this);
        nav->pushViewController(editor, true);
    } else if (indexPath.row == 0) {
        nav->pushViewController(new DrugListVC(m_patient), true);
    } else {
        // Fixed row 1 leaves this screen.
        nav->popViewControllerAnimated(true);
    }
}

void DrugSecondVC::clickRight() {
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(new DrugListVC(m_patient), true);
}

// Pops any screens stacked above this one so the list is visible again, then fetches so the saved
// edit shows.
void DrugSecondVC::modelValue(const UseDrugModel&) {
    if (platform::NavigationController* nav = navigationController())
        nav->popToViewController(this, true);
    updateDrugInfo();
}
