/*
 * Caption label on a clear background. It sets frame, text, colour and pixel font size in one
 * call, and emits tapped when a press ends inside it.
 */
#include "core/forms/MYLabel.h"

#include <QMouseEvent>

MYLabel::MYLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void MYLabel::setTitle(const QString& title, const QRectF& frame) {
    setGeometry(frame.toRect());
    setText(title);
    setAlignment(Qt::AlignCenter);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    setTextColor(Qt::white);
    m_cornerRadius = frame.height() / 8;
}

void MYLabel::setFrame(const QRectF& frame, const QString& title, int fontSize, const QColor& color) {
    setGeometry(frame.toRect());
    setText(title);
    setTextColor(color);
    QFont f = font();
    f.setPixelSize(fontSize);
    setFont(f);
}

void MYLabel::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void MYLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void MYLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Accepting the press keeps the release coming here. A release outside the bounds, as after
    // dragging off, emits nothing.
    if (rect().contains(event->position().toPoint())) {
        emit tapped();
    }
}
