/*
 * Builds one group's editing popup from a healthprofile::Group and runs it. The constructor sizes
 * the cover to the screen and centres the panel. It then makes the chips in table order, where a
 * chip may be placed from the one before it, pre-selects them from the record and adds the bottom
 * row. Taps go through chipTapped, which keeps the selection rules, and choices() reads the
 * buttons back into record keys for the owner listening to sureTapped and cancelTapped. show()
 * attaches the popup to a window as an overlay, and close() ends it.
 */
#include "healthfile/popups/GroupPopup.h"

#include "core/Tool.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using healthprofile::ChipSize;
using healthprofile::Placement;

namespace {
const QColor kAccent(0x15, 0xBE, 0xEE);
} // namespace

GroupPopup::GroupPopup(const healthprofile::Group& group, const QVariantMap& record, QWidget* parent)
    : QWidget(parent), m_group(group) {
    setObjectName(QStringLiteral("groupPopup"));
    const QSize screen = platform::Screen::bounds().size();
    resize(screen);
    const int panelWidth = screen.width() - 30;
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("popupPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("#popupPanel{background:#EDEEF3;}"));
    // Centred on the screen for now; show() centres it again on the host window.
    m_panel->setGeometry(15, (screen.height() - group.panelHeight) / 2, panelWidth, group.panelHeight);

    auto* bar = new QLabel(group.title, m_panel);
    bar->setObjectName(QStringLiteral("popupTitle"));
    bar->setGeometry(0, 0, panelWidth, 44);
    bar->setAlignment(Qt::AlignCenter);
    QFont font = bar->font();
    font.setPixelSize(20);
    bar->setFont(font);
    bar->setStyleSheet(QStringLiteral("background:#15BEEE;color:white;"));

    // A default QRect has right() of -1, so an AfterPrevious chip placed first would land at x 15.
    QRect previous;
    for (int i = 0; i < group.chips.size(); ++i) {
        platform::Button* chip = makeChip(group.chips.at(i), i, previous);
        previous = chip->geometry();
        m_chips.append(chip);
    }
    // Pre-selection from the record.
    if (group.labour) {
        // A labour group selects the one chip whose key equals the record's level as text. A level
        // with no chip, such as 0, selects none and leaves m_currentLabour at -1.
        const QString level = QString::number(healthprofile::labourLevel(record));
        for (int i = 0; i < m_chips.size(); ++i) {
            if (group.chips.at(i).key == level) {
                m_chips.at(i)->setSelected(true);
                m_currentLabour = i;
            }
        }
    } else {
        // Flag groups select each chip whose key reads as set in the record, the none chip
        // included.
        for (int i = 0; i < m_chips.size(); ++i)
            m_chips.at(i)->setSelected(healthprofile::isSet(record, group.chips.at(i).key));
    }
    buildBottomRow();
}

QSize GroupPopup::chipSize(const QString& text, ChipSize size) {
    QFont font;
    font.setPixelSize(size == ChipSize::Large ? 18 : 15);
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    qDebug().noquote() << QStringLiteral("size.width=%1, size.height=%2")
                              .arg(width, 0, 'f', 6)
                              .arg(QFontMetricsF(font).height(), 0, 'f', 6);
    // The width is rounded up before the margin is added: text 71.3 wide gives 132 x 38 for Large
    // and 102 x 30 for Small.
    return size == ChipSize::Large ? QSize(int(std::ceil(width)) + 60, 38) : QSize(int(std::ceil(width)) + 30, 30);
}

platform::Button* GroupPopup::makeChip(const healthprofile::Chip& spec, int number, const QRect& previous) {
    const int panelWidth = m_panel->width();
    const bool large = m_group.size == ChipSize::Large;
    QSize size = chipSize(spec.text, m_group.size);
    int x = 10;
    int y = spec.y;
    switch (spec.placement) {
    case Placement::At15: x = 15; break;
    case Placement::Left: x = 10; break;
    // Keeps a 10 margin on the right: a 100-wide chip on a 345-wide panel starts at x 235.
    case Placement::Right: x = panelWidth - 10 - size.width(); break;
    case Placement::Centred: x = (panelWidth - size.width()) / 2; break;
    case Placement::Full: x = 0; size.setWidth(panelWidth); break;
    // right() is inclusive, so right() + 1 is the previous chip's edge and the gap is exactly 15.
    case Placement::AfterPrevious: x = previous.right() + 1 + 15; break;
    case Placement::AfterPreviousOrWrap:
        x = previous.right() + 1 + 15;
        // Only a screen exactly 320 wide moves this chip to the start of the second row.
        if (platform::Screen::bounds().width() == 320) {
            x = 15;
            y = 102;
        }
        break;
    // Ignores the chip's own width, so the labour chips on the right line up at the same x.
    case Placement::LabourRight: x = panelWidth - 135; break;
    }
    // Tall chips get 20 more height for their longer text, and the group tables leave that much
    // extra room below them.
    if (spec.tall)
        size.setHeight(size.height() + 20);

    auto* chip = new platform::Button(m_panel);
    chip->setObjectName(QStringLiteral("chip%1").arg(number));
    chip->setTag(number);
    chip->setGeometry(x, y, size.width(), size.height());
    chip->setCornerRadius(large ? 20 : 15);
    chip->setBorder(QColor(192, 192, 192), 1);
    chip->setBackgroundImage(Tool::imageWithColor(Qt::white));
    chip->setBackgroundImage(Tool::imageWithColor(kAccent), platform::Button::Highlighted);
    chip->setBackgroundImage(Tool::imageWithColor(kAccent), platform::Button::Selected);
    chip->setTitle(spec.text);
    chip->setTitleColor(Qt::black);
    chip->setTitleColor(Qt::white, platform::Button::Highlighted);
    chip->setTitleColor(Qt::white, platform::Button::Selected);
    // The captured number is the chip's index in both m_chips and m_group.chips; chipTapped and
    // choices() rely on the two lists matching.
    connect(chip, &platform::Button::clicked, this, [this, number] { chipTapped(number); });
    return chip;
}

void GroupPopup::chipTapped(int number) {
    // value() gives nullptr for an index out of range, so such a number does nothing.
    platform::Button* tapped = m_chips.value(number);
    if (!tapped)
        return;
    if (m_group.labour) {
        // Labour chips act as a single choice. The current chip is cleared first, and the tapped
        // one is selected unless it was the current one, so tapping the current chip clears the
        // choice.
        if (platform::Button* current = m_chips.value(m_currentLabour))
            current->setSelected(false);
        if (number != m_currentLabour) {
            tapped->setSelected(true);
            m_currentLabour = number;
        }
        return;
    }
    if (tapped->isSelected()) {
        tapped->setSelected(false);
        return;
    }
    tapped->setSelected(true);
    // The last chip is the none chip and excludes the others. In a four-chip group, selecting chip
    // 3 clears chips 0 to 2, and selecting any of those clears chip 3.
    const int none = int(m_chips.size()) - 1;
    if (number == none) {
        for (int i = 0; i < none; ++i)
            m_chips.at(i)->setSelected(false);
    } else {
        m_chips.at(none)->setSelected(false);
    }
}

void GroupPopup::buildBottomRow() {
    const int w = m_panel->width();
    const int h = m_panel->height();
    auto makeButton = [this](const QString& title, const QString& name) {
        auto* button = new platform::Button(m_panel);
        button->setObjectName(name);
        button->setBackgroundColor(Qt::white);
        button->setTitle(title);
        button->setTitleColor(Qt::black);
        button->setTitleColor(kAccent, platform::Button::Highlighted);
        return button;
    };
    m_sure = makeButton(QStringLiteral("确定"), QStringLiteral("sureButton"));
    // The row is two halves 45 high split by a one-pixel line. On a 345-wide panel 确定 covers x 0
    // to 171, the line sits at 172 and 取消 starts at 173.
    m_sure->setGeometry(0, h - 45, w / 2, 45);
    connect(m_sure, &platform::Button::clicked, this, &GroupPopup::sureTapped);
    auto* line = new QWidget(m_panel);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:rgb(128,128,128);"));
    line->setGeometry(w / 2, h - 45, 1, 45);
    platform::Button* cancel = makeButton(QStringLiteral("取消"), QStringLiteral("cancelButton"));
    cancel->setGeometry(w / 2 + 1, h - 45, w / 2 - 1, 45);
    connect(cancel, &platform::Button::clicked, this, &GroupPopup::cancelTapped);
}

QList<platform::Button*> GroupPopup::chips() const {
    return m_chips;
}

QVariantMap GroupPopup::choices() const {
    QVariantMap body;
    // A labour group gives the first selected chip's level, or "0" when none is selected. A flag
    // group gives every chip's key, none chip included, as "1" or "0".
    if (m_group.labour) {
        QString level = QStringLiteral("0");
        for (int i = 0; i < m_chips.size(); ++i) {
            if (m_chips.at(i)->isSelected()) {
                level = m_group.chips.at(i).key;
                break;
            }
        }
        body.insert(QStringLiteral("labourLevel"), level);
        return body;
    }
    for (int i = 0; i < m_chips.size(); ++i)
        body.insert(m_group.chips.at(i).key, m_chips.at(i)->isSelected() ? QStringLiteral("1") : QStringLiteral("0"));
    return body;
}

void GroupPopup::setSaving(bool saving) {
    m_sure->setEnabled(!saving);
}

void GroupPopup::show(platform::Window* window) {
    // Without a host the popup still shows, keeping the screen size it got in the constructor.
    platform::Window* host = window ? window : platform::Application::shared().keyWindow();
    if (host) {
        setGeometry(host->rect());
        m_panel->move(15, (height() - m_panel->height()) / 2);
        host->addOverlay(this);
    }
    QWidget::show();
    raise();
}

void GroupPopup::close() {
    hide();
    // The popup is deleted once control returns to the event loop, and pointers to it do not
    // outlive that.
    deleteLater();
}

void GroupPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor grey(128, 128, 128);
    // A 30% translucent grey cover dims the window under the panel.
    grey.setAlphaF(0.3);
    painter.fillRect(rect(), grey);
}

// The grey cover takes every touch outside the panel and does nothing with it.
void GroupPopup::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
