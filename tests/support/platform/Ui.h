#pragma once

#include "platform/AlertView.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {
class AlertView;
class NavigationController;
class ViewController;
} // namespace platform

namespace testsupport {

// Finding and driving widgets as a person would.
class Ui {
public:
    // The first visible widget under root whose objectName is name.
    static QWidget* byName(QWidget* root, const QString& name);
    template <typename T>
    static T* byName(QWidget* root, const QString& name) {
        return qobject_cast<T*>(byName(root, name));
    }
    // The first visible widget under root that shows exactly this text (labels, buttons, line edits).
    static QWidget* byText(QWidget* root, const QString& text);
    static QStringList visibleTexts(QWidget* root);

    // A tap (press and release) in the middle of the part of the widget in sight, delivered through its
    // window, then pending events are handled. Only what a person can reach is tapped: the widget must be
    // visible and enabled, and what lies on top at that point must be the widget or inside it. Otherwise
    // nothing is tapped, a warning names what is on top, and the result is false.
    static bool tap(QWidget* widget);
    static bool tapText(QWidget* root, const QString& text);
    // Focuses the field and types the text key by key, any character (Chinese too); false, with a warning,
    // for a field that is not visible and enabled.
    static bool type(QWidget* field, const QString& text);
    static void processEvents(int times = 3);

    // What the person sees on top of the screen.
    static QString toastText();
    static bool progressShown();
    static QString progressTitle();
    static QList<platform::AlertView*> alerts();
    static bool answerAlert(const QString& buttonTitle);

    // Waits (spinning the event loop) until the condition holds or the time runs out.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
};

} // namespace testsupport
