/*
 * Builds the gray, centered notice with fixed geometry, font size and colors.
 */
#include "account/usergrid/MyLabel.h"

MyLabel::MyLabel(QWidget* parent) : QLabel(QStringLiteral("已安装成功"), parent) {
    setGeometry(85, 300, 150, 30);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("background:lightgray;color:white;font-size:13px;"));
}
