#pragma once

#include <QString>

class QWidget;

// The landing and login screens stand on the same full-screen picture.
class AccountBackground {
public:
    // Sizes the view to the screen and puts the background picture under everything in it.
    static void fill(QWidget* view, const QString& imageName = QStringLiteral("main_bg"));
};
