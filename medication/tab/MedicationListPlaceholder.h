#pragma once

#include "core/PlaceholderScreen.h"

// Stands in for the list of the patient's medication plans ("我的用药") until that screen is built. Like
// that list, going back shows the tab bar again.
class MedicationListPlaceholder : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit MedicationListPlaceholder(QObject* parent = nullptr);

    void navigationBack() override;
};
