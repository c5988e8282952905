#pragma once

#include "platform/WeakInterface.h"
#include "platform/widgets/TableViewCell.h"

#include <QPointer>

namespace platform {

class Button;
class SwipeMenuCell;

// Hears a swipe-menu cell's menu.
class SwipeMenuCellDelegate {
public:
    virtual ~SwipeMenuCellDelegate() = default;
    virtual void menuDidShow(SwipeMenuCell*) {}
    virtual void menuWillHide(SwipeMenuCell*) {}
    virtual void menuDidHide(SwipeMenuCell*) {}
    virtual bool mayShowMenu(SwipeMenuCell*) { return true; }
    virtual void deleteChosen(SwipeMenuCell*) {}
};

// A table row whose front view slides left under a horizontal swipe to reveal a delete button at the right
// edge. Subclasses put the row's content into frontView(). A swipe ends open when it went past half the
// menu's width (or fast to the left), closed when it came back past 30 % of it (or fast to the right).
// Moves are instant, as elsewhere in the platform.
class SwipeMenuCell : public TableViewCell {
    Q_OBJECT
public:
    enum class PanPhase { Began, Changed, Ended };
    static constexpr int kMenuButtonWidth = 75;
    static constexpr qreal kFastSpeed = 100; // points a second

    SwipeMenuCell(CellStyle style, const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~SwipeMenuCell() override;

    QWidget* frontView() const { return m_frontView; }
    QWidget* menuView() const { return m_menuView; }
    // Made when first asked for, red and titled "删除"; nullptr while the cell is not editable.
    Button* deleteButton();
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isMenuHidden() const { return m_menuHidden; }
    qreal menuWidth() const;

    SwipeMenuCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SwipeMenuCellDelegate* delegate) { m_delegate.reset(delegate); }

    void setMenuHidden(bool hidden, bool animated = true);

    // Test seam and the gesture's road in: one step of a horizontal pan, x in the row's content area,
    // velocity in points a second (negative to the left).
    void pan(PanPhase phase, qreal x, qreal velocity);

    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deselectIfSelected();
    void placeFront(qreal x);
    // The pointer's path, turned into pan steps once it moves more across than down.
    void pointerPressed(QPointF global, quint64 timestamp);
    void pointerMoved(QPointF global, quint64 timestamp);
    void pointerReleased(QPointF global, quint64 timestamp);

    QWidget* m_frontView;
    QWidget* m_menuView;
    QPointer<Button> m_deleteButton;
    WeakInterface<SwipeMenuCellDelegate> m_delegate;
    bool m_menuHidden = true;
    bool m_shouldShowMenu = false;
    bool m_editable = true;
    qreal m_bounce = 0;
    qreal m_touchX = 0;

    enum class Track { Idle, Pressed, Panning, Refused };
    Track m_track = Track::Idle;
    QPointF m_pressGlobal;
    QPointF m_lastGlobal;
    quint64 m_lastTimestamp = 0;
    qreal m_velocity = 0;
};

} // namespace platform
