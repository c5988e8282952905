#pragma once

#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class InputNumViewController;
class SicknessOrDoseViewController;
namespace platform {
class PopupPresenter;
class TableView;
} // namespace platform

// "健康档案" of the side-menu frame: the medication entry, two lab values and the disease and medication
// histories of its patient (the side menu's), read through the older action requests. A history row opens its
// editor as a popup; the editor's answered save ("dismissPopupView") reloads the record and closes it.
class MDVHealthFileViewController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit MDVHealthFileViewController(const Patient& patient, QObject* parent = nullptr);
    ~MDVHealthFileViewController() override;

    static QString recordAction() { return QStringLiteral("action=getHealthFile"); }
    static QString drugsAction() { return QStringLiteral("action=synPatientDrug"); }
    static QString loadFailedText() { return QStringLiteral("获取信息失败"); }

    // The record of the patient shown, nulls made empty texts; empty until the first good reply.
    QVariantMap healthFileDic() const { return m_healthFileDic; }
    // The patient whose record is shown.
    QString patientId() const { return m_patient.id; }
    platform::TableView* myTableView() const;
    SicknessOrDoseViewController* sickOrDoseVC() const;
    platform::PopupPresenter* popup() const;

    void dismissPopupView();

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Sends the action for the patient; without one it asks for a user and sends nothing.
    void send(const QString& action);
    static bool answers(const NetRequest& request, const QString& action);
    // "%.1f" of the kept record's value, nothing for a negative one or without a kept record, "未测量" for
    // one the kept record lacks.
    QString labText(const QString& key) const;
    // The entry's first text: "%.1f" of a measured value that is not negative, else empty.
    QString labEntryText(const QString& key) const;
    QString historyText(const QString& mode) const;
    void openLabEntry(const QString& name, const QString& key);
    void openHistoryEditor(const QString& mode);

    QPointer<platform::TableView> m_myTableView;
    QStringList m_physicalArray;
    QVariantMap m_healthFileDic;
    Patient m_patient;
    QPointer<InputNumViewController> m_inputNumVC;
    QPointer<SicknessOrDoseViewController> m_sickOrDoseVC;
    QPointer<platform::ViewController> m_drugSecVC;
    QPointer<platform::PopupPresenter> m_popup;
};
