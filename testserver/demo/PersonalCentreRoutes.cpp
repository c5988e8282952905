#include "PersonalCentreRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QJsonArray>

namespace testserver::demo {

namespace {
// The name of a patient the demo knows: an account's own user or a followed relative.
QString patientName(DemoState& state, const QString& patientId) {
    for (const DemoAccount& account : state.accounts()) {
        if (account.patientId1 == patientId || account.patientId2 == patientId)
            return account.patientName;
        for (const DemoRelative& relative : account.relatives) {
            if (relative.patientId == patientId)
                return relative.patientName;
        }
    }
    return QString();
}
} // namespace

void PersonalCentreRoutes::install(DemoRoutes& routes, DemoState& state) {
    routes.add("GET", "profiles/healthProfiles/baseInfos?", [&state](const RecordedRequest& request) {
        const QString id = request.queryValue("patientId");
        const QString name = patientName(state, id);
        if (name.isEmpty())
            return DemoRoutes::failure(4230);
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"patientId", id}, {"patientName", name}});
    });
    routes.add("GET", "points/patients?", [&state](const RecordedRequest& request) {
        if (!state.accountByUserId(request.queryValue("userId")))
            return DemoRoutes::failure(4230);
        const QJsonArray points{QJsonObject{{"point", 10}, {"status", 1}, {"content", "每日测量"}},
                                QJsonObject{{"point", -20}, {"status", 0}, {"content", "兑换体检优惠券"}}};
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"patientPointList", points}});
    });
    routes.add("PUT", "friends/friend/nickname", [&state](const RecordedRequest& request) {
        DemoAccount* account = state.accountByUserId(request.formValue("userId"));
        const QString nickname = request.formValue("friendUserName");
        if (!account || nickname.isEmpty())
            return DemoRoutes::failure(4000);
        for (DemoRelative& relative : account->relatives) {
            if (relative.patientId == request.formValue("friendPatientId")) {
                relative.nickName = nickname;
                return DemoRoutes::json(QJsonObject{{"success", 1}});
            }
        }
        return DemoRoutes::failure(4000);
    });
}

} // namespace testserver::demo
