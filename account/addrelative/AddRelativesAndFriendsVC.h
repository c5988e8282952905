#pragma once

#include "account/AccountScreens.h"
#include "core/CDBaseVC.h"
#include "core/YMNetLib.h"

#include <QPointer>

namespace platform {
class Button;
struct Contact;
} // namespace platform

// "亲情账号": follow a person by phone number under a form of address. When no account has the number the
// screen offers to create one, and a created account goes on to the profile wizard for that relative.
class AddRelativesAndFriendsVC : public CDBaseVC, public YMNetLibDelegate, public AddRelativeScreen {
    Q_OBJECT
public:
    explicit AddRelativesAndFriendsVC(QObject* parent = nullptr);

    static QString followPath() { return QStringLiteral("friends/friend"); }
    static QString createPath() { return QStringLiteral("friends/friend/new"); }
    static constexpr int kPhoneLength = 11;

    QString nameStr() const { return m_nameStr; }
    void setNameStr(const QString& name) override { m_nameStr = name; }

    void sureButtonAction();
    void phoneButtonAction();
    // A picked contact: the name as last name then first name, the number tapped reduced to its digits.
    void contactPicked(const platform::Contact& contact, const QString& value);

    bool textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                         const QString& replacement) override;
    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seams.
    platform::TextField* nameField() const { return m_nameField; }
    platform::TextField* phoneField() const { return m_phoneField; }
    platform::Button* sureButton() const;
    platform::Button* phoneButton() const;
    QWidget* topView() const { return m_topView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void initTopView();
    void initForm();
    void hideBars();
    void send(const QString& path);
    void followAnswered(const QVariantMap& reply);
    void offerNewAccount();
    platform::TextField* makeField(const QRect& frame, const QString& placeholder, const QString& name);

    QString m_nameStr;
    QPointer<QWidget> m_topView;
    QPointer<platform::TextField> m_nameField;
    QPointer<platform::TextField> m_phoneField;
    QPointer<platform::Button> m_sureButton;
    QPointer<platform::Button> m_phoneButton;
};
