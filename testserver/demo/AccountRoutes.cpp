#include "AccountRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

namespace testserver::demo {

namespace {

constexpr int kWrongPassword = 4120;
constexpr int kUnknownPhone = 4110;

} // namespace

void AccountRoutes::install(DemoRoutes& routes, DemoState& state) {
    routes.add("POST", "users/loginInfo", [&state](const RecordedRequest& request) {
        // The application sends the phone number as "userName"; older builds name it "phone" or "telephone".
        const QString phone = request.hasFormKey("userName") ? request.formValue("userName")
                              : request.hasFormKey("phone")  ? request.formValue("phone")
                                                             : request.formValue("telephone");
        const DemoAccount* account = state.accountByPhone(phone.trimmed());
        if (!account)
            return DemoRoutes::failure(kUnknownPhone);
        if (request.formValue("password") != account->passwordDigest)
            return DemoRoutes::failure(kWrongPassword);
        return DemoRoutes::json(QJsonObject{
            {"success", 1},
            {"userId", account->userId},
            {"patientId1", account->patientId1},
            {"patientId2", account->patientId2},
            {"patientName", account->patientName},
            {"headImgUrl", account->headImgUrl},
            {"voipAccount", account->voipAccount},
            {"voipPwd", account->voipPwd},
        });
    });
}

} // namespace testserver::demo
