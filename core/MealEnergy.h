#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// The energy a patient should take in at the next meal of the day, as the server counts it: GET
// "nes2/mealEnergy?" answers "energy" (kcal) and "type" (the meal, "01" to "06"). The login asks it for the
// patient signed in, the home after every pick of a person; the session keeps the answer with its patient.
namespace MealEnergy {

inline constexpr char kPath[] = "nes2/mealEnergy?";

// The answer's "energy" as a finite number (or a text of one); nothing when missing or unreadable.
std::optional<double> figure(const QVariantMap& answer);

// Asks for the meal energy of patientId's day, now, in the background (no progress view). An answer with
// its figure is filed in the session under patientId, or dropped when that patient is no longer shown. A
// failure, a refusal or an answer without its figure is told once (the network or the refusal toast) and
// keeps what the session holds; for a patient no longer shown it is dropped unsaid. answered runs after
// every outcome, while context exists.
void request(const QString& patientId, QObject* context, std::function<void()> answered);

} // namespace MealEnergy
