// The doctor's details: the page from "employees/info?", the distance from a given position (none without
// the consultant's coordinates), mail and call only with a checked address and number, failures, and the
// location screen.
#include "ConsultFixture.h"

#include "chat/consult/ContactDetailViewController.h"
#include "chat/consult/DoctorMapViewController.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/LocationManager.h"

#include <QLabel>

#include <cmath>

using testsupport::Ui;

// Lets CannedReply be a QTest data column for the failed-details rows.
Q_DECLARE_METATYPE(testserver::CannedReply)

namespace {

// The one account used both for the stored contact and for the contact handed to the screen, so
// the page can find the stored mail address.
const QString kDoctor = QStringLiteral("8001000100020002");
// The shop and the device differ only by 0.01 degrees of latitude. The distance case expects that
// gap to measure between 1000 and 1200 metres.
const platform::Coordinate kShop{31.027283, 121.313217};
const platform::Coordinate kDevice{31.037283, 121.313217};

// A successful details reply carrying the shop's coordinates. Cases copy it and then drop or
// replace fields. It has no mail address, so the mail button depends on the store alone.
QJsonObject details() {
    return QJsonObject{{"success", 1},
                       {"realName", "李明"},
                       {"telephone", "021-64370045"},
                       {"address", "上海市松江区新松江路1000号"},
                       {"headImgUrl", ""},
                       {"mainStoreName", "康健大药房"},
                       {"branchStoreName", "松江店"},
                       {"latitude", kShop.latitude},
                       {"longitude", kShop.longitude}};
}

} // namespace

class DoctorDetailTest : public QObject {
    Q_OBJECT

    consulttest::ConsultFixture f;
    ContactDetailViewController* screen = nullptr;

    // Stores the doctor with the given mail address. An empty string stores a contact that has no
    // address.
    void storeDoctor(const QString& email) {
        Contacts doctor;
        doctor.voipAccount = kDoctor;
        doctor.userName = QStringLiteral("李医生");
        doctor.userId = QStringLiteral("50001");
        doctor.email = email;
        IMMsgDBAccess::sharedInstance().addContact(doctor);
    }

    // The reply is queued before show(), because showing the screen is what sends the details
    // request. After that the helper waits for the request and for settle, so the reply has been
    // applied before any checks. A failing QVERIFY here returns from the helper only.
    void open(const testserver::CannedReply& reply) {
        f.server.queueReply("GET", ContactDetailViewController::detailsPath(), reply);
        screen = new ContactDetailViewController;
        Contacts peer;
        peer.voipAccount = kDoctor;
        peer.userId = QStringLiteral("50001");
        screen->setContact(peer);
        f.show(screen);
        QVERIFY(f.server.waitForRequest("GET", ContactDetailViewController::detailsPath()));
        QVERIFY(f.settle());
    }

    // Every label named distanceLabel in the view. Tests use it to prove exactly one label is
    // built, and that none is visible without coordinates.
    QList<QLabel*> distanceLabels() {
        return screen->view()->findChildren<QLabel*>(QStringLiteral("distanceLabel"));
    }

private slots:
    void initTestCase() { f.startSuite(); }
    void init() {
        f.startCase();
        // Every case starts from the same simulated device position, and cleanup resets the
        // location manager afterwards.
        platform::LocationManager::setSimulatedPosition(kDevice);
    }
    void cleanup() {
        f.endCase();
        platform::LocationManager::reset();
        screen = nullptr;
    }

    void pageFromTheDetailsWithTheDistance() {
        storeDoctor(QStringLiteral("li@example.cn"));
        open(consulttest::json(details()));
        // The request names the employee by the contact's userId, not by its messaging account.
        QCOMPARE(f.server.lastRequest("GET", ContactDetailViewController::detailsPath()).queryValue("employeeUserId"),
                 "50001");
        QCOMPARE(screen->title(), "医师信息");
        QVERIFY(Ui::byText(screen->view(), "李明"));
        // The main store name is followed by the branch name in parentheses.
        QVERIFY(Ui::byText(screen->view(), "康健大药房(松江店)"));
        QCOMPARE(Ui::byName(screen->view(), "fullLine")->width(), 320);
        QVERIFY(Ui::byText(screen->view(), "上海市松江区新松江路1000号"));

        // The expected text uses the same distance function, truncated to whole metres. For
        // example, 1112.7 metres would be shown as "1112米".
        const double metres = platform::LocationManager::distanceInMeters(kDevice, kShop);
        QVERIFY(metres > 1000 && metres < 1200);
        const QString expected = QStringLiteral("%1米").arg(qint64(std::trunc(metres)));
        QVERIFY(Ui::waitFor([&] { return Ui::byText(screen->view(), expected) != nullptr; }));
        // After more events there is still one distance label, so a later position update does not
        // add a second one.
        Ui::processEvents();
        QCOMPARE(distanceLabels().size(), 1);

        QVERIFY(Ui::tap(Ui::byName(screen->view(), "emailButton")));
        QCOMPARE(platform::Application::shared().openedURLs().last(), QUrl("mailto:li@example.cn"));
        QVERIFY(Ui::tap(Ui::byName(screen->view(), "callButton")));
        // The hyphen is dropped from the telephone in the tel: URL.
        QCOMPARE(platform::Application::shared().openedURLs().last(), QUrl("tel:02164370045"));
    }

    void noDistanceWithoutCoordinates_data() {
        QTest::addColumn<QJsonValue>("latitude");
        QTest::addColumn<QJsonValue>("longitude");
        // Rows: both fields missing, both JSON null, and latitude alone.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Null);
        QTest::newRow("latitude only") << QJsonValue(kShop.latitude) << QJsonValue(QJsonValue::Undefined);
    }
    void noDistanceWithoutCoordinates() {
        QFETCH(QJsonValue, latitude);
        QFETCH(QJsonValue, longitude);
        QJsonObject reply = details();
        reply.remove("latitude");
        reply.remove("longitude");
        // An Undefined value stands for a field left out of the reply, so only defined values are
        // put back.
        if (!latitude.isUndefined())
            reply.insert("latitude", latitude);
        if (!longitude.isUndefined())
            reply.insert("longitude", longitude);
        open(consulttest::json(reply));
        QVERIFY(Ui::byText(screen->view(), "李明"));
        // Ten rounds of events give a late distance update the chance to appear before the check.
        Ui::processEvents(10);
        // Passes when no distance label exists at all; only a visible label fails.
        for (QLabel* label : distanceLabels())
            QVERIFY(!label->isVisible());
    }

    void mailOnlyToAStoredCheckedAddress_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("stored address") << "li@example.cn" << true;
        QTest::newRow("none stored") << "" << false;
        // An address with an extra query part fails the check, and so does one with no domain. In
        // both cases the button is hidden, just as with no stored address.
        QTest::newRow("more recipients") << "li@example.cn?cc=all@example.cn" << false;
        QTest::newRow("no domain") << "li@" << false;
    }
    void mailOnlyToAStoredCheckedAddress() {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        storeDoctor(stored);
        open(consulttest::json(details()));
        auto* mail = Ui::byName(screen->view(), "emailButton");
        // A button that does not exist and a hidden button both count as not shown.
        QCOMPARE(mail != nullptr && mail->isVisible(), shown);
    }

    void callOnlyToACheckedNumber_data() {
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<QString>("url");
        QTest::newRow("mobile") << "13900139002" << "tel:13900139002";
        // Spaces are removed and the leading plus is kept. A value starting with slashes and one
        // made of letters get no call button.
        QTest::newRow("international") << "+86 21 6437 0045" << "tel:+862164370045";
        QTest::newRow("a host in disguise") << "//evil.example.com" << "";
        QTest::newRow("letters") << "call me" << "";
    }
    void callOnlyToACheckedNumber() {
        QFETCH(QString, telephone);
        QFETCH(QString, url);
        QJsonObject reply = details();
        reply.insert("telephone", telephone);
        open(consulttest::json(reply));
        QWidget* call = Ui::byName(screen->view(), "callButton");
        // The button exists exactly when a URL is expected.
        QCOMPARE(call != nullptr, !url.isEmpty());
        if (call) {
            QVERIFY(Ui::tap(call));
            QCOMPARE(platform::Application::shared().openedURLs().last(), QUrl(url));
        }
    }

    void failedDetailsLeaveThePageEmpty_data() {
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::newRow("refused") << consulttest::json({{"success", 0}});
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 500);
        // An HTTP 200 reply whose body is plain text, not JSON.
        QTest::newRow("not json") << testserver::CannedReply{200, "text/plain", "oops", 0};
    }
    void failedDetailsLeaveThePageEmpty() {
        QFETCH(testserver::CannedReply, reply);
        open(reply);
        QVERIFY(Ui::waitFor([] { return !Ui::toastText().isEmpty(); }));
        QCOMPARE(Ui::toastText(), "拉取信息失败");
        // After any of these failures neither the address view nor the mail button is built.
        QVERIFY(!Ui::byName(screen->view(), "detailView"));
        QVERIFY(!Ui::byName(screen->view(), "emailButton"));
    }

    void addressOpensTheLocationScreen() {
        open(consulttest::json(details()));
        // Tapping the address view pushes DoctorMapViewController onto the fixture's navigation
        // stack; f.top() returns the topmost screen.
        QVERIFY(Ui::tap(Ui::byName(screen->view(), "detailView")));
        QVERIFY(Ui::waitFor([&] { return qobject_cast<DoctorMapViewController*>(f.top()) != nullptr; }));
        QCOMPARE(f.top()->title(), "位置信息");
    }
};

// Each case runs between init and cleanup, so every case gets a fresh store and location setting.
QTEST_MAIN(DoctorDetailTest)
#include "tst_doctordetail.moc"
