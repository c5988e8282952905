/*
 * Runs the camera scanner while the screen is shown and turns its first read into a server lookup.
 * codesRead takes the first text of a frame, marks the screen as done, stops the scanner and asks
 * for the drug with that code for this patient. A successful reply opens the plan editor filled
 * from the found entry. A reply without success shows a toast and leaves the screen. Nothing here
 * clears the done flag, so later reads and later starts are ignored.
 */
#include "medication/library/ScanMedicationsVC.h"

#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "medication/plans/AddDrugDetailVC.h"
#include "medication/plans/UseDrugModel.h"
#include "platform/CodeScanner.h"
#include "platform/CodeScannerView.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcScan, "mdv.medication.scan")
} // namespace

ScanMedicationsVC::ScanMedicationsVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("ScanMedicationsVC"));
    setNavTitle(QStringLiteral("扫描二维码"));
    setTitle(QStringLiteral("扫描二维码"));
}

ScanMedicationsVC::~ScanMedicationsVC() = default;

// The scanner parts exist only after viewDidLoad; before that these accessors give null and 0.
platform::CodeScanner* ScanMedicationsVC::scanner() const {
    return m_scanView ? m_scanView->scanner() : nullptr;
}

platform::ImageView* ScanMedicationsVC::line() const {
    return m_scanView ? m_scanView->line() : nullptr;
}

int ScanMedicationsVC::num() const {
    return m_scanView ? m_scanView->sweepStep() : 0;
}

void ScanMedicationsVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    // The window is centred on the screen; the view has that width only once shown.
    const int w = platform::Screen::bounds().width();
    m_scanView = new platform::CodeScannerView(
        platform::Image::named(QStringLiteral("scanborder"), QSize(200, 200)),
        platform::Image::named(QStringLiteral("lineBar"), QSize(190, 2)), (w - platform::CodeScannerView::kWindowSide) / 2 + 5,
        190, view());
    m_scanView->setNoCameraText(QStringLiteral("未找到摄像头，无法扫描"));
    // The codes read from every frame arrive in codesRead.
    connect(m_scanView->scanner(), &platform::CodeScanner::codesRead, this, &ScanMedicationsVC::codesRead);
}

void ScanMedicationsVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    // Scanning is asked to start each time the screen is about to show.
    startRunning();
}

void ScanMedicationsVC::viewWillDisappear(bool animated) {
    // The scanner is stopped before the base class handles leaving, so the camera is off whenever
    // the screen is hidden.
    stopRunning();
    CDBaseVC::viewWillDisappear(animated);
}

// Without a camera the screen says so over its frame and moving line, and reads nothing.
void ScanMedicationsVC::startRunning() {
    // Once a code has been read, the scanner is not started again.
    if (m_running || !m_scanView)
        return;
    // A failed start is only logged; nothing else is retried.
    if (!m_scanView->start())
        qCInfo(lcScan) << "No video camera on this device!";
}

void ScanMedicationsVC::stopRunning() {
    if (m_scanView)
        m_scanView->stop();
}

void ScanMedicationsVC::codesRead(const QStringList& texts) {
    // An empty frame, and any frame after the first read, is ignored.
    if (texts.isEmpty() || m_running)
        return;
    m_running = true;
    m_qcodeString = texts.first();
    stopRunning();
    // The reply arrives in NetDoOverSuccess or NetDoOverFaild, because this screen is passed as
    // the delegate.
    YMNetLib::getInstance().connectWithAction(
        QLatin1String(kPath), QStringLiteral("GET"),
        {{QStringLiteral("patientId"), m_patient.id}, {QStringLiteral("drugNo"), m_qcodeString}}, {}, this);
}

void ScanMedicationsVC::NetDoOverSuccess(QVariant reply, const NetRequest&) {
    // A reply without success is taken to mean the server does not know the code.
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
    // The editor copies the model, so this local copy may end here. True marks the plan as new, so
    // the editor will post it.
    auto* editor = new AddDrugDetailVC(m_patient, &model, true);
    // Without a navigation stack the editor is never shown, so it is deleted.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(editor, true);
    else
        editor->deleteLater();
}

// The screen stays stopped, as after any read.
void ScanMedicationsVC::NetDoOverFaild(const QVariantMap&, const NetRequest&) {
    YMUIUtil::getInstance().showNetworkFailure();
}

void ScanMedicationsVC::backButtonAction() {
    // Leaves without animation, right after the toast.
    stopRunning();
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(false);
}
