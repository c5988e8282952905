#pragma once

// The five tabs of the shell, numbered as the bar's buttons are tagged (left to right, from 1).
enum class Tab {
    NutritionPlan = 1,
    HealthAdvice = 2,
    Home = 3,
    MyMedication = 4,
    PersonalCenter = 5,
};
