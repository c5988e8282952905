#pragma once

#include <QDateTime>
#include <QWidget>

namespace platform {

class PickerView;

// A moment on wheels, within a minimum and a maximum: a date (year, month, day) or a time of day (hours,
// minutes) of the moment's day. A turn that leaves the range comes back to its nearer end, as the phone's
// does. Used as a text field's input view.
class DatePicker : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Date, Time };

    explicit DatePicker(Mode mode, const QDateTime& start, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    QDateTime date() const { return m_date; }
    // By code: no signal. Kept inside the range.
    void setDate(const QDateTime& date);
    // An invalid moment means no limit. The shown moment moves inside a narrowed range.
    void setMinimumDate(const QDateTime& minimum);
    void setMaximumDate(const QDateTime& maximum);
    QDateTime minimumDate() const { return m_minimum; }
    QDateTime maximumDate() const { return m_maximum; }

    // The wheels, left to right: year, month, day; or hours, minutes.
    PickerView* wheel(int index) const;

    QSize sizeHint() const override { return QSize(320, 216); }

signals:
    // A person turned a wheel.
    void dateChanged(const QDateTime& date);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QDateTime clamped(const QDateTime& date) const;
    QDateTime fromWheels() const;
    void showOnWheels();
    void wheelTurned();

    Mode m_mode;
    QDateTime m_date;
    QDateTime m_minimum;
    QDateTime m_maximum;
    QList<PickerView*> m_wheels;
};

} // namespace platform
