#pragma once

#include <QPixmap>
#include <QTime>
#include <QWidget>

// A small analogue clock face with an hour and a minute hand. It shows the time it was given and does not
// move on its own.
class MDVClockView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kHourHandSize{5, 34};
    static constexpr QSize kMinHandSize{3, 42};

    explicit MDVClockView(const QRect& frame, QWidget* parent = nullptr);

    // Without a picture the face is a 1-pt black frame with rounded corners.
    void setClockBackgroundImage(const QPixmap& image);
    // Without a picture the hour hand is a black bar, the minute hand a grey one.
    void setHourHandImage(const QPixmap& image);
    void setMinHandImage(const QPixmap& image);
    // Turns the hands to the hour and minute of the given time (seconds ignored).
    void setShowTime(const QTime& time);

    // Clockwise from 12 o'clock, in radians.
    float hourAngle() const { return m_hourAngle; }
    float minuteAngle() const { return m_minuteAngle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawHand(QPainter& painter, const QPixmap& image, QSize size, const QColor& fallback,
                  qreal cornerRadius, float angle);

    QPixmap m_face;
    QPixmap m_hourHand;
    QPixmap m_minHand;
    float m_hourAngle = 0;
    float m_minuteAngle = 0;
};
