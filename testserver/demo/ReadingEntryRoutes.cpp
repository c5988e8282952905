#include "ReadingEntryRoutes.h"

#include "DemoRoutes.h"
#include "DemoState.h"

#include <QDateTime>

namespace testserver::demo {

namespace {
constexpr int kRefused = 4000;

// "yyyyMMddHHmmss" as the entry sends it, written back the way reading lists carry it.
QString listTime(const QString& stamp) {
    const QDateTime time = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss"));
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

bool isWhole(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}
} // namespace

void ReadingEntryRoutes::install(DemoRoutes& routes, DemoState& state) {
    Q_UNUSED(state);
    routes.add("POST", "measurements/bps/handInputBps?", [](const RecordedRequest& request) {
        const QString time = listTime(request.formValue("acquisitionTime"));
        if (request.formValue("patientId").isEmpty() || time.isEmpty() ||
            !isWhole(request.formValue("systolic"), 0, 300) || !isWhole(request.formValue("diastolic"), 0, 300) ||
            !isWhole(request.formValue("heartRate"), 0, 300))
            return DemoRoutes::failure(kRefused);
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
    routes.add("POST", "measurements/bss/handInputBss?", [](const RecordedRequest& request) {
        const QString time = listTime(request.formValue("acquisitionTime"));
        bool numeric = false;
        const double glucose = request.formValue("bloodsugar").toDouble(&numeric);
        if (request.formValue("patientId").isEmpty() || time.isEmpty() || !numeric || glucose <= 0 ||
            glucose > 40 || !isWhole(request.formValue("stage"), 1, 4))
            return DemoRoutes::failure(kRefused);
        return DemoRoutes::json(QJsonObject{{"success", 1}});
    });
}

} // namespace testserver::demo
