/*
 * Draws a button whose title, title colour, picture and background picture are kept in per-state
 * hash tables keyed by the state value. Each lookup falls back to the Normal entry when the asked
 * state has none. currentState picks the state from enabled, pressed and selected, in that
 * priority. paintEvent draws the background colour and border, then the background picture, the
 * picture and the title for that state. Setters only store a value and call update (and
 * updateGeometry where the size hint changes), so each paint reads the latest tables.
 */
#include "platform/Button.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

Button::Button(QWidget* parent) : QAbstractButton(parent) {
    // Focus policy NoFocus keeps a tap from taking keyboard focus away from other widgets.
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

template <typename T>
T Button::lookup(const QHash<int, T>& table, State state) const {
    // The exact state wins. Without it the Normal entry is used, and without that value() gives a
    // default-constructed T (empty string, invalid colour, null pixmap), which callers test for.
    auto it = table.constFind(state);
    if (it != table.constEnd())
        return *it;
    return table.value(Normal);
}

void Button::setTitle(const QString& title, State state) {
    // Only the Normal title becomes the QAbstractButton text; other states' titles live only in
    // the table.
    m_titles.insert(state, title);
    if (state == Normal)
        setText(title);
    // sizeHint measures the Normal title, so any title change may change the hint.
    updateGeometry();
    update();
}

void Button::setTitleColor(const QColor& color, State state) {
    m_titleColors.insert(state, color);
    update();
}

void Button::setImage(const QPixmap& image, State state) {
    // A null picture removes the entry rather than storing it, so that state falls back to the
    // Normal picture again.
    if (image.isNull())
        m_images.remove(state);
    else
        m_images.insert(state, image);
    update();
}

void Button::setBackgroundImage(const QPixmap& image, State state) {
    if (image.isNull())
        m_backgrounds.remove(state);
    else
        m_backgrounds.insert(state, image);
    update();
}

QString Button::titleForState(State state) const { return lookup(m_titles, state); }
QColor Button::titleColorForState(State state) const {
    QColor c = lookup(m_titleColors, state);
    // An invalid colour means neither this state nor Normal has one; white is then the title
    // colour.
    return c.isValid() ? c : QColor(Qt::white);
}
QPixmap Button::imageForState(State state) const { return lookup(m_images, state); }
QPixmap Button::backgroundImageForState(State state) const { return lookup(m_backgrounds, state); }

void Button::setSelected(bool selected) {
    m_selected = selected;
    update();
}

Button::State Button::currentState() const {
    // Disabled outranks pressed, and pressed outranks selected, so a disabled selected button
    // draws its Disabled entries.
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return Highlighted;
    if (m_selected)
        return Selected;
    return Normal;
}

void Button::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

void Button::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    update();
}

void Button::setBorder(const QColor& color, qreal width) {
    m_borderColor = color;
    m_borderWidth = width;
    update();
}

void Button::setTitleFontSize(int pixelSize) {
    QFont f = font();
    // setFont repaints on its own; updateGeometry is needed because sizeHint uses these font
    // metrics.
    f.setPixelSize(pixelSize);
    setFont(f);
    updateGeometry();
}

QSize Button::sizeHint() const {
    const QString title = titleForState(Normal);
    const QFontMetrics fm(font());
    // Example: a title 40 px wide in a font 16 px high gives 56 × 30, since 16 + 8 = 24 is raised
    // to the 30 minimum.
    QSize s(fm.horizontalAdvance(title) + 16, qMax(fm.height() + 8, 30));
    const QPixmap img = imageForState(Normal);
    if (!img.isNull())
        s = QSize(s.width() + int(img.deviceIndependentSize().width()), qMax(s.height(), int(img.deviceIndependentSize().height())));
    return s;
}

QRect Button::imageRectForContentRect(const QRect& content) const {
    const QPixmap img = imageForState(currentState());
    if (img.isNull())
        return QRect();
    const QSize is = img.deviceIndependentSize().toSize().boundedTo(content.size());
    const QString title = titleForState(currentState());
    const int titleW = title.isEmpty() ? 0 : QFontMetrics(font()).horizontalAdvance(title);
    // Picture and title are centred together as one row. With content 100 wide, a picture 20 wide
    // and a title 40 wide, the picture starts at x = 20 and the title follows it.
    const int x = content.x() + (content.width() - is.width() - titleW) / 2;
    return QRect(x, content.y() + (content.height() - is.height()) / 2, is.width(), is.height());
}

QRect Button::titleRectForContentRect(const QRect& content) const {
    const QRect img = imageRectForContentRect(content);
    // Without a picture the title gets the whole content rect; otherwise it gets the part right of
    // the picture.
    if (img.isNull())
        return content;
    return QRect(img.right() + 1, content.y(), content.right() - img.right(), content.height());
}

void Button::paintBackground(QPainter& p) {
    // Inset by half the border width because a stroke is centred on its path; a width of 2 insets
    // 1 on each side, keeping the stroke inside the widget.
    const QRectF r = QRectF(rect()).adjusted(m_borderWidth / 2, m_borderWidth / 2, -m_borderWidth / 2,
                                             -m_borderWidth / 2);
    if (m_backgroundColor.alpha() > 0 || m_borderWidth > 0) {
        QPainterPath path;
        path.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
        if (m_backgroundColor.alpha() > 0)
            p.fillPath(path, m_backgroundColor);
        if (m_borderWidth > 0)
            p.strokePath(path, QPen(m_borderColor, m_borderWidth));
    }
    const QPixmap bg = backgroundImageForState(currentState());
    if (!bg.isNull()) {
        // The background picture is clipped to the same corner radius, but on the full rect rather
        // than the inset one.
        if (m_cornerRadius > 0) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
            p.setClipPath(path);
        }
        p.drawPixmap(rect(), bg);
        // Clipping is turned off so the picture and title drawn next are not cut to the rounded
        // shape.
        p.setClipping(false);
    }
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintBackground(p);
    const State state = currentState();
    const QRect content = rect();
    const QPixmap img = imageForState(state);
    if (!img.isNull())
        p.drawPixmap(imageRectForContentRect(content), img);
    const QString title = titleForState(state);
    if (!title.isEmpty()) {
        p.setPen(titleColorForState(state));
        p.setFont(font());
        p.drawText(titleRectForContentRect(content), int(m_titleAlignment) | Qt::TextWordWrap, title);
    }
    // Pressed feedback: a 30/255 black veil darkens the button only when no Highlighted background
    // or picture was set. value() is used here instead of lookup so that Normal fallbacks do not
    // count.
    if (state == Highlighted && m_backgrounds.value(Highlighted).isNull() && m_images.value(Highlighted).isNull())
        p.fillRect(rect(), QColor(0, 0, 0, 30));
}

} // namespace platform
