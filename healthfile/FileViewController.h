#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "healthfile/tree/BDDynamicTree.h"

#include <QImage>
#include <QPointer>
#include <QVariantMap>

class GroupPopup;
namespace healthprofile {
struct Group;
}

// "健康档案": the patient's health profile as a tree of groups and values, each group edited in a
// popup, each lab value leading to its history; the record photos and the monthly reports below it.
class FileViewController : public CDBaseVC, public BDDynamicTreeDelegate, public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit FileViewController(const Patient& patient, QObject* parent = nullptr);
    ~FileViewController() override;

    static QString recordPath() { return QStringLiteral("profiles/healthProfiles?"); }
    static QString savePath() { return QStringLiteral("profiles/healthProfiles"); }
    static QString historyPath() { return QStringLiteral("profiles/healthHistorys?"); }
    static QString tokenPath() { return QStringLiteral("images/qiniu/upToken?"); }
    // Where record photos are put, and the failure texts of their upload and of a save.
    static QString photoUploadBase();
    static QString saveFailedText() { return QStringLiteral("资料保存失败"); }
    static QString uploadFailedText() { return QStringLiteral("照片上传失败"); }
    static QString uploadDoneText() { return QStringLiteral("照片上传成功"); }

    // The 20 nodes of the tree, roots first.
    static std::vector<BDDynamicTreeNode> generateData();

    void getData();
    void getHistoryData();

    void dynamicTree(BDDynamicTree* tree, BDDynamicTreeNode* node) override;
    void addBtnAction() override;
    void saveBtnAction() override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seams.
    BDDynamicTree* dynamicTreeView() const { return m_dynamicTree; }
    QVariantMap healthFileDic() const { return m_healthFileDic; }
    GroupPopup* popup() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void initTableView();
    void showBars(bool animated);
    void openPopup(const healthprofile::Group& group);
    void savePopup();
    void closePopup();
    void photoPicked(const QImage& image);
    void photoUploaded(const QVariantMap& reply, const QString& error);
    void openHistory(const QVariant& reply);

    Patient m_patient;
    QPointer<BDDynamicTree> m_dynamicTree;
    QPointer<GroupPopup> m_popup;
    QVariantMap m_healthFileDic;
    QString m_hisType;
    QString m_tokenStr;
};
