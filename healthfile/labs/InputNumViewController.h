#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"

#include <QPointer>

class QLabel;
namespace platform {
class Button;
class TextField;
} // namespace platform

// The entry of one new lab value: a decimal field with its unit and "确定", which adds the value to the
// patient's history of that value.
class InputNumViewController : public CDBaseVC, public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit InputNumViewController(const Patient& patient, QObject* parent = nullptr);

    static QString addPath() { return QStringLiteral("profiles/healthHistorys"); }

    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString& name) { m_typeStr = name; }
    QString numStr() const { return m_numStr; }
    void setNumStr(const QString& text) { m_numStr = text; }

    void sureButtonAction();

    // Only digits and one decimal point reach the field.
    bool textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                         const QString& replacement) override;
    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    platform::TextField* numTextFiled() const;
    QLabel* unitLabel() const { return m_unitLabel; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_typeStr;
    QString m_numStr;
    Patient m_patient;
    QPointer<platform::TextField> m_numTextFiled;
    QPointer<QLabel> m_unitLabel;
    QPointer<platform::Button> m_sureButton;
};
