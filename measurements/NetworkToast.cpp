/*
 * Shows the fixed network-failure message through the shared YMUIUtil tip view.
 */
#include "measurements/NetworkToast.h"

#include "core/YMUIUtil.h"

namespace measurements {

void showNetworkToast() {
    YMUIUtil::getInstance().showTipViewAutoDis(QStringLiteral("网络连接失败，请稍后再试"));
}

} // namespace measurements
