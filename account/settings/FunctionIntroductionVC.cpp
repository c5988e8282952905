/*
 * Shows one fixed-size picture under the title "功能介绍", centred across the screen width.
 */
#include "account/settings/FunctionIntroductionVC.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

FunctionIntroductionVC::FunctionIntroductionVC(QObject* parent) : CDBaseVC(parent) {
    setObjectName(QStringLiteral("FunctionIntroductionVC"));
}

void FunctionIntroductionVC::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("功能介绍"));
    setTitle(QStringLiteral("功能介绍"));
    auto* picture = new platform::ImageView(platform::Image::named(QStringLiteral("function")), view());
    picture->setObjectName(QStringLiteral("functionImage"));
    // The 260 by 482 picture is centred: on a 320-wide screen its left edge is (320 - 260) / 2 =
    // 30.
    picture->setGeometry((platform::Screen::bounds().width() - 260) / 2, 0, 260, 482);
}

void FunctionIntroductionVC::viewWillAppear(bool animated) {
    setNavTitle(QStringLiteral("功能介绍"));
    CDBaseVC::viewWillAppear(animated);
}
