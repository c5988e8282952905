/*
 * Derives slice geometry from the slice values and uses the same figures to paint the ring,
 * hit-test points and lay out titles. Negative values count as zero throughout, so such slices
 * take no angle and are skipped. total, startAngle and middleAngle are recomputed on each call
 * rather than cached, so any change to the slices shows in the next paint or query. Setters only
 * store the value and schedule a repaint.
 */
#include "platform/widgets/RingChart.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace platform {

namespace {
// Unit vector of an angle in degrees clockwise from twelve o'clock, in view coordinates (y down).
QPointF direction(qreal degrees) {
    const qreal radians = qDegreesToRadians(degrees);
    // At 0 degrees this gives (0, -1), straight up; at 90 degrees it gives (1, 0), to the right.
    return QPointF(qSin(radians), -qCos(radians));
}
} // namespace

RingChart::RingChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void RingChart::setOuterRadius(qreal radius) {
    m_outerRadius = radius;
    update();
}

void RingChart::setInnerRadius(qreal radius) {
    m_innerRadius = radius;
    update();
}

void RingChart::setTitleMode(TitleMode mode) {
    m_titleMode = mode;
    update();
}

void RingChart::setTitleProvider(TitleProvider provider) {
    m_titleProvider = std::move(provider);
    update();
}

void RingChart::addSlice(const Slice& slice) {
    m_slices.append(slice);
    update();
}

void RingChart::setSliceOffset(int index, qreal offset) {
    // Out-of-range indexes are ignored.
    if (index < 0 || index >= m_slices.size())
        return;
    m_slices[index].offset = offset;
    update();
}

qreal RingChart::total() const {
    qreal sum = 0;
    for (const Slice& slice : m_slices)
        sum += qMax<qreal>(0, slice.value);
    return sum;
}

qreal RingChart::startAngle(int index) const {
    const qreal sum = total();
    qreal before = 0;
    for (int i = 0; i < index && i < m_slices.size(); ++i)
        before += qMax<qreal>(0, m_slices.at(i).value);
    // The share of values before the slice, as degrees: for values 1, 1, 2 the third slice starts
    // at 2 / 4 × 360 = 180.
    return sum > 0 ? before / sum * 360 : 0;
}

qreal RingChart::middleAngle(int index) const {
    const qreal sum = total();
    if (index < 0 || index >= m_slices.size() || sum <= 0)
        return 0;
    // Half the slice's span past its start: a slice of value 2 out of 4 that starts at 180 has its
    // middle at 270.
    return startAngle(index) + qMax<qreal>(0, m_slices.at(index).value) / sum * 180;
}

QPointF RingChart::centre() const {
    return QRectF(rect()).center();
}

int RingChart::sliceAtPoint(QPointF point) const {
    const qreal sum = total();
    if (sum <= 0)
        return -1;
    for (int i = 0; i < m_slices.size(); ++i) {
        const qreal span = qMax<qreal>(0, m_slices.at(i).value) / sum * 360;
        if (span <= 0)
            continue;
        // Removes the slice's offset first, so the point is tested against the sector as drawn,
        // moved outward.
        const QPointF d = point - centre() - direction(middleAngle(i)) * m_slices.at(i).offset;
        const qreal r = std::hypot(d.x(), d.y());
        if (r < m_innerRadius || r > m_outerRadius)
            continue;
        // atan2(x, -y) measures clockwise from twelve o'clock in view coordinates, matching
        // direction(); a point straight to the right gives 90.
        qreal angle = qRadiansToDegrees(std::atan2(d.x(), -d.y()));
        if (angle < 0)
            angle += 360;
        const qreal start = startAngle(i);
        // The start is inclusive and the end exclusive, so a point on a shared edge belongs to the
        // later slice.
        if (angle >= start && angle < start + span)
            return i;
    }
    return -1;
}

QString RingChart::shownTitle(int index) const {
    if (index < 0 || index >= m_slices.size())
        return QString();
    const Slice& slice = m_slices.at(index);
    // Under Never nothing shows; under OnlyAsked only slices with showsTitle show; under Always
    // every slice does.
    if (m_titleMode == TitleMode::Never || (m_titleMode == TitleMode::OnlyAsked && !slice.showsTitle))
        return QString();
    // A provider replaces the stored title; an empty result means no title is drawn.
    return m_titleProvider ? m_titleProvider(slice) : slice.title;
}

void RingChart::paintEvent(QPaintEvent*) {
    const qreal sum = total();
    // With no positive value nothing is painted, matching the -1 that sliceAtPoint returns.
    if (sum <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(centre() - QPointF(m_outerRadius, m_outerRadius), QSizeF(2 * m_outerRadius, 2 * m_outerRadius));
    const QRectF inner(centre() - QPointF(m_innerRadius, m_innerRadius), QSizeF(2 * m_innerRadius, 2 * m_innerRadius));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int i = 0; i < m_slices.size(); ++i) {
        const Slice& slice = m_slices.at(i);
        const qreal span = qMax<qreal>(0, slice.value) / sum * 360;
        if (span <= 0)
            continue;
        // Qt counts from three o'clock, counter-clockwise.
        const qreal qtStart = 90 - startAngle(i);
        QPainterPath path;
        // The outer arc runs clockwise (a negative span in Qt's terms), then the inner arc returns
        // counter-clockwise, closing a ring sector.
        path.arcMoveTo(outer, qtStart);
        path.arcTo(outer, qtStart, -span);
        path.arcTo(inner, qtStart - span, span);
        path.closeSubpath();
        const QPointF out = direction(middleAngle(i)) * slice.offset;
        painter.fillPath(path.translated(out), slice.color);

        const QString title = shownTitle(i);
        if (title.isEmpty())
            continue;
        const QPointF dir = direction(middleAngle(i));
        // Titles sit 8 points beyond the moved slice's outer edge, along its middle.
        const QPointF anchor = centre() + dir * (m_outerRadius + slice.offset + 8);
        // A title by the side of the ring gets the room up to the view's edge and wraps within it.
        QSizeF box(120, 32);
        Qt::Alignment align = Qt::AlignHCenter;
        // Beyond 0.3 sideways, the title is anchored at its near edge and grows away from the
        // ring; otherwise it is centred on the anchor.
        if (dir.x() > 0.3) {
            // The width is at most 120, cut to the space left before the right edge minus 2, and
            // never below 1.
            box.setWidth(qBound<qreal>(1, width() - anchor.x() - 2, 120));
            align = Qt::AlignLeft;
        } else if (dir.x() < -0.3) {
            box.setWidth(qBound<qreal>(1, anchor.x() - 2, 120));
            align = Qt::AlignRight;
        }
        QRectF place(anchor - QPointF(box.width() / 2, box.height() / 2), box);
        if (align == Qt::AlignLeft)
            place.moveLeft(anchor.x());
        else if (align == Qt::AlignRight)
            place.moveRight(anchor.x());
        // Near the top or bottom, the box sits wholly above or below the anchor so it does not
        // overlap the ring.
        if (dir.y() < -0.7)
            place.moveBottom(anchor.y());
        else if (dir.y() > 0.7)
            place.moveTop(anchor.y());
        painter.setPen(Qt::white);
        painter.drawText(place, align | Qt::AlignVCenter | Qt::TextWordWrap, title);
    }
}

} // namespace platform
