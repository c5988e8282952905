/*
 * Builds and fills a blood-pressure card row. createUI runs once for each new cell and places the
 * level icon, the card picture, a date line, and three columns (systolic, diastolic and heart
 * rate), each with a figure, a name and a unit, split by dividers. fill then writes one
 * BloodPressureModel into the stored labels. Column widths come from the card and from the widest
 * three-digit figure, so a narrow screen still fits the numbers.
 */
#include "measurements/sidemenu/BloodPressureTableViewCell.h"

#include "core/Tool.h"
#include "core/YMNetDataUtil.h"
#include "measurements/readings/Readings.h"
#include "measurements/sidemenu/BloodPressureModel.h"
#include "measurements/sidemenu/SideMenuSupport.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
// The bottom edge is used to stack each label directly under the one before it.
int bottom(const QWidget* w) {
    return w->y() + w->height();
}

QWidget* divider(const QRect& frame, QWidget* parent) {
    auto* d = new QWidget(parent);
    d->setAttribute(Qt::WA_StyledBackground);
    d->setStyleSheet(QStringLiteral("background:#D4D4D1;"));
    d->setGeometry(frame);
    return d;
}
} // namespace

BloodPressureTableViewCell::BloodPressureTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier, parent) {}

// There are five levels here. For example, level 5 gives "bp_level_5", while 0 or 6 give an empty
// name.
QString BloodPressureTableViewCell::levelIconName(int level) {
    return level >= 1 && level <= 5 ? QStringLiteral("bp_level_%1").arg(level) : QString();
}

void BloodPressureTableViewCell::createUI() {
    setBackgroundColor(Tool::colorWithHexString(QStringLiteral("#EDEEF3")));
    setSelectionStyle(SelectionStyle::None);
    setSeparatorHidden(true);
    const int w = platform::Screen::bounds().width();
    const QString grey = QStringLiteral("#656D78");

    // Views are children of the cell itself. Both pictures are lowered below the labels, with the
    // level icon lowered last.
    m_leftImageView = new platform::ImageView(this);
    m_leftImageView->setObjectName(QStringLiteral("leftImageView"));
    m_leftImageView->setGeometry(0, 0, 52, 115);
    m_backGroundImageView = new platform::ImageView(platform::Image::named(QStringLiteral("xueya_back_right")), this);
    const QRect b(62, 5, w - 102, 105);
    m_backGroundImageView->setGeometry(b);
    m_backGroundImageView->lower();
    m_leftImageView->lower();

    m_dateLabel = SideMenu::label(QStringLiteral("18:30"), 15.5, QString(), QRect(b.x() + 15, b.y() + 5, b.width() - 30, 19), this);
    m_dateLabel->setObjectName(QStringLiteral("dateLabel"));
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SideMenu::holdWholeLine(m_dateLabel);
    // The figures start right under the date label, after it has grown to hold its line.
    const int numberY = bottom(m_dateLabel);

    // A figure's line is taller than the old frame of 32: it sits under the date and its labels go down with it.
    // On a narrow screen a third of the card is narrower than a figure such as 180: the columns widen to it,
    // giving up some of the card's margin.
    m_shrinkageNum = SideMenu::label(QStringLiteral("666"), 33.5, grey, QRect(), this);
    // For example, a 375-wide screen gives a 273-wide card and a third of (273 − 40) / 3 = 77. If
    // the widest figure measures 85, each column becomes 85.
    const int c = qMax((b.width() - 40) / 3, SideMenu::widestFigureWidth(m_shrinkageNum, 3));
    // The margin is 20 unless three columns and two 2-wide dividers need more. With c = 77 it is
    // (273 − 231 − 4) / 2 = 19; with c = 85 it is 7.
    int x = b.x() + qMin(20, (b.width() - 3 * c - 4) / 2);
    // The figure is at least 32 high, or taller if its font's line is.
    const QRect number(x, numberY, c, qMax(32, m_shrinkageNum->fontMetrics().height()));

    m_shrinkageNum->setGeometry(number);
    QLabel* tip = SideMenu::label(QStringLiteral("收缩压"), 15.5, grey, QRect(x, bottom(m_shrinkageNum), c, 22), this);
    SideMenu::label(QStringLiteral("mmHg"), 12.5, QString(), QRect(x, bottom(tip), c, 15), this);
    divider(QRect(x + c, numberY + 10, 2, 50), this);

    x += c + 2;
    // The next figure is shifted by one column plus the 2-wide divider. All three figures share
    // one y, so every name lines up under the systolic figure's bottom.
    m_diastoleNum = SideMenu::label(QStringLiteral("666"), 33.5, grey, number.translated(c + 2, 0), this);
    tip = SideMenu::label(QStringLiteral("舒张压"), 15.5, grey, QRect(x, bottom(m_shrinkageNum), c, 22), this);
    SideMenu::label(QStringLiteral("mmHg"), 12.5, QString(), QRect(x, bottom(tip), c, 15), this);
    divider(QRect(x + c, numberY + 10, 2, 50), this);

    x += c + 2;
    m_heartrateNum = SideMenu::label(QStringLiteral("66"), 33.5, grey, number.translated(2 * (c + 2), 0), this);
    // The heart-rate name and unit have a fixed width of 70 instead of the column width.
    tip = SideMenu::label(QStringLiteral("心率"), 15.5, grey, QRect(x, bottom(m_heartrateNum), 70, 22), this);
    SideMenu::label(QStringLiteral("bpm"), 12.5, QString(), QRect(x, bottom(tip), 70, 15), this);

    m_shrinkageNum->setObjectName(QStringLiteral("bloodPressureShrinkageNum"));
    m_diastoleNum->setObjectName(QStringLiteral("bloodPressureDiastoleNum"));
    m_heartrateNum->setObjectName(QStringLiteral("bloodPressureHeartrateNum"));
}

void BloodPressureTableViewCell::fill(const BloodPressureModel& model) {
    // A level without an icon clears the picture, so a reused row drops the previous reading's
    // icon.
    m_shownIcon = levelIconName(int(YMNetDataUtil::integerValue(model.levelM)));
    m_leftImageView->setImage(m_shownIcon.isEmpty() ? QPixmap() : platform::Image::named(m_shownIcon));
    // The "T" between date and time becomes a space.
    m_dateLabel->setText(YMNetDataUtil::textValue(model.acquisitionTimeM).replace(QLatin1Char('T'), QLatin1Char(' ')));
    m_diastoleNum->setText(Readings::wholeFigure(model.diastoliceM));
    m_heartrateNum->setText(Readings::wholeFigure(model.heartRateM));
    m_shrinkageNum->setText(Readings::wholeFigure(model.systolicM));
}
