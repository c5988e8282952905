#pragma once

#include "account/relatives/Model.h"
#include "platform/Button.h"

#include <QPointer>

#include <functional>

class QLabel;
namespace platform {
class ImageView;
}

// One tile of the user grid: an icon over the tile's whole tap area, and below it (outside the tile, so
// they take no touches) the name and a "下载" button that turns into "已安装" once.
class MyView : public platform::Button {
    Q_OBJECT
public:
    // The name and the button belong to the tile but lie below it: they are laid in the tile's parent.
    MyView(const QRect& frame, const Model& model, std::function<void()> myButtonBlock, QWidget* parent);
    ~MyView() override;

    Model model() const { return m_model; }
    void setModel(const Model& model);

    // Turns the button into "已安装" and runs the block, only the first time.
    void tapButton();

    platform::ImageView* imageView() const;
    QLabel* label() const;
    platform::Button* button() const;

private:
    std::function<void()> m_myButtonBlock;
    Model m_model;
    QPointer<platform::ImageView> m_imageView;
    QPointer<QLabel> m_label;
    QPointer<platform::Button> m_button;
};
