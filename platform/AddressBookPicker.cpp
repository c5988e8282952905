/*
 * Keeps the picker's process-wide state in two file globals: a one-shot pick queued by tests and
 * an availability flag that only setAvailable changes. pick answers from the queued pick when
 * there is one, and otherwise shows an alert whose button answers with an empty pick.
 */
#include "platform/AddressBookPicker.h"

#include "platform/AlertView.h"

#include <QPointer>
#include <QTimer>

#include <optional>

namespace platform {

namespace {
struct Pick {
    Contact contact;
    QString value;
};
std::optional<Pick> g_nextPick;
bool g_available = false;
} // namespace

bool AddressBookPicker::isAvailable() {
    return g_available;
}

void AddressBookPicker::setAvailable(bool available) {
    g_available = available;
}

void AddressBookPicker::setNextPick(const Contact& contact, const QString& value) {
    g_nextPick = Pick{contact, value};
}

QString AddressBookPicker::unavailableText() {
    return QStringLiteral("这台设备上没有通讯录，请直接输入手机号。");
}

void AddressBookPicker::pick(QObject* context, Done done) {
    if (!context || !done)
        return;
    if (g_nextPick) {
        const Pick pick = *g_nextPick;
        // The pick is cleared before it is scheduled, so it answers exactly one call.
        g_nextPick.reset();
        // With context as the timer's receiver, done never runs if context is destroyed before the
        // event loop gets there.
        QTimer::singleShot(0, context, [done, pick] { done(pick.contact, pick.value); });
        return;
    }
    // No address book to open here (the desktop has none): say so, and pick nothing.
    auto* alert = new AlertView(QStringLiteral("通讯录不可用"), unavailableText(), QStringLiteral("好"));
    // The alert can outlive context, so the answer is dropped once context is gone.
    QPointer<QObject> guard(context);
    alert->onButton = [guard, done](int) {
        if (guard)
            done(Contact(), QString());
    };
    alert->show();
}

} // namespace platform
