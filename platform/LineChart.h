#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QWidget>

namespace platform {

class ScrollView;

// A line chart drawn by us: a value axis at the left with its labels and horizontal grid lines, and one or
// more plotted lines, each value a dot joined to the next. Values stand a fixed distance apart from the
// axis on; when they reach past the view, the plot scrolls sideways under a drag while the axis stays.
// Set the scale first, then add plots; a change shows at once.
class LineChart : public QWidget {
    Q_OBJECT
public:
    struct Plot {
        QList<qreal> values;
        QColor color;
        qreal lineWidth = 1;
    };

    static constexpr qreal kDotSize = 6;

    explicit LineChart(QWidget* parent = nullptr);

    // The values of the lowest and the highest grid line, and the value step between two lines.
    void setRange(qreal minimum, qreal maximum, qreal interval);
    qreal minimum() const { return m_minimum; }
    qreal maximum() const { return m_maximum; }
    qreal interval() const { return m_interval; }
    // The axis labels, lowest first, one per grid line; a number is shown without trailing zeros.
    void setYAxisLabels(const QStringList& labels);
    QStringList yAxisLabels() const { return m_yLabels; }
    // One label per value, under its place.
    void setXAxisLabels(const QStringList& labels);
    QStringList xAxisLabels() const { return m_xLabels; }
    // Room left of the value axis, where its labels stand.
    void setAxisWidth(qreal width);
    qreal axisWidth() const { return m_axisWidth; }
    // Points between two grid lines, and how many steps the grid has (one line more than steps).
    void setHorizontalLineSpacing(qreal spacing);
    qreal horizontalLineSpacing() const { return m_lineSpacing; }
    void setVerticalElementCount(int count);
    int verticalElementCount() const { return m_verticalCount; }
    // Points between two values along the plot; the first value stands that far right of the axis.
    void setPointSpacing(qreal spacing);
    qreal pointSpacing() const { return m_pointSpacing; }

    void addPlot(const Plot& plot);
    const QList<Plot>& plots() const { return m_plots; }

    // The text shown for an axis label.
    static QString shownLabel(const QString& label);
    // Heights in the chart's coordinates: of grid line k (0 the lowest) and of a value.
    qreal gridLineY(int line) const;
    qreal valueY(qreal value) const;
    // Where value `index` of plot `plot` is drawn, in the chart's coordinates at the current scroll.
    QPointF pointPosition(int plot, int index) const;
    // How far the plot reaches sideways (all values plus one spacing).
    qreal plotWidth() const;
    // The scrolling plot area (a test seam for drags).
    ScrollView* plotArea() const { return m_plotArea; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    friend class Canvas;

    void relayout();
    void paintPlots(QPainter& painter) const;
    qreal plotPointX(int index) const;
    int longestPlot() const;

    qreal m_minimum = 0;
    qreal m_maximum = 1;
    qreal m_interval = 1;
    QStringList m_yLabels;
    QStringList m_xLabels;
    qreal m_axisWidth = 40;
    qreal m_lineSpacing = 20;
    int m_verticalCount = 1;
    qreal m_pointSpacing = 50;
    QList<Plot> m_plots;
    ScrollView* m_plotArea = nullptr;
    Canvas* m_canvas = nullptr;
};

} // namespace platform
