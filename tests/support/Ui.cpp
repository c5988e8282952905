/*
 * Finds widgets under a root by object name or by shown text, and acts on them with synthetic
 * clicks and key presses, running events after each action so its effects can be checked.
 * shownText takes the text according to the widget's kind. The progress, toast and alert accessors
 * read YMUIUtil and AlertView state. waitFor polls a condition while running events until it holds
 * or time runs out.
 */
#include "tests/support/Ui.h"

#include "core/YMUIUtil.h"
#include "platform/AlertView.h"
#include "platform/Button.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace testsupport {

namespace {
bool shown(QWidget* w, QWidget* root) { return w && w->isVisibleTo(root) && w->isEnabled(); }

QString shownText(QWidget* w) {
    // The first matching cast wins, so a platform::Button yields its currentTitle even if a later
    // cast would also match it.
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
    // findChildren searches all descendants, and the first visible one with that name is returned.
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
    // Walking backwards means that when two visible widgets both show "OK", the one found later is
    // returned.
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
    // A missing or disabled widget is reported as false and no click is sent.
    if (!widget || !widget->isEnabled())
        return false;
    // The click goes straight to the widget at its centre, whatever may cover it.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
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

void Ui::type(QWidget* field, const QString& text) {
    if (!field)
        return;
    // Focus is set first, so the key clicks reach the field as a user's typing would.
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(field, text);
    processEvents();
}

void Ui::processEvents(int times) {
    for (int i = 0; i < times; ++i) {
        // Deferred deletions are sent explicitly on each pass, so objects released with
        // deleteLater are gone before the check that follows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString Ui::toastText() { return YMUIUtil::getInstance().tipText(); }
bool Ui::progressShown() { return YMUIUtil::getInstance().progressHUD() != nullptr; }
QString Ui::progressTitle() { return YMUIUtil::getInstance().progressTitle(); }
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
        // Each pass runs events for at most 20 ms, so the condition is checked again often.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace testsupport
