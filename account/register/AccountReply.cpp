/*
 * Decides whether an account reply succeeded. When it did not, it maps the reply's error code to a
 * tip through the login screen's refusal texts.
 */
#include "account/register/AccountReply.h"

#include "account/login/MDVLoginMainViewController.h"
#include "core/SecretMask.h"
#include "core/YMNetDataUtil.h"
#include "core/YMUIUtil.h"
#include "platform/PersonalLog.h"

bool AccountReply::accepted(const QVariant& reply) {
    qCDebug(lcPersonal).noquote() << "RES" << SecretMask::replyLogText(reply);
    // A reply that is not a map is treated as an empty map, so it takes the refusal path.
    const QVariantMap map = reply.typeId() == QMetaType::QVariantMap ? reply.toMap() : QVariantMap();
    if (YMNetDataUtil::isSuccess(map))
        return true;
    const QString text =
        MDVLoginMainViewController::refusalText(YMNetDataUtil::integerValue(map.value(QStringLiteral("error"))));
    if (!text.isEmpty())
        YMUIUtil::getInstance().showTipViewAutoDis(text);
    return false;
}
