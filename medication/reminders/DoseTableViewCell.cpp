/*
 * Builds a drug row's fixed views once, then stacks the three dose labels beside the name
 * according to the dose count. createUI must run before updateFrame or the accessors, because it
 * creates the labels they return. updateFrame reads the name label's geometry to find the column
 * where the dose labels go.
 */
#include "medication/reminders/DoseTableViewCell.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>

#include <array>

namespace {

// Makes a child label with a transparent background and a font size in pixels; its position and
// text are left to the caller.
QLabel* clearLabel(QWidget* parent, const QString& name, int pixelSize) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("font-size:%1px;background:transparent;").arg(pixelSize));
    return label;
}

} // namespace

DoseTableViewCell::DoseTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(CellStyle::Default, reuseIdentifier, parent) {}

void DoseTableViewCell::createUI() {
    QWidget* content = contentView();
    auto* icon = new platform::ImageView(platform::Image::named(QStringLiteral("healthFile_header"), QSize(20, 20)), content);
    icon->setGeometry(10, 10, 20, 20); // 10.5 points in, on the whole-point grid
    m_doseNameLabel = clearLabel(content, QStringLiteral("doseNameLabel"), 16);
    // geometry().right() is the icon's last pixel column (29 for x 10, width 20), so +1 gives 30,
    // and the 10-pixel gap puts the name at x 40.
    m_doseNameLabel->setGeometry(icon->geometry().right() + 1 + 10, icon->y(), 100, 20);
    m_moringLabel = clearLabel(content, QStringLiteral("moringLabel"), 13);
    m_noonLabel = clearLabel(content, QStringLiteral("noonLabel"), 13);
    m_afternoonlabel = clearLabel(content, QStringLiteral("afternoonlabel"), 13);

    auto* line = new QWidget(this);
    line->setStyleSheet(QStringLiteral("background:#EFF0F5;"));
    // Without this attribute a plain QWidget does not paint its style-sheet background, and the
    // line would not show.
    line->setAttribute(Qt::WA_StyledBackground);
    line->setGeometry(0, 64, platform::Screen::bounds().width(), 1);
    setAccessoryView(new platform::ImageView(platform::Image::named(QStringLiteral("myinfo_accessory_image"))));
}

void DoseTableViewCell::updateFrame(const QString& count) {
    // The y of each dose label for one, two and three intakes.
    static const std::array<std::array<int, 3>, 3> tops{{{23, -1, -1}, {13, 33, -1}, {3, 23, 43}}};
    const int c = count.toInt();
    // A count that is not a number parses as 0 and returns here, leaving the labels as they were.
    if (c < 1 || c > 3)
        return;
    // With the name at x 40 and width 100, right() is 139, so the dose labels start at 139 + 1 +
    // 16 = 156.
    const int x = m_doseNameLabel->geometry().right() + 1 + 16;
    const std::array<QLabel*, 3> labels{m_moringLabel, m_noonLabel, m_afternoonlabel};
    for (size_t i = 0; i < labels.size(); ++i) {
        // A -1 entry hides that label. Example: count "2" picks {13, 33, -1}, putting the morning
        // label at y 13 and the noon label at y 33, and hiding the afternoon label.
        const int top = tops.at(c - 1).at(i);
        labels.at(i)->setVisible(top >= 0);
        if (top >= 0)
            labels.at(i)->setGeometry(x, top, 100, 20);
    }
}

QLabel* DoseTableViewCell::doseNameLabel() const {
    return m_doseNameLabel;
}

QLabel* DoseTableViewCell::moringLabel() const {
    return m_moringLabel;
}

QLabel* DoseTableViewCell::noonLabel() const {
    return m_noonLabel;
}

QLabel* DoseTableViewCell::afternoonlabel() const {
    return m_afternoonlabel;
}
