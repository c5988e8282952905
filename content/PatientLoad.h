#pragma once

#include "core/Patient.h"
#include "core/YMNetLib.h"

class OneAnswer;

#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {
class ViewController;
}

// The load of a screen that shows one person's data, following the session's shown person. When another
// person is shown, the screen is told at once (once its view is loaded) to drop what it shows and ask again;
// only the answer to the latest request reaches it, so one still on its way for the previous person is
// dropped, whatever the order the answers come in. The screen says when it shows an answer as the person's
// data (held()); until then its load counts as failed, and the screen asks again when it is shown.
class PatientLoad : public QObject {
public:
    PatientLoad(platform::ViewController* screen, YMNetLibDelegate* receiver, const Patient& patient,
                std::function<void()> anotherPersonShown);

    // The person the screen acts for.
    const Patient& patient() const { return m_patient; }
    // Sends through the server client, as YMNetLib::connectWithAction does.
    void send(const QString& path, const QString& method, const QueryItems& content);
    // The screen shows the answer to the latest request as the person's data.
    void held();
    // Nothing is on its way and the latest load for the person shown brought nothing the screen could show
    // (no answer, an error status, not JSON, a refusal, an unreadable reply): the screen asks again when it
    // is shown. A screen holding the person's data asks nothing.
    bool needsAsking() const;

private:
    void shownPatientChanged(const Patient& shown);

    platform::ViewController* m_screen;
    YMNetLibDelegate* m_receiver;
    Patient m_patient;
    std::function<void()> m_anotherPersonShown;
    // The latest request, while it is on its way.
    QPointer<OneAnswer> m_latest;
    bool m_held = false;
};
