#include "account/AccountScreens.h"

#include "account/login/MDVLoginViewController.h"
#include "core/CDBaseVC.h"
#include "core/ScreenRegistry.h"

void registerAccountScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("MDVLoginViewController"),
                                   {QStringLiteral("欢迎"), false, [] { return new MDVLoginViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("PersonalCenterVC"), {QStringLiteral("个人中心"), true, {}});
    ScreenRegistry::registerScreen(QStringLiteral("MDVRegisterViewController"), {QStringLiteral("注册"), false, {}});
}

platform::ViewController* makeRegisterCodeStep(const QString& title) {
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("MDVRegisterViewController"));
    if (auto* step = dynamic_cast<RegisterCodeStep*>(screen)) {
        step->setTitileStr(title);
    } else if (auto* plain = qobject_cast<CDBaseVC*>(screen)) {
        plain->setNavTitle(title);
        plain->setTitle(title);
    }
    return screen;
}
