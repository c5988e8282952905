#include "core/OneAnswer.h"

OneAnswer::OneAnswer(QObject* owner, Success success, Failure failure)
    : QObject(owner), m_success(std::move(success)), m_failure(std::move(failure)) {}

// The function is taken out first: what it does may delete the owner, and this receiver with it.
void OneAnswer::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    const Success success = std::move(m_success);
    deleteLater();
    if (success)
        success(std::move(reply), request);
}

void OneAnswer::NetDoOverFaild(const QVariantMap& error, const NetRequest& request) {
    const Failure failure = std::move(m_failure);
    deleteLater();
    if (failure)
        failure(error, request);
}
