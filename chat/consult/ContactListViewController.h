#pragma once

#include "chat/store/Contacts.h"
#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

namespace platform {
class RefreshControl;
class TableView;
} // namespace platform

// "医师列表": the consultants the patient can write to, at once from the chat store; pulling the list down
// asks the server again and stores its answer. A tap opens the conversation with that consultant.
class ContactListViewController : public CDBaseVC,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public YMNetLibDelegate {
    Q_OBJECT
public:
    // For the patient the account acts for, whom the conversations it opens act for too.
    explicit ContactListViewController(const Patient& patient, QObject* parent = nullptr);

    void reloadFriendsList();

    platform::TableView* tableView() const;
    platform::RefreshControl* refreshView() const;
    // Section key to consultants; only "A" is used.
    QMap<QString, QList<Contacts>> localAddressBook() const { return m_localAddressBook; }

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;

private:
    void setSection(const QList<Contacts>& consultants);
    const Contacts* contactAt(const platform::IndexPath& indexPath) const;

    QPointer<platform::TableView> m_tableView;
    QPointer<platform::RefreshControl> m_refreshView;
    QMap<QString, QList<Contacts>> m_localAddressBook;
    QStringList m_allAddressKeys;
    const Patient m_patient;
};
