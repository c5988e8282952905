/*
 * Draws a chart in two layers: the chart widget paints the fixed grid lines, the value axis and
 * its labels, while a Canvas inside a ScrollView paints the plotted lines, dots and the labels
 * under each value, so only that layer moves under a drag. Both layers use the same vertical
 * mapping, gridLineY and valueY, and the canvas has the chart's full height at y 0. relayout
 * places the scroll area right of the axis and widens the canvas to the area or the plot,
 * whichever is wider; setters that change geometry call it, the others only repaint the layers
 * they affect.
 */
#include "platform/LineChart.h"

#include "platform/widgets/ScrollView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
const QColor kGridColor(0xED, 0xEE, 0xF3);
const QColor kAxisColor(0xC8, 0xC8, 0xCC);
const QColor kLabelColor(0x99, 0x99, 0x99);
constexpr qreal kLabelHeight = 14;
constexpr int kLabelPixelSize = 11;
} // namespace

// The scrolling part: lines, dots and the labels under them.
class LineChart::Canvas : public QWidget {
public:
    Canvas(const LineChart& chart, QWidget* parent) : QWidget(parent), m_chart(chart) {
        // Transparent to the mouse, so drags fall through to the scroll view that holds it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The chart paints on the canvas's behalf, so the plot uses the chart's own scale, spacing
        // and plots.
        m_chart.paintPlots(painter);
    }

private:
    const LineChart& m_chart;
};

LineChart::LineChart(QWidget* parent) : QWidget(parent) {
    m_plotArea = new ScrollView(this);
    m_plotArea->setShowsVerticalScrollIndicator(false);
    m_canvas = new Canvas(*this, m_plotArea->contentView());
    relayout();
}

void LineChart::setRange(qreal minimum, qreal maximum, qreal interval) {
    m_minimum = minimum;
    m_maximum = maximum;
    // A step of zero or less would divide by zero or flip the scale in valueY, so it falls back to
    // 1.
    m_interval = interval > 0 ? interval : 1;
    update();
    // Both layers repaint: the grid stays where it is, but every value's height changes.
    m_canvas->update();
}

void LineChart::setYAxisLabels(const QStringList& labels) {
    m_yLabels = labels;
    update();
}

void LineChart::setXAxisLabels(const QStringList& labels) {
    m_xLabels = labels;
    // Only the canvas draws the labels under the values, so only it repaints.
    m_canvas->update();
}

void LineChart::setAxisWidth(qreal width) {
    m_axisWidth = std::max<qreal>(0, width);
    relayout();
}

void LineChart::setHorizontalLineSpacing(qreal spacing) {
    m_lineSpacing = std::max<qreal>(0, spacing);
    update();
    m_canvas->update();
}

void LineChart::setVerticalElementCount(int count) {
    m_verticalCount = std::max(0, count);
    update();
    m_canvas->update();
}

void LineChart::setPointSpacing(qreal spacing) {
    // At least 1, so consecutive values never share one place.
    m_pointSpacing = std::max<qreal>(1, spacing);
    relayout();
}

void LineChart::addPlot(const Plot& plot) {
    m_plots.append(plot);
    relayout();
}

QString LineChart::shownLabel(const QString& label) {
    bool isNumber = false;
    const double value = label.toDouble(&isNumber);
    // "2.50" shows as "2.5" and "100.0" as "100"; twelve significant digits hide float noise such
    // as 0.30000000000000004. Text that is not a number is shown unchanged.
    return isNumber ? QString::number(value, 'g', 12) : label;
}

qreal LineChart::gridLineY(int line) const {
    const qreal gridHeight = m_verticalCount * m_lineSpacing;
    // The grid is centred vertically; when it is taller than the view it starts at the top, and
    // its lowest lines fall below the view.
    const qreal top = std::max<qreal>(0, (height() - gridHeight) / 2);
    return top + gridHeight - line * m_lineSpacing;
}

qreal LineChart::valueY(qreal value) const {
    // Same grid with minimum 0 and interval 5: the value 12.5 is 2.5 steps up, at 140 - 50 = 90.
    // Values outside the range are drawn outside the grid.
    return gridLineY(0) - (value - m_minimum) / m_interval * m_lineSpacing;
}

qreal LineChart::plotPointX(int index) const {
    // Index 0 stands one spacing right of the axis; with spacing 50, three values stand at 50, 100
    // and 150, and plotWidth is 200.
    return (index + 1) * m_pointSpacing;
}

int LineChart::longestPlot() const {
    int longest = 0;
    for (const Plot& plot : m_plots)
        longest = std::max(longest, int(plot.values.size()));
    return longest;
}

qreal LineChart::plotWidth() const {
    return plotPointX(longestPlot());
}

QPointF LineChart::pointPosition(int plot, int index) const {
    if (plot < 0 || plot >= m_plots.size() || index < 0 || index >= m_plots.at(plot).values.size())
        return {};
    // Canvas x becomes chart x by adding the axis width and subtracting the sideways scroll. An
    // index outside the plot gives a null point.
    return {m_axisWidth + plotPointX(index) - m_plotArea->contentOffset().x(),
            valueY(m_plots.at(plot).values.at(index))};
}

void LineChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void LineChart::relayout() {
    const int areaWidth = std::max(0, width() - int(m_axisWidth));
    m_plotArea->setGeometry(int(m_axisWidth), 0, areaWidth, height());
    // The content is at least the visible width, so the canvas covers the whole area; it is wider
    // only when the plot reaches past the area, which is what lets it scroll.
    const int contentWidth = std::max(areaWidth, int(std::ceil(plotWidth())));
    m_plotArea->setContentSize(QSize(contentWidth, height()));
    m_canvas->setGeometry(0, 0, contentWidth, height());
    // Grid positions depend on the height, so both layers repaint after any relayout.
    update();
    m_canvas->update();
}

void LineChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kGridColor, 1));
    for (int line = 0; line <= m_verticalCount; ++line) {
        const qreal y = gridLineY(line);
        painter.drawLine(QPointF(m_axisWidth, y), QPointF(width(), y));
    }
    painter.setPen(QPen(kAxisColor, 1));
    // The axis runs from the top grid line down to the lowest.
    painter.drawLine(QPointF(m_axisWidth, gridLineY(m_verticalCount)), QPointF(m_axisWidth, gridLineY(0)));

    QFont font = painter.font();
    font.setPixelSize(kLabelPixelSize);
    painter.setFont(font);
    painter.setPen(kLabelColor);
    for (int line = 0; line < m_yLabels.size(); ++line) {
        // Each label is right-aligned in the axis room, 4 points short of the axis and centred on
        // its grid line; a label past the last line still gets a place above the top line.
        const QRectF box(0, gridLineY(line) - kLabelHeight / 2, std::max<qreal>(0, m_axisWidth - 4), kLabelHeight);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, shownLabel(m_yLabels.at(line)));
    }
}

void LineChart::paintPlots(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Plot& plot : m_plots) {
        QPainterPath path;
        for (int i = 0; i < plot.values.size(); ++i) {
            const QPointF point(plotPointX(i), valueY(plot.values.at(i)));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(QPen(plot.color, plot.lineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setPen(Qt::NoPen);
        painter.setBrush(plot.color);
        // The dots come after the line, so they sit on top of it.
        for (int i = 0; i < plot.values.size(); ++i)
            painter.drawEllipse(QPointF(plotPointX(i), valueY(plot.values.at(i))), kDotSize / 2, kDotSize / 2);
    }

    QFont font = painter.font();
    font.setPixelSize(kLabelPixelSize);
    painter.setFont(font);
    painter.setPen(kLabelColor);
    // The labels sit 2 points below the lowest grid line, each in a box one spacing wide centred
    // on its value, so neighbouring boxes touch but do not overlap.
    const qreal labelTop = gridLineY(0) + 2;
    for (int i = 0; i < m_xLabels.size(); ++i) {
        const QRectF box(plotPointX(i) - m_pointSpacing / 2, labelTop, m_pointSpacing, kLabelHeight);
        painter.drawText(box, Qt::AlignCenter, m_xLabels.at(i));
    }
}

} // namespace platform
