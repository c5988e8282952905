#pragma once

#include <QString>
#include <QVariant>

// Where a dish's picture lies on the application server's host, over plain HTTP: the folder, the code's
// first two characters as a sub-folder and the rest as the file name ("<folder>/<AB>/<rest>.png").
namespace DishPicture {
enum class Size { Thumbnail, Full };
// Empty (the placeholder stays) for a code shorter than two characters or one with anything but ASCII
// letters and digits, so no reply can steer the address.
QString address(const QVariant& code, Size size);
} // namespace DishPicture
