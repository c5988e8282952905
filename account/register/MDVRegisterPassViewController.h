#pragma once

#include "account/register/AccountPasswordStep.h"

// The registration's password step: a password, the agreement tick box (ticked when the screen opens) with
// its link to "注册协议", and POST "users/user?"; on success the profile wizard's first screen follows.
class MDVRegisterPassViewController : public AccountPasswordStep {
    Q_OBJECT
public:
    explicit MDVRegisterPassViewController(QObject* parent = nullptr);

    void registerButtonAction();
    void agreeButtonAction();
    void buttonAction();

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;

    static QString registerPath() { return QStringLiteral("users/user?"); }

    // Test seams.
    platform::Button* agreeButton() const { return m_agreeButton; }
    platform::Button* registerButton() const { return m_registerButton; }
    platform::ViewController* agreeVC() const { return m_agreeVC; }
    platform::ViewController* wizard() const { return m_wizard; }

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::Button> m_agreeButton;
    QPointer<platform::Button> m_registerButton;
    QPointer<platform::ViewController> m_agreeVC;
    QPointer<platform::ViewController> m_wizard;
    QString m_sentPasswordDigest;
};
