/*
 * Requests and reads the account's relatives list. request sends GET with the signed-in user's id.
 * read turns a reply into Relative entries, built only from the rows identifiedRows keeps by
 * "patientId", and records whether any rows were left out.
 */
#include "core/Relatives.h"

#include "core/Session.h"
#include "core/Tool.h"
#include "core/YMNetLib.h"

void Relatives::request(YMNetLibDelegate* receiver) {
    YMNetLib::getInstance().connectWithAction(path(), QStringLiteral("GET"),
                                              QueryItems{{QStringLiteral("userId"), Session::current().userId()}},
                                              {}, receiver);
}

std::optional<Relatives::List> Relatives::read(const QVariant& reply) {
    const std::optional<QVariantList> list = YMNetDataUtil::listValue(reply, QStringLiteral("friendList"));
    // Both a success reply and a list under "friendList" are needed; if either is missing the
    // result is nullopt, while an empty list gives an empty List.
    if (!YMNetDataUtil::isSuccess(reply) || !list)
        return std::nullopt;
    const IdentifiedRows rows = YMNetDataUtil::identifiedRows(*list, QStringLiteral("patientId"));
    List read;
    read.rowsLeftOut = rows.leftOut;
    for (const QVariant& row : rows.rows) {
        const QVariantMap item = Tool::changeType(row).toMap();
        const auto text = [&item](const char* key) { return YMNetDataUtil::textValue(item.value(QLatin1String(key))); };
        read.relatives.append(Relative{text("patientId"), text("nickName"), text("patientName"), text("telephone"),
                                       text("headImgUrl"), item});
    }
    return read;
}
