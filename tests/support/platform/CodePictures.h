#pragma once

#include <QImage>
#include <QString>

namespace testsupport {

// A QR code of the text (UTF-8), black on a white 480x480 frame, as a camera pointed at it would see it.
QImage qrCodePicture(const QString& text);

} // namespace testsupport
