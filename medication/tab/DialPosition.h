#pragma once

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// Where a dose sits on the medication tab's 12-hour dial: 60 steps of 12 minutes, step 0 at 12 o'clock,
// counted clockwise. A time and the same time 12 hours later share a step.
class DialPosition {
public:
    static constexpr int kSteps = 60;

    static int position(const QTime& time);
    // The position of a "HH:mm:ss" text, or nothing when the text is not a time of day.
    static std::optional<int> position(const QString& text);

    // The positions sorted ascending, with the next one after nowPos moved to the front (swapped with the
    // first); when none lies after nowPos the smallest stays first. The dial draws the first one large.
    static QList<int> highlightOrder(QList<int> positions, int nowPos);
};
