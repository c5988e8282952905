#pragma once

#include <QDate>
#include <QWidget>

namespace platform {

class PickerView;

// A calendar date on three wheels (year, month, day), from 1 January 1900 to the latest date allowed. The
// day wheel follows the month's length; a day past it comes to the month's last day.
class DatePicker : public QWidget {
    Q_OBJECT
public:
    DatePicker(const QDate& start, const QDate& latest, QWidget* parent = nullptr);

    QDate date() const;
    // By code: no signal. A date outside the range comes to its nearer end.
    void setDate(const QDate& date);

    PickerView* years() const { return m_years; }
    PickerView* months() const { return m_months; }
    PickerView* days() const { return m_days; }

    QSize sizeHint() const override { return QSize(320, 216); }

signals:
    void dateChanged(const QDate& date);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void turned();
    void fillDays(int year, int month);

    QDate m_first;
    QDate m_latest;
    PickerView* m_years;
    PickerView* m_months;
    PickerView* m_days;
};

} // namespace platform
