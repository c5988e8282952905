#pragma once

#include "chat/store/Contacts.h"
#include "core/CDBaseVC.h"
#include "core/YMNetLib.h"
#include "platform/LocationManager.h"

#include <QPointer>

class QLabel;
namespace platform {
class Button;
}

// "医师信息": a consultant's details from the server ("employees/info?"): portrait, name, store names,
// address, the distance from the device, and buttons to write a mail and to phone. The address opens the
// location screen.
class ContactDetailViewController : public CDBaseVC, public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit ContactDetailViewController(QObject* parent = nullptr);

    // The consultant of the chat; its user id keys the request, its stored record gives the mail address.
    void setContact(const Contacts& contact) { m_contact = contact; }
    Contacts contact() const { return m_contact; }
    Contacts contactDetail() const { return m_contactDetail; }
    static QString detailsPath() { return QStringLiteral("employees/info?"); }

    void reloadDetails();
    void emailButtonTap();
    void callButtonTap();
    void mapOnClick();

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareUI();
    void showFullLine(int y);
    void locationsUpdated(const QList<platform::Coordinate>& locations);
    QString mailAddress() const;

    Contacts m_contact;
    Contacts m_contactDetail;
    bool m_hasCoordinates = false;
    QPointer<QWidget> m_detailView;
    QPointer<QLabel> m_distanceLabel;
    QPointer<platform::LocationManager> m_locMgr;
};
