/*
 * Guides a measurement with two title lines, an animation and a button that opens makerSite().
 * viewDidLoad lays out the views and starts the pressure animation. Each viewWillAppear then picks
 * the texts and the animation from the type set through setTypeStr: "BP" for pressure, anything
 * else for glucose.
 */
#include "measurements/sidemenu/MDVHowMeasureVC.h"
#include "core/sidemenu/SideMenuBar.h"

#include "measurements/sidemenu/SideMenuSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QLabel>
#include <QMovie>
#include <QUrl>

namespace {
const char* kBlue = "#15BEEE";
} // namespace

MDVHowMeasureVC::MDVHowMeasureVC(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("MDVHowMeasureVC"));
}

void MDVHowMeasureVC::viewDidLoad() {
    const QSize screen = platform::Screen::bounds().size();
    const int w = screen.width();
    m_mainTitleLabel = SideMenu::label(QString(), 26, QStringLiteral("white"), QRect(40, 30, w - 80, 40), view());
    m_mainTitleLabel->setObjectName(QStringLiteral("mainTitleLabel"));
    m_mainTitleLabel2 = SideMenu::label(QString(), 26, QStringLiteral("white"), QRect(40, 70, w - 80, 40), view());
    m_mainTitleLabel2->setObjectName(QStringLiteral("mainTitleLabel2"));
    QLabel* secTitle = SideMenu::label(QStringLiteral("如需了解产品详情，请前往官网"), 18, QStringLiteral("#007AFF"),
                                       QRect(20, 110, w - 40, 30), view());
    secTitle->setWordWrap(true);

    auto* netButton = new platform::Button(view());
    netButton->setObjectName(QStringLiteral("netButton"));
    netButton->setGeometry(40, 140, w - 80, 30);
    netButton->setTitle(makerSite());
    netButton->setTitleColor(Qt::white);
    netButton->setTitleFontSize(16);
    QFont underlined = netButton->font();
    underlined.setUnderline(true);
    netButton->setFont(underlined);
    connect(netButton, &platform::Button::clicked, this, &MDVHowMeasureVC::netButtonAction);

    m_showWebView = new QLabel(view());
    m_showWebView->setObjectName(QStringLiteral("showWebView"));
    m_showWebView->setAlignment(Qt::AlignCenter);
    m_showWebView->setScaledContents(false);
    m_showWebView->setStyleSheet(QStringLiteral("background:%1;").arg(QLatin1String(kBlue)));
    // Measured from the top of the screen, under the bars.
    const int top = 210;
    // Up to 568 pixels of screen height (568 included), the animation fills the rest of the
    // screen, so 568 gives 358; taller screens get a fixed 350.
    m_showWebView->setGeometry(0, top, w, screen.height() > 568 ? 350 : screen.height() - top);
    loadAnimation(QStringLiteral("show"));
}

void MDVHowMeasureVC::viewWillAppear(bool) {
    SideMenuBar::apply(this, QStringLiteral("如何测量"), [this] { backButtonAction(); }, QLatin1String(kBlue));
    // Called on every appearance, so a type set before the screen shows again takes effect then.
    showGuide();
}

void MDVHowMeasureVC::showGuide() {
    const bool pressure = m_typeStr == QLatin1String("BP");
    m_mainTitleLabel->setText(pressure ? QStringLiteral("请先按下电源键") : QStringLiteral("请插入试纸"));
    m_mainTitleLabel2->setText(pressure ? QStringLiteral("再选择用户1或用户2") : QStringLiteral("再滴血测量"));
    loadAnimation(pressure ? QStringLiteral("show") : QStringLiteral("howBG"));
}

void MDVHowMeasureVC::loadAnimation(const QString& name) {
    // Loading the same animation again is skipped, so coming back to the screen does not restart
    // it from its first frame.
    if (m_animationName == name && m_movie)
        return;
    m_animationName = name;
    delete m_movie;
    // Read from ":/images/<name>.gif" in the resources and owned by this controller; the old movie
    // was deleted just above.
    m_movie = new QMovie(QStringLiteral(":/images/%1.gif").arg(name), QByteArray(), this);
    // Scaled to fit the view, keeping its shape.
    QSize frame = m_movie->jumpToFrame(0) ? m_movie->currentImage().size() : QSize();
    if (frame.isValid())
        m_movie->setScaledSize(frame.scaled(m_showWebView->size(), Qt::KeepAspectRatio));
    m_showWebView->setMovie(m_movie);
    m_movie->start();
}

void MDVHowMeasureVC::backButtonAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void MDVHowMeasureVC::netButtonAction() {
    // Opens the same address that is shown as the button's title.
    platform::Application::shared().openURL(QUrl(makerSite()));
}
