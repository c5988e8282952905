/*
 * Runs the device-number screen in one of two modes fixed by what it is handed before it appears.
 * Bind mode has an editable field, the "绑定" button and a scan button in the navigation bar. Unbind
 * mode has the handed-in number read-only, with "解绑" shown. viewWillAppear sets the titles, the
 * picture and the usage page for the kind code, then switches to the mode's controls, so the
 * setters must run before the push. Bind sends a POST with the typed number and unbind a DELETE
 * with the handed-in one; either way the result shows in a toast. Scanned numbers come back
 * through the deviceNo notification and fill the field.
 */
#include "measurements/meters/MDVInputDeviceNumVC.h"

#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "core/YMUtil.h"
#include "measurements/MeasurementScreens.h"
#include "measurements/meters/MeterScreenLook.h"
#include "measurements/meters/ScanDeviceVC.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"

#include <QEvent>
#include <QFile>
#include <QTextBrowser>

namespace {

struct Kind {
    const char* picture;
    const char* usagePage;
};
// Indexed by the kind code; showKind checks that the code is 0 to 2 before using it.
constexpr Kind kKinds[] = {{"bd_shebei1", "useInfoBP1"}, {"bd_shebei3", "useInfoBP2"}, {"bd_shebei2", "useInfoBG"}};

} // namespace

MDVInputDeviceNumVC::MDVInputDeviceNumVC(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("MDVInputDeviceNumVC"));
}

QString MDVInputDeviceNumVC::meterType() const {
    const int kind = m_typeStr.toInt();
    // Text that is not a number, or empty text, parses as 0 and so gives "1"; any number other
    // than 0 or 1 gives "2".
    return kind == 0 || kind == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

bool MDVInputDeviceNumVC::isDeviceNumberText(const QString& text) {
    for (const QChar c : text) {
        // An empty string passes, so deletions are allowed; a space, a dash or a full-width digit
        // fails.
        if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z'))
            return false;
    }
    return true;
}

void MDVInputDeviceNumVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    // A bordered frame drawn behind the text field, which sits inside it with 15 px spare on each
    // side.
    m_box = new QWidget(view());
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(QStringLiteral("background:transparent;border:1px solid #656D78;border-radius:5px;"));
    m_numT = new platform::TextField(view());
    m_numT->setObjectName(QStringLiteral("numT"));
    m_numT->setPlaceholderText(QStringLiteral("请输入设备号"));
    m_numT->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    m_numT->setFrame(false);
    m_numT->setStyleSheet(QStringLiteral("color:#656D78;background:transparent;font-size:17px;"));
    m_numT->setDelegate(this);

    // Both buttons take the same place; updateView shows only the one that fits the mode.
    m_sureButton = MeterScreenLook::actionButton(QStringLiteral("sureButton"), QStringLiteral("绑定"), QColor("#8AdA19"),
                                QColor("#77BD15"), view());
    connect(m_sureButton, &platform::Button::clicked, this, &MDVInputDeviceNumVC::bind);
    m_cancleButton = MeterScreenLook::actionButton(QStringLiteral("cancleButton"), QStringLiteral("解绑"), QColor("#ED5565"),
                                  QColor("#ED5565"), view());
    m_cancleButton->hide();
    connect(m_cancleButton, &platform::Button::clicked, this, &MDVInputDeviceNumVC::unbind);

    m_webView = new QTextBrowser(view());
    m_webView->setObjectName(QStringLiteral("usageView"));
    m_webView->setFrameShape(QFrame::NoFrame);
    m_webView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_webView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_webView->setStyleSheet(QStringLiteral("background:#EDEEF3;"));

    m_infoImageView = new platform::ImageView(view());
    m_infoImageView->setObjectName(QStringLiteral("infoImageView"));
    m_infoImageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);

    // Laid out when the view is sized: before it is shown it has a default size, not the screen's.
    view()->installEventFilter(this);

    // Registered once, at load; the lambda passes the notification's object to numberScanned.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, events::deviceNo(), [this](const platform::Notification& note) { numberScanned(note.object); });
}

bool MDVInputDeviceNumVC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return CDBaseVC::eventFilter(watched, event);
}

void MDVInputDeviceNumVC::layoutViews() {
    const int w = view()->width();
    const int h = view()->height();
    m_box->setGeometry(15, 15, w - 30, 40);
    m_numT->setGeometry(30, 15, w - 60, 40);
    m_sureButton->setGeometry(15, 70, w - 30, 35);
    m_cancleButton->setGeometry(15, 70, w - 30, 35);
    m_webView->setGeometry(5, 115, w - 10, 180);
    // The picture fills what is left below y 305 as a square. With w 375 and h 667 the side is
    // 362, which is less than 375, so the picture is centred at x 187 - 181 = 6. When the space
    // left is at least the width, it spans the full width instead.
    const int side = h - 305;
    if (side < w)
        m_infoImageView->setGeometry(w / 2 - side / 2, 305, side, side);
    else
        m_infoImageView->setGeometry(0, 305, w, w);
}

void MDVInputDeviceNumVC::viewWillAppear(bool animated) {
    setNavTitle(m_titleStr);
    setTitle(m_titleStr);
    CDBaseVC::viewWillAppear(animated);
    MeterScreenLook::setBars(this, true);
    // Both run on every appearance, so they read the setters' values again each time.
    showKind();
    updateView();
}

void MDVInputDeviceNumVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    MeterScreenLook::setBars(this, true);
}

void MDVInputDeviceNumVC::showKind() {
    bool isNumber = false;
    // Empty means kind 0; text that is not a number, or a kind such as "5", returns early and
    // leaves the picture and page as they were.
    const int kind = m_typeStr.isEmpty() ? 0 : m_typeStr.toInt(&isNumber);
    if ((!isNumber && !m_typeStr.isEmpty()) || kind < 0 || kind > 2)
        return;
    const Kind& shown = kKinds[kind];
    m_infoImageView->setImage(platform::Image::named(QLatin1String(shown.picture)));
    QFile page(QStringLiteral(":/html/%1.html").arg(QLatin1String(shown.usagePage)));
    // If the resource page cannot be opened, the browser keeps what it had.
    if (page.open(QIODevice::ReadOnly))
        m_webView->setHtml(QString::fromUtf8(page.readAll()));
}

void MDVInputDeviceNumVC::updateView() {
    const bool unbinding = isUnbindMode();
    if (unbinding)
        m_numT->setText(m_imeiS);
    m_numT->setReadOnly(unbinding);
    m_cancleButton->setVisible(unbinding);
    m_sureButton->setVisible(!unbinding);
    // Created only once, and only in bind mode; later appearances keep the same button.
    if (!unbinding && !m_scanButton) {
        m_scanButton = new platform::Button;
        m_scanButton->setObjectName(QStringLiteral("scanButton"));
        m_scanButton->resize(27, 27);
        m_scanButton->setBackgroundImage(platform::Image::named(QStringLiteral("nav_search"), QSize(27, 27)));
        m_scanButton->setBackgroundImage(platform::Image::named(QStringLiteral("nav_search_pre"), QSize(27, 27)),
                                         platform::Button::Highlighted);
        connect(m_scanButton, &platform::Button::clicked, this, &MDVInputDeviceNumVC::openScanner);
        navigationItem()->setRightBarItem(m_scanButton);
    }
}

bool MDVInputDeviceNumVC::textFieldShouldChangeCharacters(platform::TextField*, int, int, const QString& replacement) {
    // Only the inserted text is checked: typing "a1" passes, while pasting "a-1" is refused whole.
    return isDeviceNumberText(replacement);
}

void MDVInputDeviceNumVC::bind() {
    // When YMUtil rejects the field's text, nothing is sent.
    if (!YMUtil::validateTextField(m_numT)) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("请输入设备号"));
        return;
    }
    const QVariantMap body{{QStringLiteral("patientId"), m_patient.id},
                           {QStringLiteral("imei"), m_numT->text()},
                           {QStringLiteral("type"), meterType()}};
    YMNetLib::getInstance().connectWithAction(QLatin1String(kBindPath), QStringLiteral("POST"), {}, body, this);
}

void MDVInputDeviceNumVC::unbind() {
    // Sends the handed-in number, not the field's text, as query parameters.
    YMNetLib::getInstance().connectWithAction(QLatin1String(kUnbindPath), QStringLiteral("DELETE"),
                                              {{QStringLiteral("patientId"), m_patient.id},
                                               {QStringLiteral("imei"), m_imeiS},
                                               {QStringLiteral("type"), meterType()}},
                                              {}, this);
}

void MDVInputDeviceNumVC::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Replies are told apart by method alone: a DELETE is the unbind, and anything else is taken
    // as the bind.
    if (request.method == QLatin1String("DELETE")) {
        YMUIUtil::getInstance().showTipViewAutoDis(YMNetDataUtil::isSuccess(reply) ? QStringLiteral("解绑成功")
                                                                                   : QStringLiteral("解绑失败"));
        return;
    }
    if (YMNetDataUtil::isSuccess(reply)) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("绑定成功"));
        return;
    }
    // The reply's "error" field picks the message: 4410 and 4420 each have their own text, and any
    // other value, or none, gets the generic failure.
    const qlonglong error = YMNetDataUtil::integerValue(reply.toMap().value(QStringLiteral("error")));
    YMUIUtil::getInstance().showTipViewAutoDis(error == 4410   ? QStringLiteral("设备不存在")
                                               : error == 4420 ? QStringLiteral("设备已绑定")
                                                               : QStringLiteral("设备绑定失败"));
}

void MDVInputDeviceNumVC::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    // The message is chosen by method, as in the success path.
    YMUIUtil::getInstance().showTipViewAutoDis(request.method == QLatin1String("DELETE") ? QStringLiteral("解绑失败")
                                                                                         : QStringLiteral("设备绑定失败"));
}

void MDVInputDeviceNumVC::openScanner() {
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    auto* scanner = new ScanDeviceVC;
    // Only the exact title "BloodPressure" asks for a pressure scan; any other title, such as
    // "设备绑定" set by the selection screen, gives "BloodGlucose".
    scanner->setTypeStr(m_titleStr == QLatin1String("BloodPressure") ? QStringLiteral("BloodPressure")
                                                                      : QStringLiteral("BloodGlucose"));
    // Pushed without animation; the scanner pops itself the same way.
    nav->pushViewController(scanner, false);
}

// A scanned text is taken only as a device number; a code without text empties the field.
void MDVInputDeviceNumVC::numberScanned(const QVariant& object) {
    // Scans are ignored in unbind mode and once the field is gone.
    if (isUnbindMode() || !m_numT)
        return;
    // ScanDeviceVC sets this key only when it has a type and a non-empty text.
    const QString number = YMNetDataUtil::textValue(object.toMap().value(QStringLiteral("DEVICE-VALUE")));
    // A text with any other character brings a toast, and the field keeps what it held.
    if (!isDeviceNumberText(number)) {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("设备号只能包含字母和数字"));
        return;
    }
    m_numT->setText(number);
}
