#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "medication/plans/UseDrugModel.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <optional>

class NumOfTimesDetailCell;
namespace platform {
class Button;
class ImageView;
class PickerView;
class ScrollView;
} // namespace platform

// "添加药品" with at most three intakes a day, kept on the server through the action requests: edits one
// plan of the synchronised list, or enters a new one. A save or delete that succeeds goes back and posts
// "updateDrugInfo", on which the synchronised list fetches its plans again. A side-menu screen: the plan is
// saved for the side menu's patient it was made with.
class UseDrugDetailInfoVC : public CDBaseVC, public YMNetLibDelegate {
    Q_OBJECT
public:
    static const QString kSaveAction;
    static const QString kDeleteAction;

    explicit UseDrugDetailInfoVC(const Patient& patient, QObject* parent = nullptr);
    ~UseDrugDetailInfoVC() override;

    // Edits that plan. isAdd: changing the number of intakes asks first (only when set after the view has
    // loaded, which clears it).
    void selectUseDrug(const UseDrugModel& plan, bool isAdd);
    bool isEditMode() const { return m_currentModel.has_value(); }
    QString timeNameStr() const { return m_timeNameStr; }

    void sureButtonAction();
    // The delete question; the bar's "删除" of an edited plan asks it.
    void clickRight();

    // "时间" for a time whose hour (before the first ":") lies in 0 to 23, else nothing.
    static QString morOrAfter(const QString& time);

    platform::TextField* countField() const { return m_countField; }
    platform::PickerView* numPicker() const;
    // Intake k (0 to 2), shown or not.
    NumOfTimesDetailCell* intakeRow(int k) const;
    int intakeCount() const;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                         const QString& replacement) override;
    void textFieldDidEndEditing(platform::TextField* field) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildDrugSection(QWidget* form);
    void buildIntakeSection(QWidget* form);
    platform::TextField* addEntry(QWidget* form, const QString& caption, const QString& name,
                                  const QString& placeholder);
    void countChosen(int count);
    void applyCount(int count);
    // Fills the intake rows from the plan, as each rebuild of the rows does.
    void reloadIntakes();
    void layoutForm();
    QString firstFailedCheck() const;
    QJsonObject planObject() const;
    void send(const QString& action);
    void answered(bool isDelete, bool succeeded);
    void goBack();

    Patient m_patient;
    std::optional<UseDrugModel> m_currentModel;
    bool m_currentBool = false;
    QString m_timeNameStr;
    QString m_numPerDayStr;
    const QStringList m_numArray;

    QPointer<platform::ScrollView> m_scrollView;
    QPointer<QWidget> m_form;
    QList<QPointer<QWidget>> m_drugRows;
    QPointer<QWidget> m_countRow;
    QPointer<platform::TextField> m_nameField;
    QPointer<platform::TextField> m_specField;
    QPointer<platform::TextField> m_amountField;
    QPointer<platform::TextField> m_makerField;
    QPointer<platform::TextField> m_countField;
    QPointer<platform::PickerView> m_numPicker;
    std::array<QPointer<NumOfTimesDetailCell>, 3> m_rows;
    QPointer<QWidget> m_remindBlock;
    QPointer<platform::Button> m_sureButton;
};
