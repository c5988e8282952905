#pragma once

#include "core/Patient.h"

#include <QObject>
#include <QVariantMap>

// The signed-in account and the patients the application acts for. The one place that knows how they are
// kept: the current-user record and its top-level copies in the user defaults (as the login wrote them),
// and, for the side menu, the users of its login reply. Everything else asks here and is handed a Patient.
class Session : public QObject {
    Q_OBJECT
public:
    static Session& current();

    // The account.
    bool hasAccount() const;
    QString userId() const;
    QString userName() const;
    // The messaging client's account and password (the password lives in memory only).
    QString messagingAccount() const;
    QString messagingPassword() const;
    // The account's own user one (1) or two (any other value), as the login gave them.
    Patient ownPatient(int which) const;
    // The patient the last login of the tab shell's road signed in ("LoginUserID").
    QString signedInPatientId() const;
    // Any other text field of the current-user record (not a patient: ask shownPatient()).
    QString accountValue(const QString& key) const;

    // The tab shell's person: who its screens act for.
    Patient shownPatient() const;

    // A login of the tab shell's road: keeps its reply as the current-user record and shows its user one.
    void signIn(const QVariantMap& loginReply);
    // Shows the account's own user one (1) or two (any other value).
    void showOwnPatient(int which);
    // Shows a relative of the relatives list (its "patientId", name and picture).
    void showRelative(const QVariantMap& relative);
    // The shown person's new picture address (a new avatar).
    void setShownPicture(const QString& url);

    // The side menu's road: its login reply ("user1", "user2") and the chosen user's record.
    QVariantMap sideMenuUsers() const { return m_sideMenuUsers; }
    void setSideMenuUsers(const QVariantMap& reply) { m_sideMenuUsers = reply; }
    QVariantMap sideMenuUser() const { return m_sideMenuUser; }
    void setSideMenuUser(const QVariantMap& user);
    // The side menu's user one (1) or two (any other value) of its login reply; after a login of the tab
    // shell's road only the current-user record knows the account's two users, so it is taken from there.
    void chooseSideMenuUser(int which);
    // Who the side menu's screens act for: its chosen user; empty until one is chosen.
    Patient sideMenuPatient() const;
    // The side menu's customer number (its user's "userName").
    QString customerNumber() const { return m_customerNumber; }
    void setCustomerNumber(const QString& number) { m_customerNumber = number; }

    // The meal energy of the shown patient's day, as the server last answered it for this patient; empty
    // when no answer came for the person shown.
    QVariantMap mealEnergy() const;
    // Files a meal-energy answer under the patient it was asked for. An answer for a patient no longer shown
    // is dropped (false): it never lands under whoever is shown when it arrives.
    bool setMealEnergy(const QString& patientId, const QVariantMap& answer);

    // Forgets what lives in memory only (tests start a case with it); the stored record stays.
    void reset();

signals:
    void shownPatientChanged(const Patient& patient);
    void sideMenuPatientChanged(const Patient& patient);

private:
    Session() = default;
    void announceShownIfChanged(const Patient& before);

    QVariantMap m_sideMenuUsers;
    QVariantMap m_sideMenuUser;
    QString m_customerNumber;
    QString m_mealEnergyPatientId;
    QVariantMap m_mealEnergy;
};
