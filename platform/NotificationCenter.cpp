/*
 * Keeps observers in one vector, each holding its object through a guarded pointer. Entries of
 * destroyed objects are purged lazily by removeObserver and post. post first collects the ids of
 * matching entries, then looks each one up again before calling it.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject* observer, const QString& name, Handler handler) {
    // A null observer or an empty handler is ignored.
    if (!observer || !handler)
        return;
    // Ids only grow and are never reused, so an id finds the same entry after the vector changes.
    m_entries.push_back(Entry{observer, name, std::move(handler), m_nextId++});
}

void NotificationCenter::removeObserver(QObject* observer, const QString& name) {
    std::erase_if(m_entries, [&](const Entry& e) {
        // An empty name removes all of the observer's entries; entries of destroyed observers go
        // too.
        return e.observer.isNull() || (e.observer == observer && (name.isEmpty() || e.name == name));
    });
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo) {
    std::erase_if(m_entries, [](const Entry& e) { return e.observer.isNull(); });
    // Handlers may add or remove observers; deliver to those registered now, by id, if still alive.
    std::vector<quint64> ids;
    for (const Entry& e : m_entries)
        if (e.name == name)
            ids.push_back(e.id);
    const Notification note{name, object, userInfo};
    for (quint64 id : ids) {
        // Each entry is looked up again because a handler may have changed the vector: removed
        // entries are skipped, and those added during this post get nothing from it.
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == m_entries.end() || it->observer.isNull())
            continue;
        Handler handler = it->handler; // the entry may go away while it runs
        handler(note);
    }
}

int NotificationCenter::observerCount(const QString& name) const {
    // Entries of destroyed observers not yet purged are not counted.
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry& e) { return !e.observer.isNull() && e.name == name; }));
}

} // namespace platform
