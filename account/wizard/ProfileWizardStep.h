#pragma once

#include "platform/ViewController.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class QLabel;
namespace platform {
class Button;
}

// The profile being collected: texts under "sex", "birthday", "height", "weight" (and "patientId" when sent).
// The age step makes it; the height and weight steps write into the same one.
using ProfileDraft = std::shared_ptr<QVariantMap>;

// The new account the own wizard writes for: the phone number and password digest the registration sent.
struct NewAccount {
    QString phone;
    QString passwordDigest;
};

// What every step of the profile wizard shares: the full-screen background, its own bar with the title,
// back and next, "跳过", the four step dots, and the two ways through: presented one over the other after a
// registration, pushed on the add-relative screen's stack in "FRIEND" mode.
class ProfileWizardStep : public platform::ViewController {
    Q_OBJECT
public:
    ProfileWizardStep(int stepIndex, const QString& stepTitle, QObject* parent = nullptr);

    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString& type) { m_typeStr = type; }
    QVariantMap bodyDic() const { return m_bodyDic; }
    void setBodyDic(const QVariantMap& body) { m_bodyDic = body; }
    NewAccount newAccount() const { return m_newAccount; }
    void setNewAccount(const NewAccount& account) { m_newAccount = account; }
    bool isFriendMode() const { return m_typeStr == QLatin1String("FRIEND"); }

    void backButtonAction();
    virtual void rightButtonAction() = 0;
    virtual void skipBtnAction() = 0;

    // Test seams.
    platform::Button* backButton() const;
    platform::Button* nextButton() const;
    platform::Button* skipButton() const;
    platform::Button* stepDot(int index) const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Hands this step's mode, body and account to the next screen of the wizard and shows it.
    void goOn(ProfileWizardStep* next);
    // Shows a screen that leaves the wizard: pushed in "FRIEND" mode, else presented.
    void leaveTo(platform::ViewController* screen, bool animated);

private:
    int m_stepIndex;
    QString m_stepTitle;
    QString m_typeStr;
    QVariantMap m_bodyDic;
    NewAccount m_newAccount;
    QPointer<platform::Button> m_backButton;
    QPointer<platform::Button> m_nextButton;
    QPointer<platform::Button> m_skipButton;
    QList<QPointer<platform::Button>> m_dots;
};
