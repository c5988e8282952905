#pragma once

#include <QRectF>
#include <QString>

#include <optional>

struct BloodPressureReading;
struct GlucoseReading;

// Where a reading's bar stands in the bar strip of height h (0 at the top): a pressure reading from its
// diastolic to its systolic value on 40 to 160 mmHg, a glucose reading from 0 to its value on 0 to 20
// mmol/L. The part outside the strip is cut off; nothing is drawn for a reading that was not measured or
// whose bar lies wholly outside.
namespace ReadingBars {

struct Bar {
    double y = 0;      // top, from the strip's top
    double height = 0;
    QString picture;
};

std::optional<Bar> bloodPressureBar(const BloodPressureReading& reading, double h);
std::optional<Bar> glucoseBar(const GlucoseReading& reading, double h);

} // namespace ReadingBars
