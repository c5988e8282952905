#pragma once

#include "platform/Button.h"

// A button with picture setters per state and a clear background.
class CDButton : public platform::Button {
    Q_OBJECT
public:
    explicit CDButton(QWidget* parent = nullptr);

    void setNormalImage(const QPixmap& image);
    void setSelectedImage(const QPixmap& image);
    void setDisabledImage(const QPixmap& image);
    // Enabled buttons are red and disabled ones blue: the button's plain look, without pictures.
    void setButtonEnabled(bool enabled);
    void setFrame(const QRect& frame, const QString& title, QObject* target, std::function<void()> action);
    void setNextFrame(const QRect&, const QString&, QObject*, std::function<void()>) {}
};
