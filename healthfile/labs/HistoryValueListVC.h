#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QVariantList>

#include <optional>

namespace platform {
class SwipeMenuCell;
class SwipeMenuTable;
class TableView;
} // namespace platform

// The dated history of one lab value of the patient: its stored values, each deleted by a swipe, and "+" to
// add one. However it is left (back button, edge swipe), it posts "UpdateHealthFile" so the health file
// reloads.
class HistoryValueListVC : public CDBaseVC,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit HistoryValueListVC(const Patient& patient, QObject* parent = nullptr);

    static QString historyPath() { return QStringLiteral("profiles/healthHistorys?"); }
    static QString deletePath() { return QStringLiteral("profiles/healthHistorys?"); }

    QString hisTypeStr() const { return m_hisTypeStr; }
    void setHisTypeStr(const QString& type) { m_hisTypeStr = type; }
    QVariantList dataArray() const { return m_dataArray; }
    void setDataArray(const QVariantList& items);

    void getHistoryData();
    void addButtonAction();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    platform::TableView* myTable() const;
    // The row's texts as shown: the value with one decimal, and its date.
    static QString valueText(const QVariantMap& item);
    // The history a load's reply gives; nothing for a refused or malformed reply, which must not read as an
    // empty history.
    static std::optional<QVariantList> historyOf(const QVariant& reply);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void deleteRow(platform::SwipeMenuCell* cell);

    Patient m_patient;
    QString m_hisTypeStr;
    QVariantList m_dataArray;
    QPointer<platform::TableView> m_myTable;
    QPointer<platform::SwipeMenuTable> m_swipeMenus;
    bool m_left = false;
};
