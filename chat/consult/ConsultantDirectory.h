#pragma once

#include "chat/store/Contacts.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class YMNetLibDelegate;
struct NetRequest;

// The consultants the patient can write to, as the server lists them ("friends?" with the consultant
// query). The session list and the consultant list read the reply here, so both fill the same fields.
class ConsultantDirectory {
public:
    static QString path() { return QStringLiteral("friends?"); }
    static void request(YMNetLibDelegate* delegate);
    static bool answers(const NetRequest& request);

    // The consultants of a successful reply, in reply order; nothing when the reply is not a success.
    static std::optional<QList<Contacts>> read(const QVariant& reply);
    static Contacts consultantFrom(const QVariantMap& item);
    // Replaces the stored consultants with these; an empty list keeps the stored ones.
    static void store(const QList<Contacts>& consultants);
};
