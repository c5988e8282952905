/*
 * Registers the account screens with ScreenRegistry by name, each with a title, a flag and a
 * factory, and builds three screens through the registry that are set up after creation. Each make
 * function creates its screen by name, then reaches the setup through a cross-cast to an interface
 * declared beside it. A screen that lacks that interface comes back unconfigured, except the code
 * step, which falls back to a plain title. A null screen from the registry passes through each
 * make function as null.
 */
#include "account/AccountScreens.h"

#include "account/addrelative/AddRelativesAndFriendsVC.h"
#include "account/feedback/FeedbackVC.h"
#include "account/feedback/RelativesAndFriendsRemindVC.h"
#include "account/login/MDVLoginViewController.h"
#include "account/myinfo/MDVMyInfoViewController.h"
#include "account/personal/PersonalCenterVC.h"
#include "account/register/MDVRegisterViewController.h"
#include "account/relatives/RelativesAndFriendsListVC.h"
#include "account/settings/MDVSettingViewController.h"
#include "account/terms/ServiceViewController.h"
#include "account/usergrid/AddInputUserVC.h"
#include "account/usergrid/AddUserVC.h"
#include "account/wizard/PerfectMyInfoFirstVC.h"
#include "core/CDBaseVC.h"
#include "core/ScreenRegistry.h"

// Factories that take a ScreenContext pass its patient to the screen's constructor; the others
// ignore the context. Only PersonalCenterVC is registered with the flag set to true.
void registerAccountScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("MDVLoginViewController"),
                                   {QStringLiteral("欢迎"), false, [] { return new MDVLoginViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("PersonalCenterVC"),
                                   {QStringLiteral("个人中心"), true,
                                    [](const ScreenContext& c) { return new PersonalCenterVC(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("MDVRegisterViewController"),
                                   {QStringLiteral("注册"), false, [] { return new MDVRegisterViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("PerfectMyInfoFirstVC"),
                                   {QStringLiteral("完善资料"), false, [] { return new PerfectMyInfoFirstVC; }});
    ScreenRegistry::registerScreen(QStringLiteral("MDVSettingViewController"),
                                   {QStringLiteral("系统设置"), false, [] { return new MDVSettingViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("RelativesAndFriendsListVC"),
                                   {QStringLiteral("亲友"), false, [] { return new RelativesAndFriendsListVC; }});
    ScreenRegistry::registerScreen(QStringLiteral("MDVMyInfoViewController"),
                                   {QStringLiteral("个人信息"), false,
                                    [](const ScreenContext& c) {
                                        return new MDVMyInfoViewController(c.patient);
                                    }});
    ScreenRegistry::registerScreen(QStringLiteral("AddRelativesAndFriendsVC"),
                                   {QStringLiteral("亲情账号"), false, [] { return new AddRelativesAndFriendsVC; }});
    ScreenRegistry::registerScreen(QStringLiteral("ServiceViewController"),
                                   {QStringLiteral("服务条款"), false, [] { return new ServiceViewController; }});
    ScreenRegistry::registerScreen(QStringLiteral("AddUserVC"),
                                   {QStringLiteral("请选择用户"), false, [] { return new AddUserVC; }});
    ScreenRegistry::registerScreen(QStringLiteral("AddInputUserVC"),
                                   {QStringLiteral("亲情账户"), false, [] { return new AddInputUserVC; }});
    ScreenRegistry::registerScreen(QStringLiteral("FeedbackVC"),
                                   {QStringLiteral("反馈"), false,
                                    [](const ScreenContext& c) { return new FeedbackVC(c.patient); }});
    ScreenRegistry::registerScreen(QStringLiteral("RelativesAndFriendsRemindVC"),
                                   {QStringLiteral("添加提醒"), false, [] { return new RelativesAndFriendsRemindVC; }});
}

platform::ViewController* makeRegisterCodeStep(const QString& title) {
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("MDVRegisterViewController"));
    // dynamic_cast crosses from the ViewController to the RegisterCodeStep mix-in. When the screen
    // has no such base, the qobject_cast to CDBaseVC sets both the navigation title and the window
    // title instead, and any other screen keeps whatever title its registration gave it.
    if (auto* step = dynamic_cast<RegisterCodeStep*>(screen)) {
        step->setTitileStr(title);
    } else if (auto* plain = qobject_cast<CDBaseVC*>(screen)) {
        plain->setNavTitle(title);
        plain->setTitle(title);
    }
    return screen;
}

platform::ViewController* makeProfileWizardAfterRegistration(const QString& phone, const QString& passwordDigest) {
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("PerfectMyInfoFirstVC"));
    // Without the ProfileWizardStart interface, the phone and digest are dropped and the wizard
    // opens as a plain first screen.
    if (auto* wizard = dynamic_cast<ProfileWizardStart*>(screen))
        wizard->setNewAccount(phone, passwordDigest);
    return screen;
}

platform::ViewController* makeAddRelativeScreen(const QString& name) {
    platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("AddRelativesAndFriendsVC"));
    // AddRelativesAndFriendsVC copies this name into its name field only while its view loads, so
    // the name must be set here, before the screen is shown; an empty name leaves the field empty.
    if (auto* add = dynamic_cast<AddRelativeScreen*>(screen))
        add->setNameStr(name);
    return screen;
}
