/*
 * Shows the meter binding screen. For a known kind code it lays out a background and three
 * swipeable guide pages, each with a step text and a picture; below them come the "立即绑定" and
 * "我要购买" buttons. bindNow pushes the device-number screen, carrying the same patient, kind code
 * and m_dataDic. m_typeStr must be set before viewDidLoad for the guide to appear; with an unknown
 * code only the buttons are shown.
 */
#include "measurements/meters/BindingMainVC.h"

#include "measurements/meters/APScrollView.h"
#include "measurements/meters/MDVInputDeviceNumVC.h"
#include "measurements/meters/MeterScreenLook.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QHash>
#include <QLabel>

namespace {

// Height kept free at the bottom; both buttons are placed above it.
constexpr int kBarHeight = 64;
constexpr int kSteps = 3;

struct Guide {
    const char* background;
    const char* steps[kSteps];
};
constexpr Guide kPressureGuide1 = {"bg_sb1",
                                   {"第一步：请启动禾沐安血压计", "第二步：选择用户1/2 并开始测量",
                                    "第三步：测量结果 数据上传后关机"}};
// Same step texts as the first pressure guide, with a different background.
constexpr Guide kPressureGuide2 = {"bg_sb2", {kPressureGuide1.steps[0], kPressureGuide1.steps[1],
                                              kPressureGuide1.steps[2]}};
constexpr Guide kGlucoseGuide = {"bg_sb3", {"第一步：插入试纸", "第二步：采血测量", "第三步：数据上传后取下试纸"}};

// The guide of a kind code, with its picture set (1 to 3); none for another code.
const Guide* guideOf(const QString& kind, int* pictureSet) {
    // Kind codes "0" and "1" use the pressure guides and "2" the glucose guide. Each code is
    // paired with the number used in its picture names.
    static const QHash<QString, std::pair<const Guide*, int>> guides{
        {QStringLiteral("0"), {&kPressureGuide1, 1}},
        {QStringLiteral("1"), {&kPressureGuide2, 2}},
        {QStringLiteral("2"), {&kGlucoseGuide, 3}},
    };
    const auto it = guides.constFind(kind);
    if (it == guides.constEnd())
        return nullptr;
    *pictureSet = it->second;
    return it->first;
}

} // namespace

BindingMainVC::BindingMainVC(const Patient& patient, QObject* parent) : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("BindingMainVC"));
    setNavTitle(QStringLiteral("设备绑定"));
    setTitle(QStringLiteral("设备绑定"));
}

void BindingMainVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    const QRect screen = platform::Screen::bounds();
    const int w = screen.width();
    const int h = screen.height();
    // The pictures come in two sizes: for the 320-point-wide screen and for wider ones.
    const bool wide = w >= 375;
    int pictureSet = 0;
    const Guide* guide = guideOf(m_typeStr, &pictureSet);

    if (guide) {
        auto* background = new platform::ImageView(platform::Image::named(QLatin1String(guide->background)), view());
        background->setObjectName(QStringLiteral("guideBackground"));
        background->setGeometry(0, 0, w, h);

        const int pagerHeight = wide ? 478 : 404;
        const int pageHeight = wide ? 473 : 399;
        const int pictureHeight = wide ? 443 : 369;
        m_scrollView = new APScrollView(view());
        m_scrollView->setObjectName(QStringLiteral("guidePager"));
        m_scrollView->setGeometry(0, 12, w, pagerHeight);
        // The content is three screen widths wide, one page per step.
        m_scrollView->setContentSize(QSize(kSteps * w, pagerHeight));
        for (int step = 0; step < kSteps; ++step) {
            auto* page = new QWidget(m_scrollView->contentView());
            page->setGeometry(step * w, 0, w, pageHeight);
            auto* text = new QLabel(QString::fromUtf8(guide->steps[step]), page);
            text->setObjectName(QStringLiteral("stepText%1").arg(step + 1));
            text->setGeometry(0, 0, w, 14);
            text->setAlignment(Qt::AlignCenter);
            QFont f = text->font();
            f.setPixelSize(14);
            text->setFont(f);
            text->setStyleSheet(QStringLiteral("color:#656D78;background:transparent;"));
            // For example, set 2, step 3 on a wide screen gives "shebei2_3_6".
            const QString picture = QStringLiteral("shebei%1_%2%3").arg(pictureSet).arg(step + 1).arg(wide ? "_6" : "");
            auto* image = new platform::ImageView(platform::Image::named(picture), page);
            image->setObjectName(QStringLiteral("stepPicture%1").arg(step + 1));
            image->setGeometry(18, 25, w - 36, pictureHeight);
        }
    }

    platform::Button* sure = MeterScreenLook::actionButton(QStringLiteral("sureButton"), QStringLiteral("立即绑定"),
                                                           QColor("#8AdA19"), QColor("#77BD15"), view());
    // On a 667-high screen this button spans y 518 to 553, and the buy button below it spans 558
    // to 588.
    sure->setGeometry(15, h - 50 - kBarHeight - 35, w - 30, 35);
    connect(sure, &platform::Button::clicked, this, &BindingMainVC::bindNow);

    // Buying is not offered: the button is there and does nothing.
    auto* buy = new platform::Button(view());
    buy->setObjectName(QStringLiteral("buyButton"));
    buy->setTitle(QStringLiteral("我要购买"));
    buy->setTitleColor(QColor("#2AC4FB"));
    buy->setTitleFontSize(15);
    buy->setGeometry(15, h - 15 - kBarHeight - 30, w - 30, 30);
}

void BindingMainVC::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    MeterScreenLook::setBars(this, true);
}

void BindingMainVC::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    MeterScreenLook::setBars(this, true);
}

void BindingMainVC::bindNow() {
    platform::NavigationController* nav = navigationController();
    // Without a navigation controller the tap does nothing.
    if (!nav)
        return;
    // Each tap builds a new number screen with the same patient, kind code and m_dataDic, under a
    // fixed title.
    auto* numberScreen = new MDVInputDeviceNumVC(m_patient);
    numberScreen->setTypeStr(m_typeStr);
    numberScreen->setTitleStr(QStringLiteral("设备绑定"));
    numberScreen->setDateD(m_dataDic);
    nav->pushViewController(numberScreen, true);
}
