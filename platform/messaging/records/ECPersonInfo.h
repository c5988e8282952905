#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// The signed-in person's profile as the service keeps it.
struct ECPersonInfo {
    quint64 dataVersion = 0;
    QString birth;
    QString nickName;
    int sex = 0;
    QString sign;
};

} // namespace platform
