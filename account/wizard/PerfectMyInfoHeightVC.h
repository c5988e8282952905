/*
 * Declares the height picker step, at index 2, whose next and skip both lead to the weight step.
 */
#pragma once

#include "account/wizard/ProfileWizardPickerStep.h"

// The height, 160 to 250 cm.
class PerfectMyInfoHeightVC : public ProfileWizardPickerStep {
    Q_OBJECT
public:
    explicit PerfectMyInfoHeightVC(QObject* parent = nullptr);

    void rightButtonAction() override;
    void skipBtnAction() override;
};
