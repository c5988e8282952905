#pragma once

#include <QString>

// The account screens' strings table "Localization": a few messages are looked up by key rather than
// written where they are shown.
class Localization {
public:
    // The text for a key; the key itself when the table has none, as a missing translation shows.
    static QString text(const QString& key);
};
