#pragma once

#include <QImage>
#include <QString>

namespace testsupport {

// A QR code of the text (UTF-8), black on a white frame (480x480 for a short text, larger for a long one), as
// a camera pointed at it would see it.
QImage qrCodePicture(const QString& text);

} // namespace testsupport
