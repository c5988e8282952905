/*
 * Computes the vertical bar for a pressure or glucose reading in a strip of height h, then clips
 * it to the strip with cut.
 */
#include "measurements/home/ReadingBars.h"

#include "measurements/readings/ReadingCodes.h"
#include "measurements/readings/Readings.h"

#include <algorithm>

namespace {

std::optional<ReadingBars::Bar> cut(double y, double height, const QString& picture, double h) {
    const double top = std::max(0.0, y);
    const double bottom = std::min(h, y + height);
    // After clipping, a bar with no height left yields nothing.
    if (bottom - top <= 0)
        return std::nullopt;
    return ReadingBars::Bar{top, bottom - top, picture};
}

} // namespace

namespace ReadingBars {

std::optional<Bar> bloodPressureBar(const BloodPressureReading& reading, double h) {
    if (!reading.measured)
        return std::nullopt;
    // Computed in double and rounded to single precision, as the bars were always drawn.
    const float top = float((reading.systolic - 40) * (h / 120));
    const float height = float((reading.systolic - reading.diastolic) * (h / 120));
    // With h = 120, systolic 140 and diastolic 90: top = 100 and height = 50, so the bar runs from
    // y 20 to y 70.
    return cut(h - top, height, ReadingCodes::levelPicture(reading.level), h);
}

std::optional<Bar> glucoseBar(const GlucoseReading& reading, double h) {
    if (!reading.measured)
        return std::nullopt;
    // With h = 200 and blood sugar 6: height = 60, so the bar runs from y 140 to the strip's
    // bottom.
    const float height = float(float(reading.bloodsugar) * (h / 20));
    return cut(h - height, height, ReadingCodes::statusPicture(reading.status), h);
}

} // namespace ReadingBars
