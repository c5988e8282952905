#pragma once

#include <QString>

// One dose of the day: which plan, which drug, how much and when ("HH:mm:ss", wall-clock time), and
// whether it was taken (0 not taken, any other value taken).
struct TakeRemindersModel {
    QString patientDrugId;
    QString drugName;
    QString drugUrl;
    float num = 0.0f;
    QString time;
    QString date;
    int isTake = 0;
};
