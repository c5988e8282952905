/*
 * Lists consultants in a table with one section, keyed "A". viewDidLoad fills it from the chat
 * store, so the list shows before any request. Pulling to refresh asks ConsultantDirectory again;
 * a success stores the answer and replaces the section, while a malformed answer or a network
 * failure shows a tip. Both outcomes end the refresh. Rows are looked up through contactAt, which
 * rejects any section or row out of range, and a tap starts a chat with that consultant for the
 * patient given at construction.
 */
#include "chat/consult/ContactListViewController.h"

#include "chat/Chat.h"
#include "chat/consult/ConsultantDirectory.h"
#include "chat/consult/ContactListViewCell.h"
#include "chat/store/IMMsgDBAccess.h"
#include "core/YMUIUtil.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/widgets/RefreshControl.h"
#include "platform/widgets/TableView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// The only section key, so m_allAddressKeys always holds exactly "A" once setSection has run.
const QString kSection = QStringLiteral("A");
const QString kCell = QStringLiteral("ContactListViewCellidentifier");
} // namespace

ContactListViewController::ContactListViewController(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("ContactListViewController"));
}

void ContactListViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("医师列表"));
    setTitle(QStringLiteral("医师列表"));

    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new platform::TableView(view());
    m_tableView->setObjectName(QStringLiteral("contactTable"));
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    layout->addWidget(m_tableView);
    m_refreshView = new platform::RefreshControl(m_tableView);
    connect(m_refreshView, &platform::RefreshControl::valueChanged, this,
            &ContactListViewController::reloadFriendsList);

    // The stored consultants fill the table at once, before any request is made.
    setSection(IMMsgDBAccess::sharedInstance().loadAllContacts());
}

void ContactListViewController::setSection(const QList<Contacts>& consultants) {
    // The whole map is replaced, so the section holds just this list; an empty list still gives
    // one section with no rows.
    m_localAddressBook.clear();
    m_localAddressBook.insert(kSection, consultants);
    m_allAddressKeys = m_localAddressBook.keys(); // sorted
    // The table may already be gone when a reply arrives, since it is held by a QPointer.
    if (m_tableView)
        m_tableView->reloadData();
}

void ContactListViewController::reloadFriendsList() {
    ConsultantDirectory::request(this);
}

void ContactListViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    // Replies to other requests are ignored, including their refresh state.
    if (!ConsultantDirectory::answers(request))
        return;
    if (const auto consultants = ConsultantDirectory::read(reply)) {
        // A successful empty list empties the table but leaves the store as it was, because store
        // skips empty lists.
        ConsultantDirectory::store(*consultants);
        setSection(*consultants);
    } else {
        YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("提醒信息拉取失败"));
    }
    // The refresh is ended on every outcome for this request, so the spinner never stays up.
    if (m_refreshView)
        m_refreshView->endRefreshing();
}

void ContactListViewController::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    if (!ConsultantDirectory::answers(request))
        return;
    YMUIUtil::getInstance().showNetworkFailure();
    if (m_refreshView)
        m_refreshView->endRefreshing();
}

const Contacts* ContactListViewController::contactAt(const platform::IndexPath& indexPath) const {
    // A section out of range gives an empty key, which is not in the map, so the lookup fails and
    // nullptr comes back.
    const auto it = m_localAddressBook.constFind(m_allAddressKeys.value(indexPath.section));
    if (it == m_localAddressBook.constEnd() || indexPath.row < 0 || indexPath.row >= it->size())
        return nullptr;
    return &it->at(indexPath.row);
}

int ContactListViewController::numberOfSectionsInTableView(platform::TableView*) {
    return int(m_allAddressKeys.size());
}

int ContactListViewController::numberOfRowsInSection(platform::TableView*, int section) {
    return int(m_localAddressBook.value(m_allAddressKeys.value(section)).size());
}

qreal ContactListViewController::heightForHeaderInSection(platform::TableView*, int section) {
    // Only section 0 exists, so the 20-pixel header height is never used.
    return section == 0 ? 1 : 20;
}

qreal ContactListViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return ContactListViewCell::kHeight;
}

platform::TableViewCell* ContactListViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath) {
    // A reused row is taken when one exists; otherwise a new one is built at the table's current
    // width.
    auto* cell = qobject_cast<ContactListViewCell*>(tableView->dequeueReusableCellWithIdentifier(kCell));
    if (!cell)
        cell = new ContactListViewCell(kCell, tableView->width());
    const Contacts* contact = contactAt(indexPath);
    // A row with no consultant behind it is returned blank.
    if (!contact)
        return cell;
    // Set on every row: a reused row keeps nothing of the consultant it showed before.
    cell->portraitImg()->setImage(platform::Image::named(QStringLiteral("pic_kong")));
    // The portrait URL is loaded only when both a URL and a name are present; otherwise the
    // placeholder stays.
    if (!contact->headUrl.isEmpty() && !contact->userName.isEmpty())
        cell->portraitImg()->setImageURL(contact->headUrl);
    cell->nameLabel()->setText(contact->userName);
    // A consultant without a telephone shows "无号码" in place of the number.
    cell->numberLabel()->setText(contact->telephone.isEmpty() ? QStringLiteral("无号码") : contact->telephone);
    return cell;
}

void ContactListViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                        const platform::IndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (const Contacts* contact = contactAt(indexPath)) {
        const Contacts chosen = *contact;
        // startChat gets the patient this list was made for, the consultant's VoIP account and a
        // copy of the record.
        startChat(this, m_patient, chosen.voipAccount, chosen);
    }
}

platform::TableView* ContactListViewController::tableView() const {
    return m_tableView;
}

platform::RefreshControl* ContactListViewController::refreshView() const {
    return m_refreshView;
}
