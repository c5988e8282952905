/*
 * Picture view that takes touches, sets its frame and image in one call, and rounds its corners to
 * 2 on request.
 */
#include "core/forms/MYImageView.h"

MYImageView::MYImageView(QWidget* parent) : platform::ImageView(parent) {
    setUserInteractionEnabled(true);
}

void MYImageView::setImageFrame(const QRectF& frame, const QPixmap& image) {
    setGeometry(frame.toRect());
    setImage(image);
}

void MYImageView::setCorner() {
    setCornerRadius(2);
}
