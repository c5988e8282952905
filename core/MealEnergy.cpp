/*
 * Fetches the meal-energy figure for one patient and files it in the session. request sends the
 * patient id and the current time as the query. The background answer is acted on only if that
 * patient is still the one shown when it arrives.
 */
#include "core/MealEnergy.h"

#include "core/Session.h"
#include "core/YMNetDataUtil.h"
#include "core/YMNetLib.h"
#include "core/YMUIUtil.h"
#include "platform/Clock.h"


namespace MealEnergy {

std::optional<double> figure(const QVariantMap& answer) {
    return YMNetDataUtil::numberValue(answer.value(QStringLiteral("energy")));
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
                // Only an answer that is neither failed nor refused and that has a readable energy
                // is saved; the figure is checked here, so a reply without it brings the refusal
                // toast.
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
