#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QPixmap>

namespace platform {

// A phone-style button: a title, a picture and a background picture per state (normal, highlighted while
// pressed, selected, disabled), falling back to the normal state's. Taps arrive as clicked().
class Button : public QAbstractButton {
    Q_OBJECT
public:
    enum State { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

    explicit Button(QWidget* parent = nullptr);

    void setTitle(const QString& title, State state = Normal);
    void setTitleColor(const QColor& color, State state = Normal);
    void setImage(const QPixmap& image, State state = Normal);
    void setBackgroundImage(const QPixmap& image, State state = Normal);
    QString titleForState(State state) const;
    QColor titleColorForState(State state) const;
    QPixmap imageForState(State state) const;
    QPixmap backgroundImageForState(State state) const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return isDown(); }
    // The state used for drawing now.
    State currentState() const;
    QString currentTitle() const { return titleForState(currentState()); }

    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setCornerRadius(qreal radius);
    void setBorder(const QColor& color, qreal width);
    void setTitleFontSize(int pixelSize);
    void setTitleAlignment(Qt::Alignment alignment) { m_titleAlignment = alignment; update(); }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QSize sizeHint() const override;

protected:
    virtual QRect imageRectForContentRect(const QRect& content) const;
    virtual QRect titleRectForContentRect(const QRect& content) const;
    // For subclasses that paint their own background shape.
    virtual void paintBackground(QPainter& painter);
    void paintEvent(QPaintEvent* event) override;

private:
    template <typename T>
    T lookup(const QHash<int, T>& table, State state) const;

    QHash<int, QString> m_titles;
    QHash<int, QColor> m_titleColors;
    QHash<int, QPixmap> m_images;
    QHash<int, QPixmap> m_backgrounds;
    bool m_selected = false;
    QColor m_backgroundColor = Qt::transparent;
    qreal m_cornerRadius = 0;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
    Qt::Alignment m_titleAlignment = Qt::AlignCenter;
    int m_tag = 0;
};

} // namespace platform
