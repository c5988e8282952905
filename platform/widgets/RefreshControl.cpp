/*
 * Places the pull-to-refresh label from the table's content offset and decides, as a drag ends,
 * whether to start refreshing. Each contentOffsetChanged re-places it through follow, and
 * willEndDragging runs dragEnding, which checks how deep the pull is before emitting valueChanged.
 */
#include "platform/widgets/RefreshControl.h"

#include "platform/widgets/TableView.h"

#include <QPainter>

namespace platform {

RefreshControl::RefreshControl(TableView* table) : QWidget(table), m_table(table) {
    // Mouse events pass through to the table beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(table, &TableView::contentOffsetChanged, this, &RefreshControl::follow);
    connect(table, &TableView::willEndDragging, this, &RefreshControl::dragEnding);
    // Initial placement, before any scroll signal arrives.
    follow();
}

void RefreshControl::beginRefreshing() {
    m_refreshing = true;
    update();
}

void RefreshControl::endRefreshing() {
    m_refreshing = false;
    update();
}

void RefreshControl::setTitle(const QString& title) {
    m_title = title;
    update();
}

void RefreshControl::setTintColor(const QColor& color) {
    m_tint = color;
    update();
}

// Sits just above the content's top, so it comes into sight as the content is pulled down.
void RefreshControl::follow() {
    const int pulled = -m_table->contentOffset().y();
    // A pull of 20 points puts the control's top at -40, so only its lower 20 points show in the
    // gap.
    setGeometry(0, pulled - kTriggerHeight, m_table->width(), kTriggerHeight);
    setVisible(pulled > 0);
    if (pulled > 0)
        raise();
}

void RefreshControl::dragEnding() {
    // When already refreshing, or pulled less than 60 points, nothing starts, so a second pull
    // during a load emits nothing.
    if (m_refreshing || -m_table->contentOffset().y() < kTriggerHeight)
        return;
    m_refreshing = true;
    update();
    emit valueChanged();
}

void RefreshControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_tint);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, m_title);
}

} // namespace platform
