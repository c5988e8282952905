/*
 * Draws one pixmap in the chosen content mode, clipped to rounded corners when a radius is set,
 * over an optional background colour. setImage replaces the picture outright and forgets any
 * address still loading. setImageURL records the address and asks the shared image loader, whose
 * completion fills the view only while that address is still the recorded one. contentMode settles
 * the drawn mode at paint time, so a picture that came from the web is drawn with aspect fill
 * until the owner picks a mode.
 */
#include "platform/ImageView.h"

#include "platform/ImageLoader.h"

#include <QPainter>
#include <QUrl>
#include <QPainterPath>

namespace platform {

// Views start transparent to mouse events, so presses reach whatever lies beneath them.
ImageView::ImageView(QWidget* parent) : QWidget(parent) { setUserInteractionEnabled(false); }

ImageView::ImageView(const QPixmap& image, QWidget* parent) : ImageView(parent) { setImage(image); }

void ImageView::setImage(const QPixmap& image) {
    // Clearing the address makes a load still in flight drop its picture at the address check in
    // setImageURL's completion.
    m_imageUrl.clear();
    m_fromWeb = false;
    m_image = image;
    updateGeometry();
    update();
}

void ImageView::setImageURL(const QString& url) {
    m_imageUrl = url;
    if (url.isEmpty())
        return;
    // The view is the loader's context, so the completion never runs once the view is gone; it
    // captures url to compare with m_imageUrl at that later time.
    ImageLoader::shared().loadImage(QUrl(url), this, [this, url](const QImage& image, const QString&) {
        if (image.isNull() || m_imageUrl != url)
            return;
        setImage(QPixmap::fromImage(image));
        // Set after setImage, because setImage resets it to false.
        m_fromWeb = true;
    });
}

void ImageView::setContentMode(ContentMode mode) {
    m_mode = mode;
    m_modeSet = true;
    update();
}

ImageView::ContentMode ImageView::contentMode() const {
    // A photo of any shape in a frame of the screen's choosing (a drug's 300x200 picture in a square) would
    // be stretched out of shape.
    if (!m_modeSet && m_fromWeb)
        return ContentMode::ScaleAspectFill;
    return m_mode;
}

void ImageView::setUserInteractionEnabled(bool enabled) {
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void ImageView::setCornerRadius(qreal radius) {
    m_radius = radius;
    update();
}

void ImageView::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

QSize ImageView::sizeHint() const {
    // Device-independent size, so a pixmap of 200x100 device pixels at ratio 2 asks for 100x50.
    return m_image.isNull() ? QSize(0, 0) : m_image.deviceIndependentSize().toSize();
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        p.setClipPath(clip);
    }
    if (m_background.alpha() > 0)
        p.fillRect(rect(), m_background);
    if (m_image.isNull())
        return;
    const QSizeF is = m_image.deviceIndependentSize();
    QRectF target = rect();
    const ContentMode mode = contentMode();
    switch (mode) {
    case ContentMode::ScaleToFill:
        break;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // A 300x200 picture in a 100x100 view: fit scales by a third to 100x66.7 at y 16.7,
        // leaving bands above and below; fill scales by a half to 150x100 at x -25, and the widget
        // crops the sides.
        const QSizeF scaled = is.scaled(size(), mode == ContentMode::ScaleAspectFit ? Qt::KeepAspectRatio
                                                                                        : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        break;
    }
    case ContentMode::Center:
        target = QRectF(QPointF((width() - is.width()) / 2, (height() - is.height()) / 2), is);
        break;
    }
    // The source rectangle is the whole pixmap in device pixels, which is why it uses size() and
    // not the device-independent size.
    p.drawPixmap(target, m_image, QRectF(QPointF(0, 0), m_image.size()));
}

} // namespace platform
