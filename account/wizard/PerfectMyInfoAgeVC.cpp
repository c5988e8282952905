/*
 * Second wizard step: a wheel of ages 50 to 100. Next turns the chosen age into a birthday string
 * in the shared draft, then hands that draft to the height step.
 */
#include "account/wizard/PerfectMyInfoAgeVC.h"

#include "account/wizard/PerfectMyInfoHeightVC.h"
#include "platform/Clock.h"

PerfectMyInfoAgeVC::PerfectMyInfoAgeVC(QObject* parent)
    : ProfileWizardPickerStep(1, QStringLiteral("年龄"), 50, 100, parent) {
    setObjectName(QStringLiteral("PerfectMyInfoAgeVC"));
}

void PerfectMyInfoAgeVC::viewDidLoad() {
    ProfileWizardPickerStep::viewDidLoad();
    // A new profile each time this step is made; "sex" stays out when the sex step chose nothing.
    m_myInfoDic = std::make_shared<QVariantMap>();
    if (m_sexStr)
        m_myInfoDic->insert(QStringLiteral("sex"), *m_sexStr);
}

QString PerfectMyInfoAgeVC::birthdayForAge(int age, const QDateTime& now) {
    return now.addYears(-age).toString(QStringLiteral("yyyyMMddHHmmss"));
}

void PerfectMyInfoAgeVC::goToHeight() {
    goOnWithDraft(new PerfectMyInfoHeightVC);
}

void PerfectMyInfoAgeVC::rightButtonAction() {
    // Without a draft, no birthday is written but the wizard still moves on. The picker text is
    // converted to an integer first.
    if (m_myInfoDic)
        m_myInfoDic->insert(QStringLiteral("birthday"),
                            birthdayForAge(selectedValue().toInt(), platform::Clock::now()));
    goToHeight();
}

// Skipping leaves the draft without a birthday and still moves to the height step.
void PerfectMyInfoAgeVC::skipBtnAction() {
    goToHeight();
}
