#pragma once

#include <QVariant>

#include <cmath>

// A reply value read as a float: a number or a numeric text; anything else (missing, null, words, lists,
// values out of range) reads 0, so a label never shows "nan".
inline float replyFloat(const QVariant& value) {
    bool ok = false;
    const float number = value.toFloat(&ok);
    return ok && std::isfinite(number) ? number : 0.0f;
}
