#pragma once

#include <QString>

// A person the application acts for: the account's own user or a relative. An empty id is nobody.
struct Patient {
    QString id;
    QString name;
    QString pictureUrl;

    bool isEmpty() const { return id.isEmpty(); }
    bool operator==(const Patient&) const = default;
};
