#include "PersonalCentreRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QJsonArray>

namespace testserver::demo {

void PersonalCentreRoutes::install(DemoRoutes& routes, DemoState& state) {
    routes.add("GET", "profiles/healthProfiles/baseInfos?", [&state](const RecordedRequest& request) {
        const QString id = request.queryValue("patientId");
        QString name;
        if (!state.knowsPatient(id, &name))
            return DemoRoutes::failure(4230);
        QJsonObject reply{{"success", 1}, {"patientId", id}, {"patientName", name}};
        const QJsonObject written = state.profile(id);
        for (auto it = written.begin(); it != written.end(); ++it)
            reply.insert(it.key(), it.value());
        return DemoRoutes::json(reply);
    });
    // The avatar's upload token; the picture goes to the storage service's put like the drug photos.
    routes.add("GET", "action=getUpToken", [](const RecordedRequest&) {
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"uptoken", "demo-avatar-token"}});
    });
    // The profile's save, PUT "profiles/healthProfiles", is the health file's one route: it takes the basic
    // fields this road reads back as well as the health file's groups.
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
    // Feedback is taken and forgotten; only an empty text is refused.
    routes.add("GET", "action=uploadFeedback", [](const RecordedRequest& request) {
        if (request.queryValue("content").isEmpty())
            return DemoRoutes::failure(4000);
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
}

} // namespace testserver::demo
