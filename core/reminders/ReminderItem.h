#pragma once

#include "core/reminders/TakeRemindersModel.h"

#include <QTime>
#include <QVariant>

#include <optional>

// Reads one entry of a reminders reply ("drugReminderList") into a dose record. Values of the wrong type
// never stop it: names and ids may come as numbers, a dose as a number or a numeric text, a taken flag as
// anything the reply tests read as an integer. An entry without a readable time of day cannot be placed on
// the dial nor scheduled and gives nothing; its time comes back as "HH:mm:ss".
class ReminderItem {
public:
    struct Dose {
        TakeRemindersModel model; // its num holds the amount, 0 when there is none
        // The dose as the reply gave it; nothing when "num" was missing, null or not a number.
        std::optional<float> amount;
    };

    static std::optional<Dose> read(const QVariant& item);
    // A wall-clock time of day "HH:mm:ss" (each part one or two digits, within the day), or nothing.
    static std::optional<QTime> readTime(const QString& text);
    // A reply value as text: texts as they are, numbers written out, anything else empty.
    static QString text(const QVariant& value);
};
