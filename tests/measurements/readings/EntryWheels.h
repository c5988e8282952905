#pragma once

// Choosing a value of a reading entry as a person does: tap the row's field, turn the wheels of its picker,
// tap "完成".
#include "platform/TextField.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PickerView.h"
#include "tests/support/platform/Ui.h"

#include <QStringList>

namespace entrytest {

// The input's wheels turned to the titles, in order ("" leaves a wheel where it is): a picker has one
// wheel, a date picker one for each part. False when a title is not on its wheel or nothing could be tapped.
inline bool choose(platform::TextField* field, QWidget* input, const QStringList& titles, QWidget* window) {
    if (!field || !testsupport::Ui::tap(field))
        return false;
    auto* date = qobject_cast<platform::DatePicker*>(input);
    for (int i = 0; i < titles.size(); ++i) {
        if (titles.at(i).isEmpty())
            continue;
        platform::PickerView* wheel = date ? date->wheel(i) : qobject_cast<platform::PickerView*>(input);
        const int index = wheel ? int(wheel->titles().indexOf(titles.at(i))) : -1;
        if (index < 0)
            return false;
        wheel->turnToRow(index);
    }
    return testsupport::Ui::tapText(window, "完成");
}

} // namespace entrytest
