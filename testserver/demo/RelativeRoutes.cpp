#include "RelativeRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QJsonArray>

namespace testserver::demo {

void RelativeRoutes::install(DemoRoutes& routes, DemoState& state) {
    routes.add("GET", "friends?", [&state](const RecordedRequest& request) {
        QJsonArray list;
        if (const DemoAccount* account = state.accountByUserId(request.queryValue("userId"))) {
            for (const auto& relative : account->relatives) {
                list.append(QJsonObject{
                    {"nickName", relative.nickName},
                    {"patientName", relative.patientName},
                    {"patientId", relative.patientId},
                    {"telephone", relative.telephone},
                    {"headImgUrl", relative.headImgUrl},
                });
            }
        }
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"friendList", list}});
    });
}

} // namespace testserver::demo
