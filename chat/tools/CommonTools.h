#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Small helpers of the chat screen: the emoji keys' characters and the picture scaler used for sent photos.
class CommonTools {
public:
    // Number of emoji keys; ids run 0 .. keyCount() - 1.
    static constexpr int keyCount() { return 171; }
    // The key's SoftBank character; that of key 1 for an id outside the keys.
    static QString getExpressionById(int id);
    // The key's emoji as the chat shows, inserts and sends it (converted to Unicode where a row exists).
    static QString getExpressionStrById(int id);

    // The image drawn into a canvas of exactly `size` pixels, covering it in its own proportions: what
    // exceeds the canvas is cut off equally at both ends. Smaller images are enlarged.
    static QImage compressImage(const QImage& image, const QSize& size);

    // "01小时01分01秒" from an hour on, "01分01秒" from a minute on, else "59秒".
    static QString getTimeString(int seconds);
    // The number without a leading "+86", or else without a leading "0086".
    static QString cleanPhone(const QString& phone);
    // Eleven digits beginning with 1.
    static bool verifyMobilePhone(const QString& text);
    // Three digits in a row anywhere.
    static bool verifyPhone(const QString& text);
    static bool verifyEmail(const QString& text);
    // 0 JPEG, 1 GIF, 2 BMP, 3 PNG, 4 anything else, by the leading bytes.
    static int getImageTypeByData(const QByteArray& data);
};
