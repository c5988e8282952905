/*
 * Supplies the account screens' network-failure text and shows it as a self-dismissing tip.
 */
#include "account/NetworkFailure.h"

#include "core/YMUIUtil.h"

QString networkFailureText() {
    return QStringLiteral("网络连接失败，请稍后再试");
}

void showNetworkFailure() {
    YMUIUtil::getInstance().showTipViewAutoDis(networkFailureText());
}
