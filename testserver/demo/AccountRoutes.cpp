/*
 * Registers the demo's account routes on a DemoRoutes table: password sign-in against the accounts
 * in DemoState, SMS-code requests, registration of a new number, password reset and the
 * customer-service desk. Registration and reset share one map of last-sent codes, held by a
 * shared_ptr that each of the three lambdas copies, so the map lives as long as the routes.
 * DemoState is captured by reference and must outlive them. A code must first be fetched through
 * "system/captchas"; each successful registration or reset removes it, so sending the same code a
 * second time fails with kCodeMismatch.
 */
#include "AccountRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QHash>
#include <QJsonArray>

#include <memory>

namespace testserver::demo {

namespace {

// Numbers sent in the "error" field of failure replies; kBadMessage also serves malformed code,
// registration and desk requests.
constexpr int kWrongPassword = 4120;
constexpr int kUnknownPhone = 4110;
constexpr int kBadMessage = 4000;
constexpr int kCodeMismatch = 4130;
constexpr int kAlreadyRegistered = 4140;

// The codes last sent, by phone number; a code is used up by the registration or reset it allows.
using SentCodes = QHash<QString, QString>;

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
        // The password is compared as sent with the stored passwordDigest; no hashing happens
        // here, so the client must send exactly the stored string.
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
    // Registration and desk routes are added after sign-in; their order only matters for entries
    // sharing a method and path.
    installRegistration(routes, state);
    installCustomerService(routes);
}

void AccountRoutes::installCustomerService(DemoRoutes& routes) {
    // The desk answers every message at once with a canned reply that quotes it.
    routes.add("POST", "/kefu/messages", [](const RecordedRequest& request) {
        const QString text = request.formValue("text").trimmed();
        // A blank or whitespace-only text fails, as does a missing appKey, both with kBadMessage.
        if (text.isEmpty() || request.formValue("appKey").isEmpty())
            return DemoRoutes::failure(kBadMessage);
        // Only the first 40 characters are quoted, so a 100-character message appears cut after
        // its 40th.
        const QString reply = QStringLiteral("您好，已收到您的留言“%1”。这里是演示客服，工作日 9:00-18:00 "
                                             "会有客服人员为您解答。")
                                  .arg(text.left(40));
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"answers", QJsonArray{QJsonObject{{"text", reply}}}}});
    });
}

void AccountRoutes::installRegistration(DemoRoutes& routes, DemoState& state) {
    // Shared by the three lambdas below so that a code stored by one is seen and removed by the
    // others after install returns.
    auto codes = std::make_shared<SentCodes>();
    // "type" 1 asks for a registration code, 2 for a reset code.
    routes.add("GET", "system/captchas", [&state, codes](const RecordedRequest& request) {
        const QString phone = request.queryValue("userName");
        const QString type = request.queryValue("type");
        // Only types "1" and "2" with a valid number pass; type "3", for example, fails before any
        // account lookup.
        if (!DemoState::isPhoneNumber(phone) || (type != QLatin1String("1") && type != QLatin1String("2")))
            return DemoRoutes::failure(kBadMessage);
        const bool known = state.accountByPhone(phone) != nullptr;
        // A registration code needs an unknown number and a reset code a known one.
        if (type == QLatin1String("1") && known)
            return DemoRoutes::failure(kAlreadyRegistered);
        if (type == QLatin1String("2") && !known)
            return DemoRoutes::failure(kUnknownPhone);
        const QString code = smsCode();
        // Inserting replaces any earlier code for that number, so only the latest one counts.
        codes->insert(phone, code);
        return DemoRoutes::json(QJsonObject{{"success", 1}, {"captcha", code}});
    });
    routes.add("POST", "users/user", [&state, codes](const RecordedRequest& request) {
        const QString phone = request.formValue("userName");
        if (!DemoState::isPhoneNumber(phone) || request.formValue("password").isEmpty())
            return DemoRoutes::failure(kBadMessage);
        if (state.accountByPhone(phone))
            return DemoRoutes::failure(kAlreadyRegistered);
        // The empty check comes first because value() gives an empty string for a number with no
        // stored code, which would otherwise match an empty captcha.
        if (request.formValue("captcha").isEmpty() || codes->value(phone) != request.formValue("captcha"))
            return DemoRoutes::failure(kCodeMismatch);
        // The code is used up before the account is created, so it cannot register the number
        // again.
        codes->remove(phone);
        state.addAccount(phone, request.formValue("password"));
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
    routes.add("PUT", "users/userInfo/password", [&state, codes](const RecordedRequest& request) {
        const QString phone = request.formValue("userName");
        // The account is checked before the password, so an unknown number with an empty password
        // reports kUnknownPhone.
        DemoAccount* account = state.accountByPhone(phone);
        if (!account)
            return DemoRoutes::failure(kUnknownPhone);
        if (request.formValue("password").isEmpty())
            return DemoRoutes::failure(kBadMessage);
        if (request.formValue("captcha").isEmpty() || codes->value(phone) != request.formValue("captcha"))
            return DemoRoutes::failure(kCodeMismatch);
        codes->remove(phone);
        // Stored as sent; the sign-in route compares against this field, so the new password works
        // there at once.
        account->passwordDigest = request.formValue("password");
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
}

} // namespace testserver::demo
