#pragma once

#include "platform/widgets/TableViewCell.h"

class QLabel;
struct BloodGlucoseModel;

namespace platform {
class ImageView;
}

// A glucose reading's card: the picture of the server's class, the time, the period and the value.
class BloodGlucoseTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    using platform::TableViewCell::TableViewCell;

    // Builds the row's views, once, right after the row is made.
    void createUI();
    // Shows the reading; a level or stage outside 1 to 4 shows no picture or period, whatever the row
    // showed before.
    void showReading(const BloodGlucoseModel& reading);

    // "bg_level_1" ... "bg_level_4" for levels 1 to 4; empty for any other.
    static QString levelPicture(int level);
    QString leftPictureName() const { return m_leftPictureName; }
    QLabel* dateLabel() const { return m_dateLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* bloodGlucoseNum() const { return m_bloodGlucoseNum; }

private:
    platform::ImageView* m_leftImageView = nullptr;
    platform::ImageView* m_backGroundImageView = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_bloodGlucoseNum = nullptr;
    QString m_leftPictureName;
};
