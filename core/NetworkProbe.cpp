/*
 * Checks reachability through the platform layer and raises the no-network alert when it is
 * absent.
 */
#include "core/NetworkProbe.h"

#include "platform/AlertView.h"
#include "platform/Reachability.h"

bool NetworkProbe::probeAndAlert() {
    if (platform::Reachability::isReachable())
        return true;
    showNoNetworkAlert();
    return false;
}

void NetworkProbe::showNoNetworkAlert() {
    auto* alert = new platform::AlertView(QStringLiteral("网络提示"), QStringLiteral("无网络连接"),
                                          QStringLiteral("知道了"));
    alert->show();
}
