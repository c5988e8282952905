// The demo server's personal centre road: the demo user's name, the demo relative in the list, calling
// them, and a new nickname that the list shows when it is opened again.
#include "account/Localization.h"
#include "account/personal/PersonalCenterVC.h"
#include "core/YMUIUtil.h"
#include "account/relatives/RelativesAndFriendsDetailVC.h"
#include "account/relatives/RelativesAndFriendsListVC.h"
#include "account/relatives/RelativesListCell.h"
#include "account/relatives/UpdateNickNameVC.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CustomerServiceClient.h"
#include "platform/TextField.h"
#include "platform/widgets/TableView.h"
#include "tests/account/people/PeopleFixture.h"
#include "testserver/demo/AccountRoutes.h"
#include "testserver/demo/DemoRoutes.h"
#include "testserver/demo/DemoState.h"
#include "testserver/demo/PersonalCentreRoutes.h"
#include "testserver/demo/RelativeRoutes.h"

#include <QLabel>

using testsupport::Ui;

// Drives the personal centre against the demo routes; every route group is installed over the same
// DemoState, and the test expects the list screen to show the nickname that the nickname screen
// sent.
class PeopleDemoTest : public QObject {
    Q_OBJECT
    peopletest::PeopleFixture f;
    // Declared before routes, so it is built before them and destroyed after them; each route
    // group is handed it at install.
    testserver::demo::DemoState state;
    testserver::demo::DemoRoutes routes;

    // Each step runs only if the one before succeeded: tap the 亲友 text, wait for the list on top,
    // then let the screen settle. Any failure gives nullptr, which callers check with QVERIFY.
    RelativesAndFriendsListVC* openList(platform::ViewController* centre) {
        if (!Ui::tapText(centre->view(), "亲友") || !f.waitForTop("RelativesAndFriendsListVC") || !f.settle())
            return nullptr;
        return qobject_cast<RelativesAndFriendsListVC*>(f.top());
    }

    // Empty while row 0 is missing or isn't a RelativesListCell, so a waitFor on the title keeps
    // polling until the list's answer has filled the row.
    static QString firstRowTitle(RelativesAndFriendsListVC* list) {
        auto* cell = qobject_cast<RelativesListCell*>(list->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, 0}));
        return cell ? cell->titleLbl()->text() : QString();
    }

private slots:
    void initTestCase() {
        f.startSuite();
        // All three route groups are in place before the server's handler is set below to dispatch
        // through them.
        testserver::demo::RelativeRoutes::install(routes, state);
        testserver::demo::PersonalCentreRoutes::install(routes, state);
        testserver::demo::AccountRoutes::install(routes, state);
        // Passed as a lambda, so the client reads the server's base URL when it asks for it
        // instead of a value fixed here.
        platform::CustomerServiceClient::shared().setServerBaseSource([this] { return f.server.baseUrl(); });
        platform::CustomerServiceClient::shared().start(QStringLiteral("0123456789abcdef01234567"));
        f.server.setHandler([this](const testserver::RecordedRequest& r) { return routes.dispatch(r); });
    }
    void init() { f.startCase(); }
    void cleanup() { f.endCase(); }

    void followingAndRenamingTheDemoRelative() {
        auto* centre = new PersonalCenterVC(Session::current().shownPatient());
        f.show(centre);
        QVERIFY(f.settle());
        QCOMPARE(centre->nameLbl()->text(), "王建国");

        RelativesAndFriendsListVC* list = openList(centre);
        QVERIFY(list);
        // The test expects the demo to list exactly one relative.
        QCOMPARE(list->myTable()->numberOfRowsInSection(0), 1);
        QVERIFY(Ui::waitFor([&] { return firstRowTitle(list) == "李秀英"; }));

        QVERIFY(Ui::tap(list->myTable()->cellForRowAtIndexPath(platform::IndexPath{0, 0})));
        QVERIFY(f.waitForTop("RelativesAndFriendsDetailVC"));
        auto* detail = qobject_cast<RelativesAndFriendsDetailVC*>(f.top());
        QVERIFY(Ui::tap(Ui::byName(detail->view(), "phoneButton")));
        // The phone button's effect is read from the URLs the application has opened; the last one
        // must be the relative's number.
        QCOMPARE(platform::Application::shared().openedURLs().last(), QUrl("tel:13900139000"));

        QVERIFY(Ui::tapText(detail->view(), "备注昵称"));
        QVERIFY(f.waitForTop("UpdateNickNameVC"));
        auto* nickname = qobject_cast<UpdateNickNameVC*>(f.top());
        // Cleared first so the typed text is the whole nickname, whatever the field held on
        // opening.
        nickname->numTextFiled()->clear();
        QVERIFY(Ui::type(nickname->numTextFiled(), "老妈"));
        QVERIFY(Ui::tap(nickname->sureButton()));
        // Confirming leads back to the personal centre, not to the detail or the list, so the list
        // has to be opened again from the centre.
        QVERIFY(f.waitForTop("PersonalCenterVC"));
        QVERIFY(f.settle());
        QCOMPARE(Ui::toastText(), Localization::text("昵称更新成功"));
        YMUIUtil::getInstance().closeView(); // the person waits for the message to go

        list = openList(centre);
        QVERIFY(list);
        // Two GETs of the relatives path show that the list asked the server again on reopening,
        // which is where the new nickname comes from.
        QVERIFY(f.server.requestCount("GET", Relatives::path()) == 2);
        QVERIFY(Ui::waitFor([&] { return firstRowTitle(list) == "老妈"; }));
    }

    // The demo's customer-service desk answers what the person writes.
    void theDemoDeskAnswers() {
        auto* centre = new PersonalCenterVC(Session::current().shownPatient());
        f.show(centre);
        QVERIFY(f.settle());
        QVERIFY(Ui::tapText(centre->view(), "客服中心"));
        QVERIFY(f.waitForTop("CustomerServiceChatScreen"));
        platform::ViewController* chat = f.top();
        QVERIFY(Ui::type(Ui::byName(chat->view(), "messageField"), "怎么绑定血压计？"));
        QVERIFY(Ui::tap(Ui::byName(chat->view(), "sendButton")));
        // The message counts as answered once two service messages are on screen; one of them is
        // expected to carry the question's text back.
        QVERIFY(Ui::waitFor([&] { return chat->view()->findChildren<QWidget*>("serviceMessage").size() == 2; }));
        const QList<QLabel*> texts = chat->view()->findChildren<QLabel*>("messageText");
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](QLabel* label) {
            return label->parentWidget()->objectName() == "serviceMessage" && label->text().contains("怎么绑定血压计？");
        }));
        QVERIFY(!Ui::byName(chat->view(), "resendButton"));
    }
};

// QTEST_MAIN makes the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PeopleDemoTest)
#include "tst_people_demo.moc"
