#pragma once

// Asks the operating system whether the network is reachable; when it is not, shows the alert
// "网络提示" / "无网络连接" with "知道了". Nothing waits for the alert.
class NetworkProbe {
public:
    // Returns whether the network counts as reachable.
    static bool probeAndAlert();
    static void showNoNetworkAlert();
};
