#pragma once

#include "platform/widgets/TableViewCell.h"

#include <QPointer>

class QLabel;
class YMNoCopyTextField;
namespace platform {
class TextField;
class TimePicker;
} // namespace platform

// One intake of a day: its period, its time (picked on the cell's own wheel) and its amount in tablets.
class NumOfTimesDetailCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit NumOfTimesDetailCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~NumOfTimesDetailCell() override;

    // Builds the row's controls for a screen of the given width; called once, right after the cell is made.
    void createUI(int screenWidth);

    QLabel* morOrAfterLabel() const;
    YMNoCopyTextField* timeLabel() const;
    platform::TimePicker* timePicker() const;
    platform::TextField* numLabel() const;
    QLabel* tabletsLabel() const;

    // The period of the day an hour falls in: "上午", "中午" or "下午".
    static QString periodOfHour(int hour);

private:
    QPointer<QLabel> m_morOrAfterLabel;
    QPointer<YMNoCopyTextField> m_timeLabel;
    QPointer<platform::TimePicker> m_timePicker;
    QPointer<platform::TextField> m_numLabel;
    QPointer<QLabel> m_tabletsLabel;
};
