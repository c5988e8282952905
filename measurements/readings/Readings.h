#pragma once

#include "core/YMNetDataUtil.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QDateTime;
class YMNetLibDelegate;

// One element of "patientBpList". A missing or unreadable number reads 0; `measured` tells whether both
// pressures came as numbers above zero, so nothing is drawn for a reading that was not taken.
struct BloodPressureReading {
    QString acquisitionTime; // "yyyy-MM-dd HH:mm:ss", local wall-clock time, as sent
    int systolic = 0;        // mmHg
    int diastolic = 0;       // mmHg
    int heartRate = 0;       // bpm
    int level = 0;           // ReadingCodes::levelPicture
    bool measured = false;

    // The heart rate came as a number above zero; a reading may carry its pressures without one.
    bool hasHeartRate() const { return heartRate > 0; }

    static BloodPressureReading fromElement(const QVariant& element);
};

// One element of "patientBsList".
struct GlucoseReading {
    QString acquisitionTime;
    double bloodsugar = 0; // mmol/L
    int stage = 0;         // ReadingCodes::isStage
    int status = 0;        // ReadingCodes::statusPicture
    bool measured = false; // the value came as a number above zero

    static GlucoseReading fromElement(const QVariant& element);
};

// The two reading lists of a patient: the requests, their replies and the display formats every screen
// shares. Lists come oldest first and are used in that order: the last element is the latest reading.
namespace Readings {

inline constexpr char kBloodPressurePath[] = "measurements/bps/patientBps?";
inline constexpr char kGlucosePath[] = "measurements/bss/patientBss?";

// GET of the patient's whole list through the API client, answered to the delegate.
void requestBloodPressureList(const QString& patientId, YMNetLibDelegate* delegate);
void requestGlucoseList(const QString& patientId, YMNetLibDelegate* delegate);

// The list under `key` of a reply whose "success" is 1 (missing or null: empty); nothing for a refusal or
// for a value of another type where the list belongs, which the screen tells as not understood.
std::optional<QVariantList> listIn(const QVariant& reply, const QString& key);
// The entries of a reply's list, as `listIn` takes it, that carry their figures (`measured`), in order. Any
// other is left out, neither drawn nor counted, and the screen tells the list as refused once. The side
// menu's older road names its lists otherwise ("BPs", "BGs").
std::optional<IdentifiedRows> bloodPressureRows(const QVariant& reply, const char* key = "patientBpList");
std::optional<IdentifiedRows> glucoseRows(const QVariant& reply, const char* key = "patientBsList");
// The readings of such entries.
QList<BloodPressureReading> bloodPressureList(const QVariantList& rows);
QList<GlucoseReading> glucoseList(const QVariantList& rows);

// "acquisitionTime" read with exactly "yyyy-MM-dd HH:mm:ss" in the local time zone; invalid otherwise.
QDateTime acquisitionDateTime(const QString& acquisitionTime);
// "MM/dd" cut from the fixed places of the time text; empty for a text shorter than 10 characters.
QString monthDay(const QString& acquisitionTime);

// "%d" of a pressure or heart rate, "%.1f" of a glucose value.
QString wholeText(int value);
QString glucoseText(double value);
// A figure as a screen shows it: "--" for one not measured (missing, unreadable, 0 or below), never 0.
QString wholeFigure(int value);
QString glucoseFigure(double value);
// A reply value's figure, read as the reading records read theirs.
QString wholeFigure(const QVariant& value);

} // namespace Readings
