/*
 * Lists, follows, and creates-then-follows an account's relatives, each a DemoRelative appended to
 * that account's relatives in state. A follow copies the followed account's name, first patient id
 * and avatar at that moment, with the nickname taken from the request. Creating a relative
 * registers a new account for the number and follows it in one request. Every handler finds the
 * acting account by the form's or query's userId.
 */
#include "RelativeRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QJsonArray>

namespace testserver::demo {

namespace {
// Failure codes for the follow handlers. A follow tests them in order: bad request, own number,
// already followed, then no account with the number.
constexpr int kBadMessage = 4000;
constexpr int kAlreadyRegistered = 4140;
constexpr int kNoSuchAccount = 404;
constexpr int kAlreadyFollowed = 4510;
constexpr int kOwnNumber = 4520;

// Matches by telephone, so the same number cannot be followed twice by one account.
bool followed(const DemoAccount& account, const QString& phone) {
    for (const DemoRelative& relative : account.relatives)
        if (relative.telephone == phone)
            return true;
    return false;
}
} // namespace

void RelativeRoutes::install(DemoRoutes& routes, DemoState& state) {
    routes.add("GET", "friends?", [&state](const RecordedRequest& request) {
        QJsonArray list;
        // An unknown userId gets an empty friendList, still with success 1.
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
    // Follows the account that has the number; 404 when none has it.
    routes.add("POST", "friends/friend", [&state](const RecordedRequest& request) {
        DemoAccount* account = state.accountByUserId(request.formValue("userId"));
        const QString phone = request.formValue("friendUserName");
        // An unknown follower or a text that fails the phone check is refused before any lookup.
        if (!account || !DemoState::isPhoneNumber(phone))
            return DemoRoutes::failure(kBadMessage);
        if (phone == account->phone)
            return DemoRoutes::failure(kOwnNumber);
        if (followed(*account, phone))
            return DemoRoutes::failure(kAlreadyFollowed);
        const DemoAccount* other = state.accountByPhone(phone);
        if (!other)
            return DemoRoutes::failure(kNoSuchAccount);
        // Name, patient id and avatar are copied from the other account now, so later changes to
        // that account do not reach this entry.
        account->relatives.append({request.formValue("friendNickName"), other->patientName, other->patientId1, phone,
                                   other->headImgUrl});
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
    // Creates an account for the number (its password "123456", as an SMS would tell the relative) and
    // follows it.
    routes.add("POST", "friends/friend/new", [&state](const RecordedRequest& request) {
        const QString phone = request.formValue("friendUserName");
        // The follower must exist and the number must pass the phone check.
        if (!state.accountByUserId(request.formValue("userId")) || !DemoState::isPhoneNumber(phone))
            return DemoRoutes::failure(kBadMessage);
        // A number that already has an account is refused here; the plain follow route handles
        // that case.
        if (state.accountByPhone(phone))
            return DemoRoutes::failure(kAlreadyRegistered);
        // Kept as a copy, because the reference into the accounts may not stay valid.
        const DemoAccount created = state.addAccount(phone, DemoState::passwordDigest(QStringLiteral("123456")));
        // Adding may move the accounts: look the follower up again.
        DemoAccount* account = state.accountByUserId(request.formValue("userId"));
        // The new account has no name or avatar yet, so the relative entry stores empty texts for
        // both.
        account->relatives.append({request.formValue("friendNickName"), QString(), created.patientId1, phone, QString()});
        return DemoRoutes::json(QJsonObject{
            {"success", 1}, {"friendPatientId", created.patientId1}, {"friendUserId", created.userId}});
    });
}

} // namespace testserver::demo
