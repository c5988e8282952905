/*
 * Answers the network status from a test override when one is set, otherwise from Qt's default
 * network information backend, loaded once. Every level of reachability maps to ReachableViaWiFi,
 * Disconnected to NotReachable and the rest to Unknown, so ReachableViaWWAN is never returned
 * here.
 */
#include "platform/Reachability.h"

#include <QNetworkInformation>

namespace platform {

namespace {
std::optional<Reachability::Status>& overrideSlot() {
    static std::optional<Reachability::Status> slot;
    return slot;
}
} // namespace

void Reachability::setOverride(std::optional<Status> status) { overrideSlot() = status; }

Reachability::Status Reachability::currentStatus() {
    if (overrideSlot())
        return *overrideSlot();
    // A function-local static, so the backend is loaded on the first call only, and a failed load
    // is not tried again.
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    QNetworkInformation* info = loaded ? QNetworkInformation::instance() : nullptr;
    if (!info)
        return Status::Unknown;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return Status::NotReachable;
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Local:
        return Status::ReachableViaWiFi;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return Status::Unknown;
}

} // namespace platform
