#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

class Window;

// The toast host: one short text in a dark box over a window. It lets every touch through: a tap anywhere
// reaches what lies beneath and closes the toast on its way. It also closes by itself after a while.
class Toast : public QObject {
    Q_OBJECT
public:
    static Toast& shared();

    // Closes the toast shown, then shows this one over the window (nothing without one).
    void show(const QString& text, Window* window);
    // Closes the toast shown, if any, and then says so by closed().
    void close();
    QWidget* view() const { return m_view; }
    // The text of the toast shown, empty when none.
    QString text() const;

    // Test seam: how long a toast stays (5 s).
    void setDurationMs(int ms) { m_durationMs = ms; }

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Toast() = default;
    QPointer<QWidget> m_view;
    int m_durationMs = 5000;
};

} // namespace platform
