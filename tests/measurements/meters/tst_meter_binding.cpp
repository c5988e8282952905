// The meter road driven as a person would against the loopback server: the meter selection and its bound
// marks, the binding guide, the device number typed or scanned, binding and unbinding, for the patient's own
// account and for a relative, and where back leads.
#include "core/Session.h"
#include "measurements/MeasurementScreens.h"
#include "measurements/meters/APScrollView.h"
#include "measurements/meters/BindingMainVC.h"
#include "measurements/meters/MDVBindingVC.h"
#include "measurements/meters/MDVInputDeviceNumVC.h"
#include "measurements/meters/ScanDeviceVC.h"
#include "platform/CameraFrameSource.h"
#include "platform/CameraPreview.h"
#include "platform/CodeScannerView.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/RevealController.h"
#include "platform/NavigationItem.h"
#include "platform/TextField.h"
#include "platform/Toast.h"
#include "platform/Window.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/CodePictures.h"
#include "tests/support/platform/Ui.h"
#include "testserver/TestServer.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QtTest>

#include <algorithm>
#include <memory>

using testserver::CannedReply;
Q_DECLARE_METATYPE(testserver::CannedReply)
using testsupport::Ui;

namespace {

// Serves as the key for two requests: the GET that lists a patient's bound meters and the DELETE
// that unbinds one. Tests read the patientId, imei and type back from the recorded request's
// query.
const QString kList = QStringLiteral("devices/gprs/patientDevices/binding?");
// Serves as the key for the POST that binds a meter. Tests read its imei, type and patientId back
// as form values.
const QString kBind = QStringLiteral("devices/gprs/patientDevices/binding");
// The account's own patient, and a relative the account follows.
const Patient kOwn{QStringLiteral("20001"), QStringLiteral("王建国"), {}};
// Used in "FRIEND" mode. The relative map handed to the screens carries friendPatientId 30003, and
// the tests expect that id to reach the server for the relative.
const Patient kRelative{QStringLiteral("30003"), QStringLiteral("妈妈"), {}};

// Splices the entries text unchecked into a successful answer, so tests can pass malformed arrays
// too. For example, "[]" gives {"success":1,"deviceList":[]}.
CannedReply deviceList(const QByteArray& entries) {
    return CannedReply::json("{\"success\":1,\"deviceList\":" + entries + "}");
}

// A screen standing for the relatives list of the personal centre.
platform::ViewController* relativesList() {
    // Its only distinguishing trait is the object name, which the back test reads from the top of
    // the stack to tell that it was reached.
    auto* list = new platform::ViewController;
    list->setObjectName(QStringLiteral("RelativesAndFriendsListVC"));
    return list;
}

// The meter a shown picture draws: the title ("<model> <kind>") of the meter picture it was drawn from.
QString meterIn(const platform::ImageView* view) {
    // A missing view gives a readable marker, so a failed QCOMPARE prints it instead of
    // dereferencing null.
    if (!view)
        return QStringLiteral("<no picture>");
    // Static so the pattern is compiled once across calls. It captures the text of the first title
    // element of each picture file.
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    // Identifies the meter by pixels. The shown picture is rendered once, then each svg under
    // :/images is loaded by name and compared as a QImage. QImage equality needs the same size,
    // format and pixel data.
    const QImage shown = view->image().toImage();
    QDirIterator pictures(QStringLiteral(":/images"), {QStringLiteral("*.svg")});
    while (pictures.hasNext()) {
        QFile file(pictures.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QRegularExpressionMatch named = title.match(QString::fromUtf8(file.readAll()));
        // The name looked up is the file name without its extension, for example ":/images/x.svg"
        // gives "x". The first picture that matches wins.
        if (named.hasMatch() && platform::Image::named(QFileInfo(file).completeBaseName()).toImage() == shown)
            return named.captured(1);
    }
    // Reached when no picture matched or none of the matches carried a title.
    return QStringLiteral("<not a meter>");
}

} // namespace

// Each test builds its own navigation stack and window in the fixture f. It queues canned answers
// on f.server before the screen's request goes out, then checks what the screens show and what the
// server recorded. init and cleanup frame every case.
class MeterBindingTest : public QObject {
    Q_OBJECT

    testsupport::ScreenFixture f;
    // A QPointer, so it turns null if the stack deletes the screen. openSelection sets it, and
    // marks, tapRow and popToViewController read it.
    QPointer<MDVBindingVC> selection;

    // The 320x568 size is what the layout checks count on: right edges at 319, 289 and 304, and
    // the scanner window spanning 60 to 259. Assigning the unique_ptr destroys any window a
    // previous step made.
    void openWindow(platform::ViewController* root) {
        f.window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        f.window->setRootViewController(root);
        f.window->makeKeyAndVisible();
        Ui::processEvents();
    }

    // Opens the meter selection on top of `below` with this answer to its list request, for the relative in
    // "FRIEND" mode, else for the account's own patient.
    void openSelection(const CannedReply& answer, const QString& mode = QString(), const QVariantMap& relative = {},
                       QList<platform::ViewController*> below = {}) {
        // Queued before the push, so the list request the selection sends while appearing finds
        // its answer already waiting.
        f.server.queueReply("GET", kList, answer);
        // The first screen of below becomes the root. takeFirst removes it, so the loop after
        // pushes only the rest. An empty list gives a blank root.
        f.nav = new platform::NavigationController(below.isEmpty() ? new platform::ViewController : below.takeFirst());
        openWindow(f.nav);
        for (platform::ViewController* screen : below)
            f.nav->pushViewController(screen, false);
        // "FRIEND" picks kRelative and any other mode picks kOwn. The qobject_cast makes the test
        // fail if the factory returns anything but the selection screen.
        platform::ViewController* made = makeBindingScreen(mode == "FRIEND" ? kRelative : kOwn, mode, relative);
        selection = qobject_cast<MDVBindingVC*>(made);
        QVERIFY(selection);
        f.nav->pushViewController(selection, true);
        // Waits for the first list request, then lets f.settle() and an event pass run, so the
        // answer's effect is on screen before marks are read.
        QVERIFY(f.server.waitForRequest("GET", kList));
        QVERIFY(f.settle());
        Ui::processEvents();
    }

    // One flag per row 1 to 3: true when a widget named statusLblN exists in the selection view. A
    // mark counts by its presence, not its visibility. Rows 1 and 2 are the two pressure meters
    // and row 3 the glucose meter.
    QList<bool> marks() const {
        QList<bool> shown;
        for (int row = 1; row <= 3; ++row)
            shown << (Ui::byName(selection->view(), QStringLiteral("statusLbl%1").arg(row)) != nullptr);
        return shown;
    }

    // Returns Ui::tap's result, so a missing meterButtonN makes the caller's QVERIFY fail.
    bool tapRow(int row) {
        return Ui::tap(Ui::byName(selection->view(), QStringLiteral("meterButton%1").arg(row)));
    }

    // Null when the top of the stack is not a T, so QVERIFY(top<T>()) checks which screen opened.
    template <typename T>
    T* top() const {
        return qobject_cast<T*>(f.nav->topViewController());
    }

    // The device-number screen on its own, as the guide or the selection opens it.
    MDVInputDeviceNumVC* openNumberScreen(const QString& kind, const QString& number = QString(),
                                          const Patient& patient = kOwn, const QVariantMap& relative = {}) {
        // Builds the screen as the guide or selection would, setting everything before the push.
        // The kind is "0", "1" or "2" (row minus one). A non-empty number puts the screen in
        // unbind mode, as the unbind test shows: the field is read-only and there is no bind or
        // scan button. setDateD carries the relative map, whose friendPatientId is sent as
        // patientId.
        f.nav = new platform::NavigationController(new platform::ViewController);
        openWindow(f.nav);
        auto* screen = new MDVInputDeviceNumVC(patient);
        screen->setTypeStr(kind);
        screen->setImeiS(number);
        screen->setTitleStr(QStringLiteral("设备绑定"));
        screen->setDateD(relative);
        f.nav->pushViewController(screen, true);
        Ui::processEvents();
        return screen;
    }

    static platform::TextField* numberField(MDVInputDeviceNumVC* screen) {
        return Ui::byName<platform::TextField>(screen->view(), QStringLiteral("numT"));
    }

    // Waits for the toast, then lets it go, so that the next step starts with none.
    void waitForToast(const QString& text) {
        // QVERIFY2 prints the toast actually showing when the wait fails. Closing it keeps a later
        // wait from matching this same toast.
        QVERIFY2(Ui::waitFor([&] { return Ui::toastText() == text; }), qPrintable(Ui::toastText()));
        platform::Toast::shared().close();
    }

private slots:
    void initTestCase() {
        // Runs once per suite. The screens are registered before any case calls makeBindingScreen.
        QVERIFY(f.startSuite());
        registerMeasurementScreens();
    }

    void init() {
        // Every case starts as user 10001, whose patientId1 20001 equals kOwn's id. That is why
        // own-account requests must carry 20001.
        f.startCase(QVariantMap{{"userId", "10001"}, {"patientId1", "20001"}});

    }

    void cleanup() { f.endCase(); }

    // The type may arrive as a number or a string. The expected flags trace the screen's rules:
    // "0812345" marks row 1, the one-character "0" marks row 2, and an empty pressure number after
    // "0812" clears both pressure rows.
    void marksFollowTheBoundMeters_data() {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<QList<bool>>("expected");
        QTest::newRow("none") << QByteArray("[]") << QList<bool>{false, false, false};
        QTest::newRow("first pressure meter and glucose meter")
            << QByteArray(R"([{"type":1,"imei":"0812345"},{"type":2,"imei":"G77"}])") << QList<bool>{true, false, true};
        QTest::newRow("same, other order")
            << QByteArray(R"([{"type":"2","imei":"G77"},{"type":"1","imei":"0812345"}])")
            << QList<bool>{true, false, true};
        QTest::newRow("a one-character number is the second meter")
            << QByteArray(R"([{"type":1,"imei":"0"}])") << QList<bool>{false, true, false};
        QTest::newRow("an empty pressure entry clears both pressure marks")
            << QByteArray(R"([{"type":1,"imei":"0812"},{"type":1,"imei":""},{"type":2,"imei":"G"}])")
            << QList<bool>{false, false, true};
        // A null imei, a null item, a bare number and an entry without imei must all leave every
        // mark off rather than break the screen.
        QTest::newRow("nulls and odd items")
            << QByteArray(R"([{"type":2,"imei":null},null,7,{"type":1}])") << QList<bool>{false, false, false};
    }
    void marksFollowTheBoundMeters() {
        QFETCH(QByteArray, entries);
        QFETCH(QList<bool>, expected);
        openSelection(deviceList(entries));
        QCOMPARE(marks(), expected);
        // For the account's own patient the list query carries patientId 20001.
        QCOMPARE(f.server.lastRequest("GET", kList).queryValue("patientId"), QStringLiteral("20001"));
    }

    // Each answer fails in a different way. A refusal or a deviceList that is not an array gives
    // one toast. An HTTP 500 or a non-JSON body gives the other.
    void failedListKeepsTheMarks_data() {
        QTest::addColumn<CannedReply>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << CannedReply::json(R"({"success":0,"error":5000})")
                                 << QStringLiteral("请求未能完成，请稍后再试");
        QTest::newRow("list of another type") << CannedReply::json(R"({"success":1,"deviceList":{"type":1}})")
                                              << QStringLiteral("请求未能完成，请稍后再试");
        QTest::newRow("error status") << CannedReply::json(R"({"success":0})", 500)
                                      << QStringLiteral("网络连接失败，请稍后再试");
        // The body is replaced and the content type changed to text/html, so the reply is not JSON
        // by either measure.
        CannedReply notJson = CannedReply::json("<html>oops</html>");
        notJson.contentType = "text/html";
        QTest::newRow("not JSON") << notJson << QStringLiteral("网络连接失败，请稍后再试");
    }
    void failedListKeepsTheMarks() {
        QFETCH(CannedReply, answer);
        QFETCH(QString, toast);
        // A successful first load marks row 3, so the later failure can be seen to keep that mark.
        openSelection(deviceList(R"([{"type":2,"imei":"G77"}])"));
        QCOMPARE(marks(), (QList<bool>{false, false, true}));

        // Coming back asks again; a failed answer leaves the marks and the rows as they were.
        f.server.queueReply("GET", kList, answer);
        // With no pressure meter bound, row 1 opens the guide. Popping back off it makes the
        // selection ask again, and this time it gets the failing answer queued above. The request
        // count reaching 2 proves the second request went out.
        QVERIFY(tapRow(1));
        QVERIFY(top<BindingMainVC>());
        f.nav->popViewControllerAnimated(false);
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kList) == 2; }));
        QVERIFY(f.settle());
        Ui::processEvents();
        if (!toast.isEmpty())
            waitForToast(toast);
        QCOMPARE(marks(), (QList<bool>{false, false, true}));
        // Row 3 still opens its number screen with G77. The failure kept the row's stored number,
        // not only its mark.
        QVERIFY(tapRow(3));
        QCOMPARE(top<MDVInputDeviceNumVC>()->imeiS(), QStringLiteral("G77"));
    }

    void rowsOpenOneScreenForTheirMeter_data() {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("number"); // empty: the guide
        // Rows with an empty number expect the guide. The others expect the device-number screen
        // holding that number.
        QTest::newRow("empty list, row 1") << QByteArray("[]") << 1 << QString();
        QTest::newRow("empty list, row 2") << QByteArray("[]") << 2 << QString();
        QTest::newRow("empty list, row 3") << QByteArray("[]") << 3 << QString();
        // Both "0811" and "0822" land on row 1, and the screen opens with the later one, "0822".
        QTest::newRow("first meter bound") << QByteArray(R"([{"type":1,"imei":"0811"},{"type":1,"imei":"0822"}])")
                                           << 1 << QStringLiteral("0822");
        // Here both numbers land on row 2, and the screen opens with the earlier one, "123".
        QTest::newRow("second meter bound") << QByteArray(R"([{"type":1,"imei":"123"},{"type":1,"imei":"456"}])")
                                            << 2 << QStringLiteral("123");
        QTest::newRow("two glucose meters") << QByteArray(R"([{"type":2,"imei":"G1"},{"type":2,"imei":"G2"}])") << 3
                                            << QStringLiteral("G1");
        // A glucose entry does not fill a pressure row, so row 2 still opens the guide. An empty
        // glucose number counts as nothing bound.
        QTest::newRow("glucose meter only, row 2") << QByteArray(R"([{"type":2,"imei":"G1"}])") << 2 << QString();
        QTest::newRow("empty glucose entry") << QByteArray(R"([{"type":2,"imei":""}])") << 3 << QString();
    }
    void rowsOpenOneScreenForTheirMeter() {
        QFETCH(QByteArray, entries);
        QFETCH(int, row);
        QFETCH(QString, number);
        openSelection(deviceList(entries));
        // Exactly one screen is pushed per tap.
        const auto before = f.nav->viewControllers().size();
        QVERIFY(tapRow(row));
        QCOMPARE(f.nav->viewControllers().size(), before + 1);
        // The kind handed on is the row minus one: rows 1, 2 and 3 give "0", "1" and "2".
        const QString kind = QString::number(row - 1);
        if (number.isEmpty()) {
            QVERIFY(top<BindingMainVC>());
            QCOMPARE(top<BindingMainVC>()->typeStr(), kind);
            // When the guide opens, it carries no data from the list.
            QVERIFY(top<BindingMainVC>()->dataDic().isEmpty());
        } else {
            QVERIFY(top<MDVInputDeviceNumVC>());
            QCOMPARE(top<MDVInputDeviceNumVC>()->imeiS(), number);
            QCOMPARE(top<MDVInputDeviceNumVC>()->typeStr(), kind);
        }
    }

    // A meter's row, its guide's three steps and its device-number screen all show that meter.
    void everyScreenShowsTheMeterOfItsKind_data() {
        // Each meter string is the title inside its picture file, and its first word is the model.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("meter");
        QTest::newRow("first pressure meter") << 1 << "VK-RM274T 无线智能血压计";
        QTest::newRow("second pressure meter") << 2 << "3817-6 无线智能血压计";
        QTest::newRow("glucose meter") << 3 << "R-753R 无线智能血糖仪";
    }
    void everyScreenShowsTheMeterOfItsKind() {
        QFETCH(int, row);
        QFETCH(QString, meter);
        openSelection(deviceList("[]"));
        const auto* rowPicture = Ui::byName<platform::ImageView>(selection->view(), QStringLiteral("meterPicture%1").arg(row));
        // The row picture is identified by its pixels through meterIn. The model text, the part
        // before the first space, must show beside it in the same parent.
        QCOMPARE(meterIn(rowPicture), meter);
        QVERIFY(Ui::byText(rowPicture->parentWidget(), meter.section(' ', 0, 0)));

        QVERIFY(tapRow(row));
        auto* guide = top<BindingMainVC>();
        QVERIFY(guide);
        // All three step pictures of the guide draw the same meter as the row.
        for (int step = 1; step <= 3; ++step)
            QCOMPARE(meterIn(Ui::byName<platform::ImageView>(guide->view(), QStringLiteral("stepPicture%1").arg(step))),
                     meter);

        // The guide's bind button leads to the number screen, whose infoImageView shows that meter
        // again.
        QVERIFY(Ui::tapText(guide->view(), QStringLiteral("立即绑定")));
        auto* number = top<MDVInputDeviceNumVC>();
        QVERIFY(number);
        QCOMPARE(meterIn(Ui::byName<platform::ImageView>(number->view(), QStringLiteral("infoImageView"))), meter);
    }

    // With "0812" already filling row 1, tapping row 2 raises exactly one alert and pushes
    // nothing. After the alert is dismissed, the glucose row still opens normally with no alert.
    void oneAccountHasOnePressureMeter() {
        openSelection(deviceList(R"([{"type":1,"imei":"0812"},{"type":2,"imei":"G1"}])"));
        QVERIFY(tapRow(2));
        QCOMPARE(Ui::alerts().size(), 1);
        QCOMPARE(Ui::alerts().first()->message(), QStringLiteral("一个账号只能绑定一个血压设备"));
        // The cast gives both sides one pointer type so QCOMPARE can compare them.
        QCOMPARE(f.nav->topViewController(), static_cast<platform::ViewController*>(selection.data()));
        QVERIFY(Ui::answerAlert(QStringLiteral("确定")));
        QVERIFY(tapRow(3));
        QVERIFY(Ui::alerts().isEmpty());
        QCOMPARE(top<MDVInputDeviceNumVC>()->imeiS(), QStringLiteral("G1"));
    }

    // The person shown changes while the selection lies below the guide: coming back it still asks for the
    // patient it was made for.
    void keepsItsPatientWhenTheShownPersonChanges() {
        // Opened for the account's own patient, 20001.
        openSelection(deviceList("[]"));
        QVERIFY(tapRow(1));
        QVERIFY(top<BindingMainVC>());
        // The shown person switches to 30009 while the guide is on top. The selection's next list
        // request must still carry 20001.
        Session::current().showRelative({{"patientId", "30009"}, {"nickName", "爸爸"}});
        f.server.queueReply("GET", kList, deviceList("[]"));
        f.nav->popViewControllerAnimated(false);
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kList) == 2; }));
        QCOMPARE(f.server.lastRequest("GET", kList).queryValue("patientId"), QStringLiteral("20001"));
    }

    // In every row two screens remain. With the list below, the stack is root, list, two blank
    // screens and the selection, and back pops down to the list. Without it, the stack is root,
    // one blank screen and the selection, and back pops just one.
    void backLeadsWhereThePersonCameFrom_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("listBelow");
        QTest::addColumn<int>("screensLeft");
        QTest::newRow("relative, relatives list below") << "FRIEND" << true << 2;
        QTest::newRow("relative, no relatives list") << "FRIEND" << false << 2;
        QTest::newRow("personal centre") << "PersonCenter" << false << 2;
    }
    void backLeadsWhereThePersonCameFrom() {
        QFETCH(QString, mode);
        QFETCH(bool, listBelow);
        QFETCH(int, screensLeft);
        // The first entry becomes the root, and openSelection pushes the rest under the selection.
        QList<platform::ViewController*> below{new platform::ViewController};
        if (listBelow)
            below << relativesList() << new platform::ViewController << new platform::ViewController;
        else
            below << new platform::ViewController;
        openSelection(deviceList("[]"), mode, {{"friendPatientId", "30003"}}, below);
        // Taps the selection's own back button, bindingBackButton, not a navigation bar button.
        QVERIFY(Ui::tap(Ui::byName(selection->view(), QStringLiteral("bindingBackButton"))));
        Ui::processEvents();
        QCOMPARE(int(f.nav->viewControllers().size()), screensLeft);
        if (listBelow)
            QCOMPARE(f.nav->topViewController()->objectName(), QStringLiteral("RelativesAndFriendsListVC"));
    }

    // The selection is the root of a presented navigation controller, so there is nothing below it
    // to pop. Back must dismiss the presentation instead.
    void backFromAPresentedStackClosesIt() {
        auto* root = new platform::ViewController;
        openWindow(root);
        f.server.queueReply("GET", kList, deviceList("[]"));
        auto* own = new platform::NavigationController(makeBindingScreen(kOwn, QString()));
        root->presentViewController(own, false);
        QVERIFY(f.server.waitForRequest("GET", kList));
        QVERIFY(f.settle());
        QVERIFY(Ui::tap(Ui::byName(own->topViewController()->view(), QStringLiteral("bindingBackButton"))));
        QVERIFY(Ui::waitFor([&] { return root->presentedViewController() == nullptr; }));
    }

    // In front of the side menu there is nothing to go back to: the back opens the menu.
    void backInFrontOfTheSideMenuOpensIt() {
        f.server.queueReply("GET", kList, deviceList("[]"));
        auto* front = new platform::NavigationController(makeBindingScreen(kOwn, QString()));
        auto* menu = new platform::ViewController;
        // The selection sits in the front stack of a reveal controller. Back opens the rear menu
        // and leaves the front stack at one screen.
        auto* shell = new platform::RevealController(front, menu);
        openWindow(shell);
        QVERIFY(f.server.waitForRequest("GET", kList));
        QVERIFY(f.settle());
        QVERIFY(!shell->isRearShown());
        QVERIFY(Ui::tap(Ui::byName(front->topViewController()->view(), QStringLiteral("bindingBackButton"))));
        QVERIFY(Ui::waitFor([&] { return shell->isRearShown(); }));
        QCOMPARE(int(front->viewControllers().size()), 1);
    }

    // Kinds "0" and "1" share the pressure steps, and "2" has the glucose steps.
    void guideShowsTheStepsOfTheMeter_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("steps");
        const QStringList pressure{"第一步：请启动禾沐安血压计", "第二步：选择用户1/2 并开始测量",
                                   "第三步：测量结果 数据上传后关机"};
        QTest::newRow("first pressure meter") << "0" << pressure;
        QTest::newRow("second pressure meter") << "1" << pressure;
        QTest::newRow("glucose meter") << "2"
                                       << QStringList{"第一步：插入试纸", "第二步：采血测量", "第三步：数据上传后取下试纸"};
    }
    void guideShowsTheStepsOfTheMeter() {
        QFETCH(QString, kind);
        QFETCH(QStringList, steps);
        f.nav = new platform::NavigationController(new platform::ViewController);
        openWindow(f.nav);
        // The guide is built directly, with its kind set before the push.
        auto* guide = new BindingMainVC(kOwn);
        guide->setTypeStr(kind);
        f.nav->pushViewController(guide, true);
        Ui::processEvents();
        // The bar shows on the guide, while back on the selection it is hidden, as the full bind
        // test checks.
        QVERIFY(!f.nav->isNavigationBarHidden());
        for (int page = 0; page < 3; ++page) {
            guide->scrollView()->swipeToPage(page);
            Ui::processEvents();
            // Each page is as wide as the 320 window, so page N sits at offset N times 320. For
            // example, page 2 sits at 640.
            QCOMPARE(guide->scrollView()->contentOffset().x(), page * 320);
            auto* text = Ui::byName<QLabel>(guide->view(), QStringLiteral("stepText%1").arg(page + 1));
            QVERIFY(text);
            QCOMPARE(text->text(), steps[page]);
        }
        QVERIFY(guide->scrollView()->isPagingEnabled());
        QVERIFY(!guide->scrollView()->showsHorizontalScrollIndicator());
        QVERIFY(!guide->scrollView()->showsVerticalScrollIndicator());
        // The buy button leaves the guide on top, with no screen pushed.
        QVERIFY(Ui::tapText(guide->view(), QStringLiteral("我要购买")));
        QCOMPARE(f.nav->topViewController(), static_cast<platform::ViewController*>(guide));
    }

    void bindingAnswersTellTheOutcome_data() {
        QTest::addColumn<CannedReply>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("bound") << CannedReply::json(R"({"success":1})") << QStringLiteral("绑定成功");
        // The error code may be a number (4410) or a string ("4420"), and both map to their own
        // toast.
        QTest::newRow("no such meter") << CannedReply::json(R"({"success":0,"error":4410})")
                                       << QStringLiteral("设备不存在");
        QTest::newRow("bound already") << CannedReply::json(R"({"success":0,"error":"4420"})")
                                       << QStringLiteral("设备已绑定");
        QTest::newRow("other refusal") << CannedReply::json(R"({"success":0,"error":5000})")
                                       << QStringLiteral("设备绑定失败");
        // An HTTP 500 gives the general failure toast even though the body names error 4410. A
        // non-JSON body gives the same.
        QTest::newRow("error status") << CannedReply::json(R"({"success":0,"error":4410})", 500)
                                      << QStringLiteral("设备绑定失败");
        CannedReply notJson = CannedReply::json("<html>oops</html>");
        notJson.contentType = "text/html";
        QTest::newRow("not JSON") << notJson << QStringLiteral("设备绑定失败");
    }
    void bindingAnswersTellTheOutcome() {
        QFETCH(CannedReply, answer);
        QFETCH(QString, toast);
        // Kind "2" with no number opens the screen in bind mode for kOwn. The typed number, the
        // kind and patient 20001 go out as form values.
        MDVInputDeviceNumVC* screen = openNumberScreen(QStringLiteral("2"));
        QVERIFY(Ui::type(numberField(screen), QStringLiteral("G7700")));
        f.server.queueReply("POST", kBind, answer);
        QVERIFY(Ui::tapText(screen->view(), QStringLiteral("绑定")));
        QVERIFY(f.server.waitForRequest("POST", kBind));
        const testserver::RecordedRequest request = f.server.lastRequest("POST", kBind);
        QCOMPARE(request.formValue("imei"), QStringLiteral("G7700"));
        QCOMPARE(request.formValue("type"), QStringLiteral("2"));
        QCOMPARE(request.formValue("patientId"), QStringLiteral("20001"));
        waitForToast(toast);
        // The screen stays in bind mode.
        QCOMPARE(f.nav->topViewController(), static_cast<platform::ViewController*>(screen));
        // Whatever the answer, even success, the bind button stays.
        QVERIFY(Ui::byText(screen->view(), QStringLiteral("绑定")));
    }

    void numberFieldTakesOnlyLettersAndDigits() {
        MDVInputDeviceNumVC* screen = openNumberScreen(QStringLiteral("0"));
        // In bind mode a scan button sits on the right of the bar.
        QVERIFY(Ui::byName(screen->navigationItem()->rightBarItem(), QStringLiteral("scanButton")));
        // With the field empty, bind shows a toast and sends no POST.
        QVERIFY(Ui::tapText(screen->view(), QStringLiteral("绑定")));
        waitForToast(QStringLiteral("请输入设备号"));
        QCOMPARE(f.server.requestCount("POST", kBind), 0);

        // The field drops every character that is not a letter or digit. Here the ampersand,
        // equals sign, spaces, CJK character and hyphen go, leaving "08abtype2X9".
        QVERIFY(Ui::type(numberField(screen), QStringLiteral("08ab&type=2 中-X9")));
        QCOMPARE(numberField(screen)->text(), QStringLiteral("08abtype2X9"));
        QVERIFY(Ui::tapText(screen->view(), QStringLiteral("绑定")));
        QVERIFY(f.server.waitForRequest("POST", kBind));
        QCOMPARE(f.server.lastRequest("POST", kBind).formValue("imei"), QStringLiteral("08abtype2X9"));
        // Kind "0" is sent as type "1", as kind "1" is too, while kind "2" is sent as "2". These
        // match the list's type 1 for pressure and type 2 for glucose.
        QCOMPARE(f.server.lastRequest("POST", kBind).formValue("type"), QStringLiteral("1"));
    }

    // The status outranks the body: a 502 whose body says success:1 still gives the failure toast.
    void unbindSendsTheHandedInNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<CannedReply>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("unbound") << "0812345" << CannedReply::json(R"({"success":1})") << QStringLiteral("解绑成功");
        QTest::newRow("refused") << "0812345" << CannedReply::json(R"({"success":0})") << QStringLiteral("解绑失败");
        QTest::newRow("error status") << "0812345" << CannedReply::json(R"({"success":1})", 502)
                                      << QStringLiteral("解绑失败");
        // A number from the server with query characters stays one value.
        QTest::newRow("query characters") << "08&type=9" << CannedReply::json(R"({"success":1})")
                                          << QStringLiteral("解绑成功");
    }
    void unbindSendsTheHandedInNumber() {
        QFETCH(QString, number);
        QFETCH(CannedReply, answer);
        QFETCH(QString, toast);
        // A handed-in number opens unbind mode for the relative. Its friendPatientId 30003 must
        // arrive as patientId.
        MDVInputDeviceNumVC* screen = openNumberScreen(QStringLiteral("1"), number, kRelative, {{"friendPatientId", "30003"}});
        platform::TextField* field = numberField(screen);
        QCOMPARE(field->text(), number);
        QVERIFY(field->isReadOnly());
        // Typing into the read-only field leaves the handed-in number unchanged. Bind and scan are
        // both gone in this mode.
        Ui::type(field, QStringLiteral("99"));
        QCOMPARE(field->text(), number);
        QVERIFY(!Ui::byText(screen->view(), QStringLiteral("绑定")));
        QVERIFY(!Ui::byName(screen->navigationItem()->rightBarItem(), QStringLiteral("scanButton")));

        // Unbinding uses DELETE on the list path, with its values in the query.
        f.server.queueReply("DELETE", kList, answer);
        QVERIFY(Ui::tapText(screen->view(), QStringLiteral("解绑")));
        QVERIFY(f.server.waitForRequest("DELETE", kList));
        const testserver::RecordedRequest request = f.server.lastRequest("DELETE", kList);
        QCOMPARE(request.queryValue("imei"), number);
        QCOMPARE(request.queryValue("type"), QStringLiteral("1"));
        QCOMPARE(request.queryValue("patientId"), QStringLiteral("30003"));
        // Exactly one type pair arrives, so the "&type=9" inside the number was encoded into the
        // imei value rather than splitting the query.
        QCOMPARE(std::count_if(request.query.cbegin(), request.query.cend(),
                               [](const auto& pair) { return pair.first == QLatin1String("type"); }),
                 1);
        waitForToast(toast);
        // After the answer the unbind button stays.
        QVERIFY(Ui::byText(screen->view(), QStringLiteral("解绑")));
    }

    // Every meter screen is laid out for the window it is shown in: each visible control lies inside it,
    // the pictures and texts show whole, the scanner's window is centred.
    void meterScreensFitTheWindow_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("meter selection") << "selection";
        QTest::newRow("number to bind") << "bind";
        QTest::newRow("number to unbind") << "unbind";
        QTest::newRow("scanner") << "scanner";
    }
    void meterScreensFitTheWindow() {
        QFETCH(QString, screen);
        platform::ViewController* shown = nullptr;
        if (screen == "selection") {
            openSelection(deviceList("[]"));
            shown = selection;
        } else {
            // "unbind" passes a number to get the unbind layout. The scanner opens from the
            // bind-mode screen, since only that mode has the scan button.
            auto* number = openNumberScreen(QStringLiteral("0"), screen == "unbind" ? QStringLiteral("0812") : QString());
            shown = number;
            if (screen == "scanner") {
                QVERIFY(Ui::tap(Ui::byName(number->navigationItem()->rightBarItem(), QStringLiteral("scanButton"))));
                shown = top<ScanDeviceVC>();
            }
        }
        QVERIFY(shown);
        Ui::processEvents();
        platform::Window* window = f.window.get();
        QCOMPARE(window->size(), QSize(320, 568));
        // Maps a widget's origin into window coordinates and keeps its size.
        const auto frameOf = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
        int checked = 0;
        // Only visible, non-empty buttons, line edits, labels and image views are checked. Each
        // must lie inside the 320x568 window, and a plain-text label's text must fit its width.
        for (QWidget* w : shown->view()->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                 qobject_cast<QLabel*>(w) || qobject_cast<platform::ImageView*>(w);
            if (!control || !w->isVisibleTo(shown->view()) || w->size().isEmpty())
                continue;
            ++checked;
            QVERIFY2(window->rect().contains(frameOf(w)),
                     qPrintable(QString("%1 \"%2\" at %3,%4 %5x%6")
                                    .arg(w->metaObject()->className(), w->objectName())
                                    .arg(frameOf(w).x()).arg(frameOf(w).y()).arg(w->width()).arg(w->height())));
            if (auto* label = qobject_cast<QLabel*>(w); label && label->textFormat() != Qt::RichText)
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        }
        // Guards against passing with nothing checked.
        QVERIFY(checked > 0);
        if (screen == "selection") {
            for (int row = 1; row <= 3; ++row) {
                QWidget* picture = Ui::byName(shown->view(), QStringLiteral("meterPicture%1").arg(row));
                QVERIFY(picture);
                // QRect::right is x + width − 1, so 319 puts each picture flush with the 320-wide
                // window's right edge.
                QCOMPARE(frameOf(picture).right(), 319);
            }
            QVERIFY(Ui::byText(shown->view(), QStringLiteral("设备选择")));
        } else if (screen == "scanner") {
            platform::CodeScannerView* body = qobject_cast<ScanDeviceVC*>(shown)->scanView();
            QCOMPARE(body->size(), shown->view()->size());
            QCOMPARE(body->preview()->size(), shown->view()->size());
            // The 200-point window is centred: the line sweeps inside it.
            const QRect line = frameOf(body->line());
            // A 200-point window centred in 320 starts at (320 − 200) / 2 = 60 and ends at 259.
            QVERIFY2(line.left() >= 60 && line.right() <= 259, qPrintable(QString::number(line.left())));
            QFont font = body->preview()->font();
            font.setPixelSize(14);
            // The no-camera message, at 14 pixels, must fit the preview's width.
            QVERIFY(QFontMetrics(font).horizontalAdvance(QStringLiteral("未找到摄像头，无法扫描")) <= body->preview()->width());
            // Its title shows whole in the bar, clear of the back button.
            QLabel* title = nullptr;
            // Searched across the whole window, because the bar's title label lives outside the
            // screen's own view.
            for (QLabel* label : window->findChildren<QLabel*>(QStringLiteral("navTitleLabel")))
                if (label->isVisible() && label->text() == QStringLiteral("二维码/条形码"))
                    title = label;
            QVERIFY(title);
            QVERIFY2(title->fontMetrics().horizontalAdvance(title->text()) <= title->width(),
                     qPrintable(QString("%1 wide").arg(title->width())));
            QVERIFY(window->rect().contains(frameOf(title)));
            QWidget* back = Ui::byName(shown->navigationItem()->leftBarItem(), QStringLiteral("navBackButton"));
            QVERIFY(back);
            QVERIFY(!frameOf(title).intersects(frameOf(back)));
        } else {
            // Controls the screen lacks are skipped. The field ends 30 points from the right edge
            // (289) and the buttons 15 points from it (304).
            for (const char* name : {"numT", "sureButton", "cancleButton"}) {
                QWidget* control = Ui::byName(shown->view(), QLatin1String(name));
                if (control)
                    QCOMPARE(frameOf(control).right(), name == QByteArray("numT") ? 289 : 304);
            }
        }
    }

    void scannedCodeFillsTheField() {
        MDVInputDeviceNumVC* screen = openNumberScreen(QStringLiteral("2"));
        QVERIFY(Ui::tap(Ui::byName(screen->navigationItem()->rightBarItem(), QStringLiteral("scanButton"))));
        auto* scanner = top<ScanDeviceVC>();
        QVERIFY(scanner);
        // Kind "2" reaches the scanner as "BloodGlucose". Without a camera the preview shows its
        // message instead.
        QCOMPARE(scanner->typeStr(), QStringLiteral("BloodGlucose"));
        if (QMediaDevices::videoInputs().isEmpty())
            QCOMPARE(scanner->scanView()->preview()->message(), QStringLiteral("未找到摄像头，无法扫描"));

        // A valid code pops back to the number screen and fills the field, but nothing is sent
        // until bind is tapped.
        scanner->scanView()->camera()->deliverPicture(testsupport::qrCodePicture(QStringLiteral("0866104021")));
        QVERIFY(Ui::waitFor([&] { return f.nav->topViewController() == screen; }));
        QCOMPARE(numberField(screen)->text(), QStringLiteral("0866104021"));
        QCOMPARE(f.server.requestCount("POST", kBind), 0); // binding still needs the button

        // A code that is not a device number is refused and the field keeps its number.
        QVERIFY(Ui::tap(Ui::byName(screen->navigationItem()->rightBarItem(), QStringLiteral("scanButton"))));
        // A code with "=" and "&" is refused with a toast, and the field keeps the number scanned
        // before.
        top<ScanDeviceVC>()->scanView()->camera()->deliverPicture(testsupport::qrCodePicture(QStringLiteral("imei=1&type=2")));
        QVERIFY(Ui::waitFor([&] { return f.nav->topViewController() == screen; }));
        waitForToast(QStringLiteral("设备号只能包含字母和数字"));
        QCOMPARE(numberField(screen)->text(), QStringLiteral("0866104021"));

        // Leaving the scanner by its back button changes nothing.
        QVERIFY(Ui::tap(Ui::byName(screen->navigationItem()->rightBarItem(), QStringLiteral("scanButton"))));
        QVERIFY(top<ScanDeviceVC>());
        QVERIFY(Ui::tap(Ui::byName(top<ScanDeviceVC>()->navigationItem()->leftBarItem(), QStringLiteral("navBackButton"))));
        QCOMPARE(f.nav->topViewController(), static_cast<platform::ViewController*>(screen));
        QCOMPARE(numberField(screen)->text(), QStringLiteral("0866104021"));

        // The scanned number is what bind then sends.
        f.server.queueReply("POST", kBind, CannedReply::json(R"({"success":1})"));
        QVERIFY(Ui::tapText(screen->view(), QStringLiteral("绑定")));
        QVERIFY(f.server.waitForRequest("POST", kBind));
        QCOMPARE(f.server.lastRequest("POST", kBind).formValue("imei"), QStringLiteral("0866104021"));
    }

    void bindAndUnbindFromTheSelection_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("patientId");
        // Own account uses an empty mode, and its requests carry 20001. The relative's requests
        // carry 30003.
        QTest::newRow("own account") << "" << "20001";
        QTest::newRow("relative") << "FRIEND" << "30003";
    }
    void bindAndUnbindFromTheSelection() {
        QFETCH(QString, mode);
        QFETCH(QString, patientId);
        const QVariantMap relative{{"friendPatientId", "30003"}, {"nickName", "妈妈"}};
        // Follows the whole road: list, guide, bind, back to a refreshed list, unbind from the
        // marked row, then back to a cleared list.
        openSelection(deviceList("[]"), mode, relative);
        QCOMPARE(f.server.lastRequest("GET", kList).queryValue("patientId"), patientId);
        QCOMPARE(marks(), (QList<bool>{false, false, false}));

        QVERIFY(tapRow(1));
        auto* guide = top<BindingMainVC>();
        QVERIFY(guide);
        QVERIFY(Ui::tapText(guide->view(), QStringLiteral("立即绑定")));
        auto* number = top<MDVInputDeviceNumVC>();
        QVERIFY(number);
        // A number screen reached through the guide opens in bind mode.
        QVERIFY(!number->isUnbindMode());
        QVERIFY(Ui::type(numberField(number), QStringLiteral("0812345678")));
        f.server.queueReply("POST", kBind, CannedReply::json(R"({"success":1})"));
        QVERIFY(Ui::tapText(number->view(), QStringLiteral("绑定")));
        QVERIFY(f.server.waitForRequest("POST", kBind));
        QCOMPARE(f.server.lastRequest("POST", kBind).formValue("patientId"), patientId);
        QCOMPARE(f.server.lastRequest("POST", kBind).formValue("type"), QStringLiteral("1"));
        waitForToast(QStringLiteral("绑定成功"));

        // Back at the selection the marks follow the server.
        f.server.queueReply("GET", kList, deviceList(R"([{"type":1,"imei":"0812345678"}])"));
        // Skips over the guide straight to the selection. Reappearing, the selection asks again
        // (count 2) and marks row 1 from the new answer.
        f.nav->popToViewController(selection, false);
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kList) == 2; }));
        QVERIFY(Ui::waitFor([&] { return marks() == QList<bool>{true, false, false}; }));
        // The bar is hidden on the selection, unlike on the guide.
        QVERIFY(f.nav->isNavigationBarHidden());

        // A bound row opens the number screen directly, in unbind mode with the bound number.
        QVERIFY(tapRow(1));
        number = top<MDVInputDeviceNumVC>();
        QVERIFY(number && number->isUnbindMode());
        f.server.queueReply("DELETE", kList, CannedReply::json(R"({"success":1})"));
        QVERIFY(Ui::tapText(number->view(), QStringLiteral("解绑")));
        QVERIFY(f.server.waitForRequest("DELETE", kList));
        QCOMPARE(f.server.lastRequest("DELETE", kList).queryValue("patientId"), patientId);
        QCOMPARE(f.server.lastRequest("DELETE", kList).queryValue("imei"), QStringLiteral("0812345678"));
        waitForToast(QStringLiteral("解绑成功"));

        f.server.queueReply("GET", kList, deviceList("[]"));
        // The number screen sits right above the selection, so its back button returns there. The
        // third list request then clears the mark.
        QVERIFY(Ui::tap(Ui::byName(number->navigationItem()->leftBarItem(), QStringLiteral("navBackButton"))));
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kList) == 3; }));
        QVERIFY(Ui::waitFor([&] { return marks() == QList<bool>{false, false, false}; }));
    }
};

// QTEST_MAIN supplies main. The moc include is needed because a Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(MeterBindingTest)
#include "tst_meter_binding.moc"
