/*
 * Keeps a process-wide registry that maps issued ids to sound names, with a log of the names
 * play() recorded. create() hands out increasing ids from 1, and dispose() removes one mapping.
 */
#include "platform/SystemSound.h"

#include <QHash>

namespace platform {

namespace {

struct SoundRegistry {
    QHash<SystemSound::SoundId, QString> names;
    SystemSound::SoundId nextId = 1;
    QStringList played;
};

SoundRegistry& registry() {
    static SoundRegistry sounds;
    return sounds;
}

} // namespace

SystemSound::SoundId SystemSound::create(const QString& name, const QString& type) {
    SoundRegistry& sounds = registry();
    SoundId id = sounds.nextId++;
    // Skips the id reserved for Vibrate, so 4095 never names a created sound and the next id
    // issued is 4096.
    if (id == Vibrate)
        id = sounds.nextId++;
    Q_UNUSED(type)
    sounds.names.insert(id, name);
    return id;
}

void SystemSound::dispose(SoundId id) {
    registry().names.remove(id);
}

void SystemSound::play(SoundId id) {
    SoundRegistry& sounds = registry();
    if (id == Vibrate) {
        sounds.played.append(QStringLiteral("vibrate"));
        return;
    }
    // An id that was disposed or never issued records nothing.
    const auto it = sounds.names.constFind(id);
    if (it != sounds.names.constEnd())
        sounds.played.append(it.value());
}

QStringList SystemSound::played() {
    return registry().played;
}

void SystemSound::clearPlayed() {
    registry().played.clear();
}

} // namespace platform
