#pragma once

#include <QByteArray>
#include <QColor>

namespace testsupport {

// A small square picture of one colour, as the PNG bytes a server would send.
QByteArray pngBytes(const QColor& colour, int side = 8);

} // namespace testsupport
