#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/messaging/records/ECSession.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>

namespace platform {
class TableView;
class TableViewCell;
} // namespace platform

// "我要咨询": every conversation of the signed-in user, newest first, with unread counts and the state of
// the messaging connection; a tap opens the conversation (the customer-service desk after the service
// accepts a consultation), a long press offers to delete it, and the bar button opens the consultants.
// Loading it asks the server for the consultants and stores them.
class SessionViewController : public CDBaseVC,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public YMNetLibDelegate {
    Q_OBJECT
public:
    enum LoginState { Connecting = 0, NotConnected = 1, Connected = 2 };

    // For the patient the account acts for, whom the conversations it opens act for too.
    explicit SessionViewController(const Patient& patient, QObject* parent = nullptr);
    ~SessionViewController() override;

    void entryMoreContacts();
    void reloadFriendsList();
    void updateLoginStates(int state);
    // Rebuilds the rows from the session cache, from the event loop.
    void prepareDisplay();
    // The date of a row: "今天 …", "昨天 …", "MM-dd …" this year, else the full date.
    static QString getDateDisplayString(qint64 milliseconds);
    // "errorCode:<code>" and, with a description, a carriage return and "errorDescription:<description>".
    static QString errorText(int code, const QString& description);

    platform::TableView* tableView() const;
    QList<platform::ECSessionPtr> sessionArray() const { return m_sessionArray; }
    QWidget* linkview() const { return m_linkview; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void showBars(bool animated);
    void cellLongPress(platform::TableViewCell* cell);
    void deleteSession(const platform::ECSessionPtr& session);
    void startDeskConsultation(const QString& deskAccount);
    // Takes down the "请稍等..." view of a consultation start, which then no longer opens the chat.
    void endConsultationWait();

    QPointer<platform::TableView> m_tableView;
    QList<platform::ECSessionPtr> m_sessionArray;
    QPointer<QWidget> m_linkview;
    bool m_displayQueued = false;
    QPointer<QWidget> m_waitView;
    int m_consultation = 0; // which consultation start an answer belongs to
    const Patient m_patient;
};
