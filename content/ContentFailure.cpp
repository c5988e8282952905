/*
 * Shows the content screens' network-failure text through YMUIUtil's shared tip view.
 */
#include "content/ContentFailure.h"

#include "core/YMUIUtil.h"

void showContentNetworkFailure() {
    YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("网络连接失败，请稍后再试"));
}
