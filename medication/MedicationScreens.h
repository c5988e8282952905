#pragma once

// Registers the medication screens with the core's screen registry ("MyMedicationVC", the fourth tab).
void registerMedicationScreens();
