#pragma once

#include <QStringList>
#include <QWidget>

namespace platform {

// A wheel of titles, one column: the row under the middle band is the selected one. A drag or the mouse
// wheel turns it, coming to rest on a whole row; a turn by a person emits didSelectRow(). Used as a text
// field's input view.
class PickerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 36;

    explicit PickerView(QWidget* parent = nullptr);

    QStringList titles() const { return m_titles; }
    // Keeps the selected row when it still exists, else selects row 0.
    void setTitles(const QStringList& titles);
    int selectedRow() const { return m_selected; }
    // By code: no signal.
    void selectRow(int row);
    // Test seam: turns the wheel to the row as a person would.
    void turnToRow(int row);

    QSize sizeHint() const override { return QSize(320, 216); }

signals:
    void didSelectRow(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int rowAtOffset(qreal offset) const;

    QStringList m_titles;
    int m_selected = 0;
    qreal m_dragOffset = 0; // how far a drag has turned the wheel from the selected row, in points
    int m_pressY = 0;
    bool m_dragging = false;
};

// A time of day on two wheels, hours 00-23 and minutes 00-59; it starts on the time it is built at.
class TimePicker : public QWidget {
    Q_OBJECT
public:
    explicit TimePicker(const QTime& start, QWidget* parent = nullptr);

    QTime time() const;
    // By code: no signal.
    void setTime(const QTime& time);
    PickerView* hours() const { return m_hours; }
    PickerView* minutes() const { return m_minutes; }

    QSize sizeHint() const override { return QSize(320, 216); }

signals:
    void timeChanged(const QTime& time);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PickerView* m_hours;
    PickerView* m_minutes;
};

} // namespace platform
