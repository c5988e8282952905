/*
 * Builds and fills a glucose reading's card row. createUI runs once for each new cell and lays out
 * a grey row, the card picture, a level picture at the left, a red date line, the period, and the
 * value with its unit. showReading writes one reading into the stored labels and picture, so it
 * must come after createUI. A reused row is overwritten rather than rebuilt.
 */
#include "measurements/sidemenu/BloodGlucoseTableViewCell.h"

#include "core/YMNetDataUtil.h"
#include "measurements/readings/ReadingCodes.h"
#include "measurements/readings/Readings.h"
#include "measurements/sidemenu/BloodGlucoseModel.h"
#include "measurements/sidemenu/SideMenuSupport.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
// Every card label goes through here, so each is vertically centred and sized to hold a whole line
// of its font.
QLabel* cardLabel(QWidget* parent, const QRect& frame, qreal pixelSize, const QString& colour,
                  Qt::Alignment alignment, const QString& text = {}) {
    QLabel* label = SideMenu::label(text, pixelSize, colour, frame, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    SideMenu::holdWholeLine(label);
    return label;
}
} // namespace

// For example, level 3 gives "bg_level_3", while 0 or 5 give an empty name, which showReading
// turns into no picture.
QString BloodGlucoseTableViewCell::levelPicture(int level) {
    return level >= 1 && level <= 4 ? QStringLiteral("bg_level_%1").arg(level) : QString();
}

void BloodGlucoseTableViewCell::createUI() {
    setBackgroundColor(QColor(0xED, 0xEE, 0xF3));
    setSelectionStyle(SelectionStyle::None);
    const int width = platform::Screen::bounds().width();
    QWidget* content = contentView();

    // The card is 105 high at y 5, which fills the 115 row with 5 to spare above and below.
    // Starting at x 62 clears the 52-wide level picture, and taking 102 off the width leaves 40 at
    // the right edge.
    const QRect card(62, 5, width - 102, 105);
    m_backGroundImageView = new platform::ImageView(platform::Image::named(QStringLiteral("xueya_back_right")), content);
    m_backGroundImageView->setGeometry(card);
    // Both pictures are lowered so the labels made afterwards draw over them.
    m_backGroundImageView->lower();
    m_leftImageView = new platform::ImageView(content);
    m_leftImageView->setObjectName(QStringLiteral("leftImageView"));
    m_leftImageView->setGeometry(0, 0, 52, 115);
    m_leftImageView->lower();

    m_dateLabel = cardLabel(content, QRect(card.x() + 15, card.y() + 8, card.width() - 30, 19), 15.5,
                            QStringLiteral("red"), Qt::AlignRight);
    const int dateBottom = card.y() + 8 + 19;
    // There are three equal columns inside the card, less 20 on each side. For example, a 375-wide
    // screen gives a card 273 wide and columns of (273 − 40) / 3 = 77.
    const int column = (card.width() - 40) / 3;
    // The frames below are laid out from one another before the labels grow to hold their lines.
    const QRect period(card.x() + 20, dateBottom + 22, column, 22);
    m_timeLabel =
        cardLabel(content, period, 20, QStringLiteral("#656D78"), Qt::AlignHCenter, QStringLiteral("早起"));
    auto* divider = new QWidget(content);
    // The divider stands right after the period column, 10 below the date line and 50 tall.
    divider->setGeometry(period.x() + period.width(), dateBottom + 10, 2, 50);
    divider->setStyleSheet(QStringLiteral("background:#D4D4D1;"));
    divider->setAttribute(Qt::WA_StyledBackground);
    const QRect value(divider->x() + 6, period.y(), column + 5, 25);
    m_bloodGlucoseNum =
        cardLabel(content, value, 33.5, QStringLiteral("#656D78"), Qt::AlignHCenter, QStringLiteral("666"));
    // On a narrow screen the column is narrower than a value such as 10.9: it widens to the right, and the
    // unit moves along, keeping to the card.
    const int widest = SideMenu::widestFigureWidth(m_bloodGlucoseNum, 3, QStringLiteral("."));
    m_bloodGlucoseNum->resize(qMax(value.width(), widest), m_bloodGlucoseNum->height());
    const int unitX = value.x() + m_bloodGlucoseNum->width();
    // The unit starts where the widened value ends, and its width is cut to what is left of the
    // card. For example, if the value grows to 90 and only 60 remain before the card's edge, the
    // unit gets 60.
    cardLabel(content, QRect(unitX, value.y() + 10, qMin(value.width(), card.x() + card.width() - unitX), 15),
              12.5, QStringLiteral("#656D78"), Qt::AlignHCenter, QStringLiteral("mmol/L"));
}

void BloodGlucoseTableViewCell::showReading(const BloodGlucoseModel& reading) {
    // An empty picture name clears the image, so a reused row never keeps the level picture of the
    // reading it showed before.
    m_leftPictureName = levelPicture(int(YMNetDataUtil::integerValue(reading.levelM)));
    m_leftImageView->setImage(m_leftPictureName.isEmpty() ? QPixmap()
                                                          : platform::Image::named(m_leftPictureName, QSize(52, 115)));
    const int stage = int(YMNetDataUtil::integerValue(reading.stageM));
    // An unknown stage also clears the "早起" placeholder that createUI put there.
    m_timeLabel->setText(ReadingCodes::isStage(stage) ? ReadingCodes::stageText(stage) : QString());
    // The server joins date and time with "T"; the card shows them separated by a space.
    m_dateLabel->setText(YMNetDataUtil::textValue(reading.acquisitionTimeM).replace(QLatin1Char('T'), QLatin1Char(' ')));
    // A missing or non-numeric value is shown as the figure for 0.
    m_bloodGlucoseNum->setText(Readings::glucoseFigure(YMNetDataUtil::numberValue(reading.bloodsugarM).value_or(0)));
}
