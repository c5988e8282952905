#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {
class Button;
class ImageView;
} // namespace platform

// One full-screen page of the first-run guide: its picture, and an enter button shown on the last page only.
class MYIntroductionPanel : public QWidget {
    Q_OBJECT
public:
    MYIntroductionPanel(const QRect& frame, const QPixmap& image, QWidget* parent = nullptr);

    platform::ImageView* PanelImageView() const { return m_imageView; }
    platform::Button* clickBtn() const { return m_clickBtn; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::ImageView* m_imageView;
    platform::Button* m_clickBtn;
};
