/*
 * Lays out and paints the dose markers of the dial: items() turns each valid pair from
 * setInnerTimes into an Item through layoutItem, which places a point on the ring with
 * pointFromAngle and the icon beyond it, and paintEvent draws what items() returns. Each setter
 * repaints, and the widget lets every mouse event pass through.
 */
#include "medication/tab/MDVCircleHandle.h"

#include "medication/tab/DialPosition.h"
#include "platform/Image.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {
constexpr int kLargeIcon = 30;
constexpr int kSmallIcon = 24;
constexpr float kIconDistance = 20.0f;

double toRadians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
} // namespace

MDVCircleHandle::MDVCircleHandle(const QRect& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    // Default ring radius is 12 inside half the frame's height, e.g. 24 for a 72-high frame;
    // setRadius replaces it.
    m_radius = int(frame.height() / 2.0 - 12);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void MDVCircleHandle::setLineWidth(int width) {
    m_lineWidth = width;
    update();
}

void MDVCircleHandle::setRadius(int radius) {
    m_radius = radius;
    update();
}

void MDVCircleHandle::setInnerTimes(const QList<int>& times, const QStringList& icons) {
    m_times = times;
    m_icons = icons;
    update();
}

float MDVCircleHandle::valueFromAngle() {
    // Angle -90 gives currentValue 90 and, with the range 0 to 100, returns 25; angle 90 gives 270
    // and returns 75.
    currentValue = angle < 0 ? float(-angle) : float(360 - angle);
    fixedAngle = int(currentValue);
    return currentValue * (maximumValue - minimumValue) / 360.0f;
}

QPoint MDVCircleHandle::pointFromAngle(int angleDegrees) const {
    const int half = m_lineWidth / 2;
    const double cx = width() / 2 - half;
    const double cy = height() / 2 - half;
    // Angle 0 gives -90°, straight up since y grows downward; angle -90 gives 0°, the right side,
    // so negative angles turn clockwise.
    const double theta = toRadians(-90.0 - angleDegrees);
    // std::lround rounds halves away from zero.
    return QPoint(int(std::lround(cx + m_radius * std::cos(theta))),
                  int(std::lround(cy + m_radius * std::sin(theta))));
}

MDVCircleHandle::Item MDVCircleHandle::layoutItem(int position, const QString& icon, int size) const {
    Item item;
    item.position = position;
    item.icon = icon;
    item.iconSize = size;
    // The step's angle: the division in single precision, then truncated to whole degrees.
    const float fraction = float(-position) / 60.0f;
    // Position 15: -15 / 60 is -0.25, times 360 is -90, the 3 o'clock point.
    const int a = int(double(fraction) * 360.0);
    item.point = pointFromAngle(a);

    const double dx = item.point.x() - width() / 2.0;
    const double dy = item.point.y() - height() / 2.0;
    // Direction from the view's centre to the ring point, in 0 to 360 degrees; the icon's centre
    // sits kIconDistance farther out along it.
    double direction = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    if (direction < 0)
        direction += 360.0;
    const float c = std::cos(float(toRadians(direction)));
    const float s = std::sin(float(toRadians(direction)));
    item.iconRect = QRectF(item.point.x() + kIconDistance * c - size / 2.0,
                           item.point.y() + kIconDistance * s - size / 2.0, size, size);

    // Read once, at the first layout, and kept for the whole process; the dot is drawn at twice
    // that width, centred on the ring point.
    static const int dotWidth =
        int(platform::Image::named(QStringLiteral("clock_point")).deviceIndependentSize().width());
    const int side = dotWidth * 2;
    item.pointRect = QRect(item.point.x() - side / 2, item.point.y() - side / 2, side, side);
    return item;
}

QList<MDVCircleHandle::Item> MDVCircleHandle::items() const {
    QList<Item> result;
    if (m_icons.isEmpty())
        return result;
    // Extra entries in the longer list are ignored.
    const qsizetype count = std::min(m_times.size(), m_icons.size());
    for (qsizetype i = 0; i < count; ++i) {
        const int position = m_times.at(i);
        if (position < 0 || position >= DialPosition::kSteps || m_icons.at(i).isEmpty())
            continue;
        // Only list entry 0 gets the 30-point icon; when entry 0 is skipped no marker is large,
        // and all others get 24.
        result.append(layoutItem(position, m_icons.at(i), i == 0 ? kLargeIcon : kSmallIcon));
    }
    return result;
}

void MDVCircleHandle::paintEvent(QPaintEvent*) {
    const QList<Item> all = items();
    if (all.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Item& item : all) {
        const QPixmap icon = platform::Image::named(item.icon, QSize(item.iconSize, item.iconSize));
        painter.drawPixmap(item.iconRect, icon, QRectF(icon.rect()));
        const QPixmap dot = platform::Image::named(QStringLiteral("clock_point"), item.pointRect.size());
        painter.drawPixmap(item.pointRect, dot);
    }
}
