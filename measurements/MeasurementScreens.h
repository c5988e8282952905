#pragma once

// Registers the measurement screens with the core's screen registry (the home tab's root).
void registerMeasurementScreens();
