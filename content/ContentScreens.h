#pragma once

// Registers the content screens with the core's screen registry (the nutrition and health-advice tabs).
void registerContentScreens();
