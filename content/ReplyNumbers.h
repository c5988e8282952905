#pragma once

#include "core/YMNetDataUtil.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cmath>
#include <optional>

// A reply value read as a number (`YMNetDataUtil::numberValue`), in single precision, as the nutrition
// screens compute with it.
inline std::optional<float> replyFloat(const QVariant& value) {
    const std::optional<double> number = YMNetDataUtil::numberValue(value);
    if (!number || !std::isfinite(float(*number)))
        return std::nullopt;
    return float(*number);
}

// What stands where a figure is missing.
inline QString noFigureText() {
    return QStringLiteral("--");
}

// A figure with that many decimals ("%.Nf"), or "--" where there is none.
inline QString figureText(std::optional<double> figure, int decimals = 0) {
    return figure ? QString::asprintf("%.*f", decimals, *figure) : noFigureText();
}

// A figure written as the reply gives it (a whole one without a decimal point), or "--" where there is none.
inline QString givenFigureText(const QVariant& value) {
    const std::optional<double> figure = YMNetDataUtil::numberValue(value);
    return figure ? YMNetDataUtil::textValue(*figure) : noFigureText();
}

// A figure's integer part, or "--" where there is none or it is beyond any count.
inline QString wholeFigureText(std::optional<double> figure) {
    constexpr double kLargestCount = 9.0e15;
    if (!figure || std::abs(*figure) >= kLargestCount)
        return noFigureText();
    return QString::number(qlonglong(std::trunc(*figure)));
}
