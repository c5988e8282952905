/*
 * Registers the two health-file screens by name and keeps a per-patient profile cache in user
 * defaults. The cache is one map under a single key, from patient id to that patient's last
 * profile. Keeping reads the whole map, replaces one entry and writes it all back, and forgetting
 * drops the key entirely. An empty patient id is never stored or looked up.
 */
#include "healthfile/HealthFileScreens.h"

#include "core/ScreenRegistry.h"
#include "healthfile/FileViewController.h"
#include "healthfile/sidemenu/MDVHealthFileViewController.h"
#include "platform/UserDefaults.h"

namespace {
QString cacheKey() {
    return QStringLiteral("MDV-HealthFile-Key");
}
} // namespace

// Both entries share the title "健康档案", and each factory builds its controller from the context's
// patient.
void registerHealthFileScreens() {
    ScreenRegistry::registerScreen(QStringLiteral("FileViewController"),
                                   {QStringLiteral("健康档案"), false, [](const ScreenContext& c) {
                                        return new FileViewController(c.patient);
                                    }});
    ScreenRegistry::registerScreen(QStringLiteral("MDVHealthFileViewController"),
                                   {QStringLiteral("健康档案"), false, [](const ScreenContext& c) {
                                        return new MDVHealthFileViewController(c.patient);
                                    }});
}

void keepHealthProfile(const QString& patientId, const QVariantMap& profile) {
    if (patientId.isEmpty())
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QVariantMap byPatient = defaults.objectForKey(cacheKey()).toMap();
    // insert replaces any earlier profile kept for the same id.
    byPatient.insert(patientId, profile);
    defaults.setObject(byPatient, cacheKey());
}

QVariantMap keptHealthProfile(const QString& patientId) {
    if (patientId.isEmpty())
        return {};
    return platform::UserDefaults::standard().objectForKey(cacheKey()).toMap().value(patientId).toMap();
}

void forgetHealthProfiles() {
    platform::UserDefaults::standard().removeObjectForKey(cacheKey());
}
