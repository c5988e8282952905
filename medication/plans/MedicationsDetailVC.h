#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "medication/plans/DrugModelDelegate.h"
#include "medication/plans/UseDrugModel.h"

#include <QPointer>

namespace platform {
class ScrollView;
}

// "我的药物": one plan in full (picture, origin, name, manufacturer, pack size, intakes, amount bought),
// with delete and edit in the bar. A delete pops back to the list; an edit's saved record is shown at once.
// The plan is the patient's; its editor is saved for that patient.
class MedicationsDetailVC : public CDBaseVC, public DrugModelDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;

    MedicationsDetailVC(const Patient& patient, const UseDrugModel& model, QObject* parent = nullptr);

    UseDrugModel currentModel() const { return m_currentModel; }
    platform::ScrollView* mainScrollView() const;

    void navigationDelete();
    void navigationAdd();
    void modelValue(const UseDrugModel& model) override;

protected:
    void viewDidLoad() override;

private:
    void setupView();
    // One intake line at y; its height (0 when the intake has no time).
    int addRemindInfo(const QString& time, const QString& dose, int y);
    void showFullLine(int y);
    // A caption and its value, 40 high at y.
    void addRow(const QString& caption, const QString& value, int y, const QString& objectName);

    Patient m_patient;
    UseDrugModel m_currentModel;
    QPointer<platform::ScrollView> m_mainScrollView;
};
