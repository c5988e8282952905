#pragma once

#include <QString>

// One drug's intakes kept on the phone: a row of "doseTable".
struct DoseModel {
    QString drugNameM;
    QString numOfTimeM;  // "1", "2" or "3"
    QString timeM;       // "HH:mm" texts joined by ";", empty for a time left unset
    QString drugNumM;    // the amounts as typed, joined by ";"
    QString isRemindM;   // "1" or "0"

    bool operator==(const DoseModel&) const = default;
};
