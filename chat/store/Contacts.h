#pragma once

#include <QString>

// A consultant the patient can chat with (a doctor or pharmacist), keyed by the messaging account.
// The chat store keeps the first ten fields; the others come only from server replies.
struct Contacts {
    QString voipAccount;
    QString userName;
    QString telephone;
    QString department;
    QString patientName;
    QString email;
    QString headUrl;
    QString address;
    QString mainStoreName;
    QString branchStoreName;
    QString userId;
    double lo = 0.0;
    double la = 0.0;

    // Nothing sets it.
    QString firstLetter() const { return QString(); }
};
