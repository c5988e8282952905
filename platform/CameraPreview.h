#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace platform {

class CameraFrameSource;

// Shows a camera's frames filling the view with their aspect ratio kept, the overflow cropped, like the
// phone's preview layer. Until the first frame the view is black and shows its message, if one is set (that
// there is no camera, for instance).
class CameraPreview : public QWidget {
    Q_OBJECT
public:
    explicit CameraPreview(QWidget* parent = nullptr);

    // Follows this camera's frames from now on (none: shows nothing but the message).
    void setSource(CameraFrameSource* source);
    void setMessage(const QString& message);
    QString message() const { return m_message; }
    // The last frame received, as shown; null before the first.
    QImage currentFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void frameChanged(const QImage& frame);

    QMetaObject::Connection m_connection;
    QImage m_frame;
    QString m_message;
};

} // namespace platform
