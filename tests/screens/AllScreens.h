#pragma once

#include "account/AccountScreens.h"
#include "chat/Chat.h"
#include "content/ContentScreens.h"
#include "healthfile/HealthFileScreens.h"
#include "measurements/MeasurementScreens.h"
#include "medication/MedicationScreens.h"

// Every subsystem's screens in the registry, as the application registers them at start-up.
inline void registerAllScreens() {
    registerAccountScreens();
    registerMedicationScreens();
    registerMeasurementScreens();
    registerHealthFileScreens();
    registerContentScreens();
    registerChatScreens();
}
