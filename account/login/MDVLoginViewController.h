#pragma once

#include "account/login/MDVLoginMainViewController.h"
#include "core/YMNetLib.h"
#include "platform/Button.h"
#include "platform/ViewController.h"

#include <QPointer>

// The landing screen: the window's root after start-up, with "登录" and "注册" over the brand picture.
// Each tap presents a fresh login or registration screen.
class MDVLoginViewController : public platform::ViewController, public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit MDVLoginViewController(QObject* parent = nullptr);

    void loginButtonAction();
    void registerButtonAction();
    // Signs in with the phone, password and user channel kept in the user defaults, on the action road.
    // Kept for the side-menu frame; no screen calls it.
    void autoLogin();

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    platform::Button* loginButton() const { return m_loginButton; }
    platform::Button* registerButton() const { return m_registerButton; }
    MDVLoginMainViewController* loginMainVC() const { return m_loginMainVC; }
    platform::ViewController* registerViewController() const { return m_registerViewController; }
    QString currentStr() const { return m_currentStr; }

    // The action texts the automatic login sends (without their fields).
    static QString loginAction();
    static QString updateCidAction();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    platform::Button* makeButton(const QString& title, const QString& name);
    void autoLoginSucceeded(const QVariantMap& reply);

    QPointer<platform::Button> m_loginButton;
    QPointer<platform::Button> m_registerButton;
    QPointer<MDVLoginMainViewController> m_loginMainVC;
    QPointer<platform::ViewController> m_registerViewController;
    QString m_currentStr;
};
