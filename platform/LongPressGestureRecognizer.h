#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QTimer;
class QWidget;

namespace platform {

// A press held still on a view for the minimum duration (half a second by default). It reports began()
// with the point in the view's coordinates; the release that ends such a press goes no further, so the
// press is not also taken as a tap by the views below.
class LongPressGestureRecognizer : public QObject {
    Q_OBJECT
public:
    // Watches the view and lives as its child.
    explicit LongPressGestureRecognizer(QWidget* view);

    QWidget* view() const { return m_view; }
    int minimumPressDuration() const { return m_durationMs; }
    void setMinimumPressDuration(int ms) { m_durationMs = ms; }
    // A press is held and may still become a long press.
    bool isTracking() const;

signals:
    void began(QPoint pointInView);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fire();

    QPointer<QWidget> m_view;
    QTimer* m_timer;
    int m_durationMs = 500;
    QPoint m_pressGlobal;
    bool m_fired = false;
};

} // namespace platform
