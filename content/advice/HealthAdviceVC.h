#pragma once

#include "content/advice/NewsModel.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/ViewController.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QList>
#include <QPointer>

namespace platform {
class RefreshControl;
class TableView;
} // namespace platform
class MDVWebVC;
class PatientLoad;

// The second tab ("健康建议"): the articles the server picks for the shown patient, the first as a picture
// header, the others as rows; pulling the list down loads it again, and a tap opens the article's page.
// It follows the shown patient: another person shown clears the list at once and loads theirs, and an answer
// still on its way for the previous person is dropped. A list whose load failed is asked again when the tab
// is shown again.
class HealthAdviceVC : public platform::ViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public YMNetLibDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 220;

    explicit HealthAdviceVC(const Patient& patient, QObject* parent = nullptr);

    static QString path() { return QStringLiteral("articles/pes?"); }

    void loadData();
    void refreshTableviewAction();
    void summaryOnClick();
    void entryWebScreen(const QString& address);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seams.
    QList<NewsModel> newsMutableArray() const { return m_news; }
    platform::TableView* tableView() const;
    platform::RefreshControl* refreshControl() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void showArticles(const QVariantList& articles);
    QWidget* tableHeaderView();
    void setbeginRefreshing();
    void endRefreshing();

    PatientLoad* m_load;
    QList<NewsModel> m_news;
    QPointer<platform::TableView> m_table;
    QPointer<platform::RefreshControl> m_refresh;
    QPointer<MDVWebVC> m_webVC;
};
