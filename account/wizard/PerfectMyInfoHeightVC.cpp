/*
 * Third step: reads a 160 to 250 wheel into the draft's "height" and passes the same draft to the
 * weight step.
 */
#include "account/wizard/PerfectMyInfoHeightVC.h"

#include "account/wizard/PerfectMyInfoWeightVC.h"

PerfectMyInfoHeightVC::PerfectMyInfoHeightVC(QObject* parent)
    : ProfileWizardPickerStep(2, QStringLiteral("身高"), 160, 250, parent) {
    setObjectName(QStringLiteral("PerfectMyInfoHeightVC"));
}

void PerfectMyInfoHeightVC::rightButtonAction() {
    if (m_myInfoDic)
        m_myInfoDic->insert(QStringLiteral("height"), selectedValue());
    goOnWithDraft(new PerfectMyInfoWeightVC);
}

// Skipping writes no height but still passes the draft on.
void PerfectMyInfoHeightVC::skipBtnAction() {
    goOnWithDraft(new PerfectMyInfoWeightVC);
}
