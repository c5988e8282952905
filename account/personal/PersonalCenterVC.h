#pragma once

#include "core/CDBaseVC.h"
#include "core/Patient.h"
#include "core/YMNetLib.h"
#include "platform/widgets/TableViewDataSource.h"
#include "platform/widgets/TableViewDelegate.h"

#include <QPointer>

class OneAnswer;
class QLabel;
namespace platform {
class Button;
class ImageView;
class TableView;
} // namespace platform

// The fifth tab's root: the shown person's avatar and name, the shortcuts "档案", "设备" and "亲友" (the last
// only while the account's own user one is shown), and the rows to consultations (with the unread count),
// the points mall, customer service and settings. Each appearance asks for the shown person's basic
// profile and keeps it as the health-profile cache of the person asked for. Made with the shown person, it
// takes the next one the session announces, drops the previous person's name at once and shows the new
// person at its next appearance.
class PersonalCenterVC : public CDBaseVC,
                         public platform::TableViewDataSource,
                         public platform::TableViewDelegate,
                         public YMNetLibDelegate {
    Q_OBJECT
public:
    explicit PersonalCenterVC(const Patient& patient, QObject* parent = nullptr);

    static QString profilePath() { return QStringLiteral("profiles/healthProfiles/baseInfos?"); }
    static QString pointsPath() { return QStringLiteral("points/patients?"); }

    void getData();
    void getIntegralMallData();
    void onClickImage();
    void fileControlAction();
    void deviceControlAction();
    void friendControlAction();
    // The unread messages of every chat session, added up.
    static int getAllUnreadCount();
    // The badge of the consultations row: "" for 0, the number up to 99, "99+" above.
    static QString unreadBadgeText(int count);
    // The account's own user one is shown: the patient the login signed in is this screen's.
    bool showsOwnUser() const;
    Patient patient() const { return m_patient; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void NetDoOverSuccess(QVariant reply, const NetRequest& request) override;
    void NetDoOverFaild(const QVariantMap& error, const NetRequest& request) override;

    // Test seams.
    platform::TableView* myTable() const;
    QLabel* nameLbl() const;
    QWidget* friendControl() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void shownPatientChanged(const Patient& shown);
    void initTableView();
    void initTopView();
    void layoutColumns();
    void loadAvatar();
    OneAnswer* profileRequestFor(const QString& patientId);
    void showProfile(QVariant reply, const QString& patientId);
    void openMall(const QVariant& reply);
    platform::Button* makeColumn(const QString& name, const QString& text, const QString& icon,
                                 void (PersonalCenterVC::*action)());
    QWidget* makeLine(const QString& name);
    QWidget* showUnreadMessageNumber();
    void push(platform::ViewController* screen);
    void hideBar();

    Patient m_patient;
    QPointer<platform::TableView> m_myTable;
    QPointer<QWidget> m_topView;
    QPointer<platform::ImageView> m_headerImage;
    QPointer<QLabel> m_nameLbl;
    QPointer<platform::Button> m_fileControl;
    QPointer<platform::Button> m_deviceControl;
    QPointer<platform::Button> m_friendControl;
    QPointer<QWidget> m_line1;
    QPointer<QWidget> m_line2;
    QPointer<QWidget> m_line3;
    int m_columnsTop = 0;
};
