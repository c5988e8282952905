/*
 * Draws the recording-level overlay: a translucent rounded square holding a white microphone and a
 * stack of bars whose count follows the voice amplitude. setAmplitude turns an amplitude into a
 * level picture name, and bars() reads the count back from that name's two-digit suffix, so the
 * name is the only level state and paintEvent draws from it. The hint label is a child placed near
 * the bottom; this code sets only its look and place, not its text.
 */
#include "chat/screen/RecordingLevelView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

constexpr int kLevels = 7;
constexpr int kHintHeight = 30;
constexpr int kHintAboveBottom = 40;

QString imageNameOfLevel(int level) {
    // Two-digit, zero-padded suffix: level 7 gives "press_speak_icon_07", which bars() relies on
    // when it reads the last two characters.
    return QStringLiteral("press_speak_icon_%1").arg(level, 2, 10, QLatin1Char('0'));
}

} // namespace

RecordingLevelView::RecordingLevelView(QWidget* parent)
    : QWidget(parent), m_imageName(imageNameOfLevel(kLevels)) {
    setObjectName(QStringLiteral("recordingLevel"));
    // Touches pass through the overlay to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(kSize, kSize);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("recordingHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont font = m_hint->font();
    font.setPixelSize(13);
    m_hint->setFont(font);
    // With kSize 150 the hint sits at y 110 and ends at 140, below the microphone.
    m_hint->setGeometry(0, kSize - kHintAboveBottom, kSize, kHintHeight);
}

QString RecordingLevelView::imageNameForAmplitude(double amplitude) {
    // Upper bounds of the quietest six levels; anything louder is the loudest picture.
    static constexpr std::array<double, kLevels - 1> bounds{0.14, 0.28, 0.42, 0.57, 0.71, 0.85};
    for (int i = 0; i < int(bounds.size()); ++i) {
        // Example: 0.3 fails 0.14 and 0.28 but is below 0.42 at i = 2, giving level 5; a negative
        // amplitude gives level 7 and anything from 0.85 up gives level 1.
        if (amplitude < bounds[i])
            return imageNameOfLevel(kLevels - i);
    }
    return imageNameOfLevel(1);
}

void RecordingLevelView::setAmplitude(double amplitude) {
    const QString name = imageNameForAmplitude(amplitude);
    // Repaints only when the picture actually changes.
    if (name == m_imageName)
        return;
    m_imageName = name;
    update();
}

int RecordingLevelView::bars() const {
    // Level 5 ("…_05") gives 7 + 1 − 5 = 3 bars; level 7 gives 1 and level 1 gives 7.
    return kLevels + 1 - m_imageName.right(2).toInt();
}

void RecordingLevelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRoundedRect(rect(), 10, 10);

    // The microphone on the left, the level bars growing upward on its right.
    painter.setBrush(Qt::white);
    const QRectF capsule(38, 22, 30, 52);
    painter.drawRoundedRect(capsule, 15, 15);
    QPen stand(Qt::white, 4);
    stand.setCapStyle(Qt::RoundCap);
    painter.setPen(stand);
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: a half-circle from 9 o'clock round the bottom, the
    // cradle under the capsule, whose centre line x = 53 the stand also uses.
    painter.drawArc(QRectF(30, 44, 46, 44), 180 * 16, 180 * 16);
    painter.drawLine(QPointF(53, 88), QPointF(53, 98));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const int shown = bars();
    for (int i = 0; i < shown; ++i) {
        // Bar 0 sits at y 92 and is 12 wide; each higher bar is 10 up and 4 wider, so bar 6 is at
        // y 32 and 36 wide.
        const qreal y = 92 - i * 10;
        painter.drawRoundedRect(QRectF(86, y, 12 + i * 4, 5), 2, 2);
    }
}
