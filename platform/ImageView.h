#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

// A picture in a view. Like the phone's, it lets touches through unless interaction is enabled.
class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const QPixmap& image, QWidget* parent = nullptr);

    QPixmap image() const { return m_image; }
    // Shows this picture; a load asked of setImageURL before it no longer replaces it.
    void setImage(const QPixmap& image);
    // Shows the picture at a web address once the platform's image loader has it, over what the view shows.
    // Only the latest address asked, and only while no picture was set since, fills the view, so a recycled
    // row never shows an earlier row's picture. An empty address only cancels what was asked before.
    // Such a photo keeps its aspect: unless a content mode was set, it fills the view and is cropped.
    void setImageURL(const QString& url);
    // The mode the picture is drawn in now.
    ContentMode contentMode() const;
    void setContentMode(ContentMode mode);
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }
    void setCornerRadius(qreal radius);
    void setBackgroundColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
    QString m_imageUrl; // the address whose picture may still fill the view
    ContentMode m_mode = ContentMode::ScaleToFill;
    bool m_modeSet = false;      // chosen by the view's owner
    bool m_fromWeb = false;      // the picture shown came from setImageURL
    qreal m_radius = 0;
    QColor m_background = Qt::transparent;
};

} // namespace platform
