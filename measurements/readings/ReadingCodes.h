#pragma once

#include <QString>

// The server's class codes of a reading turned into pictures and texts. The application applies no
// thresholds of its own. Each code kind is one table; a code outside its table takes the table's fallback.
namespace ReadingCodes {

// Blood-pressure "level" 1 normal, 2 to 4 raised grades 1 to 3, 5 low: the home bar's picture.
QString levelPicture(int level);
// Glucose "status" 1 low, 2 normal, 3 high, 4 very high: the home bar's picture.
QString statusPicture(int status);

// Measuring "stage" 1 on waking, 2 before a meal, 3 after a meal, 4 before sleep.
bool isStage(int stage);
// "早起", "餐前", "餐后", "睡前"; empty for a reading of no stage.
QString stageText(int stage);
// "早起血糖值(mmol/L)" and so on; "血糖值(mmol/L)" for a reading of no stage.
QString stageValueLabel(int stage);

// Unit labels of the values.
QString systolicLabel();
QString diastolicLabel();
QString heartRateLabel();

} // namespace ReadingCodes
