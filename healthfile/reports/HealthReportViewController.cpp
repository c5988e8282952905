/*
 * Shows a patient's health reports as a list and opens the chosen one in a web page. viewDidLoad
 * builds the table, with this controller as its data source and delegate, and sends one GET for
 * the patient's reports. The reply arrives through NetDoOverSuccess or NetDoOverFaild, which
 * either fill m_dataArray and reload the table or report the failure. Each row shows an item's
 * "name", and tapping it pushes a HealthReportWebVC for the item's "url" when that is a web
 * address.
 */
#include "healthfile/reports/HealthReportViewController.h"

#include "core/YMUIUtil.h"
#include "healthfile/reports/HealthReportWebVC.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NetworkTransfer.h"
#include "platform/Screen.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/TableViewCell.h"

#include <QDebug>
#include <QLabel>
#include <QUrl>

HealthReportViewController::HealthReportViewController(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("HealthReportViewController"));
}

bool HealthReportViewController::isWebAddress(const QUrl& url) {
    return platform::NetworkTransfer::isWebAddress(url);
}

void HealthReportViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("健康报告"));
    setTitle(QStringLiteral("健康报告"));
    const QSize screen = platform::Screen::bounds().size();
    m_myTable = new platform::TableView(view());
    m_myTable->setObjectName(QStringLiteral("myTable"));
    m_myTable->setGeometry(0, 0, screen.width(), screen.height() - 64);
    m_myTable->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myTable->setDataSource(this);
    m_myTable->setDelegate(this);
    // Sent once when the view loads, not again each time it reappears.
    getData();
}

void HealthReportViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

void HealthReportViewController::getData() {
    // Passing this makes the controller the receiver of the answer callbacks below.
    YMNetLib::getInstance().connectWithAction(reportsPath(), QStringLiteral("GET"),
                                              QueryItems{{QStringLiteral("patientId"), m_patient.id}}, {},
                                              this);
}

void HealthReportViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Other requests answered to this controller are ignored here.
    if (!request.is(QStringLiteral("GET"), reportsPath()))
        return;
    qInfo() << "RES reports" << YMNetDataUtil::getSuccessState(reply);
    // A refused or malformed answer is told and the list stays: an empty list would read as no reports.
    const std::optional<QVariantList> reports = YMNetDataUtil::listValue(reply, QStringLiteral("monthReportList"));
    if (!YMNetDataUtil::isSuccess(reply) || !reports) {
        YMUIUtil::getInstance().showRefusal();
        return;
    }
    // A report without its address opens nothing: it is told, not shown.
    const IdentifiedRows rows = YMNetDataUtil::identifiedRows(*reports, QStringLiteral("url"));
    if (rows.leftOut)
        YMUIUtil::getInstance().showRefusal();
    // The list is replaced as a whole, without the rows that identifiedRows left out.
    m_dataArray = rows.rows;
    if (m_myTable)
        m_myTable->reloadData();
}

void HealthReportViewController::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    // A network failure is reported and the list is left as it was.
    YMUIUtil::getInstance().showNetworkFailure();
}

int HealthReportViewController::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_dataArray.size());
}

qreal HealthReportViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    // Fixed at 55 to match the separator drawn at y 54, one pixel high.
    return 55;
}

platform::TableViewCell* HealthReportViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                           const platform::IndexPath& indexPath) {
    const int width = platform::Screen::bounds().width();
    // A new cell is built for every row asked for; none are reused.
    auto* cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Value1);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setAccessoryView(new platform::ImageView(platform::Image::named(QStringLiteral("ic_right"))));
    // value() returns an empty QVariant past the end, so such a row shows an empty name rather
    // than failing.
    const QVariantMap item = m_dataArray.value(indexPath.row).toMap();
    QLabel* title = cell->textLabel();
    title->setText(YMNetDataUtil::textValue(item.value(QStringLiteral("name"))));
    QFont font = title->font();
    font.setPixelSize(15);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color:#656D78;"));
    auto* line = new QWidget(cell->contentView());
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:#DEE5EA;"));
    // Full screen width along the bottom pixel of the 55-high row.
    line->setGeometry(0, 54, width, 1);
    return cell;
}

void HealthReportViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                         const platform::IndexPath& indexPath) {
    const QVariantMap item = m_dataArray.value(indexPath.row).toMap();
    const QUrl url(YMNetDataUtil::textValue(item.value(QStringLiteral("url"))));
    platform::NavigationController* nav = navigationController();
    // Without a navigation controller the tap does nothing.
    if (!nav)
        return;
    // An address that isWebAddress refuses gets a tip instead of a page; only its scheme is
    // logged, not the whole address.
    if (!isWebAddress(url)) {
        qWarning() << "report address refused:" << url.scheme();
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("报告地址无效"));
        return;
    }
    auto* page = new HealthReportWebVC;
    const QSize screen = platform::Screen::bounds().size();
    // The page's view is sized to the full screen before it is pushed.
    page->view()->setGeometry(0, 0, screen.width(), screen.height());
    page->setUrlString(url);
    page->setTitleStr(QStringLiteral("健康报告"));
    nav->pushViewController(page, true);
}

platform::TableView* HealthReportViewController::myTable() const {
    return m_myTable;
}
