#pragma once

// Replies of the day's reminders request that must never take a dose reminder away, and what the
// notifications file holds, for every road that loads the day.
#include "platform/LocalNotificationCenter.h"
#include "testserver/CannedReply.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace reminderstest {

// The drugs of the reminders in the notifications file, as the next start of the application reads them.
inline QStringList storedDrugs() {
    platform::LocalNotificationCenter& center = platform::LocalNotificationCenter::shared();
    center.flushPendingSave();
    QFile file(center.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no notifications file>")};
    QStringList drugs;
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue& n : stored.value(QStringLiteral("notifications")).toArray())
        drugs << n[QStringLiteral("userInfo")][QStringLiteral("name")].toString();
    return drugs;
}

struct HostileList {
    const char* name;
    testserver::CannedReply reply;
};

// Successful replies whose list cannot be read whole: four entries with every field null, the same with
// every value "<null>", and unreadable entries among readable ones.
inline QList<HostileList> hostileLists() {
    QJsonObject allNull;
    QJsonObject allNullText;
    for (const char* field : {"patientDrugId", "drugName", "drugImgUrl", "num", "time", "isTake"}) {
        allNull.insert(QLatin1String(field), QJsonValue::Null);
        allNullText.insert(QLatin1String(field), QStringLiteral("<null>"));
    }
    const QJsonObject readable{{"patientDrugId", "41"}, {"drugName", "阿托伐他汀钙片"}, {"num", 1},
                               {"time", "21:00:00"},    {"isTake", 0}};
    const auto reply = [](const QJsonArray& list) {
        return testserver::CannedReply::json(
            QJsonDocument(QJsonObject{{"success", 1}, {"drugReminderList", list}}).toJson(QJsonDocument::Compact));
    };
    return {
        {"every field null", reply({allNull, allNull, allNull, allNull})},
        {"every value <null>", reply({allNullText, allNullText, allNullText, allNullText})},
        {"unreadable entries among readable ones", reply({readable, 5, "s", QJsonValue::Null, readable})},
    };
}

} // namespace reminderstest
