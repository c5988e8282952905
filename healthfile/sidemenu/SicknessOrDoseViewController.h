#pragma once

#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QVariantMap>

namespace platform {
class Button;
}
class QLabel;

// The popup editor of one side-menu history of the patient: chips pre-selected from the record, "确定" saving
// the mode's flags ("action=updateHealthFile") and "清除" clearing the mode's chips. Every answered save is
// announced
// ("dismissPopupView") so the health file reloads its record and closes the popup.
class SicknessOrDoseViewController : public platform::ViewController, public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit SicknessOrDoseViewController(const Patient& patient, QObject* parent = nullptr);

    static QString saveAction() { return QStringLiteral("action=updateHealthFile"); }

    // "疾病史" or "服药史": the mode and the popup's title. Set before the view loads.
    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString& mode) { m_typeStr = mode; }
    QVariantMap fileDic() const { return m_fileDic; }
    void setFileDic(const QVariantMap& record) { m_fileDic = record; }

    // The selection of the mode: the names of the chosen chips, each followed by a blank.
    QString selectionText() const { return m_text; }
    QList<platform::Button*> chips() const { return m_chips; }
    platform::Button* sureButton() const;
    platform::Button* clearButton() const;

    void sickNessAction(platform::Button* chip);
    void buttonAction();
    void clearAction();

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    platform::Button* setButtonType(const QString& name, int x, int y, int tag);
    void layoutBottomButtons(const QSize& panel);
    QString nameOf(const platform::Button* chip) const;

    Patient m_patient;
    QString m_typeStr;
    QVariantMap m_fileDic;
    QString m_text;
    QList<platform::Button*> m_chips;
    QPointer<QLabel> m_titleLabelT;
    QPointer<platform::Button> m_sureButton;
    QPointer<QWidget> m_sepView;
    QPointer<platform::Button> m_clearButton;
};
