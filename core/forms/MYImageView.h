#pragma once

#include "platform/ImageView.h"

// The picture at the left of a form row.
class MYImageView : public platform::ImageView {
    Q_OBJECT
public:
    explicit MYImageView(QWidget* parent = nullptr);

    void setImageFrame(const QRectF& frame, const QPixmap& image);
    void setCorner();
};
