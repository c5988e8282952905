#pragma once

#include <QWidget>

namespace platform {

// The thin bar that shows where a scrolling view stands while it is being dragged. Mouse events pass
// through it.
class ScrollIndicator : public QWidget {
    Q_OBJECT
public:
    ScrollIndicator(Qt::Orientation orientation, QWidget* parent);

    // Places the bar along the host's edge for the given viewport, content length and offset on this
    // bar's axis. Returns false (and places nothing) when the content fits the viewport.
    bool place(QSize viewport, int contentLength, int offset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
};

} // namespace platform
