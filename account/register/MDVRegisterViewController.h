/*
 * Declares the screen that opens both registration and password reset, with its title choosing
 * between them. It is the delegate of its own text fields and of the network library. Through
 * RegisterCodeStep, callers set the title with setTitileStr. The accessors at the end expose its
 * widgets, the stored code and the next step for tests.
 */
#pragma once

#include "account/AccountScreens.h"
#include "core/YMNetLib.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"

#include <QPointer>

#include "account/register/CDVerifyButton.h"
namespace platform {
class Button;
}

// The first step of registration ("注册") and of password reset (any other title): the phone number, the
// SMS code the server sends (and also returns, so the typed code is compared here), then the next step.
class MDVRegisterViewController : public platform::ViewController,
                                  public RegisterCodeStep,
                                  public platform::TextFieldDelegate,
                                  public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit MDVRegisterViewController(QObject* parent = nullptr);

    QString titileStr() const { return m_titileStr; }
    void setTitileStr(const QString& title) override { m_titileStr = title; }
    // Only the exact title "注册" means registration. Any other title, an empty one included, means
    // password reset, which changes the captcha type and the next step.
    bool isRegistration() const { return m_titileStr == QStringLiteral("注册"); }

    void sendMessageCodeAction();
    void nextButtonAction();
    void backButtonAction();
    void dismissKeyBoard();

    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                         const QString& replacement) override;
    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // The trailing "?" is part of the path. Requests and reply matching both use this same string,
    // so they stay in step.
    static QString captchaPath() { return QStringLiteral("system/captchas?"); }

    // Test seams.
    platform::TextField* phoneNum() const { return m_phoneNum; }
    platform::TextField* messageCode() const { return m_messageCode; }
    CDVerifyButton* sendMessageCode() const { return m_sendMessageCode; }
    platform::Button* nextButton() const { return m_nextButton; }
    QString validateCode() const { return m_validateCode; }
    platform::ViewController* nextStep() const { return m_nextStep; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_titileStr;
    // The code the last accepted captcha reply carried. It stays empty until one arrives.
    QString m_validateCode;
    // Held as a QWidget because it comes from findChild. It is cast to QLabel before its text is
    // set.
    QPointer<QWidget> m_titleLabel;
    QPointer<platform::TextField> m_phoneNum;
    QPointer<platform::TextField> m_messageCode;
    QPointer<CDVerifyButton> m_sendMessageCode;
    QPointer<platform::Button> m_nextButton;
    // The field last given focus, for dismissKeyBoard. It reads null once that field is destroyed.
    QPointer<platform::TextField> m_currentTextField;
    QPointer<platform::ViewController> m_nextStep;
};
