#pragma once

// Registers the medication screens with the core's screen registry ("MyMedicationVC", the fourth tab,
// and the drug library and plan editor that its screens open).
void registerMedicationScreens();
