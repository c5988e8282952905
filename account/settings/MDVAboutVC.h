/*
 * Declares the about screen, which is the data source and delegate of its own one-row table.
 */
#pragma once

#include "core/CDBaseVC.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>

class QLabel;
namespace platform {
class TableView;
}

// "关于禾沐安": the product picture, the version and the row "功能介绍".
class MDVAboutVC : public CDBaseVC, public platform::TableViewDataSource, public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit MDVAboutVC(QObject* parent = nullptr);

    // "版本号" and the short version, one space apart.
    static QString versionText();

    // The row count and the cell ignore their section and index path: there is always the single
    // "功能介绍" row.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // Returns null before viewDidLoad has made the table.
    platform::TableView* myInfoTable() const;

protected:
    void viewDidLoad() override;

private:
    // Because this is a QPointer, it reads null once the table widget is destroyed.
    QPointer<platform::TableView> m_myInfoTable;
};
