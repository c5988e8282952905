/*
 * Reads a code with the camera, posts its text as the deviceNo notification and pops itself.
 * viewWillAppear starts the scanner view and viewWillDisappear stops it. codesRead takes only the
 * first batch: m_running latches after one read, so later reads post nothing and later appearances
 * do not restart the camera.
 */
#include "measurements/meters/ScanDeviceVC.h"

#include "measurements/MeasurementScreens.h"
#include "platform/CodeScanner.h"
#include "platform/CodeScannerView.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcScanDevice, "mdv.meters.scan")
} // namespace

ScanDeviceVC::ScanDeviceVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("ScanDeviceVC"));
    setNavTitle(QStringLiteral("二维码/条形码"));
    setTitle(QStringLiteral("二维码/条形码"));
}

void ScanDeviceVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Window, QColor("#EDEEF3"));
    view()->setPalette(pal);
    // The line keeps its place whatever the width; the window is centred.
    m_scanView = new platform::CodeScannerView(platform::Image::named(QStringLiteral("scanborder"), QSize(200, 200)),
                                               platform::Image::named(QStringLiteral("lineBar"), QSize(190, 2)), 64,
                                               190, view());
    m_scanView->setNoCameraText(QStringLiteral("未找到摄像头，无法扫描"));
    connect(m_scanView->scanner(), &platform::CodeScanner::codesRead, this, &ScanDeviceVC::codesRead);
}

void ScanDeviceVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    // A failed start is only logged; the screen stays open.
    if (!m_running && !m_scanView->start())
        qCInfo(lcScanDevice) << "No video camera on this device!";
}

void ScanDeviceVC::viewWillDisappear(bool animated) {
    m_scanView->stop();
    CDBaseVC::viewWillDisappear(animated);
}

void ScanDeviceVC::codesRead(const QStringList& texts) {
    // An empty batch leaves the latch unset, so scanning goes on.
    if (texts.isEmpty() || m_running)
        return;
    m_running = true;
    m_scanView->stop();
    QVariantMap object;
    // Without a type the notification carries an empty map, and an empty first text is left out,
    // so the listener finds no DEVICE-VALUE in either case.
    if (!m_typeStr.isEmpty()) {
        object.insert(QStringLiteral("TYPE-KEY"), m_typeStr);
        if (!texts.first().isEmpty())
            object.insert(QStringLiteral("DEVICE-VALUE"), texts.first());
    }
    platform::NotificationCenter::defaultCenter().post(events::deviceNo(), object);
    // Pops back right after posting; viewWillDisappear will stop the scanner again.
    backButtonAction();
}

void ScanDeviceVC::backButtonAction() {
    m_scanView->stop();
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(false);
}
