#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "medication/library/DrugLibraryCache.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class DrugLibraryLoader;
class QLabel;
namespace platform {
class Button;
class SectionIndexBar;
class TableView;
class TextField;
} // namespace platform

// "药品库": the server's drug library by the pinyin initial of each name, with the A-to-Z-and-"#" index.
// The cached library shows at once; the server's answer replaces it. A search narrows the list to the
// names containing the text; a picked name opens the plan editor with its entry, "立即添加" opens it for a
// drug typed by hand, and the bar's right button opens the code scanner; both act for the list's patient.
class DrugListVC : public CDBaseVC, public platform::TableViewDataSource, public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit DrugListVC(const Patient& patient, QObject* parent = nullptr);
    ~DrugListVC() override;

    static QStringList indexTitles();

    // The library's names as received, in its order.
    QStringList libraryNames() const { return m_library.names; }
    QStringList headerStrArray() const { return m_headerStrArray; }
    QList<QStringList> leftTitleArray() const { return m_leftTitleArray; }
    platform::TableView* tableView() const;
    platform::SectionIndexBar* indexBar() const;

    // The search bar's search button: the names of the whole library containing the text.
    void searchBarSearchButtonClicked();
    void sectionForSectionIndexTitle(const QString& title);

    bool textFieldShouldReturn(platform::TextField* field) override;

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void willDisplayCell(platform::TableView* tableView, platform::TableViewCell* cell,
                         const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void layoutViews();
    // False when the database cannot be opened.
    bool showCachedLibrary();
    // Shows these entries of the library (positions in it, in list order).
    void showEntries(const QList<int>& entries);
    void pushEditor(const DrugLibraryEntry* entry);
    void openScanner();

    Patient m_patient;
    DrugLibraryCache::Listing m_library;
    QStringList m_headerStrArray;
    QList<QStringList> m_leftTitleArray;
    QList<QList<int>> m_rowEntries; // each row's position in m_library
    QPointer<platform::TextField> m_searchBar;
    QPointer<QLabel> m_notFoundLabel;
    QPointer<platform::Button> m_addButton;
    QPointer<platform::TableView> m_tableView;
    QPointer<platform::SectionIndexBar> m_indexBar;
    DrugLibraryLoader* m_loader = nullptr;
};
