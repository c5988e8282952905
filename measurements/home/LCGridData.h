#pragma once

#include <QString>

// One person of the switcher's grid.
struct LCGridData {
    LCGridData() = default;
    LCGridData(const QString& picture, const QString& label) : imageName(picture), labelName(label) {}

    QString imageName; // shown until, or instead of, the avatar
    QString labelName;
    QString urlStr;    // the avatar's address; empty: the named picture only
    int tag = 0;       // which person (PersonSwitcher's tags)
    bool isCheck = false; // set: the check mark is hidden
};
