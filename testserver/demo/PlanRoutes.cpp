/*
 * Keeps each patient's medication plans in state.plans(), a map from patient id to a JSON array of
 * plan objects, and serves them on two roads. The form road adds, replaces, lists and deletes one
 * plan per request. The action road sends every value as text and saves several plans in one JSON
 * query item. Both roads draw new plan ids from one shared counter starting at 39001. planFromForm
 * and planFromSynced turn requests into stored plans, and syncedPlan turns a stored plan back for
 * the action list. Drug photos sit in a hash from object key to bytes, shared only by the upload
 * and bucket handlers.
 */
#include "PlanRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace testserver::demo {

namespace {

// Answered for an incomplete form, a plan id that is not found, or an empty action-road save.
constexpr int kBadRequest = 4000;

// A plan as the list sends it, from a saved form: the stored plan with the fields the form sent put over
// it, so what the form does not send (the maker, the counts left) stays. Intakes at or above a count sent
// are no longer the plan's.
QJsonObject planFromForm(const RecordedRequest& request, const QString& id, QJsonObject plan = {}) {
    // The id is always set from the argument, even over a stored plan's id.
    plan.insert("patientDrugId", id);
    static const char* const texts[] = {"drugName", "spec", "drugImgUrl", "fromType", "isRemind", "drugType"};
    for (const char* key : texts) {
        // A key the form sends replaces the stored value. A key that is neither sent nor stored is
        // filled from formValue, so a new plan carries every text key.
        if (request.hasFormKey(QLatin1String(key)) || !plan.contains(QLatin1String(key)))
            plan.insert(QLatin1String(key), request.formValue(QLatin1String(key)));
    }
    // Same rule, stored as integers. Text that does not parse becomes 0.
    for (const char* key : {"timesPerDay", "buyNum"}) {
        if (request.hasFormKey(QLatin1String(key)) || !plan.contains(QLatin1String(key)))
            plan.insert(QLatin1String(key), request.formValue(QLatin1String(key)).toInt());
    }
    // Read after the merge, so a PUT without timesPerDay uses the stored count.
    const int count = plan.value(QStringLiteral("timesPerDay")).toInt();
    // Five intake slots. A slot with a sent time takes that time and its dose. A slot without a
    // time is dropped only at or above the count. Example: a stored plan has slots 0 to 2, and a
    // PUT sends timesPerDay 2 with only remindTime0. Slot 0 is updated, slot 1 stays (1 < 2), and
    // slot 2 is removed.
    for (int k = 0; k < 5; ++k) {
        const QString timeKey = QStringLiteral("remindTime%1").arg(k);
        const QString doseKey = QStringLiteral("pillsPerTime%1").arg(k);
        const QString time = request.formValue(timeKey);
        if (!time.isEmpty()) {
            plan.insert(timeKey, time);
            // A missing or non-numeric dose is stored as 0.
            plan.insert(doseKey, request.formValue(doseKey).toDouble());
        } else if (k >= count) {
            plan.remove(timeKey);
            plan.remove(doseKey);
        }
    }
    return plan;
}

// Fields that both POST and PUT need. Any empty or absent one refuses the request.
bool complete(const RecordedRequest& request) {
    for (const char* key : {"patientId", "drugName", "timesPerDay", "remindTime0"})
        if (request.formValue(QLatin1String(key)).isEmpty())
            return false;
    return true;
}

// A plan as the synchronised list sends it ("id" for the plan's id, every value a text).
QJsonObject syncedPlan(const QJsonObject& plan) {
    // The action list names the plan's id "id", not "patientDrugId".
    QJsonObject synced{{"id", plan.value(QStringLiteral("patientDrugId")).toString()}};
    static const char* const keys[] = {"drugName", "spec", "productPlace", "drugType", "timesPerDay", "buyNum",
                                       "createDate", "updateDate"};
    // toVariant().toString() turns numbers into text, so timesPerDay 3 becomes "3". A key missing
    // from the plan becomes "".
    for (const char* key : keys)
        synced.insert(QLatin1String(key), plan.value(QLatin1String(key)).toVariant().toString());
    for (int k = 0; k < 5; ++k) {
        // All five slots are sent even when the plan lacks them. An absent slot goes out as time
        // "" and dose "0".
        synced.insert(QStringLiteral("remindTime%1").arg(k), plan.value(QStringLiteral("remindTime%1").arg(k)).toString());
        synced.insert(QStringLiteral("pillsPerTime%1").arg(k),
                      QString::number(plan.value(QStringLiteral("pillsPerTime%1").arg(k)).toDouble()));
    }
    return synced;
}

// A plan of the three-intake form's "drugs" as the plan list keeps it: only the intakes that have a time.
QJsonObject planFromSynced(const QJsonObject& sent, const QString& id) {
    // The action road carries no photo, reminder switch or source. They are fixed here, so a
    // replace from this road resets them to "", 1 and 1.
    QJsonObject plan{{"patientDrugId", id}, {"drugImgUrl", ""}, {"isRemind", 1}, {"fromType", 1}};
    for (const char* key : {"drugName", "spec", "productPlace", "drugType", "createDate", "updateDate"})
        plan.insert(QLatin1String(key), sent.value(QLatin1String(key)).toString());
    plan.insert("timesPerDay", sent.value(QStringLiteral("timesPerDay")).toString().toInt());
    plan.insert("buyNum", sent.value(QStringLiteral("buyNum")).toString().toInt());
    for (int k = 0; k < 5; ++k) {
        const QString time = sent.value(QStringLiteral("remindTime%1").arg(k)).toString();
        if (time.isEmpty())
            continue;
        // A five-character time such as "08:30" gains seconds and becomes "08:30:00". Other
        // lengths are kept as sent.
        plan.insert(QStringLiteral("remindTime%1").arg(k), time.size() == 5 ? time + QStringLiteral(":00") : time);
        plan.insert(QStringLiteral("pillsPerTime%1").arg(k),
                    sent.value(QStringLiteral("pillsPerTime%1").arg(k)).toString().toDouble());
    }
    return plan;
}

// Searches every patient's list, so a delete needs only the plan id. It removes the first match,
// and an empty id matches nothing.
bool removePlan(QHash<QString, QJsonArray>& plans, const QString& id) {
    for (QJsonArray& list : plans) {
        for (qsizetype i = 0; !id.isEmpty() && i < list.size(); ++i) {
            if (list.at(i).toObject().value(QStringLiteral("patientDrugId")).toString() == id) {
                list.removeAt(i);
                return true;
            }
        }
    }
    return false;
}

} // namespace

void PlanRoutes::install(DemoRoutes& routes, DemoState& state) {
    // The handlers hold this pointer, so state must outlive the routes.
    QHash<QString, QJsonArray>* plans = &state.plans();
    // Shared between the POST and the action save, so a new plan from either road takes the next
    // number.
    auto nextId = std::make_shared<int>(39001);
    auto photos = std::make_shared<QHash<QString, QByteArray>>();

    // Drug photos: an upload token, the storage service's put, and the bucket that serves what was put.
    routes.add("GET", "system/qiniu/upToken?", [](const RecordedRequest&) {
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"uptoken", "demo-upload-token"}});
    });
    // The key is the last path segment: "/storage/upload/a.jpg" gives "a.jpg". An empty key, a
    // missing token or an empty body gets 400. A second put under the same key replaces the bytes.
    routes.addPrefix("PUT", "/storage/upload/", [photos](const RecordedRequest& request) {
        const QString key = request.path.section(QLatin1Char('/'), -1);
        if (key.isEmpty() || request.queryValue(QStringLiteral("token")).isEmpty() || request.body.isEmpty())
            return DemoRoutes::json(QJsonObject{{"error", "bad upload"}}, 400);
        photos->insert(key, request.body);
        return DemoRoutes::json(QJsonObject{{"name", key}, {"key", key}});
    });
    routes.addPrefix("GET", "/storage/drugs/", [photos](const RecordedRequest& request) {
        // The lookup uses only the last segment, so any folder before it finds the same object.
        // Unknown keys give empty bytes and a 404.
        const QByteArray bytes = photos->value(request.path.section(QLatin1Char('/'), -1));
        if (bytes.isEmpty())
            return DemoRoutes::json(QJsonObject{{"error", "no such object"}}, 404);
        CannedReply reply;
        // Bytes that start with the PNG signature are labelled PNG. Everything else is labelled
        // JPEG.
        reply.contentType = bytes.startsWith("\x89PNG") ? "image/png" : "image/jpeg";
        reply.body = bytes;
        return reply;
    });

    routes.add("POST", "drugs/patientDrugs?", [plans, nextId](const RecordedRequest& request) {
        if (!complete(request))
            return DemoRoutes::failure(kBadRequest);
        // The id is taken only after the form passes, so a refused POST uses no number.
        const QString id = QString::number((*nextId)++);
        (*plans)[request.formValue(QStringLiteral("patientId"))].append(planFromForm(request, id));
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });

    routes.add("PUT", "drugs/patientDrugs?", [plans](const RecordedRequest& request) {
        const QString id = request.formValue(QStringLiteral("patientDrugId"));
        // The plan is searched only in the sent patient's list. A plan stored under another
        // patient is not found and gets the failure.
        QJsonArray& list = (*plans)[request.formValue(QStringLiteral("patientId"))];
        // complete is tested in the loop condition, so an incomplete form fails before any plan is
        // touched.
        for (qsizetype i = 0; complete(request) && i < list.size(); ++i) {
            if (list.at(i).toObject().value(QStringLiteral("patientDrugId")).toString() == id) {
                // The stored plan is the base, so fields the form leaves out survive the replace.
                list.replace(i, planFromForm(request, id, list.at(i).toObject()));
                return DemoRoutes::json(QJsonObject{{"success", 1}});
            }
        }
        return DemoRoutes::failure(kBadRequest);
    });

    routes.add("GET", "drugs/patientDrugs?", [plans](const RecordedRequest& request) {
        // value() gives an empty array for an unknown patient, still answered with success 1.
        const QJsonArray list = plans->value(request.queryValue(QStringLiteral("patientId")));
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"patientDrugList", list}});
    });

    routes.add("DELETE", "drugs/patientDrugs?", [plans](const RecordedRequest& request) {
        return removePlan(*plans, request.queryValue(QStringLiteral("patientDrugId")))
                   ? DemoRoutes::json(QJsonObject{{"success", 1}})
                   : DemoRoutes::failure(kBadRequest);
    });

    // The same plans on the action road, for the side menu's synchronised list and its three-intake form.
    routes.add("GET", "action=synPatientDrug", [plans](const RecordedRequest& request) {
        QJsonArray list;
        for (const QJsonValue& plan : plans->value(request.queryValue(QStringLiteral("patientId"))))
            list.append(syncedPlan(plan.toObject()));
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"drugRemind", list}});
    });

    routes.add("GET", "action=saveOrUpdatePatientDrug", [plans, nextId](const RecordedRequest& request) {
        // The whole save comes as JSON text in the query item "drugs". Text that does not parse
        // yields an empty object, and so the failure.
        const QJsonObject body = QJsonDocument::fromJson(request.queryValue(QStringLiteral("drugs")).toUtf8()).object();
        const QString patientId = body.value(QStringLiteral("patientId")).toString();
        const QJsonArray sent = body.value(QStringLiteral("drugs")).toArray();
        if (patientId.isEmpty() || sent.isEmpty())
            return DemoRoutes::failure(kBadRequest);
        QJsonArray& list = (*plans)[patientId];
        for (const QJsonValue& value : sent) {
            const QJsonObject drug = value.toObject();
            // A missing id, or one not in this patient's list, makes a new plan with the next
            // number. A found id is replaced in place, and the loop keeps the last match.
            QString id = drug.value(QStringLiteral("id")).toString();
            qsizetype at = -1;
            for (qsizetype i = 0; !id.isEmpty() && i < list.size(); ++i)
                if (list.at(i).toObject().value(QStringLiteral("patientDrugId")).toString() == id)
                    at = i;
            if (at < 0) {
                id = QString::number((*nextId)++);
                list.append(planFromSynced(drug, id));
            } else {
                // The replacement is built only from the sent drug, so no stored value carries
                // over.
                list.replace(at, planFromSynced(drug, id));
            }
        }
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });

    routes.add("GET", "action=deletePatientDrug", [plans](const RecordedRequest& request) {
        // This road names the plan's id "id" in the query.
        return removePlan(*plans, request.queryValue(QStringLiteral("id")))
                   ? DemoRoutes::json(QJsonObject{{"success", 1}})
                   : DemoRoutes::failure(kBadRequest);
    });
}

} // namespace testserver::demo
