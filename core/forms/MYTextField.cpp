/*
 * Text field, white by default, that sets its frame and placeholder and turns secure entry off in
 * one call.
 */
#include "core/forms/MYTextField.h"

MYTextField::MYTextField(QWidget* parent) : platform::TextField(parent) {
    setStyleSheet(QStringLiteral("background: white;"));
}

void MYTextField::setTextFieldFrame(const QString& placeholder, const QRectF& frame) {
    setGeometry(frame.toRect());
    setPlaceholderText(placeholder);
    setSecureTextEntry(false);
}
