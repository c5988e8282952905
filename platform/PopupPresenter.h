#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

class ViewController;

// Shows a screen as a popup: a dimmed cover over a host view with the screen's view centred on it (kept
// centred when the screen resizes its view). A tap on the dimmed area closes it; the owner may close it
// too. The presenter owns the screen and releases it on closing. Fades are instant, like every transition.
class PopupPresenter : public QWidget {
    Q_OBJECT
public:
    // Presents content over host (the outermost view of the opener); the presenter lives as a child of host.
    static PopupPresenter* present(ViewController* content, QWidget* host);

    ViewController* content() const { return m_content; }
    // Closes the popup: the screen disappears and both go after the current event. Once only.
    void dismiss();

    // The cover's dimming.
    static QColor coverColor();

signals:
    // The popup closed; byTap when the person tapped the dimmed area.
    void dismissed(bool byTap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PopupPresenter(ViewController* content, QWidget* host);
    void centre();
    void close(bool byTap);

    QPointer<ViewController> m_content;
    bool m_pressedOutside = false;
    bool m_closed = false;
};

} // namespace platform
