#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace platform {

// A person in the address book.
struct Contact {
    QString firstName;
    QString lastName;
    QStringList phoneNumbers;
};

// Lets the person choose one value of a contact (a phone number). The desktop has no address book: picking
// there tells the person so in an alert and picks nothing. Tests hand the next pick in instead.
class AddressBookPicker {
public:
    // The contact and the value tapped; a default contact and an empty value when nothing was picked. Runs
    // from the event loop, once, while context lives.
    using Done = std::function<void(const Contact& contact, const QString& value)>;

    static bool isAvailable();
    static void pick(QObject* context, Done done);
    // What the alert says where there is no address book.
    static QString unavailableText();

    // Test seams: the next pick answers this contact and value without asking anyone; availability.
    static void setNextPick(const Contact& contact, const QString& value);
    static void setAvailable(bool available);
};

} // namespace platform
