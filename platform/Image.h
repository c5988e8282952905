#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace platform {

// Named pictures from the application's own resources (":/images/<name>.svg" or ".png"; a ".png" or ".jpg"
// in the name is tried without it too). An unknown name gives a visible placeholder and one warning.
class Image {
public:
    static QPixmap named(const QString& name);
    // The picture drawn at a given size in points (SVGs are rendered sharp at that size).
    static QPixmap named(const QString& name, const QSize& size);
    static bool exists(const QString& name);
    // A 1x1 picture of one colour.
    static QPixmap withColor(const QColor& color);
};

} // namespace platform
