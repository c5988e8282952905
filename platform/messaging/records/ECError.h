#pragma once

#include <QString>

namespace platform {

// The outcome of a messaging-client operation: code 200 is success.
struct ECError {
    static constexpr int Success = 200;

    ECError() = default;
    ECError(int code, const QString& description = QString())
        : errorCode(code), errorDescription(description) {}

    bool isSuccess() const { return errorCode == Success; }

    int errorCode = Success;
    QString errorDescription;
};

} // namespace platform
