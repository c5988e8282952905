/*
 * Lays out and paints one table row: a content view holding lazily made text, detail and image
 * labels, an accessory at the right edge that is either a given widget or a painted chevron or
 * checkmark, and a one-pixel separator along the bottom. layoutSubviews() is the single place that
 * positions all of these. It runs when a default label is first made, when the accessory changes,
 * on every resize and show, and whenever the content view gets a layout request from a label whose
 * size hint changed. The separator combines the table's look, pushed in through
 * applyTableSeparator(), with the cell's own overrides, which win when set. In this class,
 * selection and highlight change only the painted fill.
 */
#include "platform/widgets/TableViewCell.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <functional>

namespace platform {

namespace {
// Used as the left inset of the image and text, the right inset of the text and accessory, and the
// gap between image and text.
constexpr int kSideMargin = 15;
// Space kept between the right edge of the content view and the accessory.
constexpr int kAccessoryGap = 10;
constexpr int kLabelGap = 5;
// Filled over the whole cell while it is selected or highlighted; Default and Gray selection
// styles both use it.
const QColor kSelectionColor(0xD9, 0xD9, 0xD9);
const QColor kAccessoryColor(0xC7, 0xC7, 0xCC);
const QColor kCheckmarkColor(0x00, 0x7A, 0xFF);
const QColor kDetailColor(0x8E, 0x8E, 0x93);

// Re-lays the cell out when a default label's text or picture changes its size.
class ContentView : public QWidget {
public:
    // The content view is a child of the cell, so the cell deletes it; the relayout callback runs
    // the cell's layoutSubviews().
    ContentView(TableViewCell* cell, std::function<void()> relayout)
        : QWidget(cell), m_relayout(std::move(relayout)) {}

protected:
    // A LayoutRequest arrives when a child label's size hint changes (new text or pixmap) while it
    // shows, so the cell can measure the labels again.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest && m_relayout)
            m_relayout();
        // The event always goes on to QWidget as well, so normal handling is kept.
        return QWidget::event(event);
    }

private:
    std::function<void()> m_relayout;
};

// The colour goes into the WindowText role because a QLabel draws its text with it. The label is
// shown explicitly, since a child made after its parent is already visible stays hidden otherwise.
QLabel* makeLabel(QWidget* parent, int pixelSize, const QColor& color) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->show();
    return label;
}
} // namespace

TableViewCell::TableViewCell(CellStyle style, const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), m_style(style), m_reuseIdentifier(reuseIdentifier) {
    // Created before the separator, so the separator starts out above it in stacking order.
    m_contentView = new ContentView(this, [this] { layoutSubviews(); });
    m_contentView->setObjectName(QStringLiteral("TableViewCellContentView"));
    m_separator = new QWidget(this);
    // Clicks on the one-pixel line pass through to the cell below it.
    m_separator->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With auto-fill, the separator shows as a solid line in its palette's Window colour, which
    // updateSeparator() sets.
    m_separator->setAutoFillBackground(true);
    updateSeparator();
    resize(320, 44);
}

TableViewCell::~TableViewCell() = default;

QLabel* TableViewCell::textLabel() {
    // A QPointer member, so a label deleted from outside is made again on the next call. The
    // layout runs at once, so the new label gets its place.
    if (!m_textLabel) {
        m_textLabel = makeLabel(m_contentView, 17, Qt::black);
        layoutSubviews();
    }
    return m_textLabel;
}

QLabel* TableViewCell::detailTextLabel() {
    if (!m_detailTextLabel) {
        m_detailTextLabel = makeLabel(m_contentView, 17, kDetailColor);
        // Right-aligned so the value sits against the right edge of the width that
        // layoutSubviews() gives it.
        m_detailTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layoutSubviews();
    }
    return m_detailTextLabel;
}

// Takes no room until it has a pixmap: layoutSubviews() gives it a zero size while its pixmap is
// null.
QLabel* TableViewCell::imageView() {
    if (!m_imageView) {
        m_imageView = new QLabel(m_contentView);
        m_imageView->setAlignment(Qt::AlignCenter);
        m_imageView->show();
        layoutSubviews();
    }
    return m_imageView;
}

void TableViewCell::setAccessoryType(AccessoryType type) {
    // Setting the same type again skips both the relayout and the repaint.
    if (m_accessoryType == type)
        return;
    m_accessoryType = type;
    layoutSubviews();
    update();
}

void TableViewCell::setAccessoryView(QWidget* view) {
    // Passing the current view again returns here, so it is not deleted. A replaced view is
    // deleted with deleteLater(), after the current event. With nullptr, accessorySize() falls
    // back to the accessory type.
    if (m_accessoryView == view)
        return;
    if (m_accessoryView)
        m_accessoryView->deleteLater();
    m_accessoryView = view;
    if (view) {
        // Parented to the cell, not the content view, so it sits in the accessory area that lies
        // outside the content view's width.
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle style) {
    m_selectionStyle = style;
    update();
}

// The animated flag is ignored here; only a real change repaints.
void TableViewCell::setSelected(bool selected, bool) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

// A colour with zero alpha makes paintEvent skip the fill when the cell is neither selected nor
// highlighted.
void TableViewCell::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

QColor TableViewCell::separatorColor() const {
    // The cell's own colour wins if it was ever set; otherwise the table's last applied colour is
    // used.
    return m_separatorColor.value_or(m_tableSeparatorColor);
}

void TableViewCell::setSeparatorColor(const QColor& color) {
    m_separatorColor = color;
    updateSeparator();
}

QMargins TableViewCell::separatorInset() const {
    return m_separatorInset.value_or(m_tableSeparatorInset);
}

void TableViewCell::setSeparatorInset(const QMargins& inset) {
    m_separatorInset = inset;
    updateSeparator();
}

void TableViewCell::setSeparatorHidden(bool hidden) {
    m_separatorHidden = hidden;
    updateSeparator();
}

void TableViewCell::prepareForReuse() {
    // Each setter repaints only when its state actually changes, so a clean cell costs nothing
    // here.
    setHighlighted(false);
    setSelected(false);
}

// Called by TableView, a friend class, so every cell follows the table's separator settings.
void TableViewCell::applyTableSeparator(bool shown, const QColor& color, const QMargins& inset) {
    m_tableShowsSeparator = shown;
    m_tableSeparatorColor = color;
    m_tableSeparatorInset = inset;
    updateSeparator();
}

// Example: width 320 and the default inset (15, 0, 0, 0) give a line from x 15, 305 wide, on the
// bottom row at y height()-1. Very large insets clamp the width to 0. While hidden, the geometry
// is not updated; it is set again when the line next shows.
void TableViewCell::updateSeparator() {
    const bool shown = m_tableShowsSeparator && !m_separatorHidden;
    if (shown) {
        const QMargins inset = separatorInset();
        QPalette palette = m_separator->palette();
        palette.setColor(QPalette::Window, separatorColor());
        m_separator->setPalette(palette);
        m_separator->setGeometry(inset.left(), height() - 1,
                                 std::max(0, width() - inset.left() - inset.right()), 1);
        // raise() keeps the line above the content view and the accessory view, so neither covers
        // it.
        m_separator->raise();
    }
    m_separator->setVisible(shown);
}

// An accessory view's own size wins. The painted marks have fixed boxes. None gives an invalid
// QSize, which isEmpty() reports as empty, so the layout reserves no room.
QSize TableViewCell::accessorySize() const {
    if (m_accessoryView)
        return m_accessoryView->size();
    switch (m_accessoryType) {
    case AccessoryType::DisclosureIndicator:
        return QSize(8, 13);
    case AccessoryType::Checkmark:
        return QSize(14, 11);
    case AccessoryType::None:
        break;
    }
    return QSize();
}

// Example: width 320 with a disclosure mark of 8×13 puts the mark at x = 320 - 15 - 8 = 297, and
// the content view becomes 297 - 10 = 287 wide. A 29-wide image then starts text at 15 + 29 + 15 =
// 59, and textRight is 287 - 15 = 272.
void TableViewCell::layoutSubviews() {
    const QSize accessory = accessorySize();
    int contentWidth = width();
    if (!accessory.isEmpty()) {
        const int x = width() - kSideMargin - accessory.width();
        if (m_accessoryView)
            m_accessoryView->move(x, (height() - accessory.height()) / 2);
        contentWidth = std::max(0, x - kAccessoryGap);
    }
    m_contentView->setGeometry(0, 0, contentWidth, height());

    int textX = kSideMargin;
    // The image keeps its natural size, limited to the content width minus both margins and to the
    // cell height, and is centred vertically. Without a pixmap it collapses to zero size.
    if (m_imageView && !m_imageView->pixmap().isNull()) {
        const QSizeF natural = m_imageView->pixmap().deviceIndependentSize();
        const int w = std::min(int(natural.width()), std::max(0, contentWidth - 2 * kSideMargin));
        const int h = std::min(int(natural.height()), height());
        m_imageView->setGeometry(kSideMargin, (height() - h) / 2, w, h);
        textX = kSideMargin + w + kSideMargin;
    } else if (m_imageView) {
        m_imageView->setGeometry(kSideMargin, 0, 0, 0);
    }

    int textRight = contentWidth - kSideMargin;
    if (m_detailTextLabel) {
        const bool shows = m_style == CellStyle::Value1;
        m_detailTextLabel->setVisible(shows);
        if (shows) {
            // The title keeps its whole width, as on the phone: a long value is the one cut.
            const int title = m_textLabel && !m_textLabel->text().isEmpty()
                                  ? m_textLabel->sizeHint().width() + kLabelGap
                                  : 0;
            // Example: textRight 272, textX 15 and a title hint of 100 (so title = 105) leave the
            // detail at most 152. A hint of 200 is cut to 152, placed from 120 to 272, and
            // textRight drops to 272 - 152 - 5 = 115, giving the title exactly its 100.
            const int w = std::min(m_detailTextLabel->sizeHint().width(), std::max(0, textRight - textX - title));
            m_detailTextLabel->setGeometry(textRight - w, 0, w, height());
            // An empty or squeezed-out detail (w 0) leaves textRight alone, so the title does not
            // lose the label gap for nothing.
            if (w > 0)
                textRight -= w + kLabelGap;
        }
    }
    if (m_textLabel)
        m_textLabel->setGeometry(textX, 0, std::max(0, textRight - textX), height());
    // Runs last because a resize also moves the separator's row and changes its width.
    updateSeparator();
}

void TableViewCell::resizeEvent(QResizeEvent*) {
    layoutSubviews();
}

void TableViewCell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A label's new text asks for a new layout only while the cell shows: texts set on a recycled or not yet
    // shown cell are measured here, or a value would keep the width of the text it had before.
    layoutSubviews();
}

void TableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // SelectionStyle::None keeps the background fill even while the cell is selected or
    // highlighted.
    const bool marked = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None;
    const QColor fill = marked ? kSelectionColor : m_backgroundColor;
    if (fill.alpha() > 0)
        painter.fillRect(rect(), fill);

    // A custom accessory view draws itself, and None has nothing to draw.
    if (m_accessoryView || m_accessoryType == AccessoryType::None)
        return;
    const QSize size = accessorySize();
    // The box sits at the same place layoutSubviews() reserves: 15 from the right edge and centred
    // vertically.
    const QRectF box(width() - kSideMargin - size.width(), (height() - size.height()) / 2.0, size.width(),
                     size.height());
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (m_accessoryType == AccessoryType::DisclosureIndicator) {
        painter.setPen(QPen(kAccessoryColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The chevron runs from the top-left to the right middle and back to the bottom-left. The
        // points are inset 1 px so the 2 px round pen stays inside the box.
        path.moveTo(box.left() + 1, box.top() + 1);
        path.lineTo(box.right() - 1, box.center().y());
        path.lineTo(box.left() + 1, box.bottom() - 1);
    } else {
        painter.setPen(QPen(kCheckmarkColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The checkmark runs from the left middle down to 38 % of the width at the bottom, then up
        // to the top-right corner.
        path.moveTo(box.left() + 1, box.center().y());
        path.lineTo(box.left() + box.width() * 0.38, box.bottom() - 1);
        path.lineTo(box.right() - 1, box.top() + 1);
    }
    painter.drawPath(path);
}

} // namespace platform
