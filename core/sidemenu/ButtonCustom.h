#pragma once

#include "platform/Button.h"

#include <functional>

// A row of the side menu: its icon at the left, the white title after it, a darker background when selected.
class ButtonCustom : public platform::Button {
    Q_OBJECT
public:
    explicit ButtonCustom(QWidget* parent = nullptr);

    void setTitle(const QString& title, const QPixmap& image, const QPixmap& highImage, const QRect& frame,
                  std::function<void()> action);

protected:
    QRect imageRectForContentRect(const QRect& content) const override;
    QRect titleRectForContentRect(const QRect& content) const override;

private:
    int imageLeft() const { return tag() == 1 ? 25 : 30; }
    int titleLeft() const { return tag() == 1 ? 20 : 40; }
};
