/*
 * Shows the registration-complete screen over the login background. Tapping its button presents
 * the sex step, carrying this screen's type, body and new-account data. The setters must be called
 * before the tap, because sureButtonAction copies whatever they hold at that moment.
 */
#include "account/wizard/PerfectMyInfoFirstVC.h"

#include "account/login/AccountBackground.h"
#include "account/wizard/PerfectMyInfoSexVC.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

PerfectMyInfoFirstVC::PerfectMyInfoFirstVC(QObject* parent) : platform::ViewController(parent) {
    setObjectName(QStringLiteral("PerfectMyInfoFirstVC"));
}

void PerfectMyInfoFirstVC::setNewAccount(const QString& phone, const QString& passwordDigest) {
    // Stores the phone and password digest as given; the wizard's weight step signs in with them.
    m_newAccount = {phone, passwordDigest};
}

void PerfectMyInfoFirstVC::loadView() {
    auto* v = new QWidget;
    v->setObjectName(objectName());
    setView(v);
}

void PerfectMyInfoFirstVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const QSize screen = platform::Screen::bounds().size();
    const int W = screen.width();
    const int H = screen.height();
    AccountBackground::fill(view(), QStringLiteral("login_background"));

    // The picture is centered horizontally: on a 375-wide screen, x = (375 - 187) / 2 = 94.
    const QRect pictureFrame((W - 187) / 2, 95, 187, 187);
    auto* picture =
        new platform::ImageView(platform::Image::named(QStringLiteral("pic_zcwc"), pictureFrame.size()), view());
    picture->setGeometry(pictureFrame);
    auto* label = new QLabel(QStringLiteral("注册完成\n恭喜您向健康迈进一大步"), view());
    label->setObjectName(QStringLiteral("doneLabel"));
    // QRect::bottom() is top + height - 1, so the text starts at y = 95 + 186 + 1 = 282, right
    // under the picture.
    label->setGeometry(pictureFrame.x(), pictureFrame.bottom() + 1, pictureFrame.width(), 40);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:#FFFFFF;background:transparent;font-size:15px;"));

    m_sureButton = new platform::Button(view());
    m_sureButton->setObjectName(QStringLiteral("sureButton"));
    // The button spans the width less 15 on each side and sits 94 above the bottom edge.
    m_sureButton->setGeometry(15, H - 94, W - 30, 44);
    m_sureButton->setTitle(QStringLiteral("完善资料"));
    m_sureButton->setTitleColor(Qt::white);
    const QPixmap background = platform::Image::named(QStringLiteral("login_sure_button"), QSize(W - 30, 44));
    m_sureButton->setBackgroundImage(background);
    m_sureButton->setBackgroundImage(background, platform::Button::Highlighted);
    connect(m_sureButton, &platform::Button::clicked, this, &PerfectMyInfoFirstVC::sureButtonAction);
}

void PerfectMyInfoFirstVC::sureButtonAction() {
    // Each tap builds a new sex step. m_sexStep tracks only the latest one and becomes null when
    // that step is destroyed.
    auto* sex = new PerfectMyInfoSexVC;
    sex->setTypeStr(m_typeStr);
    sex->setBodyDic(m_bodyDic);
    sex->setNewAccount(m_newAccount);
    m_sexStep = sex;
    presentViewController(sex, false);
}

platform::Button* PerfectMyInfoFirstVC::sureButton() const {
    return m_sureButton;
}
