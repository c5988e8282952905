#pragma once

#include "platform/widgets/TableViewCell.h"

class QLabel;
struct BloodPressureModel;
namespace platform {
class ImageView;
}

// A row of the side-menu blood-pressure list: level icon, time, systolic, diastolic and heart rate.
class BloodPressureTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit BloodPressureTableViewCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    // The icon of a blood-pressure level ("bp_level_1" ... "bp_level_5"); empty for any other.
    static QString levelIconName(int level);

    void createUI();
    // Shows a reading; everything from the previous one is replaced, a level without an icon shows none.
    void fill(const BloodPressureModel& model);

    platform::ImageView* leftImageView() const { return m_leftImageView; }
    QString shownLevelIcon() const { return m_shownIcon; }
    QLabel* dateLabel() const { return m_dateLabel; }
    QLabel* bloodPressureShrinkageNum() const { return m_shrinkageNum; }
    QLabel* bloodPressureDiastoleNum() const { return m_diastoleNum; }
    QLabel* bloodPressureHeartrateNum() const { return m_heartrateNum; }

private:
    platform::ImageView* m_leftImageView = nullptr;
    platform::ImageView* m_backGroundImageView = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_shrinkageNum = nullptr;
    QLabel* m_diastoleNum = nullptr;
    QLabel* m_heartrateNum = nullptr;
    QString m_shownIcon;
};
