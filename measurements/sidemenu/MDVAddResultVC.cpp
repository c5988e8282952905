/*
 * Shows one upload's result. viewDidLoad lays out, once, a title, a 125-point level picture, a
 * white lower panel with three value columns and a history button. viewWillAppear then fills them
 * from the strings set before the screen is pushed. Back returns to the navigation root, skipping
 * the entry form, and the history button pushes MDVBloodPressureViewController for the same
 * patient.
 */
#include "measurements/sidemenu/MDVAddResultVC.h"
#include "core/sidemenu/SideMenuBar.h"

#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "measurements/sidemenu/MDVBloodPressureViewController.h"
#include "measurements/sidemenu/SideMenuSupport.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
// The y just below a widget, used to stack each view under the one above it.
int bottom(const QWidget* w) {
    return w->y() + w->height();
}
} // namespace

MDVAddResultVC::MDVAddResultVC(const Patient& patient, QObject* parent)
    : platform::ViewController(parent), m_patient(patient) {
    setObjectName(QStringLiteral("MDVAddResultVC"));
}

// Levels 1 to 5 each have a picture; 0, negatives and anything above 5 give an empty name, which
// leaves no picture.
QString MDVAddResultVC::levelImageName(int level) {
    switch (level) {
    case 1: return QStringLiteral("add-nor");
    case 2: return QStringLiteral("add-one");
    case 3: return QStringLiteral("add-two");
    case 4: return QStringLiteral("add-three");
    case 5: return QStringLiteral("add-low");
    default: return QString();
    }
}

void MDVAddResultVC::viewDidLoad() {
    const QSize screen = platform::Screen::bounds().size();
    const int w = screen.width();
    const int h = screen.height();
    // A 480-point-tall screen gets tighter vertical gaps: 20 instead of 40 at the top, and smaller
    // gaps further down.
    const bool small = h == 480;
    const int s = small ? 20 : 40;
    // Three equal columns across the width, less 20 points on each side; on a 320-wide screen each
    // column is (320 - 40) / 3 = 93.
    const int c = (w - 40) / 3;

    QLabel* title = SideMenu::label(QStringLiteral("您的血压结果"), 26, QStringLiteral("white"), QRect(40, s, w - 80, 40), view());
    m_statusImageView = new platform::ImageView(view());
    m_statusImageView->setObjectName(QStringLiteral("statusImageView"));
    m_statusImageView->setGeometry((w - 125) / 2, bottom(title) + (small ? 20 : 30), 125, 125);

    auto* bottomView = new QWidget(view());
    bottomView->setObjectName(QStringLiteral("bottomView"));
    bottomView->setAttribute(Qt::WA_StyledBackground);
    bottomView->setStyleSheet(QStringLiteral("background:white;"));
    // The white panel starts 40 points below the picture and runs to the bottom of the screen.
    const int panelTop = bottom(m_statusImageView) + 40;
    bottomView->setGeometry(0, panelTop, w, h - panelTop);

    const int numberY = bottom(m_statusImageView) + (small ? 50 : 80);
    // Each column's number label is written back through a pointer to its member, so
    // viewWillAppear can fill it.
    const struct {
        QLabel** number;
        const char* name;
        const char* caption;
        const char* unit;
    } columns[] = {{&m_bpShouNumLabel, "bpShouNumLabel", "收缩压", "mmHg"},
                   {&m_bpShuNumLabel, "bpShuNumLabel", "舒张压", "mmHg"},
                   {&m_hrNumLabel, "hrNumLabel", "心率", "bpm"}};
    int captionBottom = 0;
    for (int i = 0; i < 3; ++i) {
        const int x = 20 + i * c;
        QLabel* number = SideMenu::label(QString(), 26, QStringLiteral("black"), QRect(x, numberY, c, 40), view());
        number->setObjectName(QString::fromLatin1(columns[i].name));
        *columns[i].number = number;
        QLabel* caption = SideMenu::label(QString::fromUtf8(columns[i].caption), 20, QStringLiteral("black"),
                                QRect(x, bottom(number), c, 30), view());
        SideMenu::label(QString::fromLatin1(columns[i].unit), 10, QStringLiteral("black"), QRect(x, bottom(caption), c, 15), view());
        captionBottom = bottom(caption);
        // A one-point gray line, 80 points tall, at the left edge of the second and third columns
        // divides the columns.
        if (i > 0) {
            auto* separator = new QWidget(view());
            separator->setAttribute(Qt::WA_StyledBackground);
            separator->setStyleSheet(QStringLiteral("background:gray;"));
            separator->setGeometry(x, numberY, 1, 80);
        }
    }

    auto* history = new platform::Button(view());
    history->setObjectName(QStringLiteral("historyButton"));
    // Placed below the last caption; the 15-point unit labels under the captions fit inside the 30
    // or 60 point gap.
    history->setGeometry(15, captionBottom + (small ? 30 : 60), w - 30, 50);
    history->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#15BEEE"))));
    history->setBackgroundImage(Tool::imageWithColor(Tool::colorWithHexString(QStringLiteral("#18A6ED"))),
                                platform::Button::Highlighted);
    history->setTitle(QStringLiteral("查看历史记录"));
    history->setTitleColor(Qt::white);
    connect(history, &platform::Button::clicked, this, &MDVAddResultVC::sureButtonAction);
}

void MDVAddResultVC::viewWillAppear(bool) {
    SideMenuBar::apply(this, QStringLiteral("记录结果"), [this] { backButtonAction(); }, QStringLiteral("#15BEEE"));

    // "120/80" gives 120 and 80; text without '/' fills only the left label, since value(1) is
    // empty.
    const QStringList pair = m_bpStr.split(QLatin1Char('/'));
    m_bpShouNumLabel->setText(pair.value(0));
    m_bpShuNumLabel->setText(pair.value(1));
    m_hrNumLabel->setText(m_hrStr);
    // The level text is read as an integer, and levelImageName picks the picture for it.
    m_shownImage = levelImageName(int(YMNetDataUtil::integerValue(m_statusStr)));
    m_statusImageView->setImage(m_shownImage.isEmpty() ? QPixmap() : platform::Image::named(m_shownImage));
}

void MDVAddResultVC::backButtonAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

void MDVAddResultVC::sureButtonAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(new MDVBloodPressureViewController(m_patient), false);
}
