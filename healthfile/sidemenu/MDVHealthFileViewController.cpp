/*
 * Shows one patient's health file in two sections: a medication header, then a "体检信息" header
 * followed by the rows of m_physicalArray. viewDidLoad sends the record request; its reply becomes
 * m_healthFileDic and is kept per patient, and the lab rows read it back from there. Tapping the
 * medication header requests the drug plans and pushes the synced list. A lab row pushes a number
 * entry. A history row opens its editor as a popup, whose dismiss notification re-requests the
 * record and closes the popup.
 */
#include "healthfile/sidemenu/MDVHealthFileViewController.h"

#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/labs/InputNumViewController.h"
#include "healthfile/record/HealthProfile.h"
#include "medication/MedicationScreens.h"
#include "healthfile/sidemenu/HealthFileHeaderTableViewCell.h"
#include "healthfile/sidemenu/SicknessOrDoseViewController.h"
#include "healthfile/sidemenu/SideMenuHistory.h"
#include "core/sidemenu/SideMenuBar.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PopupPresenter.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSideFile, "mdv.healthfile.sidemenu")

namespace {
const QString kHeaderId = QStringLiteral("DoseTableViewCell-Header");
const QString kNormalId = QStringLiteral("DoseTableViewCell-Normal");
const QString kCholesterol = QStringLiteral("总胆固醇(mmol/L)");
const QString kHbA1c = QStringLiteral("糖化血红蛋白(%)");

int lineWidth() {
    // Screen width less the 15-point margin on each side that viewDidLoad gives the table.
    return platform::Screen::bounds().width() - 30;
}

// Styling, the arrow and the 1-pixel line at y 64 (the last pixel of a 65-high row) are applied
// only when a cell is created, because a reused cell already carries them.
platform::TableViewCell* normalCell(platform::TableView* table) {
    platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kNormalId);
    if (cell)
        return cell;
    cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1, kNormalId);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::Gray);
    cell->setSeparatorHidden(true);
    cell->setAccessoryView(
        new platform::ImageView(platform::Image::named(QStringLiteral("myinfo_accessory_image"))));
    cell->textLabel()->setStyleSheet(QStringLiteral("font-size:17.5px;"));
    cell->detailTextLabel()->setStyleSheet(QStringLiteral("font-size:17.5px;"));
    auto* line = new QWidget(cell);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:#EFF0F5;"));
    line->setGeometry(0, 64, lineWidth(), 1);
    return cell;
}
} // namespace

MDVHealthFileViewController::MDVHealthFileViewController(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient) {
    setObjectName(QStringLiteral("MDVHealthFileViewController"));
    setTitle(QStringLiteral("健康档案"));
}

MDVHealthFileViewController::~MDVHealthFileViewController() {
    // Closes an editor popup that is still shown when this controller goes away.
    if (m_popup)
        m_popup->dismiss();
}

platform::TableView* MDVHealthFileViewController::myTableView() const {
    return m_myTableView;
}

SicknessOrDoseViewController* MDVHealthFileViewController::sickOrDoseVC() const {
    return m_sickOrDoseVC;
}

platform::PopupPresenter* MDVHealthFileViewController::popup() const {
    return m_popup;
}

void MDVHealthFileViewController::viewDidLoad() {
    const QSize screen = platform::Screen::bounds().size();
    m_myTableView = new platform::TableView(view());
    m_myTableView->setObjectName(QStringLiteral("myTableView"));
    m_myTableView->setGeometry(15, 2, screen.width() - 30, screen.height() - 74);
    m_myTableView->setBackgroundColor(Tool::colorWithHexString(QStringLiteral("#EDEEF3")));
    m_myTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);

    // Fixes the row order after the section 1 header: cholesterol, HbA1c, disease history,
    // medication history. These titles are also the keys that cellForRowAtIndexPath and
    // didSelectRowAtIndexPath compare against.
    m_physicalArray = {kCholesterol, kHbA1c, sidemenuhistory::sickness().title,
                       sidemenuhistory::dose().title};
    platform::NotificationCenter::defaultCenter().addObserver(this, events::dismissPopupView(),
                                                              [this](const auto&) { dismissPopupView(); });
    // The record is requested here once; later refreshes come from dismissPopupView.
    send(recordAction());
}

void MDVHealthFileViewController::viewWillAppear(bool) {
    view()->setStyleSheet(QStringLiteral("background:#EDEEF3;"));
    SideMenuBar::apply(this, QStringLiteral("健康档案"));
    m_myTableView->reloadData();
}

void MDVHealthFileViewController::send(const QString& action) {
    SideMenuBar::sendForPatient(
        m_patient, action, QStringLiteral("patientId"), [](const QString& id) { return id; }, this);
}

bool MDVHealthFileViewController::answers(const NetRequest& request, const QString& action) {
    // Matches by prefix because the query follows the action head, so a getHealthFile request
    // carrying its patientId still counts as that action.
    return request.method == QLatin1String("ACTION") &&
           request.path.startsWith(YMNetDataUtil::formateSysHeadWithAction(action));
}

int MDVHealthFileViewController::numberOfSectionsInTableView(platform::TableView*) {
    return 2;
}

int MDVHealthFileViewController::numberOfRowsInSection(platform::TableView*, int section) {
    // Section 0 has only its header; section 1 has 1 + 4 = 5 rows.
    return section == 0 ? 1 : 1 + int(m_physicalArray.size());
}

qreal MDVHealthFileViewController::heightForRowAtIndexPath(platform::TableView*,
                                                           const platform::IndexPath& indexPath) {
    // Row 0 of each section is a 45-high header; every other row is 65 high, matching the lines
    // drawn at y 44 and 64.
    return indexPath.row == 0 ? 45 : 65;
}

qreal MDVHealthFileViewController::heightForHeaderInSection(platform::TableView*, int) {
    return 10;
}

qreal MDVHealthFileViewController::heightForFooterInSection(platform::TableView*, int) {
    return 0;
}

platform::TableViewCell*
MDVHealthFileViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) {
    if (indexPath.row == 0) {
        auto* header =
            qobject_cast<HealthFileHeaderTableViewCell*>(table->dequeueReusableCellWithIdentifier(kHeaderId));
        if (!header)
            header = new HealthFileHeaderTableViewCell(kHeaderId, lineWidth());
        if (indexPath.section == 0) {
            header->setGroup(QStringLiteral("healthFile_header1"), QStringLiteral("用药信息"));
            header->setAccessoryView(
                new platform::ImageView(platform::Image::named(QStringLiteral("myinfo_accessory_image"))));
        } else {
            header->setGroup(QStringLiteral("healthFile_header2"), QStringLiteral("体检信息"));
            // Reset because a reused header cell may still carry section 0's arrow.
            header->setAccessoryView(nullptr);
        }
        return header;
    }
    platform::TableViewCell* cell = normalCell(table);
    // row - 1 skips the header; for a row past the list, value() gives an empty title and an empty
    // detail.
    const QString title = m_physicalArray.value(indexPath.row - 1);
    cell->textLabel()->setText(title);
    QString detail;
    if (title == kCholesterol)
        detail = labText(QStringLiteral("valueTc"));
    else if (title == kHbA1c)
        detail = labText(QStringLiteral("valueHbalc"));
    else
        detail = historyText(title);
    cell->detailTextLabel()->setText(detail);
    return cell;
}

QString MDVHealthFileViewController::labEntryText(const QString& key) const {
    const std::optional<double> value = healthprofile::measuredValue(keptHealthProfile(m_patient.id), key);
    // For example, 5.234 reads "5.2"; a missing or negative value reads as empty.
    return value && *value >= 0 ? QString::asprintf("%.1f", *value) : QString();
}

// A value never measured reads as in the tab shell's health file, not as 0.
QString MDVHealthFileViewController::labText(const QString& key) const {
    const QVariantMap kept = keptHealthProfile(m_patient.id);
    // An empty kept record is not treated as lacking the key, so it never shows the not-measured
    // text.
    if (!kept.isEmpty() && !healthprofile::measuredValue(kept, key))
        return healthprofile::notMeasuredText();
    return labEntryText(key);
}

QString MDVHealthFileViewController::historyText(const QString& mode) const {
    const QString saved = sidemenuhistory::savedText(m_patient.id, mode);
    // Text the editor saved for this patient and mode wins over the record, so a save shows before
    // the re-requested record arrives.
    if (!saved.isEmpty())
        return saved;
    const sidemenuhistory::Mode* history = sidemenuhistory::modeNamed(mode);
    // An unknown mode title gives an empty detail.
    return history ? sidemenuhistory::recordText(*history, m_healthFileDic) : QString();
}

void MDVHealthFileViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                          const platform::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 0) {
        // Section 0 holds only the header, so any tap there asks for the drug plans; the list is
        // pushed from the reply.
        send(drugsAction());
        return;
    }
    const QString title = m_physicalArray.value(indexPath.row - 1);
    if (title == kCholesterol)
        openLabEntry(QStringLiteral("总胆固醇"), QStringLiteral("valueTc"));
    else if (title == kHbA1c)
        openLabEntry(QStringLiteral("糖化血红蛋白"), QStringLiteral("valueHbalc"));
    else if (!title.isEmpty())
        openHistoryEditor(title);
}

void MDVHealthFileViewController::openLabEntry(const QString& name, const QString& key) {
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    // A new entry screen is made on every tap; it starts from labEntryText, so a missing value
    // starts empty.
    m_inputNumVC = new InputNumViewController(m_patient);
    m_inputNumVC->setTypeStr(name);
    m_inputNumVC->setNumStr(labEntryText(key));
    nav->pushViewController(m_inputNumVC, true);
}

void MDVHealthFileViewController::openHistoryEditor(const QString& mode) {
    // Only one editor popup is kept at a time; an earlier one is closed first.
    if (m_popup)
        m_popup->dismiss();
    m_sickOrDoseVC = new SicknessOrDoseViewController(m_patient);
    m_sickOrDoseVC->setTypeStr(mode);
    m_sickOrDoseVC->setFileDic(m_healthFileDic);
    // The popup is placed on the view of the topmost parent controller, not on this controller's
    // own view.
    platform::ViewController* outermost = this;
    while (outermost->parentViewController())
        outermost = outermost->parentViewController();
    m_popup = platform::PopupPresenter::present(m_sickOrDoseVC, outermost->view());
}

void MDVHealthFileViewController::dismissPopupView() {
    // Re-requests the record so the rows catch up with the save; the immediate reload already
    // shows the saved history text.
    send(recordAction());
    if (m_myTableView)
        m_myTableView->reloadData();
    if (m_popup)
        m_popup->dismiss();
}

void MDVHealthFileViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Only the part before '?' is logged, so query values such as patientId stay out of the log.
    qCInfo(lcSideFile).noquote() << "reply to" << request.path.section(QLatin1Char('?'), 0, 0);
    if (answers(request, recordAction())) {
        if (!YMNetDataUtil::isSuccess(reply)) {
            YMUIUtil::getInstance().showTipViewAutoDis(loadFailedText());
            return;
        }
        // Replaces the previous record and keeps it under the patient's id, where labText and
        // labEntryText read it back.
        m_healthFileDic = Tool::changeType(std::move(reply)).toMap();
        keepHealthProfile(m_patient.id, m_healthFileDic);
        if (m_myTableView)
            m_myTableView->reloadData();
    } else if (answers(request, drugsAction())) {
        // A refused or malformed answer opens nothing: an empty list would read as no medication.
        const std::optional<QVariantList> plans =
            YMNetDataUtil::listValue(reply, QStringLiteral("drugRemind"));
        if (!YMNetDataUtil::isSuccess(reply) || !plans) {
            YMUIUtil::getInstance().showRefusal();
            return;
        }
        platform::NavigationController* nav = navigationController();
        // Without a navigation controller the plans are dropped and nothing is shown.
        if (!nav)
            return;
        // The navigation controller sizes the list as it pushes it.
        m_drugSecVC = makeSyncedMedicationList(m_patient, &*plans);
        nav->pushViewController(m_drugSecVC, true);
    }
}

void MDVHealthFileViewController::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    // A transport failure on either request shows the same notice and leaves the rows unchanged.
    YMUIUtil::getInstance().showNetworkFailure();
}
