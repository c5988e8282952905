/*
 * Serves each patient's health file from DemoState::healthFiles: a record of flags and levels,
 * lab-value histories keyed by type codes "1" to "5", uploaded photos and monthly reports. Reads
 * through healthFiles()[id] insert an empty file for an unseen id, so any non-empty id gets a
 * reply. Write routes check every accepted key before storing any, so a bad value leaves the
 * record unchanged. History ids come from one counter, and links in replies are built from the
 * request's Host header.
 */
#include "HealthFileRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QStringList>

#include <memory>

namespace testserver::demo {

namespace {

constexpr int kBadRequest = 4000;
constexpr int kUnknownPatient = 4230;

// The basic profile fields, which "profiles/healthProfiles/baseInfos?" gives back.
const char* const kBaseFields[] = {"patientName", "sex", "birthday", "height", "weight", "relativePhone"};

// The profile key that shows the latest entry of each lab value's history.
const QList<QPair<QString, QString>>& labKeys() {
    // Maps each type code to the profile key that profileReply fills with that history's newest
    // value; the same list decides which types the history routes accept.
    static const QList<QPair<QString, QString>> keys{{"1", "valueHbalc"}, {"2", "valueTc"}, {"3", "valueHdl"},
                                                    {"4", "valueTg"},    {"5", "valueFbg"}};
    return keys;
}

bool isLabType(const QString& type) {
    for (const auto& [code, key] : labKeys())
        if (code == type)
            return true;
    return false;
}

// A key one popup may write: a flag ("0" or "1") or the labour level ("0" to "4").
bool acceptsValue(const QString& key, const QString& value) {
    if (key == QLatin1String("labourLevel"))
        return value.size() == 1 && value.at(0) >= QLatin1Char('0') && value.at(0) <= QLatin1Char('4');
    return value == QLatin1String("0") || value == QLatin1String("1");
}

bool isProfileKey(const QString& key) {
    // Any key starting with "is" or "never" counts, so a flag with those prefixes is stored once
    // its value passes acceptsValue, even if no reader uses it.
    return key == QLatin1String("labourLevel") || key.startsWith(QLatin1String("is")) ||
           key.startsWith(QLatin1String("never"));
}

// The address the app reaches this server by, for the links the replies carry.
QString origin(const RecordedRequest& request) {
    return QStringLiteral("http://") + QString::fromLatin1(request.headers.value("host"));
}

QJsonObject profileReply(const QString& patientId, const DemoHealthFile& file) {
    // Starts from the stored record; the last entry of each non-empty history, the latest because
    // POST appends, then overwrites its key. patientId and success are set last, so they override
    // the record.
    QJsonObject reply = file.record;
    for (const auto& [type, key] : labKeys()) {
        const QJsonArray history = file.histories.value(type);
        if (!history.isEmpty())
            reply.insert(key, history.last().toObject().value(QStringLiteral("value")));
    }
    reply.insert(QStringLiteral("patientId"), patientId);
    reply.insert(QStringLiteral("success"), 1);
    return reply;
}

// The flags the side menu's history editor writes.
const QStringList& sideMenuHistoryKeys() {
    static const QStringList keys{"isHavingHtn",  "isHavingDm",     "isHavingAbl",  "isTakingAhds",
                                  "isTakingAads", "isTakingAdds",   "isTakingPids", "isTakingNsaids",
                                  "isTakingLlds", "isTakingBabds",  "isTakingDds",  "isTakingApds"};
    return keys;
}

// A medication plan as the side menu's medication list reads it.
QJsonObject drugRemindItem(const QJsonObject& plan) {
    QJsonObject item = plan;
    // The list reads an "id" field, filled from the plan's patientDrugId; every other plan field
    // passes through.
    item.insert(QStringLiteral("id"), plan.value(QStringLiteral("patientDrugId")));
    return item;
}

} // namespace

void HealthFileRoutes::installSideMenu(DemoRoutes& routes, DemoState& state) {
    routes.add("GET", "action=getHealthFile", [&state](const RecordedRequest& request) {
        const QString id = request.queryValue(QStringLiteral("patientId"));
        if (id.isEmpty())
            return DemoRoutes::failure(kBadRequest);
        // operator[] creates an empty file for an unknown id, so the reply then carries just
        // patientId and success.
        return DemoRoutes::json(profileReply(id, state.healthFiles()[id]));
    });

    routes.add("GET", "action=updateHealthFile", [&state](const RecordedRequest& request) {
        const QString id = request.queryValue(QStringLiteral("patientId"));
        QJsonObject changes;
        // Keys outside the side menu list are ignored, but one listed key with a bad value fails
        // the whole request before anything is written.
        for (const auto& [key, value] : request.query) {
            if (!sideMenuHistoryKeys().contains(key))
                continue;
            if (!acceptsValue(key, value))
                return DemoRoutes::failure(kBadRequest);
            changes.insert(key, value);
        }
        if (id.isEmpty() || changes.isEmpty())
            return DemoRoutes::failure(kBadRequest);
        // Only the given flags change; other record keys keep their values, and values are stored
        // as the strings sent.
        QJsonObject& record = state.healthFiles()[id].record;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            record.insert(it.key(), it.value());
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });

    routes.add("GET", "action=synPatientDrug", [&state](const RecordedRequest& request) {
        const QString id = request.queryValue(QStringLiteral("patientId"));
        if (id.isEmpty())
            return DemoRoutes::failure(kBadRequest);
        QJsonArray list;
        // A patient with no plans gets success with an empty drugRemind list, not an error.
        for (const QJsonValue& plan : state.plans().value(id))
            list.append(drugRemindItem(plan.toObject()));
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"drugRemind", list}});
    });
}

void HealthFileRoutes::install(DemoRoutes& routes, DemoState& state) {
    installSideMenu(routes, state);
    // The counter is shared so every copy of the POST handler draws from it: the first entry gets
    // "59001" and the next "59002", whichever patient each is for.
    auto nextId = std::make_shared<int>(59001);

    routes.add("GET", "profiles/healthProfiles?", [&state](const RecordedRequest& request) {
        const QString id = request.queryValue(QStringLiteral("patientId"));
        if (id.isEmpty())
            return DemoRoutes::failure(kBadRequest);
        return DemoRoutes::json(profileReply(id, state.healthFiles()[id]));
    });

    // The one route of the profile's save: my info and the profile wizard send the basic fields, the health
    // file's popups a group of flags with its time. Each part goes where its readers look.
    routes.add("PUT", "profiles/healthProfiles", [&state](const RecordedRequest& request) {
        const QString id = request.formValue(QStringLiteral("patientId"));
        // Unlike the reads, this needs a patient known to DemoState, either an account's own or a
        // followed relative; otherwise it fails with 4230.
        if (!state.knowsPatient(id))
            return DemoRoutes::failure(kUnknownPatient);
        QJsonObject fields;
        for (const char* field : kBaseFields) {
            // A base field present in the form is stored even when empty; absent ones leave the
            // profile as it was.
            if (request.hasFormKey(QLatin1String(field)))
                fields.insert(QLatin1String(field), request.formValue(QLatin1String(field)));
        }
        QJsonObject flags;
        for (const auto& [key, value] : request.form) {
            if (!isProfileKey(key))
                continue;
            if (!acceptsValue(key, value))
                return DemoRoutes::failure(kBadRequest);
            flags.insert(key, value);
        }
        // At least one base field or flag is required, and flags also need a non-empty updateTime,
        // which is checked but not stored.
        if ((fields.isEmpty() && flags.isEmpty()) ||
            (!flags.isEmpty() && request.formValue(QStringLiteral("updateTime")).isEmpty()))
            return DemoRoutes::failure(kBadRequest);
        // Base fields go to the profile the personal centre reads and flags to the health file
        // record; a request with both updates both.
        QJsonObject& profile = state.profileFor(id);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            profile.insert(it.key(), it.value());
        QJsonObject& record = state.healthFiles()[id].record;
        for (auto it = flags.begin(); it != flags.end(); ++it)
            record.insert(it.key(), it.value());
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });

    routes.add("GET", "profiles/healthHistorys?", [&state](const RecordedRequest& request) {
        const QString id = request.queryValue(QStringLiteral("patientId"));
        const QString type = request.queryValue(QStringLiteral("type"));
        // The type must be one of labKeys' codes "1" to "5"; an unknown patient gets an empty
        // history.
        if (id.isEmpty() || !isLabType(type))
            return DemoRoutes::failure(kBadRequest);
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"history", state.healthFiles()[id].histories.value(type)}});
    });

    routes.add("POST", "profiles/healthHistorys", [&state, nextId](const RecordedRequest& request) {
        const QString id = request.formValue(QStringLiteral("patientId"));
        const QString type = request.formValue(QStringLiteral("type"));
        bool number = false;
        const double value = request.formValue(QStringLiteral("value")).toDouble(&number);
        const QDateTime created =
            QDateTime::fromString(request.formValue(QStringLiteral("createDate")), QStringLiteral("yyyyMMddHHmmss"));
        // Rejects a missing id or type, a value that is not a number or not above zero, and a
        // createDate not in yyyyMMddHHmmss form.
        if (id.isEmpty() || !isLabType(type) || !number || value <= 0 || !created.isValid())
            return DemoRoutes::failure(kBadRequest);
        // Appending keeps the history in post order, so the profile shows the value posted last,
        // whatever its date; only the date part of createDate is kept.
        state.healthFiles()[id].histories[type].append(
            QJsonObject{{"id", QString::number((*nextId)++)},
                        {"value", value},
                        {"updateDate", created.toString(QStringLiteral("yyyy-MM-dd"))}});
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });

    routes.add("DELETE", "profiles/healthHistorys?", [&state](const RecordedRequest& request) {
        const QString itemId = request.queryValue(QStringLiteral("id"));
        // The id alone names the entry, so the search covers every patient's histories and removes
        // only the first match; an empty id never matches and gives 4000.
        for (DemoHealthFile& file : state.healthFiles()) {
            for (QJsonArray& history : file.histories) {
                for (qsizetype i = 0; !itemId.isEmpty() && i < history.size(); ++i) {
                    if (history.at(i).toObject().value(QStringLiteral("id")).toString() == itemId) {
                        history.removeAt(i);
                        return DemoRoutes::json(QJsonObject{{"success", 1}});
                    }
                }
            }
        }
        return DemoRoutes::failure(kBadRequest);
    });

    // Record photos: the token names the patient, so the storage put knows whose photo it is.
    routes.add("GET", "images/qiniu/upToken?", [](const RecordedRequest& request) {
        const QString id = request.queryValue(QStringLiteral("patientId"));
        // Only type "2" is accepted; the token is "record-" plus the patient id, which the storage
        // put reads back.
        if (id.isEmpty() || request.queryValue(QStringLiteral("type")) != QLatin1String("2"))
            return DemoRoutes::failure(kBadRequest);
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"uptoken", "record-" + id}});
    });
    routes.addPrefix("PUT", "/storage/records/upload/", [&state](const RecordedRequest& request) {
        const QString key = request.path.section(QLatin1Char('/'), -1);
        const QString token = request.queryValue(QStringLiteral("token"));
        // Storage failures use HTTP 400 with an error object rather than the app's failure codes.
        if (key.isEmpty() || !token.startsWith(QLatin1String("record-")) || request.body.isEmpty())
            return DemoRoutes::json(QJsonObject{{"error", "bad upload"}}, 400);
        // mid(7) drops the seven characters of "record-", so token "record-20001" files the photo
        // under patient "20001"; duplicate keys are both kept.
        state.healthFiles()[token.mid(7)].photos.append({key, request.body});
        return DemoRoutes::json(QJsonObject{{"name", key}, {"key", key}});
    });
    routes.addPrefix("GET", "/storage/records/", [&state](const RecordedRequest& request) {
        const QString key = request.path.section(QLatin1Char('/'), -1);
        // Searches every patient's photos and returns the first matching key, always labelled
        // image/jpeg; an unknown key gets HTTP 404.
        for (const DemoHealthFile& file : state.healthFiles()) {
            for (const auto& [photoKey, bytes] : file.photos) {
                if (photoKey == key) {
                    CannedReply reply;
                    reply.contentType = "image/jpeg";
                    reply.body = bytes;
                    return reply;
                }
            }
        }
        return DemoRoutes::json(QJsonObject{{"error", "no such object"}}, 404);
    });
    routes.add("GET", "images/patients/images?", [&state](const RecordedRequest& request) {
        const QString id = request.queryValue(QStringLiteral("patientId"));
        if (id.isEmpty())
            return DemoRoutes::failure(kBadRequest);
        QJsonArray list;
        int n = 0;
        // Ids are positions numbered from 1 in upload order, recounted on each request; createDate
        // is the key's first eight characters.
        for (const auto& [key, bytes] : state.healthFiles()[id].photos)
            list.append(QJsonObject{{"id", QString::number(++n)},
                                    {"createDate", key.left(8)},
                                    {"imgUrl", origin(request) + "/storage/records/" + key}});
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"patientImgList", list}});
    });

    routes.add("GET", "reports/patientMonthHealthReports?", [&state](const RecordedRequest& request) {
        const QString id = request.queryValue(QStringLiteral("patientId"));
        if (id.isEmpty())
            return DemoRoutes::failure(kBadRequest);
        QJsonArray list;
        for (const QJsonValue& value : state.healthFiles()[id].reports) {
            QJsonObject report = value.toObject();
            const QString url = report.value(QStringLiteral("url")).toString();
            // A report url starting with "/" becomes a link on this server; absolute urls pass
            // through unchanged.
            if (url.startsWith(QLatin1Char('/')))
                report.insert(QStringLiteral("url"), origin(request) + url);
            list.append(report);
        }
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"monthReportList", list}});
    });
}

} // namespace testserver::demo
