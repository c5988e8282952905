#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

// A donut chart drawn by us: slices between an inner and an outer radius around the view's centre, each
// slice's angle in proportion to its value, clockwise from twelve o'clock. A slice with an offset is drawn
// moved out of the ring along its middle by that many points. Changes show at once, like the platform's
// other movements.
class RingChart : public QWidget {
    Q_OBJECT
public:
    struct Slice {
        qreal value = 0;
        QColor color;
        qreal offset = 0;   // points out of the ring, along the slice's middle
        QString title;      // what the default title provider shows
        bool showsTitle = false; // asks for its title under TitleMode::OnlyAsked
    };
    enum class TitleMode { Never, OnlyAsked, Always };
    using TitleProvider = std::function<QString(const Slice&)>;

    explicit RingChart(QWidget* parent = nullptr);

    qreal outerRadius() const { return m_outerRadius; }
    void setOuterRadius(qreal radius);
    qreal innerRadius() const { return m_innerRadius; }
    void setInnerRadius(qreal radius);
    TitleMode titleMode() const { return m_titleMode; }
    void setTitleMode(TitleMode mode);
    // The text drawn by a slice; by default its title.
    void setTitleProvider(TitleProvider provider);

    const QList<Slice>& slices() const { return m_slices; }
    void addSlice(const Slice& slice);
    void setSliceOffset(int index, qreal offset);
    // The slice whose sector, moved out by its offset, holds the point (view coordinates); -1 in the hole,
    // outside the ring or over nothing.
    int sliceAtPoint(QPointF point) const;
    // The text a slice shows under the title mode (empty: none).
    QString shownTitle(int index) const;
    // Angles in degrees clockwise from twelve o'clock; the slice's middle, for placing a tap in tests.
    qreal middleAngle(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal total() const;
    qreal startAngle(int index) const;
    QPointF centre() const;

    QList<Slice> m_slices;
    qreal m_outerRadius = 80;
    qreal m_innerRadius = 60;
    TitleMode m_titleMode = TitleMode::OnlyAsked;
    TitleProvider m_titleProvider;
};

} // namespace platform
