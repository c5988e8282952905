#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

class Window;

// The progress view: a spinner with a title under it, covering a window and taking its touches while
// shown. The host remembers the view shown last; the one who shows it hides it.
class ProgressHUD {
public:
    static ProgressHUD& shared();

    // Shows a new progress view over the window (nothing without one); it becomes view().
    void show(const QString& title, Window* window);
    // Removes the view shown last at once, if any.
    void hide();
    QWidget* view() const { return m_view; }
    // The title of the view shown, empty when none.
    QString title() const;

private:
    ProgressHUD() = default;
    QPointer<QWidget> m_view;
};

} // namespace platform
