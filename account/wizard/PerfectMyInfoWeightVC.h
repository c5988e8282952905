#pragma once

#include "account/wizard/ProfileWizardPickerStep.h"
#include "core/YMNetLib.h"

// The weight, 50 to 150 kg, and the one request of the wizard: PUT "profiles/healthProfiles" for the
// relative in "FRIEND" mode, else for the new account, which signs in first so that the profile goes to its
// own patient and never to one an earlier login left behind.
class PerfectMyInfoWeightVC : public ProfileWizardPickerStep, public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit PerfectMyInfoWeightVC(QObject* parent = nullptr);

    static QString profilePath() { return QStringLiteral("profiles/healthProfiles"); }
    static QString failureText() { return QStringLiteral("更新信息失败"); }

    void rightButtonAction() override;
    void skipBtnAction() override;
    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seam: the binding or login screen the wizard ended at.
    platform::ViewController* endScreen() const { return m_endScreen; }

private:
    void signInNewAccount();
    void sendProfile(const QString& patientId);
    void showSavedAlert();
    void endAtBinding();
    void endAtLogin(bool animated);
    void leaveFriendWizard();

    QString m_signedInPatientId;
    QPointer<platform::ViewController> m_endScreen;
};
