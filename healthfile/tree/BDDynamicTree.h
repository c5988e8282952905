#pragma once

#include "core/YMNetLib.h"
#include "healthfile/photos/JHGridTableView.h"
#include "healthfile/tree/BDDynamicTreeNode.h"
#include "platform/WeakInterface.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <vector>

class BDDynamicTree;
namespace platform {
class Button;
class TableView;
} // namespace platform

class BDDynamicTreeDelegate {
public:
    virtual ~BDDynamicTreeDelegate() = default;
    // Every tapped row, group or leaf, before a group opens or closes.
    virtual void dynamicTree(BDDynamicTree* tree, BDDynamicTreeNode* node) {}
    // The add tile of the photo grid.
    virtual void addBtnAction() {}
    // The report button.
    virtual void saveBtnAction() {}
};

// The health file's one view: expandable rows built from a flat node list, each leaf showing its part of
// the health-profile record, and a footer with the record photos and the report button. It asks for the
// photo list itself each time a group opens, for the patient it was made for.
class BDDynamicTree : public QWidget,
                      public platform::TableViewDataSource,
                      public platform::TableViewDelegate,
                      public YMNetLibDelegate,
                      public JHGridTableViewDatasource,
                      public JHGridTableViewDelegate {
    Q_OBJECT
public:
    BDDynamicTree(const QRect& frame, std::vector<BDDynamicTreeNode> nodes, const QString& patientId,
                  QWidget* parent = nullptr);
    ~BDDynamicTree() override;

    static QString photoListPath() { return QStringLiteral("images/patients/images?"); }

    QVariantMap infoDic() const { return m_infoDic; }
    void setInfoDic(const QVariantMap& info) { m_infoDic = info; }
    void setDelegate(BDDynamicTreeDelegate* delegate) { m_delegate.reset(delegate); }
    platform::TableView* tableView() const;
    void reloadData();

    void addSubNodesByFatherNode(BDDynamicTreeNode* node, int index);
    void minusNodesByNode(BDDynamicTreeNode* node);
    void getDate();

    // What the rows show, in order.
    QList<BDDynamicTreeNode*> rows() const { return m_dataSource; }
    BDDynamicTreeNode* nodeById(const QString& nodeId) const;
    QVariantList photoItems() const { return m_mArray; }
    JHGridTableView* gridTableView() const { return m_gridTableView; }
    platform::Button* saveButton() const;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    int numberOfGrids() override;
    QString imageAtIndex(int index) override;
    void gridTableView(JHGridTableView* grid, JHGridView* tile) override;

private:
    void rootNodeT();
    void initFootView();
    void layoutFootView();
    static QVariantMap addTile();

    QString m_patientId;
    std::vector<std::unique_ptr<BDDynamicTreeNode>> m_nodesArray;
    QList<BDDynamicTreeNode*> m_dataSource;
    QPointer<platform::TableView> m_tableView;
    QVariantMap m_infoDic;
    platform::WeakInterface<BDDynamicTreeDelegate> m_delegate;
    QPointer<QWidget> m_footView;
    QPointer<JHGridTableView> m_gridTableView;
    QPointer<platform::Button> m_saveButton;
    QVariantList m_mArray;
};
