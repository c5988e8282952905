#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
class DatePicker;
class TableView;
} // namespace platform

// Entering one blood-pressure or blood-glucose reading by hand: every value comes from a picker, the date
// and time together never later than now, and the reading goes to the server for the screen's patient.
class AddRecordVC : public CDBaseVC,
                    public platform::TableViewDataSource,
                    public platform::TableViewDelegate,
                    public YMNetLibDelegate {
    Q_OBJECT
public:
    // The rows a kind shows.
    enum Row { DateRow = 1, TimeRow, SystolicRow, DiastolicRow, HeartRateRow, StageRow, GlucoseRow };

    static QString pressurePath() { return QStringLiteral("measurements/bps/handInputBps?"); }
    static QString glucosePath() { return QStringLiteral("measurements/bss/handInputBss?"); }

    explicit AddRecordVC(const Patient& patient, QObject* parent = nullptr);
    ~AddRecordVC() override;

    Patient patient() const { return m_patient; }
    QString typeStr() const { return m_typeStr; }
    QList<int> tableContentArray() const { return m_rows; }
    // The field and the picker of a row now shown (null for a row not shown).
    platform::TextField* field(int row) const { return m_fields.value(row); }
    QWidget* inputView(int row) const { return m_inputViews.value(row); }
    platform::Button* sureButton() const { return m_sureButton; }

    void BPBGbuttonAction(platform::Button* button);
    void sureAction();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void textFieldDidBeginEditing(platform::TextField* field) override;
    void textFieldDidEndEditing(platform::TextField* field) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

signals:
    // The server stored the reading: its kind ("BP" or "BG"), when it was taken and, for glucose, its
    // stage (1 to 4; 0 for blood pressure).
    void readingSaved(const QString& typeStr, const QDateTime& taken, int stage);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    bool isPressure() const;
    void showTopBar();
    platform::Button* addKindButton(const QString& title, int tag, int x, int width);
    QWidget* makeInputView(int row);
    int rowOfField(const platform::TextField* field) const;
    QString textOfInputView(int row) const;
    // The time picker may not pass now on the day chosen; a time chosen before the day moved to today
    // comes back to now.
    void limitTimeToChosenDay();
    QDate chosenDay() const;
    void updateSureButton();
    bool isEmpty(int row) const;
    QString acquisitionTime() const;
    // The glucose stage chosen, 1 to 4; 0 when none is.
    int chosenStage() const;

    Patient m_patient;
    QString m_typeStr;
    QList<int> m_rows;
    QHash<int, QPointer<platform::TextField>> m_fields;
    QHash<int, QPointer<QWidget>> m_inputViews;
    QStringList m_pressureValues;
    QStringList m_heartRateValues;
    QStringList m_glucoseValues;
    QStringList m_stages;
    platform::TableView* m_table = nullptr;
    QPointer<platform::Button> m_selectedKind;
    platform::Button* m_sureButton = nullptr;
};
