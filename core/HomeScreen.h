#pragma once

// What the rest of the application may ask of the home tab's root screen, which its own subsystem builds.
class HomeScreen {
public:
    virtual ~HomeScreen() = default;
    // Redraws the meal-energy banner from the session's meal energy.
    virtual void homeData() = 0;
};
