/*
 * Declares the found-names screen as its own table data source and delegate. The names are held as
 * a plain list, copied in and out by value.
 */
#pragma once

#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>

namespace platform {
class TableView;
}

// "添加用药": found drug names as plain rows; the table is hidden while there are none. Choosing a row
// only deselects it.
class SearchResultVC : public platform::ViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit SearchResultVC(QObject* parent = nullptr);
    ~SearchResultVC() override;

    QStringList searchDrugArray() const { return m_searchDrugArray; }
    // Only stores the list; the table shows it at the next viewWillAppear.
    void setSearchDrugArray(const QStringList& names) { m_searchDrugArray = names; }
    platform::TableView* tableView() const;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QStringList m_searchDrugArray;
    // Null until viewDidLoad builds the table. The guarded pointer also turns null if the table is
    // deleted.
    QPointer<platform::TableView> m_tableView;
};
