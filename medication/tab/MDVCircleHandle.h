#pragma once

#include <QList>
#include <QPoint>
#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

// A transparent layer over the clock that marks every dial position holding a dose: a dot on the ring and
// the drug icon 20 points beyond it. The first position is drawn with the large icon. It reacts to no touch.
class MDVCircleHandle : public QWidget {
    Q_OBJECT
public:
    // What one position puts on the screen, in the view's coordinates.
    struct Item {
        int position = 0;
        QString icon;
        int iconSize = 0;
        QPoint point;    // on the ring
        QRectF iconRect; // the icon
        QRect pointRect; // the "clock_point" dot
    };

    explicit MDVCircleHandle(const QRect& frame, QWidget* parent = nullptr);

    float minimumValue = 0;
    float maximumValue = 100.0f;
    float currentValue = 0;
    int angle = 0;
    int fixedAngle = 0;
    QVariant model;
    QVariantMap labelsWithPercents;

    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int width);
    int radius() const { return m_radius; }
    void setRadius(int radius);

    // Dial positions and the icon of each; entry i of one belongs to entry i of the other.
    void setInnerTimes(const QList<int>& times, const QStringList& icons);
    QList<int> times() const { return m_times; }
    QStringList icons() const { return m_icons; }

    float valueFromAngle();
    // The ring point at a whole-degree angle (0 is 12 o'clock, negative turns clockwise).
    QPoint pointFromAngle(int angleDegrees) const;
    // Everything a redraw puts on screen, in drawing order. Entries that are not a position from 0 to 59,
    // or have no icon, are left out.
    QList<Item> items() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Item layoutItem(int position, const QString& icon, int size) const;

    int m_lineWidth = 5;
    int m_radius = 0;
    QList<int> m_times;
    QStringList m_icons;
};
