#include "medication/library/ScanMedicationsVC.h"

#include "core/UserModel.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "medication/plans/UseDrugModel.h"
#include "platform/CameraFrameSource.h"
#include "platform/CodeScanner.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"

#include <QLoggingCategory>
#include <QTimer>

namespace {
Q_LOGGING_CATEGORY(lcScan, "mdv.medication.scan")

constexpr int kWindow = 200;
constexpr int kWindowTop = 160;

QWidget* shade(QWidget* parent, const QRect& rect) {
    auto* view = new QWidget(parent);
    view->setGeometry(rect);
    view->setStyleSheet(QStringLiteral("background:rgba(0,0,0,153);"));
    return view;
}
} // namespace

ScanMedicationsVC::ScanMedicationsVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("ScanMedicationsVC"));
    setNavTitle(QStringLiteral("扫描二维码"));
    setTitle(QStringLiteral("扫描二维码"));
    m_scanner = new platform::CodeScanner(this);
    connect(m_scanner, &platform::CodeScanner::codesRead, this, &ScanMedicationsVC::codesRead);
    m_timer = new QTimer(this);
    m_timer->setInterval(20);
    connect(m_timer, &QTimer::timeout, this, &ScanMedicationsVC::animation1);
}

ScanMedicationsVC::~ScanMedicationsVC() = default;

platform::ImageView* ScanMedicationsVC::line() const {
    return m_line;
}

void ScanMedicationsVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    const int w = view()->width();
    const int h = view()->height();
    const int side = (w - kWindow) / 2;
    shade(view(), QRect(0, 0, w, kWindowTop));
    shade(view(), QRect(0, kWindowTop, side, kWindow));
    shade(view(), QRect((w + kWindow) / 2, kWindowTop, side, kWindow));
    shade(view(), QRect(0, kWindowTop + kWindow, w, h - kWindowTop - kWindow));
    auto* border = new platform::ImageView(platform::Image::named(QStringLiteral("scanborder"), QSize(200, 200)),
                                           view());
    border->setGeometry(side, kWindowTop, kWindow, kWindow);
    m_line = new platform::ImageView(platform::Image::named(QStringLiteral("lineBar"), QSize(190, 2)), view());
    m_line->setObjectName(QStringLiteral("scanLine"));
    m_line->setGeometry(side + 5, kWindowTop, 190, 2);
}

void ScanMedicationsVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    setupCamera();
    startRunning();
}

void ScanMedicationsVC::viewWillDisappear(bool animated) {
    stopRunning();
    CDBaseVC::viewWillDisappear(animated);
}

// Once per screen; without a camera the screen shows its frame and moving line and reads nothing.
void ScanMedicationsVC::setupCamera() {
    if (m_cameraSetUp)
        return;
    m_cameraSetUp = true;
    m_camera = new platform::CameraFrameSource(m_scanner, this);
    if (!m_camera->start())
        qCInfo(lcScan) << "No video camera on this device!";
}

void ScanMedicationsVC::startRunning() {
    if (m_running)
        return;
    m_timer->start();
    m_scanner->startRunning();
}

void ScanMedicationsVC::stopRunning() {
    m_scanner->stopRunning();
    m_timer->stop();
}

void ScanMedicationsVC::animation1() {
    if (!m_upOrdown) {
        ++m_num;
        if (2 * m_num >= kWindow)
            m_upOrdown = true;
    } else {
        --m_num;
        if (m_num <= 0)
            m_upOrdown = false;
    }
    if (m_line)
        m_line->move(m_line->x(), kWindowTop + 2 * m_num);
}

void ScanMedicationsVC::codesRead(const QStringList& texts) {
    if (texts.isEmpty() || m_running)
        return;
    m_running = true;
    m_qcodeString = texts.first();
    stopRunning();
    YMNetLib::getInstance().connectWithAction(
        QLatin1String(kPath), QStringLiteral("GET"),
        {{QStringLiteral("patientId"), UserModel::getInstance().value(QStringLiteral("patientId1"))},
         {QStringLiteral("drugNo"), m_qcodeString}},
        {}, this);
}

void ScanMedicationsVC::NetDoOverSuccess(const QVariant& reply, const NetRequest&) {
    if (!YMNetDataUtil::isSuccess(reply)) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("没有您找的数据"));
        backButtonAction();
        return;
    }
    const QVariantMap drug = reply.toMap();
    UseDrugModel model;
    model.drugNameM = UseDrugModel::text(drug.value(QStringLiteral("drugName")));
    model.drugNoM = UseDrugModel::text(drug.value(QStringLiteral("drugNo")));
    model.idM = UseDrugModel::text(drug.value(QStringLiteral("id")));
    model.productPlaceM = UseDrugModel::text(drug.value(QStringLiteral("productPlace")));
    model.specM = UseDrugModel::text(drug.value(QStringLiteral("spec")));
    auto* editor = new AddDrugDetailVC(&model, true);
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(editor, true);
    else
        editor->deleteLater();
}

// The screen stays stopped, as after any read.
void ScanMedicationsVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("网络连接失败，请稍后再试"));
}

void ScanMedicationsVC::backButtonAction() {
    m_timer->stop();
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(false);
}
