#pragma once

#include "account/wizard/ProfileWizardStep.h"

#include <QStringList>

namespace platform {
class PickerView;
}

// The age, height and weight steps: a dial picture, the figure, and a wheel of whole numbers that always
// opens on its first row.
class ProfileWizardPickerStep : public ProfileWizardStep {
    Q_OBJECT
public:
    ProfileWizardPickerStep(int stepIndex, const QString& stepTitle, int first, int last, QObject* parent = nullptr);

    QStringList values() const { return m_values; }
    // The text of the row under the wheel's band.
    QString selectedValue() const;
    ProfileDraft myInfoDic() const { return m_myInfoDic; }
    void setMyInfoDic(const ProfileDraft& draft) { m_myInfoDic = draft; }

    // Test seam.
    platform::PickerView* picker() const;
    platform::ViewController* nextStep() const { return m_nextStep; }

protected:
    void viewDidLoad() override;
    void goOnWithDraft(ProfileWizardPickerStep* next);

    ProfileDraft m_myInfoDic;

private:
    QStringList m_values;
    QPointer<platform::PickerView> m_picker;
    QPointer<platform::ViewController> m_nextStep;
};
