#pragma once

#include "account/register/AccountPasswordStep.h"

// The password reset's second step: the new password twice, PUT "users/userInfo/password"; on success a new
// login screen opens above it.
class MDVForgetPassSecondVC : public AccountPasswordStep {
    Q_OBJECT
public:
    explicit MDVForgetPassSecondVC(QObject* parent = nullptr);

    void sureButtonAction();
    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;

    static QString resetPath() { return QStringLiteral("users/userInfo/password"); }

    // Test seams.
    platform::TextField* surePassTextField() const { return m_surePassTextField; }
    platform::Button* sureButton() const { return m_sureButton; }
    platform::ViewController* loginMainVC() const { return m_loginMainVC; }

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::TextField> m_surePassTextField;
    QPointer<platform::Button> m_sureButton;
    QPointer<platform::ViewController> m_loginMainVC;
};
