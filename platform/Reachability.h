#pragma once

#include <optional>

namespace platform {

// Network status from the operating system (no probe traffic is sent anywhere). Without a backend the
// status is unknown, which counts as reachable.
class Reachability {
public:
    enum class Status { NotReachable, ReachableViaWiFi, ReachableViaWWAN, Unknown };

    static Status currentStatus();
    static bool isReachable() { return currentStatus() != Status::NotReachable; }

    // Test seam: force a status; std::nullopt returns to the system's answer.
    static void setOverride(std::optional<Status> status);
};

} // namespace platform
