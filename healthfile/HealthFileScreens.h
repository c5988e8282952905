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
