#include "content/PatientLoad.h"

#include "core/OneAnswer.h"
#include "core/Session.h"
#include "platform/ViewController.h"

PatientLoad::PatientLoad(platform::ViewController* screen, YMNetLibDelegate* receiver, const Patient& patient,
                         std::function<void()> anotherPersonShown)
    : QObject(screen), m_screen(screen), m_receiver(receiver), m_patient(patient),
      m_anotherPersonShown(std::move(anotherPersonShown)) {
    connect(&Session::current(), &Session::shownPatientChanged, this, &PatientLoad::shownPatientChanged);
}

void PatientLoad::send(const QString& path, const QString& method, const QueryItems& content) {
    delete m_latest.data();
    m_held = false;
    YMNetLibDelegate* screen = m_receiver;
    m_latest = new OneAnswer(
        this,
        [this, screen](QVariant reply, const NetRequest& request) {
            m_latest = nullptr;
            screen->NetDoOverSuccess(std::move(reply), request);
        },
        [this, screen](const QVariantMap& error, const NetRequest& request) {
            m_latest = nullptr;
            screen->NetDoOverFaild(error, request);
        });
    YMNetLib::getInstance().connectWithAction(path, method, content, {}, m_latest);
}

void PatientLoad::shownPatientChanged(const Patient& shown) {
    const bool anotherPerson = shown.id != m_patient.id;
    m_patient = shown;
    if (!anotherPerson)
        return;
    // Whatever was asked for the previous person answers nothing now, and nothing of the new one is held.
    delete m_latest.data();
    m_held = false;
    // A screen whose view is not loaded yet asks for the new person when it loads.
    if (m_screen->isViewLoaded() && m_anotherPersonShown)
        m_anotherPersonShown();
}

void PatientLoad::held() {
    m_held = true;
}

bool PatientLoad::needsAsking() const {
    return !m_latest && !m_held;
}
