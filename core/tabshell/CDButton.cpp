/*
 * Wraps platform::Button with per-state picture setters that keep the background transparent, plus
 * a red-or-blue enabled look. setFrame places, titles, wires and colours the button in one call.
 */
#include "core/tabshell/CDButton.h"

#include "core/Tool.h"

CDButton::CDButton(QWidget* parent) : platform::Button(parent) { setBackgroundColor(Qt::transparent); }

void CDButton::setNormalImage(const QPixmap& image) {
    setBackgroundColor(Qt::transparent);
    setImage(image, Normal);
}

void CDButton::setSelectedImage(const QPixmap& image) {
    setBackgroundColor(Qt::transparent);
    setImage(image, Selected);
}

void CDButton::setDisabledImage(const QPixmap& image) { setImage(image, Disabled); }

void CDButton::setButtonEnabled(bool enabled) {
    setBackgroundColor(enabled ? QColor(Qt::red) : QColor(Qt::blue));
    setEnabled(enabled);
}

void CDButton::setFrame(const QRect& frame, const QString& title, QObject* target, std::function<void()> action) {
    setGeometry(frame);
    setTitle(title);
    // The connection uses the target as its context, or the button itself when the target is null.
    // The action stops firing once that object is destroyed.
    connect(this, &platform::Button::clicked, target ? target : this, [action] {
        if (action)
            action();
    });
    setTitleFontSize(10);
    for (State s : {Normal, Highlighted, Disabled}) {
        setTitleColor(Qt::red, s);
        setBackgroundImage(Tool::imageWithColor(Qt::blue), s);
    }
}
