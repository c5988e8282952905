#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "medication/plans/DrugModelDelegate.h"
#include "platform/WeakInterface.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <memory>

struct UseDrugModel;
namespace platform {
class PickerView;
class ScrollView;
class Switch;
} // namespace platform

// "添加药品": the form that creates a plan (from a library or scanned drug, or typed by hand) or edits one.
// "保存" checks the plan and sends it; a saved plan posts "update_reminds", tells the delegate and goes back
// to the list of my medications. The plan is the patient's it was made for.
class AddDrugDetailVC : public CDBaseVC, public YMNetLibDelegate, public DrugModelDelegate {
    Q_OBJECT
public:
    // model: the drug or plan, or nullptr for a drug typed by hand. isNew: create (POST) or edit (PUT).
    AddDrugDetailVC(const Patient& patient, const UseDrugModel* model, bool isNew, QObject* parent = nullptr);
    ~AddDrugDetailVC() override;

    void setDelegate(DrugModelDelegate* delegate);
    UseDrugModel currentModel() const;
    bool isSelfAdd() const { return m_isSelfAdd; }
    platform::PickerView* numPicker() const;
    QString photoToken() const { return m_photoToken; }

    void save();
    void modelValue(const UseDrugModel& model) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool textFieldShouldChangeCharacters(platform::TextField* field, int start, int length,
                                         const QString& replacement) override;
    void textFieldDidEndEditing(platform::TextField* field) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayoutView();
    // The dose area at y; its height.
    int addDoseArea(QWidget* content, int y);
    void openDoseScreen();
    // The first failed check's text, or empty.
    QString firstFailedCheck() const;
    QVariantMap body() const;
    void saveFailed();
    void choosePhoto();
    void photoPicked(const QImage& image);
    void photoUploaded(const QImage& image, const QVariantMap& reply, const QString& error);

    Patient m_patient;
    std::shared_ptr<UseDrugModel> m_currentModel;
    bool m_isNew;
    bool m_isSelfAdd;
    platform::WeakInterface<DrugModelDelegate> m_delegate;
    QStringList m_numArray;
    QPointer<platform::PickerView> m_numPicker;
    QPointer<platform::ScrollView> m_scrollView;
    QPointer<QWidget> m_doseArea;
    QPointer<platform::TextField> m_countField;
    QPointer<QWidget> m_picture;
    QString m_photoToken;
    QImage m_pickedPhoto;
};
