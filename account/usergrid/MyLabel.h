#pragma once

#include <QLabel>

// The notice "已安装成功": always at (85, 300, 150, 30), whatever frame it is given.
class MyLabel : public QLabel {
    Q_OBJECT
public:
    explicit MyLabel(QWidget* parent = nullptr);
};
