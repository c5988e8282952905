#pragma once

#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QVariantList>

namespace platform {
class TableView;
}

// "用药信息" of the side-menu frame: the patient's medications, one row each with its daily count.
class DrugSecondVC : public platform::ViewController,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit DrugSecondVC(QObject* parent = nullptr);

    // A non-empty list of medication items replaces the rows; anything else keeps them.
    void useDrugList(const QVariant& list);
    QVariantList drugList() const { return m_drugList; }
    platform::TableView* tableView() const;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QPointer<platform::TableView> m_tableView;
    QVariantList m_drugList;
};
