/*
 * Abstract base for the grouped catalogue lists: its constructor is protected and barTitle() and
 * nextScreen() are pure, so only subclasses that name their bar and their next screen can be made.
 */
#pragma once

#include "medication/catalogue/DrugCatalogue.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>

namespace platform {
class TableView;
}

// A grey list of titled groups under the catalogue's bar; a chosen row is handed to rowChosen().
class CatalogueListScreen : public platform::ViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
    Q_OBJECT
public:
    platform::TableView* tableView() const;

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    // tableHeight < 0: the screen's height less 74.
    CatalogueListScreen(QList<DrugGroup> groups, QString tableName, int tableHeight, QObject* parent);

    virtual QString barTitle() const = 0;
    // Must return a newly made screen; the base takes it over, pushing it or deleting it.
    virtual platform::ViewController* nextScreen(const QString& chosen) = 0;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Set at construction with no setter, so the row counts the table asked for stay true.
    QList<DrugGroup> m_groups;
    QString m_tableName;
    int m_tableHeight;
    // Null until viewDidLoad has run, and again once the table is destroyed.
    QPointer<platform::TableView> m_tableView;
};
