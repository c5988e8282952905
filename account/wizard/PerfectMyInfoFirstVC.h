/*
 * Declares the registration-complete screen. It holds the type text, body map and new account
 * until its button hands them to the wizard's sex step.
 */
#pragma once

#include "account/AccountScreens.h"
#include "account/wizard/ProfileWizardStep.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QVariantMap>

namespace platform {
class Button;
}

// "注册完成": shown after a registration; "完善资料" starts the profile wizard for the new account.
class PerfectMyInfoFirstVC : public platform::ViewController, public ProfileWizardStart {
    Q_OBJECT
public:
    explicit PerfectMyInfoFirstVC(QObject* parent = nullptr);

    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString& type) { m_typeStr = type; }
    QVariantMap bodyDic() const { return m_bodyDic; }
    void setBodyDic(const QVariantMap& body) { m_bodyDic = body; }
    // Overrides the wizard-start hook so that the registration flow can pass the new account's
    // credentials in.
    void setNewAccount(const QString& phone, const QString& passwordDigest) override;

    void sureButtonAction();

    // Test seams.
    platform::Button* sureButton() const;
    platform::ViewController* sexStep() const { return m_sexStep; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    QString m_typeStr;
    QVariantMap m_bodyDic;
    NewAccount m_newAccount;
    QPointer<platform::Button> m_sureButton;
    // Guarded pointer to the last sex step presented; it is null once that step is destroyed.
    QPointer<platform::ViewController> m_sexStep;
};
