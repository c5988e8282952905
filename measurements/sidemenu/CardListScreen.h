#pragma once

#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

// What the side menu's card lists (glucose records, early warnings) share: one plain table of cards over
// the #EDEEF3 background, without headers or separators, whose rows only deselect when tapped.
class CardListScreen : public platform::ViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit CardListScreen(QObject* parent = nullptr) : platform::ViewController(parent) {}

    platform::TableView* myTableView() const { return m_myTableView; }

    // Pops the screen, animated.
    void backButtonAction();

    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    // Builds the table with rows of that height.
    void makeTable(qreal rowHeight);

private:
    platform::TableView* m_myTableView = nullptr;
};
