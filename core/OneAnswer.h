#pragma once

#include "core/YMNetLib.h"

#include <QObject>

#include <functional>

// The receiver of one request, handing its answer to the functions it was made with and then going. A screen
// that must tell its requests apart (the patient or day each asked for, only the latest) makes one per
// request. Deleted before the answer comes, it is never called: the client holds its receivers weakly.
class OneAnswer : public QObject, public YMNetLibDelegate {
public:
    using Success = std::function<void(QVariant reply, const NetRequest& request)>;
    using Failure = std::function<void(const QVariantMap& error, const NetRequest& request)>;

    OneAnswer(QObject* owner, Success success, Failure failure);

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

private:
    Success m_success;
    Failure m_failure;
};
