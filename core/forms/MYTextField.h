#pragma once

#include "platform/TextField.h"

// The text field at the right of a form row.
class MYTextField : public platform::TextField {
    Q_OBJECT
public:
    explicit MYTextField(QWidget* parent = nullptr);

    void setTextFieldFrame(const QString& placeholder, const QRectF& frame);
};
