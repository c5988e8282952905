#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;

// A line chart that draws itself: a value scale with grid rows at its left, one line through the readings
// with a round marker on each, and a popup over the marker last tapped. The owner sets every property,
// then shows it; a new set of readings gets a new view.
class NewLineChartView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMarkerSize = 10;

    explicit NewLineChartView(const QRect& frame, QWidget* parent = nullptr);

    // The horizontal distance between two date labels, and the dates (one per reading, kept, not shown).
    qint64 hInterval() const { return m_hInterval; }
    void setHInterval(qint64 interval) { m_hInterval = interval; }
    QStringList hDesc() const { return m_hDesc; }
    void setHDesc(const QStringList& texts) { m_hDesc = texts; }
    // Points between two scale rows, and the value step between them.
    qint64 vInterval() const { return m_vInterval; }
    void setVInterval(qint64 interval);
    qint64 sepInerval() const { return m_sepInerval; }
    void setSepInerval(qint64 step);
    // "HHH": a line laid under another (no scale, no grid, red markers); "MMM": blue markers; else red.
    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString& type);
    // The scale texts, lowest first; the first is the value of the lowest row.
    QStringList vDesc() const { return m_vDesc; }
    void setVDesc(const QStringList& texts);
    // One point per reading: x the position in the view, y the reading's value.
    QList<QPointF> array() const { return m_array; }
    void setArray(const QList<QPointF>& points);
    // Decimals of a value in the popup.
    void setValueDecimals(int decimals) { m_valueDecimals = decimals; }

    // Where a value stands: its scale row's height for a value on a row, in between for others.
    qreal heightOfValue(qreal value) const;
    // Height of scale row i.
    qreal rowHeight(int row) const;
    QPointF markerCenter(int index) const;
    bool showsScale() const { return m_typeStr != QLatin1String("HHH"); }

    // A marker was tapped: the popup shows its value over it.
    void btAction(int index);
    QLabel* popView() const { return m_popView; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int markerAt(const QPointF& position) const;
    QList<QLineF> lineSegments() const;

    qint64 m_hInterval = 40;
    qint64 m_vInterval = 0;
    qint64 m_sepInerval = 1;
    QString m_typeStr;
    QStringList m_hDesc;
    QStringList m_vDesc;
    qreal m_baseValue = 0;
    QList<QPointF> m_array;
    int m_valueDecimals = 0;
    QLabel* m_popView = nullptr;
};
