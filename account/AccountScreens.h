#pragma once

// Makes the account screens that the core creates by name (the landing screen) known to it.
void registerAccountScreens();
