#pragma once

#include <QString>

namespace platform {

// A group as the service describes it.
struct ECGroup {
    QString groupId;
    QString name;
    bool isNotice = true; // whether the group's notices are wanted
};

} // namespace platform
