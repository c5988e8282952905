#pragma once

#include "account/wizard/ProfileWizardStep.h"

#include <optional>

// The wizard's first step: a man's or a woman's figure. A choice can be replaced, not cleared.
class PerfectMyInfoSexVC : public ProfileWizardStep {
    Q_OBJECT
public:
    explicit PerfectMyInfoSexVC(QObject* parent = nullptr);

    // "1" man, "2" woman; none until a figure is chosen, the empty text after "跳过".
    std::optional<QString> sexStr() const { return m_sexStr; }

    void sexAction(platform::Button* figure);
    void rightButtonAction() override;
    void skipBtnAction() override;

    // Test seams.
    platform::Button* manButton() const;
    platform::Button* womanButton() const;
    QWidget* btnManView() const { return m_btnManView; }
    QWidget* btnWomanView() const { return m_btnWomanView; }
    platform::ViewController* nextStep() const { return m_nextStep; }

protected:
    void viewDidLoad() override;

private:
    QWidget* makePanel(const QRect& frame, Qt::Corner first, Qt::Corner second, const QString& name);
    void setPanelAlpha(QWidget* panel, qreal alpha);
    void goToAge();

    std::optional<QString> m_sexStr;
    QPointer<platform::Button> m_currentBtn;
    QPointer<platform::Button> m_manButton;
    QPointer<platform::Button> m_womanButton;
    QPointer<QWidget> m_btnManView;
    QPointer<QWidget> m_btnWomanView;
    QPointer<platform::ViewController> m_nextStep;
};
