/*
 * Draws the bar and lays out the widgets of whichever NavigationItem it was last given. showItem
 * records the item and follows its changed signal, so a new title, side item, title view or
 * back-button flag lays the bar out again; so does every resize. layoutItems first hides whatever
 * it placed the last time (kept in m_shown), then places the left item or the built-in back
 * button, the right item, and the title view or the plain title. Each is centred vertically in the
 * part of the bar below the status strip. paintEvent draws the background picture or the tint,
 * then the separator line.
 */
#include "platform/NavigationBar.h"

#include "platform/NavigationItem.h"
#include "platform/Screen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace platform {

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navigationBar"));
    // The button only emits backRequested; what gets popped is up to whoever listens. It stays
    // hidden until layoutItems decides it belongs on the bar.
    auto* back = new QPushButton(QStringLiteral("‹ 返回"), this);
    back->setObjectName(QStringLiteral("systemBackButton"));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("QPushButton{border:none;color:#157EFB;font-size:16px;}"));
    connect(back, &QPushButton::clicked, this, &NavigationBar::backRequested);
    back->hide();
    m_back = back;
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("navigationTitle"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont f = m_titleLabel->font();
    f.setPixelSize(17);
    f.setBold(true);
    m_titleLabel->setFont(f);
}

void NavigationBar::setBackgroundImage(const QPixmap& image) {
    m_background = image;
    update();
}

void NavigationBar::setShadowImage(const QPixmap& image) {
    // The flag separates a picture never set (line drawn) from one set to an empty picture (line
    // removed); showsShadowLine reads both.
    m_shadowSet = true;
    m_shadow = image;
    update();
}

void NavigationBar::setBarTintColor(const QColor& color) {
    m_tint = color;
    update();
}

void NavigationBar::setTitleColor(const QColor& color) {
    m_titleColor = color;
    // QLabel draws its text in the WindowText role, so the colour goes through the palette rather
    // than a style sheet.
    QPalette pal = m_titleLabel->palette();
    pal.setColor(QPalette::WindowText, color);
    m_titleLabel->setPalette(pal);
}

void NavigationBar::showItem(NavigationItem* item, bool withBackButton) {
    // Drops the old item's connection, so its later changes do not lay out a bar that now shows
    // another item.
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    for (const auto& w : m_shown)
        if (w)
            w->hide();
    m_shown.clear();
    m_item = item;
    m_withBack = withBackButton;
    if (m_item)
        connect(m_item, &NavigationItem::changed, this, &NavigationBar::layoutItems);
    layoutItems();
}

void NavigationBar::layoutItems() {
    for (const auto& w : m_shown)
        if (w)
            w->hide();
    m_shown.clear();
    // Items are centred in the space below the status strip: with a 20-point strip, that is the
    // lower 44 of the 64 points.
    const int top = Screen::statusBarHeight;
    const int barHeight = kHeight - top;
    m_back->hide();
    m_titleLabel->hide();
    if (!m_item)
        return;
    // A widget never sized by its screen still has Qt's default size; it takes its size hint instead.
    auto sizeOf = [](QWidget* w) {
        const QSize s = w->size();
        // Any size of at least 640×480 counts as never sized, so a widget really given that size
        // also falls back to its hint.
        return (s.isEmpty() || (s.width() >= 640 && s.height() >= 480)) ? w->sizeHint() : s;
    };
    auto place = [&](QWidget* w, int x) {
        w->setParent(this);
        const QSize s = sizeOf(w);
        // A negative x counts from the right edge. For example, x = -16 with a 44-wide widget on a
        // 375-wide bar gives 375 - 16 - 44 = 315. For the height, a 30-high widget in a 44-high
        // area gets top + 7.
        w->setGeometry(x < 0 ? width() + x - s.width() : x, top + (barHeight - s.height()) / 2, s.width(),
                       s.height());
        w->show();
        w->raise();
        m_shown.append(w);
    };
    // A left item takes the back button's place; the button shows only on a stack deeper than one
    // screen whose item does not hide it.
    if (QWidget* left = m_item->leftBarItem())
        place(left, 16);
    else if (m_withBack && !m_item->hidesBackButton()) {
        m_back->adjustSize();
        // The back button has a fixed height of 30 and its hinted width, 8 points from the left
        // edge.
        m_back->setGeometry(8, top + (barHeight - 30) / 2, m_back->sizeHint().width(), 30);
        m_back->show();
    }
    if (QWidget* right = m_item->rightBarItem())
        place(right, -16);
    if (QWidget* titleView = m_item->titleView()) {
        titleView->setParent(this);
        const QSize s = sizeOf(titleView);
        titleView->setGeometry((width() - s.width()) / 2, top + (barHeight - s.height()) / 2, s.width(),
                               s.height());
        titleView->show();
        m_shown.append(titleView);
    } else if (!m_item->title().isEmpty()) {
        m_titleLabel->setText(m_item->title());
        // The label leaves 80 points on each side for the bar items and centres its text: on a
        // 375-wide bar it runs from x 80, 215 wide.
        m_titleLabel->setGeometry(80, top, width() - 160, barHeight);
        m_titleLabel->show();
    }
}

void NavigationBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every position depends on the bar's width, so a resize places everything again.
    layoutItems();
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A background picture is stretched over the whole bar and replaces the tint entirely.
    if (!m_background.isNull())
        p.drawPixmap(rect(), m_background);
    else
        p.fillRect(rect(), m_tint);
    if (showsShadowLine())
        p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 60));
}

} // namespace platform
