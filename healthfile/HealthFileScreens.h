#pragma once

#include <QString>
#include <QVariantMap>

// Registers the health-file screens with the core's screen registry ("FileViewController", and the
// side-menu frame's "MDVHealthFileViewController").
void registerHealthFileScreens();

// The health-profile cache ("MDV-HealthFile-Key"): the last good profile reply of each patient, kept
// apart per patient id, for the screens that show a patient's profile before asking again.
void keepHealthProfile(const QString& patientId, const QVariantMap& profile);
// The kept profile of that patient; empty when none was kept.
QVariantMap keptHealthProfile(const QString& patientId);
// Forgets every kept profile (logout).
void forgetHealthProfiles();

namespace events {
// Posted when a record changed under the health file, which then reloads.
inline QString updateHealthFile() { return QStringLiteral("UpdateHealthFile"); }
// Posted by the popup editor on an answered save: the side-menu health file reloads and closes the popup.
inline QString dismissPopupView() { return QStringLiteral("dismissPopupView"); }
} // namespace events
