#pragma once

#include "core/YMNetLib.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"

#include <QPointer>

namespace platform {
class Button;
}

// The second step of registration and of password reset: it receives the phone number and the server's
// SMS code from the code step, takes a password and sends one request; it answers refusals with their texts.
class AccountPasswordStep : public platform::ViewController,
                            public platform::TextFieldDelegate,
                            public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit AccountPasswordStep(QObject* parent = nullptr);

    QString phoneNumStr() const { return m_phoneNumStr; }
    void setPhoneNumStr(const QString& phone) { m_phoneNumStr = phone; }
    QString messageCodeStr() const { return m_messageCodeStr; }
    void setMessageCodeStr(const QString& code) { m_messageCodeStr = code; }

    void backButtonAction();
    void dismissKeyBoard();
    void textFieldDidBeginEditing(platform::TextField* field) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    platform::TextField* passTextField() const { return m_passTextField; }

protected:
    void loadView() override;
    // Builds the common part: the background, the top bar with this title, and the password field.
    void buildForm(const QString& title);
    platform::TextField* addSecureField(const QString& placeholder, const QString& name, const QRect& frame);
    // The form body of both requests: the number, the password's digest, the code.
    QVariantMap credentialsBody() const;

private:
    QString m_phoneNumStr;
    QString m_messageCodeStr;
    QPointer<platform::TextField> m_passTextField;
    QPointer<platform::TextField> m_currentTextField;
};
