/*
 * Maps the server's numeric reading codes onto picture names and label texts through small
 * constant tables searched in order. Picture lookups always give a picture, because an unknown
 * code takes the last row's picture. Stage lookups report a miss as null or as empty text.
 */
#include "measurements/readings/ReadingCodes.h"

#include <algorithm>
#include <iterator>

namespace {

struct PictureCode {
    int code;
    const char* picture;
};

// Pressure levels and glucose statuses share pictures but not their order.
constexpr PictureCode kLevels[] = {{1, "xy_zc"}, {2, "xy_1ji"}, {3, "xy_2ji"}, {4, "xy_3ji"}, {5, "xy_di"}};
// The last rows are the fallbacks, so an unknown level such as 0 draws like level 5, and an
// unknown status draws like status 4.
constexpr PictureCode kStatuses[] = {{1, "xy_3ji"}, {2, "xy_zc"}, {3, "xy_1ji"}, {4, "xy_2ji"}};

struct StageCode {
    int code;
    const char* text;
};

constexpr StageCode kStages[] = {{1, "早起"}, {2, "餐前"}, {3, "餐后"}, {4, "睡前"}};

// The picture of code, else that of the table's last row.
template <std::size_t N>
QString pictureOf(const PictureCode (&table)[N], int code) {
    const auto* found = std::find_if(std::begin(table), std::end(table), [code](const PictureCode& row) {
        return row.code == code;
    });
    return QString::fromUtf8(found != std::end(table) ? found->picture : table[N - 1].picture);
}

// Null for a stage outside 1 to 4; both isStage and stageText rely on this.
const StageCode* stageOf(int stage) {
    const auto* found = std::find_if(std::begin(kStages), std::end(kStages), [stage](const StageCode& row) {
        return row.code == stage;
    });
    return found != std::end(kStages) ? found : nullptr;
}

const QString kGlucoseUnit = QStringLiteral("血糖值(mmol/L)");

} // namespace

namespace ReadingCodes {

QString levelPicture(int level) { return pictureOf(kLevels, level); }

QString statusPicture(int status) { return pictureOf(kStatuses, status); }

bool isStage(int stage) { return stageOf(stage) != nullptr; }

QString stageText(int stage) {
    const StageCode* row = stageOf(stage);
    return row ? QString::fromUtf8(row->text) : QString();
}

// With no stage the prefix is empty, so only the unit text remains.
QString stageValueLabel(int stage) { return stageText(stage) + kGlucoseUnit; }

QString systolicLabel() { return QStringLiteral("收缩压(mmHg)"); }
QString diastolicLabel() { return QStringLiteral("舒张压(mmHg)"); }
QString heartRateLabel() { return QStringLiteral("心率(bpm)"); }

} // namespace ReadingCodes
