#pragma once

#include "core/YMNetLib.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"

#include <QPointer>

// The login screen: phone number and password, POST "users/loginInfo", then the current user, the chat
// sign-in and the day's meal energy; when the messaging client answers, the tab shell opens on its centre
// tab. Presented over the landing screen, after a password reset or the profile wizard, and after logout
// (mode "OUT": no way back, only forward by logging in).
class MDVLoginMainViewController : public platform::ViewController,
                                   public platform::TextFieldDelegate,
                                   public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit MDVLoginMainViewController(QObject* parent = nullptr);

    // How the screen was opened: "OUT" after logout, else empty. Set before the view loads.
    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString& type) { m_typeStr = type; }

    void passwordTextChanged();
    void loginButtonAction();
    void registerButtonAction();
    void forgetPassButtonAction();
    void backButtonAction();
    void dismissKeyBoard();
    void doAddToolbar(platform::TextField* field);

    // Signs in to the messaging client with the current user's chat account; the tab shell opens when it
    // answers, whatever the answer.
    void loginPelvoxIm();
    // The day's meal energy of that patient for the home screen, sent directly (no progress view).
    void getEnergyNum(const QString& patientId);

    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                         const QString& replacement) override;
    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    // A login that fails in transport, with an error status or a body that is not JSON shows failureText().
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seams and what other screens read.
    QWidget* topView() const { return m_topView; }
    platform::Button* backButton() const { return m_backButton; }
    platform::TextField* phoneNum() const { return m_phoneNum; }
    platform::TextField* password() const { return m_password; }
    platform::Button* sureButton() const { return m_sureButton; }
    platform::Button* forgetPassButton() const { return m_forgetPassButton; }
    platform::Button* registerButton() const { return m_registerButton; }
    platform::TextField* currentTextField() const { return m_currentTextField; }
    platform::ViewController* registerViewController() const { return m_registerViewController; }
    QString currentStr() const { return m_currentStr; }

    static QString loginPath() { return QStringLiteral("users/loginInfo"); }
    // The text shown for a refused login's "error" code; empty for codes that show nothing.
    static QString refusalText(qlonglong error);
    // The text shown when the login fails for any other reason: no answer, an unreadable answer, or a success
    // without the account or its patient.
    static QString failureText();
    // The login's form body: the number as typed and the password's digest.
    static QVariantMap loginBody(const QString& phone, const QString& passwordDigest);
    // A successful login that names the account and its patient.
    static bool isCompleteLogin(const QVariantMap& reply);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    platform::TextField* makeField(const QString& placeholder, const QString& name);
    QWidget* makeLine(int y);
    void presentRegisterScreen(const QString& title);
    void loginSucceeded(const QVariantMap& reply);
    void loginRefused(const QVariant& reply);
    // No usable answer, or one the login cannot read: the failure text, and the person may try again.
    void loginFailed();
    // Runs once the messaging client has answered, also when this screen has gone meanwhile.
    static void openShellAfterMessagingLogin(QPointer<MDVLoginMainViewController> screen);

    QString m_typeStr;
    QPointer<QWidget> m_topView;
    QPointer<platform::Button> m_backButton;
    QPointer<platform::TextField> m_phoneNum;
    QPointer<platform::TextField> m_password;
    QPointer<platform::Button> m_sureButton;
    QPointer<platform::Button> m_forgetPassButton;
    QPointer<platform::Button> m_registerButton;
    QPointer<platform::TextField> m_currentTextField;
    QPointer<platform::ViewController> m_registerViewController;
    QString m_currentStr;
    // From the tap until the login fails, or until the shell opens.
    bool m_loggingIn = false;
    bool m_awaitingMessaging = false;
};
