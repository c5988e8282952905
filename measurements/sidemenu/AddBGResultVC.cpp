/*
 * Shows the glucose reading just stored: a heading, a status picture, then on a white panel the
 * period, the value with its unit, and a button to the patient's history. viewDidLoad only lays
 * out the widgets. Their contents come from the three strings the entry screen sets before
 * pushing, and viewWillAppear fills them in. Back returns to the navigation root, not to the entry
 * form.
 */
#include "measurements/sidemenu/AddBGResultVC.h"

#include "core/ScreenRegistry.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "measurements/readings/Readings.h"
#include "core/sidemenu/SideMenuBar.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
// A centred label with a transparent background, so the white panel or the screen behind it shows
// through.
QLabel* label(QWidget* parent, const QRect& frame, int pixelSize, const QString& colour, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setAlignment(Qt::AlignCenter);
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(colour));
    return l;
}
} // namespace

AddBGResultVC::AddBGResultVC(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient) {
    setObjectName(QStringLiteral("AddBGResultVC"));
}

QString AddBGResultVC::statusPicture(int status) {
    switch (status) {
    case 1: return QStringLiteral("GB_level_low");
    case 2: return QStringLiteral("GB_level_nor");
    case 3: return QStringLiteral("GB_level_high");
    case 4: return QStringLiteral("GB_level_veryhigh");
    }
    return QString();
}

void AddBGResultVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const QSize screen = platform::Screen::bounds().size();
    const int w = screen.width();
    const int h = screen.height();
    // A screen 480 high gets tighter gaps: 20 instead of 40 above the heading, and 20 instead of
    // 30 above the picture.
    const bool isShort = h == 480;
    // Three equal columns inside 20-point margins; a screen 320 wide gives columns of 93.
    const int third = (w - 40) / 3;

    QLabel* heading = label(view(), QRect(40, isShort ? 20 : 40, w - 80, 40), 26, QStringLiteral("white"),
                            QStringLiteral("您的血糖结果"));
    // QRect::bottom is the top plus the height minus 1, hence the +1. A heading at 40 with height
    // 40 ends at 79, so on a tall screen the picture starts at 110.
    const int pictureY = heading->geometry().bottom() + 1 + (isShort ? 20 : 30);
    m_statusImage = new platform::ImageView(view());
    m_statusImage->setObjectName(QStringLiteral("statusImage"));
    m_statusImage->setGeometry((w - 125) / 2, pictureY, 125, 125);
    const int pictureBottom = pictureY + 125;

    auto* panel = new QWidget(view());
    // The panel runs from 40 below the picture down to the screen's bottom edge. The labels made
    // after it are sibling widgets stacked above it.
    panel->setGeometry(0, pictureBottom + 40, w, h - pictureBottom - 40);
    panel->setStyleSheet(QStringLiteral("background:white;"));
    panel->setAttribute(Qt::WA_StyledBackground);

    m_periodLabel = label(view(), QRect(20, pictureBottom + (isShort ? 68 : 98), third, 30), 20, QStringLiteral("black"));
    m_periodLabel->setObjectName(QStringLiteral("periodLabel"));
    // The value sits in the middle column, 18 higher than the period label, and its unit sits
    // directly beneath it in the same column.
    m_valueLabel = label(view(), QRect(20 + third, pictureBottom + (isShort ? 50 : 80), third, 40), 26,
                         QStringLiteral("black"));
    m_valueLabel->setObjectName(QStringLiteral("valueLabel"));
    const int unitY = m_valueLabel->geometry().bottom() + 1;
    label(view(), QRect(m_valueLabel->x(), unitY, third, 30), 20, QStringLiteral("black"), QStringLiteral("mmol/L"));

    m_historyButton = new platform::Button(view());
    m_historyButton->setObjectName(QStringLiteral("historyButton"));
    m_historyButton->setGeometry(15, unitY + 30 + (isShort ? 20 : 10), w - 30, 50);
    m_historyButton->setTitle(QStringLiteral("查看历史记录"));
    m_historyButton->setTitleColor(Qt::white);
    m_historyButton->setBackgroundImage(platform::Image::withColor(Tool::colorWithHexString(QStringLiteral("#15BEEE"))));
    m_historyButton->setBackgroundImage(platform::Image::withColor(Tool::colorWithHexString(QStringLiteral("#18A6ED"))),
                                        platform::Button::Highlighted);
    connect(m_historyButton, &platform::Button::clicked, this, &AddBGResultVC::historyButtonAction);
}

void AddBGResultVC::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    SideMenuBar::apply(this, QStringLiteral("记录结果"), [this] { backButtonAction(); }, QStringLiteral("#15BEEE"));
    // An unreadable entered value converts to 0 and shows as 0.0.
    m_valueLabel->setText(Readings::glucoseText(m_BGStr.toDouble()));
    m_statusPictureName = statusPicture(int(YMNetDataUtil::integerValue(m_levelStr)));
    // An empty name clears the picture instead of loading one.
    m_statusImage->setImage(m_statusPictureName.isEmpty() ? QPixmap()
                                                          : platform::Image::named(m_statusPictureName, QSize(125, 125)));
    m_periodLabel->setText(m_timeStr);
}

void AddBGResultVC::historyButtonAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(ScreenRegistry::create(QStringLiteral("BloodGlucoseVC"), m_patient), false);
}

void AddBGResultVC::backButtonAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}
