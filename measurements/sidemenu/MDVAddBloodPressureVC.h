/*
 * Declares a screen that acts as data source and delegate of its own table, delegate of each row's
 * text field, and receiver of the upload's reply, so the navigation, editing and network paths all
 * meet in one object. The four fields, their pickers and the result screen are held through
 * QPointer, so they read as null before they are made and after they are destroyed. field() and
 * the picker getters expose them.
 */
#pragma once

#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "measurements/sidemenu/MDVAddResultVC.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PickerView.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
class TableView;
} // namespace platform

// The side menu's blood-pressure entry: date, time, the pressure pair and the heart rate from pickers, sent
// with the older action request; a stored reading opens its result.
class MDVAddBloodPressureVC : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public platform::TextFieldDelegate,
                              public YMNetLibDelegate {
    Q_OBJECT
public:
    // The row numbers are also indexes into m_fields and into the title list, so their order fixes
    // both.
    enum Row { DateRow, TimeRow, PressureRow, HeartRateRow };

    // The action part of the upload request passed to SideMenuBar::sendForPatient.
    static QString uploadAction() { return QStringLiteral("action=uploadBPs"); }

    explicit MDVAddBloodPressureVC(const Patient& patient, QObject* parent = nullptr);

    // The text field of a row 0..3; nullptr before that row's cell is first built, or for any
    // other row.
    platform::TextField* field(int row) const;
    platform::Button* sureButton() const { return m_sureButton; }
    MDVAddResultVC* resultVC() const { return m_resultVC; }
    // The pickers of the pressure pair and the heart rate.
    platform::PickerView* systolicPicker() const { return m_systolicPicker; }
    platform::PickerView* diastolicPicker() const { return m_diastolicPicker; }
    platform::PickerView* heartRatePicker() const { return m_hrPicker; }
    platform::DatePicker* datePicker() const { return m_datePicker; }
    platform::DatePicker* timePicker() const { return m_timePicker; }
    platform::TextField* currentTextField() const { return m_currentTextField; }

    void sureButtonAction();
    void backButtonAction();
    void dismissKeyBoard();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool textFieldShouldReturn(platform::TextField* field) override;
    void textFieldDidEndEditing(platform::TextField* field) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QWidget* makeInputView(int row);
    void doAddToolbar(platform::TextField* field);
    int rowOf(const platform::TextField* field) const;
    // The day in the date row, today while it is empty.
    QDate chosenDay() const;
    QString readingJson(const QString& patientId) const;

    // Copied in at construction and passed on to the result screen.
    Patient m_patient;
    QStringList m_leftTitleArray;
    // Picker titles: pressures 0..280 and heart rates 40..170, one per picker row.
    QStringList m_bpArray;
    QStringList m_hrArray;
    platform::TableView* m_myInfoTable = nullptr;
    platform::Button* m_sureButton = nullptr;
    // Indexed by Row; each slot is filled once, from cellForRowAtIndexPath.
    QPointer<platform::TextField> m_fields[4];
    QPointer<platform::DatePicker> m_datePicker;
    QPointer<platform::DatePicker> m_timePicker;
    QPointer<platform::PickerView> m_systolicPicker;
    QPointer<platform::PickerView> m_diastolicPicker;
    QPointer<platform::PickerView> m_hrPicker;
    // The pressure pair as numbers, set when the pressure field ends editing and sent in the
    // upload.
    QString m_systolicStr;
    QString m_diastolicStr;
    QPointer<MDVAddResultVC> m_resultVC;
    // The field that last began editing, which the toolbar's done item resigns.
    QPointer<platform::TextField> m_currentTextField;
};
