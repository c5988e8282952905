#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QVariantMap>

class QLabel;
namespace platform {
class Button;
class TableView;
} // namespace platform

// One relative, made for them: text or call them, their measurement charts, their meter binding, and the
// nickname. Every row acts for this relative, whoever the application shows meanwhile.
class RelativesAndFriendsDetailVC : public CDBaseVC,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit RelativesAndFriendsDetailVC(const Patient& patient, QObject* parent = nullptr);

    Patient patient() const { return m_patient; }
    // The relative's record of the list: its nickname and telephone.
    QVariantMap infoDic() const { return m_infoDic; }
    void setInfoDic(const QVariantMap& info) { m_infoDic = info; }

    // The number as a dial or text address takes it: digits, and a "+" only in front.
    static QString dialableNumber(const QString& telephone);

    void navigationBack() override;
    void messageButtonAction();
    void phoneButtonAction();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    QLabel* nameLbl() const;
    platform::TableView* myTable() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void initTableView();
    void initTopView();
    void hideBars();
    void open(const QString& scheme);

    Patient m_patient;
    QVariantMap m_infoDic;
    QPointer<QWidget> m_topView;
    QPointer<platform::TableView> m_myTable;
    QPointer<QLabel> m_nameLbl;
};
