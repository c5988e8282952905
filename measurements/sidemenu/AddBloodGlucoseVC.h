/*
 * Declares the glucose entry screen as its own table data source, table delegate, text-field
 * delegate and network delegate, so one object answers the table, the four fields and the upload
 * reply. Row numbers index both fixed arrays, the fields and their wheels, and RowCount sizes
 * them. Widget pointers the screen may outlive are QPointer, which reads null once the widget is
 * deleted.
 */
#pragma once

#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>

#include <array>

namespace platform {
class Button;
class DatePicker;
class TableView;
} // namespace platform

// The side menu's glucose entry: date, time of day, measuring period and value from four wheels, sent as
// "action=uploadBGs" for the side menu's chosen patient; a stored reading opens its result.
class AddBloodGlucoseVC : public platform::ViewController,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate,
                          public platform::TextFieldDelegate,
                          public YMNetLibDelegate {
    Q_OBJECT
public:
    // The rows, top to bottom.
    enum Row { DateRow, TimeRow, PeriodRow, ValueRow, RowCount };

    // Used both to send the upload and to recognise its reply by path prefix.
    static QString uploadAction() { return QStringLiteral("action=uploadBGs"); }

    explicit AddBloodGlucoseVC(const Patient& patient, QObject* parent = nullptr);
    ~AddBloodGlucoseVC() override;

    QStringList timeArray() const { return m_timeArray; }
    QStringList BGArray() const { return m_BGArray; }
    // Null until the table has built that row's cell.
    platform::TextField* field(Row row) const { return m_fields.at(row); }
    QWidget* inputView(Row row) const { return m_inputViews.at(row); }
    platform::Button* sureButton() const { return m_sureButton; }
    // Null until a stored reading opens its result, and null again once that screen is deleted.
    platform::ViewController* resultVC() const { return m_resultVC; }

    void sureButtonAction();
    void backButtonAction();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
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
    void makeInputViews();
    void addToolbar(platform::TextField* field, Row row);
    int rowOf(const platform::TextField* field) const;
    // The time row's wheel as a date picker; null if it is of another type.
    platform::DatePicker* timePicker() const;
    // The day in the date row, today while it is empty.
    QDate chosenDay() const;
    QString wheelText(int row) const;
    QString readingJson(const QString& patientId) const;
    void showResult(const QVariant& reply);
    void uploadFailed();

    Patient m_patient;
    QStringList m_leftTitleArray;
    // The period texts; a text's index plus one is the stage that is sent.
    QStringList m_timeArray;
    // The 199 value texts, from 0.1 to 19.9.
    QStringList m_BGArray;
    platform::TableView* m_myInfoTable = nullptr;
    std::array<QPointer<platform::TextField>, RowCount> m_fields;
    // The wheels, created without a parent and deleted by the destructor.
    std::array<QPointer<QWidget>, RowCount> m_inputViews;
    // The field being edited; the toolbar's Done button resigns it.
    QPointer<platform::TextField> m_currentTextField;
    platform::Button* m_sureButton = nullptr;
    QPointer<platform::ViewController> m_resultVC;
};
