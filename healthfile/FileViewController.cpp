/*
 * Shows a patient's health file as a tree and handles the requests behind it. viewDidLoad loads
 * the record, builds the tree and refetches whenever updateHealthFile is posted. A tap on a node
 * opens a GroupPopup for editing or requests that lab value's history. The popup's save sends a
 * PUT and reloads the record on success. The add action fetches an upload token, then picks,
 * shrinks and stores a photo, and refreshes the tree. Every reply arrives in NetDoOverSuccess or
 * NetDoOverFaild, which dispatch on the request's method and path.
 */
#include "healthfile/FileViewController.h"

#include "core/AppSettings.h"
#include "core/Events.h"
#include "core/Tool.h"
#include "core/YMUIUtil.h"
#include "healthfile/HealthFileScreens.h"
#include "healthfile/labs/HistoryValueListVC.h"
#include "healthfile/popups/GroupPopup.h"
#include "healthfile/reports/HealthReportViewController.h"
#include "platform/Clock.h"
#include "platform/ImagePicker.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectStorage.h"
#include "platform/Screen.h"

#include <QBuffer>
#include <QDebug>

namespace {
QString now() {
    // This yyyyMMddHHmmss stamp is sent as the record query's date and as the save body's
    // updateTime.
    return platform::Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
}

BDDynamicTreeNode node(const char* id, const char* name, const char* father, bool department) {
    // The node's data map carries only its name. The three top-level groups are given an empty
    // father id.
    BDDynamicTreeNode n;
    n.nodeId = QString::fromLatin1(id);
    n.name = QString::fromUtf8(name);
    n.fatherNodeId = QString::fromLatin1(father);
    n.isDepartment = department;
    n.data = {{QStringLiteral("name"), n.name}};
    return n;
}
} // namespace

FileViewController::FileViewController(const Patient& patient, QObject* parent)
    : CDBaseVC(parent), m_patient(patient) {
    setObjectName(QStringLiteral("FileViewController"));
}

FileViewController::~FileViewController() {
    // Any popup still open is closed together with the screen.
    if (m_popup)
        m_popup->close();
}

GroupPopup* FileViewController::popup() const {
    return m_popup;
}

QString FileViewController::photoUploadBase() {
    return AppSettings::instance().serverBase() + QStringLiteral("/storage/records/upload");
}

std::vector<BDDynamicTreeNode> FileViewController::generateData() {
    // Parents are given by fatherNodeId. For example, node_2110 sits under node_2100, which sits
    // under node_2000. A tap on a department node is ignored in dynamicTree.
    return {node("node_1000", "健康信息", "", true),       node("node_2000", "体检信息", "", true),
            node("node_3000", "拍照病例", "", true),       node("node_1100", "习惯", "node_1000", false),
            node("node_1200", "劳动强度", "node_1000", false), node("node_2100", "疾病史", "node_2000", true),
            node("node_2110", "高血压类", "node_2100", false), node("node_2120", "高血压并发症", "node_2100", false),
            node("node_2130", "糖尿病类", "node_2100", false), node("node_2140", "糖尿病并发症", "node_2100", false),
            node("node_2150", "高血脂", "node_2100", false),   node("node_2160", "心脑血管疾病", "node_2100", false),
            node("node_2010", "服药史", "node_2000", false),   node("node_2020", "总胆固醇", "node_2000", false),
            node("node_2030", "糖化血红蛋白", "node_2000", false), node("node_2040", "高密度脂蛋白", "node_2000", false),
            node("node_2050", "甘油三酯", "node_2000", false), node("node_2060", "空腹血糖", "node_2000", false),
            node("node_2070", "收缩压", "node_2000", false),   node("node_2080", "舒张压", "node_2000", false)};
}

void FileViewController::viewDidLoad() {
    CDBaseVC::viewDidLoad();
    setNavTitle(QStringLiteral("健康档案"));
    setTitle(QStringLiteral("健康档案"));
    // The record request goes out before the tree exists. Its reply touches the tree only when
    // m_dynamicTree is set.
    getData();
    initTableView();
    platform::NotificationCenter::defaultCenter().addObserver(this, events::updateHealthFile(),
                                                              [this](const platform::Notification&) { getData(); });
}

void FileViewController::initTableView() {
    const QSize screen = platform::Screen::bounds().size();
    m_dynamicTree = new BDDynamicTree(QRect(0, 0, screen.width(), screen.height() - 64), generateData(),
                                      m_patient.id, view());
    m_dynamicTree->setDelegate(this);
}

void FileViewController::showBars(bool animated) {
    // Posting hiddenTabBar makes HomeTabVC hide its own bar while this screen shows, and the
    // navigation bar is forced visible. This runs both before and after appearing.
    platform::NotificationCenter::defaultCenter().post(events::hiddenTabBar());
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

void FileViewController::viewWillAppear(bool animated) {
    CDBaseVC::viewWillAppear(animated);
    showBars(animated);
    // Each appearance reloads the tree from whatever it already holds; it does not send a new
    // request.
    if (m_dynamicTree)
        m_dynamicTree->reloadData();
}

void FileViewController::viewDidAppear(bool animated) {
    CDBaseVC::viewDidAppear(animated);
    showBars(animated);
}

void FileViewController::getData() {
    YMNetLib::getInstance().connectWithAction(
        recordPath(), QStringLiteral("GET"),
        QueryItems{{QStringLiteral("patientId"), m_patient.id}, {QStringLiteral("date"), now()}}, {}, this);
}

void FileViewController::getHistoryData() {
    YMNetLib::getInstance().connectWithAction(
        historyPath(), QStringLiteral("GET"),
        QueryItems{{QStringLiteral("patientId"), m_patient.id}, {QStringLiteral("type"), m_hisType}}, {},
        this);
}

void FileViewController::dynamicTree(BDDynamicTree*, BDDynamicTreeNode* node) {
    // Leaves are checked first against editable groups and then against lab values that have a
    // history type. A leaf matching neither does nothing.
    if (!node || node->isDepartment)
        return;
    if (const healthprofile::Group* group = healthprofile::groupForNode(node->nodeId)) {
        openPopup(*group);
        return;
    }
    const healthprofile::LabValue* lab = healthprofile::labValueForNode(node->nodeId);
    if (!lab || lab->historyType.isEmpty())
        return;
    // The type is kept because the history reply hands it on to the list screen.
    m_hisType = lab->historyType;
    getHistoryData();
}

void FileViewController::openPopup(const healthprofile::Group& group) {
    // A second popup replaces the first. The old one is closed before m_popup is overwritten.
    if (m_popup)
        m_popup->close();
    m_popup = new GroupPopup(group, m_healthFileDic);
    connect(m_popup, &GroupPopup::sureTapped, this, &FileViewController::savePopup);
    connect(m_popup, &GroupPopup::cancelTapped, this, &FileViewController::closePopup);
    m_popup->show(window());
}

// The popup stays open with its choices until the server has stored them.
void FileViewController::savePopup() {
    if (!m_popup)
        return;
    // patientId and updateTime are inserted after the choices, so they overwrite any choice of the
    // same name.
    QVariantMap body = m_popup->choices();
    body.insert(QStringLiteral("patientId"), m_patient.id);
    body.insert(QStringLiteral("updateTime"), now());
    // The saving state is cleared by the failure branch and by NetDoOverFaild. On success the
    // popup is closed instead.
    m_popup->setSaving(true);
    YMNetLib::getInstance().connectWithAction(savePath(), QStringLiteral("PUT"), {}, body, this);
}

void FileViewController::closePopup() {
    if (m_popup)
        m_popup->close();
    // Nulled after closing so that savePopup and the reply handlers see no popup.
    m_popup = nullptr;
}

void FileViewController::addBtnAction() {
    // The token reply is handled in NetDoOverSuccess under tokenPath, and goes on to open the
    // photo picker.
    YMNetLib::getInstance().connectWithAction(tokenPath(), QStringLiteral("GET"),
                                              QueryItems{{QStringLiteral("patientId"), m_patient.id},
                                                         {QStringLiteral("type"), QStringLiteral("2")}},
                                              {}, this);
}

void FileViewController::saveBtnAction() {
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(new HealthReportViewController(m_patient), true);
}

void FileViewController::NetDoOverSuccess(QVariant reply, const NetRequest& request) {
    qInfo().noquote() << "RES" << request.path;
    // Replies are matched by method and path. A reply that matches none is only logged.
    if (request.is(QStringLiteral("GET"), recordPath())) {
        // Told, and the tree keeps what it shows: a refusal is no record.
        if (!YMNetDataUtil::isSuccess(reply)) {
            YMUIUtil::getInstance().showRefusal();
            return;
        }
        // The converted record is stored, handed to keepHealthProfile with the patient id, and
        // given to the tree.
        m_healthFileDic = Tool::changeType(std::move(reply)).toMap();
        keepHealthProfile(m_patient.id, m_healthFileDic);
        if (m_dynamicTree) {
            m_dynamicTree->setInfoDic(m_healthFileDic);
            m_dynamicTree->reloadData();
        }
    } else if (request.is(QStringLiteral("PUT"), savePath())) {
        if (!YMNetDataUtil::isSuccess(reply)) {
            if (m_popup)
                m_popup->setSaving(false);
            YMUIUtil::getInstance().showTipViewAutoDis(saveFailedText());
            return;
        }
        // Closes the popup first, then refetches the record so the tree shows what was saved.
        closePopup();
        getData();
    } else if (request.is(QStringLiteral("GET"), historyPath())) {
        openHistory(reply);
    } else if (request.is(QStringLiteral("GET"), tokenPath())) {
        if (!YMNetDataUtil::isSuccess(reply)) {
            YMUIUtil::getInstance().showTipViewAutoDis(uploadFailedText());
            return;
        }
        // The token is kept for the later upload in photoPicked.
        m_tokenStr = YMNetDataUtil::textValue(reply.toMap().value(QStringLiteral("uptoken")));
        using Source = platform::ImagePicker::Source;
        Source source = Source::Camera;
        // Falls back to the photo library when no camera is available.
        if (!platform::ImagePicker::isSourceTypeAvailable(source)) {
            qInfo() << "模拟器无法打开相机";
            source = Source::PhotoLibrary;
        }
        // The picker's callback may run after this screen is gone. The QPointer makes it do
        // nothing then.
        QPointer<FileViewController> self(this);
        platform::ImagePicker::pick(source, this, [self](const QImage& image) {
            if (self)
                self->photoPicked(image);
        });
    }
}

// A refused history load opens nothing: an empty list would read as no history.
void FileViewController::openHistory(const QVariant& reply) {
    // historyOf gives no value for a refused reply, so the refusal is shown instead of an empty
    // list.
    const std::optional<QVariantList> history = HistoryValueListVC::historyOf(reply);
    if (!history) {
        YMUIUtil::getInstance().showRefusal();
        return;
    }
    auto* list = new HistoryValueListVC(m_patient);
    list->setHisTypeStr(m_hisType);
    list->setDataArray(*history);
    // Without a navigation controller the list is deleted rather than left unowned.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(list, true);
    else
        delete list;
}

void FileViewController::NetDoOverFaild(const QVariantMap&, const NetRequest& request) {
    // Only a failed save takes the popup out of its saving state. Every failure shows the
    // network-failure tip.
    if (request.is(QStringLiteral("PUT"), savePath()) && m_popup)
        m_popup->setSaving(false);
    YMUIUtil::getInstance().showNetworkFailure();
}

void FileViewController::photoPicked(const QImage& image) {
    if (image.isNull())
        return;
    // Each side is scaled to 30% with the aspect kept, so a 3000 x 2000 photo becomes 900 x 600.
    // It is then encoded as JPEG at quality 100.
    const QImage scaled = image.scaled(image.size() * 0.3, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        scaled.save(&buffer, "JPEG", 100);
    }
    // The storage key is derived from the current time.
    const QString key = platform::ObjectStorage::uniqueKey(platform::Clock::now());
    qInfo().noquote() << "locationString:" << key;
    YMUIUtil::getInstance().showLoadingWithTitle(QStringLiteral("照片上传中..."));
    QPointer<FileViewController> self(this);
    // The upload uses the token from the token reply, and the QPointer guards the callback against
    // a destroyed screen.
    platform::ObjectStorage::put(QUrl(photoUploadBase()), key, m_tokenStr, bytes, "image/jpeg", this,
                                 [self](const QVariantMap& reply, const QString& error) {
                                     if (self)
                                         self->photoUploaded(reply, error);
                                 });
}

void FileViewController::photoUploaded(const QVariantMap& reply, const QString& error) {
    // The loading view shown in photoPicked is hidden on every outcome, success or error.
    YMUIUtil::getInstance().hideLoadingView();
    if (!error.isEmpty()) {
        qWarning() << "record photo upload failed:" << error << reply;
        YMUIUtil::getInstance().showTipViewAutoDis(uploadFailedText());
        return;
    }
    YMUIUtil::getInstance().showTipViewAutoDis(uploadDoneText());
    // On success the tree is told to refetch through its own getDate.
    if (m_dynamicTree)
        m_dynamicTree->getDate();
}
