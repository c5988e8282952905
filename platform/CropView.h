#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace platform {

// A picture under a square crop frame. The picture always covers the frame: it opens filling the frame,
// centred; a drag moves it and the mouse wheel zooms it (never below covering the frame). The crop is the
// part of the picture under the frame, in the picture's own pixels.
class CropView : public QWidget {
    Q_OBJECT
public:
    explicit CropView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    QImage image() const { return m_image; }
    void setFrameBorder(const QColor& color, qreal width);

    // The frame in the view's coordinates.
    QRectF frameRect() const;
    // The part of the picture under the frame, in picture pixels.
    QRectF cropRect() const;
    QImage croppedImage() const;

    // Also what a drag and the wheel do; test seams.
    void moveImageBy(const QPointF& delta);
    void zoomBy(qreal factor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    qreal minimumScale() const;
    void fitToFrame();
    void keepFrameCovered();

    QImage m_image;
    qreal m_scale = 1;
    QPointF m_origin; // where the picture's top-left corner lies in the view
    QPointF m_lastPoint;
    QColor m_frameColor = QColor(255, 165, 0);
    qreal m_frameWidth = 3;
};

} // namespace platform
