/*
 * Slides a front view over a lower menu view that holds a delete button made on first use. The
 * cell filters every application mouse event and feeds left-button presses, moves and releases
 * through a tracker (Idle, Pressed, then Panning or Refused). A mostly horizontal drag becomes
 * pan() phases. pan() moves the front view and keeps a running open-or-closed verdict, and Ended
 * hands that verdict to setMenuHidden, which places the front, shows or hides the menu view and
 * notifies the delegate. The menu's width is the delete button's width, so it is 0 until
 * deleteButton() has made one.
 */
#include "platform/widgets/SwipeMenuCell.h"

#include "platform/Button.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace platform {

SwipeMenuCell::SwipeMenuCell(CellStyle style, const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
    m_menuView = new QWidget(contentView());
    m_menuView->setObjectName(QStringLiteral("swipeMenuView"));
    m_menuView->hide();
    m_frontView = new QWidget(contentView());
    m_frontView->setObjectName(QStringLiteral("swipeFrontView"));
    m_frontView->setAutoFillBackground(true);
    QPalette palette = m_frontView->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_frontView->setPalette(palette);
    // Filtering at the application level lets the cell see drags that begin on child widgets
    // inside the row, which would otherwise take the press themselves.
    qApp->installEventFilter(this);
}

SwipeMenuCell::~SwipeMenuCell() {
    // When the application object is already gone there is nothing to remove the filter from.
    if (qApp)
        qApp->removeEventFilter(this);
}

Button* SwipeMenuCell::deleteButton() {
    if (!m_editable)
        return nullptr;
    if (!m_deleteButton) {
        m_deleteButton = new Button(m_menuView);
        m_deleteButton->setObjectName(QStringLiteral("swipeDeleteButton"));
        // layoutSubviews, called below, resizes the button to kMenuButtonWidth at the right edge
        // of the content area.
        m_deleteButton->setGeometry(0, 0, 100, m_frontView->height());
        // The phone's own look for the button; a row may dress it otherwise.
        m_deleteButton->setTitle(QStringLiteral("删除"));
        m_deleteButton->setTitleColor(Qt::white);
        m_deleteButton->setBackgroundColor(QColor(0xFF, 0x3B, 0x30));
        connect(m_deleteButton, &Button::clicked, this, [this] {
            // When the weak handle yields nullptr the click is dropped.
            if (SwipeMenuCellDelegate* d = m_delegate.get())
                d->deleteChosen(this);
        });
        layoutSubviews();
    }
    return m_deleteButton;
}

qreal SwipeMenuCell::menuWidth() const {
    return m_deleteButton ? m_deleteButton->width() : 0;
}

void SwipeMenuCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const QRect area(QPoint(0, 0), contentView()->size());
    // Closed, the front view sits at x 0; open, it sits one menu width to the left, -75 with the
    // delete button, exposing the button behind it.
    m_frontView->setGeometry(m_menuHidden ? 0 : -int(menuWidth()), 0, area.width(), area.height());
    m_menuView->setGeometry(area);
    // Lowered so the front view stays on top wherever the two overlap.
    m_menuView->lower();
    if (m_deleteButton)
        m_deleteButton->setGeometry(area.width() - kMenuButtonWidth, 0, kMenuButtonWidth, area.height());
    if (!m_menuHidden)
        placeFront(-menuWidth());
}

void SwipeMenuCell::placeFront(qreal x) {
    // Rounds instead of truncating, so x -37.6 places the front at -38.
    m_frontView->setGeometry(int(std::lround(x)), 0, contentView()->width(), contentView()->height());
}

void SwipeMenuCell::deselectIfSelected() {
    // Calls the base class directly because this class's setSelected drops requests while the menu
    // is open.
    if (isSelected())
        TableViewCell::setSelected(false);
}

void SwipeMenuCell::setMenuHidden(bool hidden, bool) {
    deselectIfSelected();
    // The animated flag is ignored; the front jumps straight to 0 or minus the menu width, and
    // m_shouldShowMenu is synced so the next swipe starts from the state shown.
    placeFront(hidden ? 0 : -menuWidth());
    m_menuHidden = hidden;
    m_shouldShowMenu = !hidden;
    m_menuView->setVisible(!hidden);
    if (SwipeMenuCellDelegate* d = m_delegate.get()) {
        if (hidden)
            d->menuDidHide(this);
        else
            d->menuDidShow(this);
    }
}

void SwipeMenuCell::pan(PanPhase phase, qreal x, qreal velocity) {
    switch (phase) {
    case PanPhase::Began:
        // Changed steps move the front by the distance since the previous step, so the starting x
        // is stored here.
        m_touchX = x;
        if (SwipeMenuCellDelegate* d = m_delegate.get()) {
            if (velocity > 0)
                d->menuWillHide(this);
            else
                d->menuDidShow(this);
        }
        break;
    case PanPhase::Changed: {
        SwipeMenuCellDelegate* d = m_delegate.get();
        // A step goes on if it moves right, the menu is already open, or the delegate allows a
        // menu; with no delegate a leftward step on a closed cell stops here.
        if (!(velocity > 0 || !m_menuHidden || (d && d->mayShowMenu(this))))
            return;
        deselectIfSelected();
        // Makes the button on the first swipe, which gives the menu its width; on a cell that is
        // not editable the width stays 0 and the front can go no further left than -m_bounce.
        if (deleteButton())
            m_menuView->show();
        const qreal width = menuWidth();
        // With a 75-wide button, a front at -20 and a pointer 30 further left gives -50; another
        // 40 left clamps at -(75 + m_bounce).
        const qreal newX = std::clamp(m_frontView->x() + (x - m_touchX), -(width + m_bounce), 0.0);
        m_touchX = x;
        // With width 75 the verdict turns open when moving left past -37.5 or faster than
        // kFastSpeed, and closed when moving right past -22.5 or faster; between those marks the
        // previous verdict stands.
        if (velocity < -kFastSpeed || (velocity < 0 && newX < -0.5 * width))
            m_shouldShowMenu = true;
        else if (velocity > kFastSpeed || (velocity > 0 && newX > -0.3 * width))
            m_shouldShowMenu = false;
        placeFront(newX);
        break;
    }
    case PanPhase::Ended:
        // Ended ignores x and velocity; only the verdict reached during Changed steps counts.
        setMenuHidden(!m_shouldShowMenu, true);
        break;
    }
}

void SwipeMenuCell::setSelected(bool selected, bool animated) {
    // A row with its menu open can be neither selected nor highlighted.
    if (!m_menuHidden)
        return;
    m_menuView->hide();
    TableViewCell::setSelected(selected, animated);
}

void SwipeMenuCell::setHighlighted(bool highlighted, bool animated) {
    if (!m_menuHidden)
        return;
    m_menuView->hide();
    TableViewCell::setHighlighted(highlighted, animated);
}

void SwipeMenuCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    // A reused row starts idle and closed; closing through setMenuHidden also tells the delegate
    // menuDidHide.
    m_track = Track::Idle;
    if (!m_menuHidden)
        setMenuHidden(true, false);
}

bool SwipeMenuCell::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return TableViewCell::eventFilter(watched, event);
    // Each mouse event passes every widget on its way up; only the one sent to a widget counts once.
    if (!watched->isWidgetType())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
        pointerPressed(mouse->globalPosition(), mouse->timestamp());
    else if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
        pointerMoved(mouse->globalPosition(), mouse->timestamp());
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        pointerReleased(mouse->globalPosition(), mouse->timestamp());
    // Never consumes the event, so the widgets under the pointer still get it.
    return false;
}

void SwipeMenuCell::pointerPressed(QPointF global, quint64 timestamp) {
    // Every cell sees every press, so a press outside this cell resets its tracker to Idle.
    const bool inside = isVisible() && rect().contains(mapFromGlobal(global).toPoint());
    if (m_track != Track::Idle && m_lastGlobal == global && m_lastTimestamp == timestamp)
        return; // the same press seen again on a parent
    m_track = inside ? Track::Pressed : Track::Idle;
    m_pressGlobal = m_lastGlobal = global;
    m_lastTimestamp = timestamp;
    m_velocity = 0;
}

void SwipeMenuCell::pointerMoved(QPointF global, quint64 timestamp) {
    if (m_track == Track::Idle || m_track == Track::Refused)
        return;
    if (global == m_lastGlobal && timestamp == m_lastTimestamp)
        return;
    // Timestamps are milliseconds, and the gap is at least 1, so the division never hits zero: 6
    // points left in 20 ms gives dt 0.02 and velocity -300, past kFastSpeed.
    const qreal dt = std::max<qint64>(1, qint64(timestamp) - qint64(m_lastTimestamp)) / 1000.0;
    m_velocity = (global.x() - m_lastGlobal.x()) / dt;
    m_lastGlobal = global;
    m_lastTimestamp = timestamp;
    // pan() takes x in the content view's coordinates.
    const qreal x = contentView()->mapFromGlobal(global).x();
    if (m_track == Track::Pressed) {
        const QPointF travel = global - m_pressGlobal;
        // Below the start-drag distance the tracker stays Pressed and waits, so a tap never pans.
        if (travel.manhattanLength() < QApplication::startDragDistance())
            return;
        // A tie counts as vertical: travel (12, 5) starts a pan, while (5, 12) or (8, 8) is
        // refused until the next press.
        if (std::abs(travel.x()) <= std::abs(travel.y())) {
            m_track = Track::Refused;
            return;
        }
        m_track = Track::Panning;
        // The first qualifying move sends Began and then its own Changed step.
        pan(PanPhase::Began, x, m_velocity);
    }
    pan(PanPhase::Changed, x, m_velocity);
}

void SwipeMenuCell::pointerReleased(QPointF, quint64) {
    const bool panning = m_track == Track::Panning;
    m_track = Track::Idle;
    // Only a release that ends a pan settles the menu; a tap or a refused drag leaves it as it
    // was.
    if (panning)
        pan(PanPhase::Ended, m_touchX, m_velocity);
}

} // namespace platform
