#pragma once

#include <QString>

namespace platform {
class ViewController;
}

// Makes the account screens that the core creates by name known to it: the landing screen, the personal
// centre's tab root, the code step of registration and password reset.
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
