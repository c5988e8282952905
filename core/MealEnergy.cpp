#include "core/MealEnergy.h"

#include "core/Session.h"
#include "core/YMNetLib.h"
#include "core/YMUIUtil.h"
#include "platform/Clock.h"

#include <cmath>

namespace MealEnergy {

std::optional<double> figure(const QVariantMap& answer) {
    const QVariant energy = answer.value(QStringLiteral("energy"));
    bool ok = false;
    double value = 0;
    switch (energy.typeId()) {
    case QMetaType::QString:
        value = energy.toString().trimmed().toDouble(&ok);
        break;
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        value = energy.toDouble(&ok);
        break;
    default: // null, a flag, a list or a dictionary
        break;
    }
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void request(const QString& patientId, QObject* context, std::function<void()> answered) {
    const QueryItems query{
        {QStringLiteral("patientId"), patientId},
        {QStringLiteral("date"), platform::Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"))}};
    const QString url = YMNetLib::restUrl(QString::fromLatin1(kPath), query, true);
    YMNetLib::getInstance().getInBackground(
        url, context, [patientId, answered = std::move(answered)](const BackgroundAnswer& answer) {
            // Asked for someone no longer shown: neither kept nor told.
            if (patientId == Session::current().shownPatient().id) {
                if (answer.outcome == BackgroundAnswer::Outcome::Failed)
                    YMUIUtil::getInstance().showNetworkFailure();
                else if (answer.outcome == BackgroundAnswer::Outcome::Refused || !figure(answer.reply))
                    YMUIUtil::getInstance().showRefusal();
                else
                    Session::current().setMealEnergy(patientId, answer.reply);
            }
            if (answered)
                answered();
        });
}

} // namespace MealEnergy
