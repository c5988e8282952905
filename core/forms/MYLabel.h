#pragma once

#include <QLabel>

// The caption at the left of a form row; a tap on it can send an action.
class MYLabel : public QLabel {
    Q_OBJECT
public:
    explicit MYLabel(QWidget* parent = nullptr);

    // Centred white text of 14 on a corner of an eighth of the height.
    void setTitle(const QString& title, const QRectF& frame);
    void setFrame(const QRectF& frame, const QString& title, int fontSize, const QColor& color);
    void setTitle(const QString& title) { setText(title); }
    qreal cornerRadius() const { return m_cornerRadius; }

    template <typename Target, typename Action>
    void addTarget(Target* target, Action action) {
        connect(this, &MYLabel::tapped, target, action);
    }

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setTextColor(const QColor& color);

    qreal m_cornerRadius = 0;
};
