#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// "tel:" and "mailto:" addresses made only from a checked phone number or mail address, so that nothing
// a server sent can add a host, a query or other recipients to them.
class ContactUrl {
public:
    // The number's digits (a leading "+" kept) when it reads as a phone number: digits with spaces,
    // "-", "(" and ")" between them, 3 to 20 digits. Empty otherwise.
    static QString dialableNumber(const QString& number);
    // "tel:<digits>"; an empty URL for anything that is no phone number.
    static QUrl telephone(const QString& number);
    // "mailto:<address>" for one plain address (local part, "@", a dotted domain); an empty URL otherwise.
    static QUrl mail(const QString& address);
};

} // namespace platform
