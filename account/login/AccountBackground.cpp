/*
 * Gives a screen its full-screen background. The view is resized to the screen, and an image view
 * of the same size is placed at the origin and lowered beneath its siblings.
 */
#include "account/login/AccountBackground.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

void AccountBackground::fill(QWidget* view, const QString& imageName) {
    if (!view)
        return;
    const QSize size = platform::Screen::bounds().size();
    view->resize(size);
    auto* background = new platform::ImageView(platform::Image::named(imageName, size), view);
    background->setObjectName(QStringLiteral("backgroundView"));
    background->setGeometry(QRect(QPoint(0, 0), size));
    background->lower();
}
