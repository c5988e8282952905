#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/reminders/ReminderItem.h"
#include "medication/tab/MDVAlarmCell.h"
#include "medication/tab/MDVCircleHandle.h"
#include "medication/tab/MDVClockView.h"
#include "platform/ImageView.h"
#include "platform/widgets/TableView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// The medication tab ("我的用药"): today's doses of the shown patient as icons around a 12-hour clock dial
// and as a list of rows with a taken switch each. It shows what TodaysReminders loaded, which also keeps
// the daily dose notifications; it asks for a load when its view first loads and whenever it is shown again
// (unless today's reminders of the patient are already there, as after a login, and no load failed since)
// and on every "update_reminds". It acts for the tab shell's shown patient and follows it when the person
// changes: the previous person's day leaves at once, and the new person's shows when it arrives (after a
// failed load the tab stays empty until it is shown again and asks again).
class MyMedicationVC : public CDBaseVC,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public MDVAlarmCellDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 266;
    static constexpr int kTabBarHeight = 58;
    static constexpr int kRowHeight = 80;

    explicit MyMedicationVC(const Patient& patient, QObject* parent = nullptr);
    ~MyMedicationVC() override;

    Patient patient() const { return m_patient; }

    // Asks for today's and tomorrow's reminders of the shown patient again.
    void reloadData();

    void addToTimeArray(const QString& time, int nowTime);
    void showClockView();
    void showAlarmList();
    void addMedications();
    static QPixmap imageWithImage(const QPixmap& image, const QSize& size);

    // The day's records in reply order, one a row.
    QList<TakeRemindersModel> drugMutableArray() const;
    // The dial positions of the day's doses, each once, the one drawn large first.
    QList<int> timeArray() const { return m_timeArray; }
    QStringList iconArray() const { return m_iconArray; }
    MDVClockView* clockView() const { return m_clockView; }
    MDVCircleHandle* circleHandle() const { return m_circleHandle; }
    platform::TableView* myTableView() const { return m_myTableView; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView* tableView, platform::TableViewCell* cell,
                         const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

    void alarmCellDidSaveTake(int row, const QString& patientDrugId, const QString& time,
                              bool taken) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the doses TodaysReminders holds.
    void showReminders();
    // The empty dial and list that stand until a day is loaded.
    void clearDay();
    void rebuildView();
    void layoutContent();

    Patient m_patient;
    QList<ReminderItem::Dose> m_drugMutableArray;
    QList<int> m_timeArray;
    QStringList m_iconArray;
    QPointer<platform::ImageView> m_backgroundView;
    QPointer<MDVClockView> m_clockView;
    QPointer<MDVCircleHandle> m_circleHandle;
    QPointer<platform::TableView> m_myTableView;
    QPointer<QWidget> m_shadowView;
};
