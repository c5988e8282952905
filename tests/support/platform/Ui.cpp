/*
 * Finds widgets under a root by object name or by shown text, and acts on them as a user would,
 * running events after each action. tap first asks reachablePoint whether the widget is visible,
 * enabled, not clipped away by its parents and not covered at the centre of its visible part. It
 * then clicks the window at that point, and any failure is reported as a warning that uses
 * describe's path of widgets. type sends one key press and release per character. The accessors
 * read the shared Toast, ProgressHUD and AlertView.
 */
#include "tests/support/platform/Ui.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ProgressHUD.h"
#include "platform/Toast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <optional>

namespace testsupport {

namespace {

// "QPushButton 'sure' in MyScreenView 'screen'": a widget and the named widgets it lies in, up to its window.
QString describe(const QWidget* w) {
    if (!w)
        return QStringLiteral("nothing");
    QStringList parts;
    // The walk stops at the window, and unnamed containers in between are left out; the widget
    // itself is always listed.
    for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (p == w || !p->objectName().isEmpty())
            parts.append(QStringLiteral("%1 '%2'").arg(QString::fromLatin1(p->metaObject()->className()),
                                                         p->objectName()));
    }
    return parts.join(QStringLiteral(" in "));
}

// The part of the widget its parents leave in sight, in its window's coordinates.
QRect rectInSight(const QWidget* w) {
    QRect rect = w->rect();
    // Each step moves the rect into the parent's coordinates and clips it to the parent. A
    // 100-wide child at x=250 in a 320-wide parent keeps 70 points.
    for (const QWidget* p = w; !p->isWindow(); p = p->parentWidget()) {
        rect.translate(p->pos());
        rect &= p->parentWidget()->rect();
    }
    return rect;
}

// Where a finger would touch the widget in its window, or why it cannot.
std::optional<QPoint> reachablePoint(QWidget* widget, QString* why) {
    if (!widget) {
        *why = QStringLiteral("there is no widget to tap");
        return std::nullopt;
    }
    // isVisible requires every ancestor to be shown, unlike the isVisibleTo checks used when
    // finding widgets.
    if (!widget->isVisible()) {
        *why = describe(widget) + QStringLiteral(" is not visible");
        return std::nullopt;
    }
    if (!widget->isEnabled()) {
        *why = describe(widget) + QStringLiteral(" is disabled");
        return std::nullopt;
    }
    const QRect inSight = rectInSight(widget);
    // Empty when the parents clip the widget away entirely.
    if (inSight.isEmpty()) {
        *why = describe(widget) + QStringLiteral(" lies outside what its parents show");
        return std::nullopt;
    }
    const QPoint point = inSight.center();
    QWidget* window = widget->window();
    // childAt returns the deepest child at the point, or null when only the window itself lies
    // there.
    QWidget* onTop = window->childAt(point);
    if (!onTop)
        onTop = window;
    // A child of the widget, such as a label inside a button, counts as the widget being reached.
    if (onTop != widget && !widget->isAncestorOf(onTop)) {
        *why = describe(widget) + QStringLiteral(" is covered by ") + describe(onTop);
        return std::nullopt;
    }
    return point;
}

QString shownText(QWidget* w) {
    // The first matching cast wins, so a platform::Button yields its currentTitle.
    if (auto* b = qobject_cast<platform::Button*>(w))
        return b->currentTitle();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    return QString();
}
} // namespace

QWidget* Ui::byName(QWidget* root, const QString& name) {
    if (!root)
        return nullptr;
    // The root matches even when hidden, but a child counts only if it is visible relative to
    // root.
    if (root->objectName() == name)
        return root;
    for (QWidget* w : root->findChildren<QWidget*>(name))
        if (w->isVisibleTo(root))
            return w;
    return nullptr;
}

QWidget* Ui::byText(QWidget* root, const QString& text) {
    if (!root)
        return nullptr;
    // Later children lie on top; prefer them.
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    // Walking backwards means that when two visible widgets both show the same text, the one found
    // later is returned.
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if ((*it)->isVisibleTo(root) && shownText(*it) == text)
            return *it;
    return nullptr;
}

QStringList Ui::visibleTexts(QWidget* root) {
    QStringList texts;
    if (!root)
        return texts;
    // Widgets with empty text are skipped, so blank labels and fields add no entries.
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisibleTo(root) && !shownText(w).isEmpty())
            texts.append(shownText(w));
    return texts;
}

bool Ui::tap(QWidget* widget) {
    QString why;
    // why is filled only when no point is found.
    const std::optional<QPoint> point = reachablePoint(widget, &why);
    if (!point) {
        qWarning().noquote() << "Ui::tap:" << why;
        return false;
    }
    // Through the window, as the platform delivers a touch: whatever lies at the point receives it.
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, *point);
    processEvents();
    return true;
}

bool Ui::tapText(QWidget* root, const QString& text) {
    QWidget* w = byText(root, text);
    if (!w)
        return false;
    // A label's text is tapped where its button lies, if it is inside one.
    for (QWidget* p = w; p && p != root; p = p->parentWidget())
        if (qobject_cast<QAbstractButton*>(p))
            return tap(p);
    return tap(w);
}

bool Ui::type(QWidget* field, const QString& text) {
    // A hidden or disabled field, or none at all, receives no keys and is reported by describe.
    if (!field || !field->isVisible() || !field->isEnabled()) {
        qWarning().noquote() << "Ui::type:" << describe(field) << "cannot take typing";
        return false;
    }
    field->setFocus(Qt::MouseFocusReason);
    // toUcs4 joins surrogate pairs, so a character outside the basic plane is sent as one key.
    for (const char32_t c : text.toUcs4()) {
        // Each key carries its whole character, so any text a keyboard gives arrives (QTest::keyClicks
        // reaches Latin-1 only); printable ASCII also carries its key code.
        const QString character = QString::fromUcs4(&c, 1);
        const bool printableAscii = c >= 0x20 && c < 0x7f;
        // 'a' becomes Qt::Key_A with text "a", while '阿' gets key 0 with text "阿".
        const auto key = Qt::Key(printableAscii ? character.toUpper().at(0).unicode() : 0);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
        // sendEvent delivers each key to the field directly and at once, without going through the
        // window's focus handling.
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, character);
        QApplication::sendEvent(field, &release);
    }
    processEvents();
    return true;
}

void Ui::processEvents(int times) {
    for (int i = 0; i < times; ++i) {
        // Deferred deletions are sent explicitly on each pass, so objects released with
        // deleteLater are gone before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString Ui::toastText() { return platform::Toast::shared().text(); }
// A progress view counts as shown only while the ProgressHUD holds a view.
bool Ui::progressShown() { return platform::ProgressHUD::shared().view() != nullptr; }
QString Ui::progressTitle() { return platform::ProgressHUD::shared().title(); }
QList<platform::AlertView*> Ui::alerts() { return platform::AlertView::visibleAlerts(); }

bool Ui::answerAlert(const QString& buttonTitle) {
    const QList<platform::AlertView*> list = alerts();
    if (list.isEmpty())
        return false;
    // Only the last visible alert is answered; false if it has no button with that title.
    const bool ok = list.last()->tapButton(buttonTitle);
    processEvents();
    return ok;
}

bool Ui::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Each pass runs events for at most 20 ms, so the condition is checked again often until
        // the deadline.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace testsupport
