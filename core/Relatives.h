#pragma once

#include "core/Patient.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class YMNetLibDelegate;

// One relative the account follows, as GET "friends?" lists them.
struct Relative {
    QString patientId;
    QString nickName;
    QString patientName;
    QString telephone;
    QString headImgUrl;
    // The list's item itself, nulls as empty texts: what the session and the detail screen are handed.
    QVariantMap record;

    // The nickname, else the patient's name; empty when the relative has neither.
    QString name() const { return nickName.isEmpty() ? patientName : nickName; }
    Patient patient() const { return {patientId, name(), headImgUrl}; }
};

// The account's relatives list, read one way by every screen that shows it.
class Relatives {
public:
    struct List {
        QList<Relative> relatives;
        // The reply's list held entries that are not a relative with a patient id; none of them is shown.
        bool rowsLeftOut = false;
    };

    static QString path() { return QStringLiteral("friends?"); }
    // Asks for the signed-in account's relatives; the answer goes to receiver.
    static void request(YMNetLibDelegate* receiver);
    // The relatives of an answer to that request; nullopt when it is refused or its list is not a list.
    static std::optional<List> read(const QVariant& reply);
};
