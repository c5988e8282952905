/*
 * Fetches, parses and stores the server's consultant list. request sends the GET, and answers
 * matches a reply to that same path. read turns a successful reply into Contacts, which callers
 * hand to store to replace the consultants kept in the chat store. Every method is static and none
 * keeps state.
 */
#include "chat/consult/ConsultantDirectory.h"

#include "chat/store/IMMsgDBAccess.h"
#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "core/YMNetLib.h"

void ConsultantDirectory::request(YMNetLibDelegate* delegate) {
    // The query never varies: the same branch store id, page 1 and a size of 2 are sent on each
    // call.
    YMNetLib::getInstance().connectWithAction(path(), QStringLiteral("GET"),
                                              QueryItems{{QStringLiteral("branchStoreId"), QStringLiteral("0000001")},
                                                         {QStringLiteral("currentPage"), QStringLiteral("1")},
                                                         {QStringLiteral("size"), QStringLiteral("2")}},
                                              {}, delegate);
}

bool ConsultantDirectory::answers(const NetRequest& request) {
    return request.is(QStringLiteral("GET"), path());
}

std::optional<QList<Contacts>> ConsultantDirectory::read(const QVariant& reply) {
    // Only a success state of exactly 1 counts; anything else gives nullopt, which callers tell
    // apart from an empty list.
    if (YMNetDataUtil::integerValue(YMNetDataUtil::getSuccessState(reply)) != 1)
        return std::nullopt;
    // A list of another kind is a malformed answer, not an empty one; an absent list is empty.
    if (!YMNetDataUtil::listValue(reply, QStringLiteral("patientList")))
        return std::nullopt;
    QList<Contacts> consultants;
    // Items are taken from the reply after Tool::changeType, not from the raw reply, so
    // consultantFrom sees the converted values.
    const QVariantMap cleaned = Tool::changeType(reply).toMap();
    for (const QVariant& item : cleaned.value(QStringLiteral("patientList")).toList()) {
        // Entries that are not maps are skipped rather than failing the reply, so the result can
        // hold fewer consultants than the list has entries.
        if (item.typeId() == QMetaType::QVariantMap)
            consultants.append(consultantFrom(item.toMap()));
    }
    return consultants;
}

// Only these seven fields are filled, headUrl from the "headImgUrl" key; every other Contacts
// field keeps its default.
Contacts ConsultantDirectory::consultantFrom(const QVariantMap& item) {
    const auto text = [&item](const char* key) { return YMNetDataUtil::textValue(item.value(QLatin1String(key))); };
    Contacts consultant;
    consultant.userName = text("userName");
    consultant.telephone = text("telephone");
    consultant.patientName = text("patientName");
    consultant.voipAccount = text("voipAccount");
    consultant.headUrl = text("headImgUrl");
    consultant.email = text("email");
    consultant.userId = text("userId");
    return consultant;
}

void ConsultantDirectory::store(const QList<Contacts>& consultants) {
    if (consultants.isEmpty())
        return;
    IMMsgDBAccess& store = IMMsgDBAccess::sharedInstance();
    // Deleting first drops consultants missing from the new list; the empty check before it keeps
    // an empty reply from wiping the store.
    store.deleteAllContacts();
    for (const Contacts& consultant : consultants)
        store.addContact(consultant);
}
