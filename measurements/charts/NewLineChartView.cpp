/*
 * Draws one line chart from properties its owner sets: each setter stores its value and calls
 * update, and paintEvent reads them all. rowHeight and heightOfValue turn a value into a height
 * from the first scale text, the row spacing and the value step; markerCenter places reading i
 * with them for painting, hit-testing and the popup alike. A press is accepted only over a marker,
 * and a release over one shows its value through btAction.
 */
#include "measurements/charts/NewLineChartView.h"

#include "platform/Image.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
const QColor kLineColor(0xF6, 0xF6, 0xF6);
const QColor kScaleTextColor(0x9B, 0x9B, 0x9B);
constexpr int kBottomMargin = 12;
} // namespace

// The popup label is made once, hidden, and only refilled and moved by btAction.
NewLineChartView::NewLineChartView(const QRect& frame, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NewLineChartView"));
    setGeometry(frame);
    // Translucent so a chart stacked over another leaves the lower one visible.
    setAttribute(Qt::WA_TranslucentBackground);
    m_popView = new QLabel(this);
    m_popView->setObjectName(QStringLiteral("popView"));
    m_popView->setAlignment(Qt::AlignCenter);
    m_popView->setStyleSheet(QStringLiteral("color:purple;background:transparent;"));
    m_popView->setGeometry(0, 0, 60, 30);
    m_popView->hide();
}

void NewLineChartView::setVInterval(qint64 interval) {
    m_vInterval = interval;
    update();
}

void NewLineChartView::setSepInerval(qint64 step) {
    m_sepInerval = step;
    update();
}

void NewLineChartView::setTypeStr(const QString& type) {
    m_typeStr = type;
    update();
}

void NewLineChartView::setVDesc(const QStringList& texts) {
    m_vDesc = texts;
    bool ok = false;
    // A missing or non-numeric first text makes the base 0.
    const qreal base = texts.value(0).toDouble(&ok);
    m_baseValue = ok ? base : 0;
    update();
}

void NewLineChartView::setArray(const QList<QPointF>& points) {
    m_array = points;
    update();
}

qreal NewLineChartView::rowHeight(int row) const {
    // Row 0 sits 12 above the bottom, each higher row m_vInterval further up; height 208 and
    // interval 26 put row 2 at 144.
    return height() - kBottomMargin - qreal(row) * qreal(m_vInterval);
}

qreal NewLineChartView::heightOfValue(qreal value) const {
    // Measured from the lowest row's value, so every row's value lands on that row whatever the spacing.
    const qreal step = m_sepInerval != 0 ? qreal(m_sepInerval) : 1.0;
    // A step of 0 counts as 1. E.g. height 400, interval 50, step 20, base 40: value 80 gives 388
    // - 40 * 50 / 20 = 288, row 2's height.
    return rowHeight(0) - (value - m_baseValue) * qreal(m_vInterval) / step;
}

QPointF NewLineChartView::markerCenter(int index) const {
    const QPointF point = m_array.value(index);
    return QPointF(point.x(), heightOfValue(point.y()));
}

void NewLineChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = this->width();

    QPainterPath path;
    if (showsScale()) {
        QFont font = painter.font();
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(kScaleTextColor);
        for (int i = 0; i < m_vDesc.size(); ++i) {
            const qreal y = rowHeight(i);
            // Labels sit centred on their row at the left edge; grid lines start at x 30, past
            // them.
            painter.drawText(QRectF(-5, y - 6, 40, 12), Qt::AlignCenter, m_vDesc.at(i));
            path.moveTo(30, y);
            path.lineTo(width, y);
        }
    }
    QPen pen(kLineColor, 1.5);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.strokePath(path, pen);
    painter.setPen(pen);
    painter.drawLines(lineSegments());

    const QPixmap marker = platform::Image::named(
        m_typeStr == QLatin1String("MMM") ? QStringLiteral("blue_point") : QStringLiteral("red_point"),
        QSize(kMarkerSize, kMarkerSize));
    // Markers centred beyond the view by more than a marker size are skipped.
    const QRectF visible = QRectF(rect()).adjusted(-kMarkerSize, -kMarkerSize, kMarkerSize, kMarkerSize);
    for (int i = 0; i < m_array.size(); ++i) {
        const QPointF center = markerCenter(i);
        if (visible.contains(center))
            painter.drawPixmap(QPointF(center.x() - kMarkerSize / 2.0, center.y() - kMarkerSize / 2.0), marker);
    }
}

QList<QLineF> NewLineChartView::lineSegments() const {
    // Readings that share a pixel column become one upright stroke over their range, joined to the
    // neighbouring columns: what a person sees of thousands of readings, at the cost of two strokes a
    // column. Separate strokes also spare the stroker one path through every reading.
    QList<QLineF> segments;
    QPointF previousLast;
    for (int i = 0; i < m_array.size();) {
        const bool joined = i > 0;
        const QPointF first = markerCenter(i);
        const int column = qFloor(first.x());
        qreal top = first.y();
        qreal bottom = first.y();
        QPointF last = first;
        for (++i; i < m_array.size() && qFloor(markerCenter(i).x()) == column; ++i) {
            last = markerCenter(i);
            top = qMin(top, last.y());
            bottom = qMax(bottom, last.y());
        }
        // E.g. x 60.2, 60.7, 61.5 with heights 100, 120, 90: the first two share column 60 and
        // give an upright stroke from 100 to 120, then a joiner from (60.7, 120) to (61.5, 90).
        if (joined)
            segments.append(QLineF(previousLast, first));
        // One reading, or equal heights, in a column gives no upright stroke.
        if (top != bottom)
            segments.append(QLineF(QPointF(first.x(), top), QPointF(first.x(), bottom)));
        previousLast = last;
    }
    return segments;
}

int NewLineChartView::markerAt(const QPointF& position) const {
    // The marker drawn last lies on top.
    for (int i = int(m_array.size()) - 1; i >= 0; --i) {
        const QPointF offset = position - markerCenter(i);
        // The hit box is a square reaching 5 points either way of the centre; -1 means no marker.
        if (std::abs(offset.x()) <= kMarkerSize / 2.0 && std::abs(offset.y()) <= kMarkerSize / 2.0)
            return i;
    }
    return -1;
}

void NewLineChartView::mousePressEvent(QMouseEvent* event) {
    // Ignored off the markers, so Qt passes the press on to the parent widget.
    event->setAccepted(markerAt(event->position()) >= 0);
}

void NewLineChartView::mouseReleaseEvent(QMouseEvent* event) {
    const int index = markerAt(event->position());
    if (index < 0) {
        event->ignore();
        return;
    }
    btAction(index);
}

void NewLineChartView::btAction(int index) {
    // Out-of-range indices do nothing.
    if (index < 0 || index >= m_array.size())
        return;
    const QPointF center = markerCenter(index);
    const qreal value = m_array.at(index).y();
    // Without decimals the value is cut toward zero, e.g. 128.9 shows as 128.
    m_popView->setText(m_valueDecimals > 0 ? QString::number(value, 'f', m_valueDecimals)
                                            : QString::number(qint64(value)));
    // Centred over the marker, with the popup's bottom edge at the marker's centre.
    m_popView->move(qRound(center.x() - m_popView->width() / 2.0),
                    qRound(center.y() - m_popView->height()));
    m_popView->show();
    m_popView->raise();
}
