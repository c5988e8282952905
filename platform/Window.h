#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {

class ViewController;

// The phone window: the root screen's view fills it, presented screens lie above the root, the 20-point
// status strip above them, and overlays (progress views, toasts, alerts) above everything.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(const QRect& bounds);
    ~Window() override;

    ViewController* rootViewController() const;
    // Installs a new root; the previous root disappears and is released.
    void setRootViewController(ViewController* root);
    void makeKeyAndVisible();

    // Presented screens' views and overlays are kept in their layer order here.
    void addPresentedView(QWidget* view);
    void addOverlay(QWidget* overlay);
    QList<QWidget*> overlays() const;

    // The phone turned: landscape orientations swap the window's width and height.
    void setInterfaceOrientation(int orientation);
    int interfaceOrientation() const { return m_orientation; }

    QWidget* statusStrip() const { return m_statusStrip; }
    void setStatusStripDark(bool darkText);

    bool hasPaintedFirstFrame() const { return m_painted; }
    // Runs the callback once the first frame is on screen (at once if it already is).
    void afterFirstFrame(std::function<void()> callback);

signals:
    void firstFramePainted();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restack();
    // Whether a presented screen lies over the root.
    bool isCovered() const;
    void stripPainted();

    QPointer<ViewController> m_root;
    QWidget* m_statusStrip = nullptr;
    QList<QPointer<QWidget>> m_overlays;
    QList<QPointer<QWidget>> m_presentedViews;
    QSize m_portraitSize;
    int m_orientation = 1;
    bool m_painted = false;
    bool m_visibleOnce = false;
};

} // namespace platform
