/*
 * Holds the shared network-failure text and shows it through YMUIUtil's tip view.
 */
#include "healthfile/NetworkFailure.h"

#include "core/YMUIUtil.h"

namespace healthfile {

QString networkFailureText() {
    return QStringLiteral("网络连接失败，请稍后再试");
}

void showNetworkFailure() {
    YMUIUtil::getInstance().showTipViewAutoDis(networkFailureText());
}

} // namespace healthfile
