#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform {

// Short system sounds and vibration. This stand-in needs no audio hardware and no sound files: it only
// records what would have played, which tests read through played().
class SystemSound {
public:
    using SoundId = quint32;
    // The phone's vibration, played like a sound.
    static constexpr SoundId Vibrate = 4095;

    // Makes a sound from a named resource ("receive_msg", "caf"); never fails here.
    static SoundId create(const QString& name, const QString& type);
    static void dispose(SoundId id);
    static void play(SoundId id);

    // Test seam: the names of what played, oldest first ("receive_msg", "vibrate").
    static QStringList played();
    static void clearPlayed();
};

} // namespace platform
