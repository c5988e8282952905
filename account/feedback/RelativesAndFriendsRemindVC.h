#pragma once

#include "core/CDBaseVC.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>

namespace platform {
class Button;
class TableView;
} // namespace platform

// "添加提醒": a fixed page of reminders about a relative: the choices "测量提醒" (chosen) and "用药提醒" over
// three sample rows. Nothing on it acts yet: the choices and the switches change nothing and send nothing.
class RelativesAndFriendsRemindVC : public CDBaseVC,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit RelativesAndFriendsRemindVC(QObject* parent = nullptr);

    static constexpr int kMeasureTag = 66;
    static constexpr int kMedicationTag = 88;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // Test seams.
    platform::Button* currentBtn() const;
    platform::TableView* myTable() const;

protected:
    void viewDidLoad() override;

private:
    platform::Button* makeChoice(const QString& title, int tag, const QRect& frame);
    void initTableView();

    QPointer<platform::Button> m_currentBtn;
    QPointer<platform::TableView> m_myTable;
};
