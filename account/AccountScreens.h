#pragma once

#include <QString>

namespace platform {
class ViewController;
}

// Makes the account screens that the core creates by name known to it: the landing screen, the personal
// centre's tab root, the code step of registration and password reset, the screens the personal centre
// opens, and those no tab opens yet: the user grid ("AddUserVC", "AddInputUserVC"), feedback ("FeedbackVC")
// and the relative reminder page ("RelativesAndFriendsRemindVC").
void registerAccountScreens();

// The code step of registration and password reset ("MDVRegisterViewController"): the landing and login
// screens title it "注册" or "忘记密码".
class RegisterCodeStep {
public:
    virtual ~RegisterCodeStep() = default;
    virtual void setTitileStr(const QString& title) = 0;
};

// Creates the code step with its title; a plain titled screen until that screen is part of the build.
platform::ViewController* makeRegisterCodeStep(const QString& title);

// The profile wizard's first screen ("PerfectMyInfoFirstVC") after a registration, told the new account: the
// phone number and the password's digest as the registration sent them.
class ProfileWizardStart {
public:
    virtual ~ProfileWizardStart() = default;
    virtual void setNewAccount(const QString& phone, const QString& passwordDigest) = 0;
};

// Creates the wizard's first screen for the new account.
platform::ViewController* makeProfileWizardAfterRegistration(const QString& phone, const QString& passwordDigest);

// The add-a-relative screen ("AddRelativesAndFriendsVC"), opened with a form of address filled in.
class AddRelativeScreen {
public:
    virtual ~AddRelativeScreen() = default;
    virtual void setNameStr(const QString& name) = 0;
};

// Creates the add-a-relative screen with that name (empty: none).
platform::ViewController* makeAddRelativeScreen(const QString& name);
