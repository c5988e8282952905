#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cmath>
#include <optional>

// A reply value read as a number: a number or a numeric text. Anything else (missing, null, the empty text a
// "<null>" leaves, words, flags, lists, values out of range) has no figure, so that a label never shows 0 or
// "nan" for a number the server did not give.
inline std::optional<double> replyNumber(const QVariant& value) {
    const int type = value.typeId();
    if (type == QMetaType::Bool || type == QMetaType::QVariantList || type == QMetaType::QVariantMap)
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The same in single precision, as the nutrition screens compute with it.
inline std::optional<float> replyFloat(const QVariant& value) {
    const std::optional<double> number = replyNumber(value);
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

// A figure's integer part, or "--" where there is none or it is beyond any count.
inline QString wholeFigureText(std::optional<double> figure) {
    constexpr double kLargestCount = 9.0e15;
    if (!figure || std::abs(*figure) >= kLargestCount)
        return noFigureText();
    return QString::number(qlonglong(std::trunc(*figure)));
}
