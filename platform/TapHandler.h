#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QEvent;
class QWidget;

namespace platform {

// Runs a callback when a view, or anything inside it, is tapped (pressed and released without moving away).
// Buttons keep their taps, as controls do on the phone; a filter may refuse further touched widgets. The
// events go on to the widgets as usual.
class TapHandler : public QObject {
    Q_OBJECT
public:
    // Lives as the view's child.
    TapHandler(QWidget* view, std::function<void(QPoint pointInView)> onTap);

    // Asked with the widget under the press (never a button); false drops the tap.
    void setTouchFilter(std::function<bool(QWidget* touched)> filter) { m_filter = std::move(filter); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inView(QObject* object) const;

    QPointer<QWidget> m_view;
    std::function<void(QPoint)> m_onTap;
    std::function<bool(QWidget*)> m_filter;
    // The last press seen: it comes again, with the same time stamp, as it passes to the parents.
    bool m_pressSeen = false;
    quint64 m_pressTimestamp = 0;
    bool m_tracking = false;
    QPoint m_pressGlobal;
};

} // namespace platform
