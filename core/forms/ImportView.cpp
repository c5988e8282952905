/*
 * Builds one form row as a widget with child parts. Each setFrame overload sizes the row, adds a
 * caption or picture, and always adds a new text field; that newest field is the one text, setText
 * and the other forwarders act on. setCorner or setMyCorner sets the corner radius and masks the
 * row to it. paintEvent draws the rounded fill and border, and resizeEvent renews the mask.
 */
#include "core/forms/ImportView.h"

#include "core/forms/MYImageView.h"
#include "core/forms/MYLabel.h"
#include "core/forms/MYTextField.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

ImportView::ImportView(QWidget* parent) : QWidget(parent) {}

MYTextField* ImportView::addTextField(const QRectF& frame, const QString& placeholder) {
    auto* field = new MYTextField(this);
    field->setGeometry(frame.toRect());
    field->setPlaceholderText(placeholder);
    // The row is the field's delegate, so the return key lands in textFieldShouldReturn.
    field->setDelegate(this);
    field->show();
    m_rightTextField = field;
    return field;
}

void ImportView::setFrame(const QRectF& frame, const QString& placeholder) {
    setGeometry(frame.toRect());
    const qreal w = frame.width();
    const qreal h = frame.height();
    // Example: a row 300 wide gives a field from 10 to 290.
    MYTextField* field = addTextField(QRectF(10, 0, w - 20, h), placeholder);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
}

void ImportView::setFrame(const QRectF& frame, const QString& leftText, const QString& placeholder) {
    setGeometry(frame.toRect());
    const qreal w = frame.width();
    const qreal h = frame.height();
    auto* label = new MYLabel(this);
    label->setTitle(leftText, QRectF(10, 0, 80, h));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The left alignment set above survives, since setFrame does not touch alignment. The text
    // changes from setTitle's white at 14 to black at 17, and setTitle's corner radius stays.
    label->setFrame(QRectF(10, 0, 80, h), leftText, 17, Qt::black);
    label->show();
    m_leftLabel = label;

    // On a row 300 wide, the caption spans 10 to 90 and the field 80 to 290.
    MYTextField* field = addTextField(QRectF(80, 0, w - 90, h), placeholder);
    QFont f = field->font();
    f.setPixelSize(15);
    field->setFont(f);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ImportView::setFrame(const QRectF& frame, const QPixmap& leftImage, const QString& placeholder) {
    setGeometry(frame.toRect());
    m_background = Qt::transparent;
    update();
    const qreal w = frame.width();
    const qreal h = frame.height();
    auto* image = new MYImageView(this);
    // For a row 40 high, the picture is 16 square at (10, 12), and the field starts at 32 with a
    // width of w minus 40.
    image->setImageFrame(QRectF(h / 4, 3 * h / 10, 2 * h / 5, 2 * h / 5), leftImage);
    image->show();
    m_leftImageView = image;

    MYTextField* field = addTextField(QRectF(h - 8, 0, w - h, h), placeholder);
    field->setStyleSheet(QStringLiteral("background: transparent;"));
}

void ImportView::setCorner() {
    // The radius uses the height at call time, so call this after a setFrame; a row 45 high gets
    // radius 5.
    m_cornerRadius = height() / 9.0;
    m_borderWidth = 1;
    m_borderColor = QColor(211, 211, 211);
    m_borderColor.setAlphaF(0.3f);
    applyClip();
    update();
}

void ImportView::setMyCorner() {
    m_cornerRadius = 2;
    applyClip();
    update();
}

QString ImportView::text() const {
    return m_rightTextField ? m_rightTextField->text() : QString();
}

void ImportView::setText(const QString& text) {
    if (m_rightTextField) {
        m_rightTextField->setText(text);
    }
}

void ImportView::setSecureText(bool secure) {
    if (m_rightTextField) {
        m_rightTextField->setSecureTextEntry(secure);
    }
}

void ImportView::setKeyboardType(Qt::InputMethodHints keyboard) {
    if (m_rightTextField) {
        m_rightTextField->setInputMethodHints(keyboard);
    }
}

void ImportView::setFont(const QFont& font) {
    if (m_leftLabel) {
        m_leftLabel->setFont(font);
    }
}

bool ImportView::textFieldShouldReturn(platform::TextField* field) {
    field->resignFirstResponder();
    return true;
}

void ImportView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half the pen width keeps the whole stroke inside the widget. With no border,
    // the box is the full rect.
    const QRectF box = QRectF(rect()).adjusted(m_borderWidth / 2, m_borderWidth / 2, -m_borderWidth / 2,
                                               -m_borderWidth / 2);
    painter.setPen(m_borderWidth > 0 ? QPen(m_borderColor, m_borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(m_background);
    painter.drawRoundedRect(box, m_cornerRadius, m_cornerRadius);
}

void ImportView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyClip();
}

void ImportView::applyClip() {
    if (m_cornerRadius <= 0) {
        clearMask();
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    // The mask also clips children, such as the field's white background, to the rounded outline.
    // A radius of zero or less removes the mask.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

MYTextField* ImportView::textField() const {
    return m_rightTextField;
}

MYLabel* ImportView::leftLabel() const {
    return m_leftLabel;
}

MYImageView* ImportView::leftImageView() const {
    return m_leftImageView;
}
