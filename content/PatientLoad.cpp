#include "content/PatientLoad.h"

#include "core/Session.h"
#include "platform/ViewController.h"

// Hands one request's answer to the screen. Deleted, it is never called: the client keeps only a weak hold.
class PatientLoad::Receiver : public QObject, public YMNetLibDelegate {
public:
    Receiver(YMNetLibDelegate* screen, QObject* parent) : QObject(parent), m_screen(screen) {}

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override {
        deleteLater();
        m_screen->NetDoOverSuccess(std::move(reply), request);
    }
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override {
        deleteLater();
        m_screen->NetDoOverFaild(error, request);
    }

private:
    YMNetLibDelegate* m_screen;
};

PatientLoad::PatientLoad(platform::ViewController* screen, YMNetLibDelegate* receiver, const Patient& patient,
                         std::function<void()> anotherPersonShown)
    : QObject(screen), m_screen(screen), m_receiver(receiver), m_patient(patient),
      m_anotherPersonShown(std::move(anotherPersonShown)) {
    connect(&Session::current(), &Session::shownPatientChanged, this, &PatientLoad::shownPatientChanged);
}

void PatientLoad::send(const QString& path, const QString& method, const QueryItems& content) {
    delete m_latest.data();
    m_latest = new Receiver(m_receiver, this);
    YMNetLib::getInstance().connectWithAction(path, method, content, {}, m_latest);
}

void PatientLoad::shownPatientChanged(const Patient& shown) {
    const bool anotherPerson = shown.id != m_patient.id;
    m_patient = shown;
    if (!anotherPerson)
        return;
    // Whatever was asked for the previous person answers nothing now.
    delete m_latest.data();
    // A screen whose view is not loaded yet asks for the new person when it loads.
    if (m_screen->isViewLoaded() && m_anotherPersonShown)
        m_anotherPersonShown();
}
