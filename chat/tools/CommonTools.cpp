/*
 * Helpers shared by the chat screens. Emoji keys index a fixed table of SoftBank characters, which
 * EmojiConvertor turns into Unicode for display. Images are scaled to cover a canvas of fixed
 * size. Durations, phone numbers, e-mail addresses and image data get formatting, prefix removal,
 * pattern checks and a format code. Every function is static and keeps no state, apart from the
 * regular expressions each check builds once on its first call.
 */
#include "chat/tools/CommonTools.h"

#include "chat/emoji/EmojiConvertor.h"

#include <QPainter>
#include <QRegularExpression>

namespace {

// The SoftBank character of each key, in key order.
constexpr char16_t kKeys[] = {
    0xE415, 0xE056, 0xE057, 0xE414, 0xE405, 0xE106, 0xE418, 0xE417, 0xE40D,
    0xE40A, 0xE404, 0xE105, 0xE409, 0xE40E, 0xE402, 0xE108, 0xE403, 0xE058,
    0xE407, 0xE401, 0xE40F, 0xE40B, 0xE406, 0xE413, 0xE411, 0xE412, 0xE410,
    0xE107, 0xE059, 0xE416, 0xE408, 0xE40C, 0xE11A, 0xE10C, 0xE022, 0xE023,
    0xE329, 0xE32E, 0xE335, 0xE337, 0xE336, 0xE13C, 0xE331, 0xE03E, 0xE11D,
    0xE05A, 0xE00E, 0xE421, 0xE420, 0xE00D, 0xE056, 0xE011, 0xE22E, 0xE22F,
    0xE231, 0xE230, 0xE00F, 0xE14C, 0xE111, 0xE425, 0xE001, 0xE002, 0xE005,
    0xE004, 0xE04E, 0xE11C, 0xE003, 0xE04A, 0xE04B, 0xE049, 0xE048, 0xE04C,
    0xE13D, 0xE43E, 0xE04F, 0xE052, 0xE053, 0xE524, 0xE52C, 0xE52A, 0xE531,
    0xE050, 0xE527, 0xE051, 0xE10B, 0xE52B, 0xE52F, 0xE109, 0xE528, 0xE01A,
    0xE52D, 0xE521, 0xE52E, 0xE055, 0xE525, 0xE10A, 0xE522, 0xE054, 0xE520,
    0xE032, 0xE303, 0xE307, 0xE308, 0xE437, 0xE445, 0xE11B, 0xE448, 0xE033,
    0xE112, 0xE325, 0xE312, 0xE310, 0xE126, 0xE008, 0xE03D, 0xE00C, 0xE12A,
    0xE009, 0xE145, 0xE144, 0xE03F, 0xE116, 0xE10F, 0xE101, 0xE13F, 0xE12F,
    0xE311, 0xE113, 0xE30F, 0xE42B, 0xE42A, 0xE018, 0xE016, 0xE015, 0xE131,
    0xE12B, 0xE03C, 0xE041, 0xE322, 0xE10E, 0xE43C, 0xE323, 0xE31C, 0xE034,
    0xE035, 0xE045, 0xE047, 0xE30C, 0xE044, 0xE120, 0xE33B, 0xE33F, 0xE344,
    0xE340, 0xE147, 0xE33A, 0xE34B, 0xE345, 0xE01D, 0xE10D, 0xE136, 0xE435,
    0xE252, 0xE132, 0xE138, 0xE139, 0xE332, 0xE333, 0xE24E, 0xE24F, 0xE537,
};
// Ties the table's length to keyCount() at compile time, so a character added or removed without
// updating keyCount() stops the build.
static_assert(std::size(kKeys) == CommonTools::keyCount());

} // namespace

QString CommonTools::getExpressionById(int id) {
    // Ids outside 0 .. keyCount() - 1, negatives included, fall back to the second entry: id 171
    // and id -1 both give kKeys[1].
    const char16_t code = (id >= 0 && id < keyCount()) ? kKeys[id] : kKeys[1];
    return QString(QChar(code));
}

QString CommonTools::getExpressionStrById(int id) {
    return EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(getExpressionById(id));
}

QImage CommonTools::compressImage(const QImage& image, const QSize& size) {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    // A null or zero-sized image, or an empty size, returns the transparent canvas with nothing
    // drawn, which also keeps the divisions below away from zero.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0 || size.isEmpty())
        return canvas;
    const qreal w = image.width();
    const qreal h = image.height();
    const qreal W = size.width();
    const qreal H = size.height();
    QRectF target;
    // Whichever side is relatively longer overflows the canvas. A 100x200 image on a 50x50 canvas
    // has h/w = 2 > 1, so it is drawn 50 wide and 50*200/100 = 100 high at y = -25, losing 25
    // pixels at the top and 25 at the bottom.
    if (h / w > H / W) {
        const qreal drawnHeight = W * h / w;
        target = QRectF(0, (H - drawnHeight) / 2, W, drawnHeight);
    } else {
        const qreal drawnWidth = H * w / h;
        target = QRectF((W - drawnWidth) / 2, 0, drawnWidth, H);
    }
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return canvas;
}

QString CommonTools::getTimeString(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    // Each field is the remainder under the next larger unit: 3725 seconds gives hours 1, minutes
    // 2 and rest 5, shown as "01小时02分05秒".
    const int rest = seconds % 60;
    if (seconds >= 3600)
        return QString::asprintf("%02d小时%02d分%02d秒", hours, minutes, rest);
    if (seconds >= 60)
        return QString::asprintf("%02d分%02d秒", minutes, rest);
    return QString::asprintf("%02d秒", rest);
}

QString CommonTools::cleanPhone(const QString& phone) {
    // Only one prefix is removed, and "+86" is tried first, so "+860086..." keeps its "0086".
    if (phone.startsWith(QLatin1String("+86")))
        return phone.mid(3);
    if (phone.startsWith(QLatin1String("0086")))
        return phone.mid(4);
    return phone;
}

bool CommonTools::verifyMobilePhone(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^1[0-9]{10}$"));
    return pattern.match(text).hasMatch();
}

bool CommonTools::verifyPhone(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("[0-9]{3,}"));
    return pattern.match(text).hasMatch();
}

bool CommonTools::verifyEmail(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9._%+-]+\\.[A-Za-z0-9._%+-]+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

int CommonTools::getImageTypeByData(const QByteArray& data) {
    // The signatures are tried in this order against the first bytes; empty or shorter data
    // matches none and gives 4.
    if (data.startsWith("\xFF\xD8"))
        return 0;
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return 1;
    if (data.startsWith("BM"))
        return 2;
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return 3;
    return 4;
}
