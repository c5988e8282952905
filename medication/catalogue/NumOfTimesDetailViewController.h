#pragma once

#include "platform/TextField.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

class NumOfTimesDetailCell;
namespace platform {
class Button;
class Switch;
} // namespace platform

// The intakes of one drug: a time and an amount per intake of the chosen count, and a reminder switch.
// "确定" keeps them in the phone's "doseTable" (one row per drug) and goes back to the first screen.
class NumOfTimesDetailViewController : public platform::ViewController, public platform::TextFieldDelegate {
    Q_OBJECT
public:
    explicit NumOfTimesDetailViewController(QObject* parent = nullptr);

    QString timeNameStr() const { return m_timeNameStr; }
    // "一日一次", "一日二次" or "一日三次"; any other text gives no intakes.
    void setTimeNameStr(const QString& text) { m_timeNameStr = text; }
    QString drugName() const { return m_drugName; }
    void setDrugName(const QString& name) { m_drugName = name; }

    int intakeCount() const;
    NumOfTimesDetailCell* intakeRow(int index) const;
    platform::Switch* tipSwitch() const;
    platform::TextField* currentTextField() const { return m_currentTextField; }

    void sureButtonAction();
    void dismissKeyBoard();

    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool textFieldShouldReturn(platform::TextField* field) override;
    void textFieldDidEndEditing(platform::TextField* field) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void layoutForm();

    QString m_timeNameStr;
    QString m_drugName;
    QPointer<QWidget> m_table;
    QList<QPointer<NumOfTimesDetailCell>> m_rows;
    QPointer<QWidget> m_remindBlock;
    QPointer<platform::Switch> m_tipSwitch;
    QPointer<platform::Button> m_sureButton;
    QPointer<platform::TextField> m_currentTextField;
};
