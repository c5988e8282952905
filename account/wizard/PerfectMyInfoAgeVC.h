#pragma once

#include "account/wizard/ProfileWizardPickerStep.h"

#include <QDateTime>
#include <optional>

// The age, 50 to 100; next writes the birthday that age years before now gives.
class PerfectMyInfoAgeVC : public ProfileWizardPickerStep {
    Q_OBJECT
public:
    explicit PerfectMyInfoAgeVC(QObject* parent = nullptr);

    std::optional<QString> sexStr() const { return m_sexStr; }
    void setSexStr(const std::optional<QString>& sex) { m_sexStr = sex; }

    // "yyyyMMddHHmmss" of the same wall-clock moment age calendar years before now.
    static QString birthdayForAge(int age, const QDateTime& now);

    void rightButtonAction() override;
    void skipBtnAction() override;

protected:
    void viewDidLoad() override;

private:
    void goToHeight();
    std::optional<QString> m_sexStr;
};
