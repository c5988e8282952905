// The points mall as a person meets it from the personal centre: the history handed over with its signs,
// the total asked for on every showing, the daily sign-in (first and repeated), the explanation page, and
// each answer read as the answer to its own request.
#include "account/AccountScreens.h"
#include "account/personal/PersonalCenterVC.h"
#include "content/points/IntegralMallViewController.h"
#include "core/Session.h"
#include "core/YMUIUtil.h"
#include "platform/NavigationItem.h"
#include "platform/widgets/TableView.h"
#include "tests/content/ContentFixture.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>

using contenttest::json;
using testsupport::Ui;

namespace {
// Both paths come from the controller itself, so the queued replies and the request checks follow
// whatever paths it asks on.
const QString kTotal = IntegralMallViewController::totalPath();
const QString kSignIn = IntegralMallViewController::signInPath();

// Builds a successful total reply for the given points. With held set, the fixture's server keeps
// the reply back until releaseHeld, which lets a sign-in answer arrive while the total is still
// outstanding, as in total(125, true).
testserver::CannedReply total(int points, bool held = false) {
    testserver::CannedReply reply = json(QJsonObject{{"success", 1}, {"total", points}});
    reply.held = held;
    return reply;
}
} // namespace

// Each case builds a fresh mall through the fixture. The mall field points at the controller under
// test and is cleared in cleanup, so no case reaches a screen left from an earlier one.
class PointsMallTest : public QObject {
    Q_OBJECT
    contenttest::ContentFixture f;
    IntegralMallViewController* mall = nullptr;

    // The first total reply is queued before showing because the screen asks for it as it appears.
    // The helper then waits for that request and for the fixture to settle, so callers read the
    // header only after the first answer has been handled.
    void open(const QVariant& history, const testserver::CannedReply& firstTotal) {
        f.server.queueReply("GET", kTotal, firstTotal);
        f.show(makePointsMallScreen(history));
        mall = qobject_cast<IntegralMallViewController*>(f.top());
        QVERIFY(mall);
        QVERIFY(f.server.waitForRequest("GET", kTotal));
        QVERIFY(f.settle());
    }

    // Scrolls each row of section 0 into view before reading it, so its cell exists. Returns
    // (text, detail) pairs in row order.
    QList<std::pair<QString, QString>> rows() {
        QList<std::pair<QString, QString>> shown;
        platform::TableView* table = mall->myTable();
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
            table->scrollToRowAtIndexPath({0, r}, platform::TableView::ScrollPosition::Top);
            Ui::processEvents();
            platform::TableViewCell* cell = table->cellForRowAtIndexPath({0, r});
            shown.append({cell->textLabel()->text(), cell->detailTextLabel()->text()});
        }
        return shown;
    }

    // Gives the newest alert's message, or an empty string when none is up, so waitFor loops can
    // poll it directly.
    QString alertMessage() {
        const QList<platform::AlertView*> alerts = Ui::alerts();
        return alerts.isEmpty() ? QString() : alerts.last()->message();
    }

private slots:
    // registerAccountScreens lets makePointsMallScreen and the personal centre's tap find their
    // screens by name.
    void initTestCase() {
        f.startSuite();
        registerAccountScreens();
    }
    void init() { f.startCase(); }
    // Any alert still up is answered with its one button before the fixture ends the case, so the
    // next case starts with none.
    void cleanup() {
        while (!Ui::alerts().isEmpty())
            Ui::answerAlert("确定");
        f.endCase();
        mall = nullptr;
    }

    // Each row holds one history entry and the text and value its single table row should show.
    // Status 1 adds a plus sign, status 0 shows the point as given, and any other status shows the
    // bare number. A point that is not a number shows "--". Text values are read as numbers, so
    // status "1" with point "12" still gives "+12".
    void historyRowsShowTheirSigns_data() {
        QTest::addColumn<QVariantMap>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("earned") << QVariantMap{{"content", "每日测量"}, {"status", 1}, {"point", 5}} << "每日测量" << "+5";
        QTest::newRow("spent") << QVariantMap{{"content", "兑换"}, {"status", 0}, {"point", -3}} << "兑换" << "-3";
        QTest::newRow("other status") << QVariantMap{{"content", "调整"}, {"status", 2}, {"point", 5}} << "调整" << "5";
        QTest::newRow("texts") << QVariantMap{{"content", 7}, {"status", "1"}, {"point", "12"}} << "7" << "+12";
        QTest::newRow("nothing") << QVariantMap{} << "" << "--";
        const auto signIn = [](const QVariant& point) {
            return QVariantMap{{"content", "签到"}, {"status", 1}, {"point", point}};
        };
        QTest::newRow("null point") << signIn(QVariant::fromValue(nullptr)) << "签到" << "--";
        QTest::newRow("<null> point") << signIn("") << "签到" << "--"; // what a "<null>" in the body leaves
        QTest::newRow("words") << signIn("五") << "签到" << "--";
    }
    // The total of 30 plays no part in the row. The whole row list is compared, so an extra or a
    // missing row fails as well.
    void historyRowsShowTheirSigns() {
        QFETCH(QVariantMap, entry);
        QFETCH(QString, text);
        QFETCH(QString, value);
        open(QVariantList{entry}, total(30));
        QCOMPARE(rows(), (QList<std::pair<QString, QString>>{{text, value}}));
    }

    // On the first showing, the request carries the session's userId, the header shows 128, an
    // empty history gives no rows, and the tab bar is asked to hide. The exchange button is
    // disabled, so a tap on its text is not taken.
    void headerShowsTheTotalAskedOnEveryShowing() {
        open(QVariantList{}, total(128));
        QCOMPARE(f.server.lastRequest("GET", kTotal).queryValue("userId"), "10001");
        QCOMPARE(mall->numLbl()->text(), "128");
        QCOMPARE(mall->myTable()->numberOfRowsInSection(0), 0);
        QCOMPARE(mall->title(), "积分商城");
        // tabBarNotices records what the screen posted. hiddenTabBar being among them means the
        // screen asked for the tab bar to be hidden.
        QVERIFY(f.tabBarNotices.contains("hiddenTabBar"));
        QVERIFY(!Ui::byName<QWidget>(mall->view(), "exchangeButton")->isEnabled());
        QVERIFY(!Ui::tapText(mall->view(), "兑换积分"));

        // The explanation page and back: the rows once each, the total asked again.
        mall->setDataArray(QVariantList{QVariantMap{{"content", "A"}, {"status", 1}, {"point", 1}}});
        // This is queued before navigating, so the second showing after the pop finds its answer.
        // 140 differs from 128, so the header proves it was asked again.
        f.server.queueReply("GET", kTotal, total(140));
        QVERIFY(Ui::tap(mall->navigationItem()->rightBarItem()));
        QVERIFY(f.waitForTop("IntegralMallQuestionVC"));
        QCOMPARE(f.top()->title(), "说明");
        f.nav->popViewControllerAnimated(false);
        // Two requests in all: one from opening and one from coming back from the explanation
        // page.
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("GET", kTotal) == 2; }));
        QVERIFY(f.settle());
        QCOMPARE(mall->numLbl()->text(), "140");
        // setDataArray gave one row, and after the return there is still exactly one, not a second
        // copy.
        QCOMPARE(rows().size(), 1);
    }

    // No figure shows as the patient's before a total has come ("当前积分 --"); an answer that gives none is
    // told and what is shown stays. The body is sent as written, so "<null>" reaches the client as the server
    // writes it.
    void unusableTotalKeepsWhatIsShown_data() {
        // Every reply here lacks a usable total. The toast column is the text the screen must show
        // for that reply.
        QTest::addColumn<testserver::CannedReply>("reply");
        QTest::addColumn<QString>("toast");
        // success 0 refuses even though a total is present, so 77 must never appear.
        QTest::newRow("refused") << contenttest::raw("{\"success\":0,\"total\":77}") << YMUIUtil::refusalText();
        // An HTTP 500 is reported as a network failure rather than a refusal.
        QTest::newRow("server error") << testserver::CannedReply::json("{}", 500) << YMUIUtil::networkFailureText();
        QTest::newRow("no total") << contenttest::raw("{\"success\":1}") << YMUIUtil::refusalText();
        QTest::newRow("null total") << contenttest::raw("{\"success\":1,\"total\":null}")
                                    << YMUIUtil::refusalText();
        QTest::newRow("<null> total")
            << contenttest::raw("{\"success\":1,\"total\":\"<null>\"}") << YMUIUtil::refusalText();
        QTest::newRow("words") << contenttest::raw("{\"success\":1,\"total\":\"很多\"}")
                               << YMUIUtil::refusalText();
        QTest::newRow("list") << contenttest::raw("{\"success\":1,\"total\":[77]}")
                              << YMUIUtil::refusalText();
    }
    // The first showing gets the unusable reply, so the label stays "--" beside its caption and
    // the toast appears. A good reply then loads 140, and the same unusable reply a second time
    // must leave 140 in place.
    void unusableTotalKeepsWhatIsShown() {
        QFETCH(testserver::CannedReply, reply);
        QFETCH(QString, toast);
        open(QVariantList{}, reply);
        QCOMPARE(mall->numLbl()->text(), "--");
        QVERIFY(Ui::byText(mall->view(), "当前积分"));
        QCOMPARE(Ui::toastText(), toast);
        // Closes the first toast, so the later wait sees the toast from the second answer rather
        // than the old one.
        YMUIUtil::getInstance().closeView();
        f.server.queueReply("GET", kTotal, total(140));
        mall->getTotalData();
        QVERIFY(Ui::waitFor([&] { return mall->numLbl()->text() == "140"; }));
        f.server.queueReply("GET", kTotal, reply);
        mall->getTotalData();
        QVERIFY(Ui::waitFor([&] { return Ui::toastText() == toast; }));
        QCOMPARE(mall->numLbl()->text(), "140");
    }

    // A sign-in posts the userId as a form field. alreadySignIn 0 brings the success alert and
    // alreadySignIn 1 brings the already-signed alert, each titled "提示" with the single button
    // "确定".
    void signInFirstAndRepeated() {
        open(QVariantList{}, total(120));
        f.server.queueReply("POST", kSignIn, json(QJsonObject{{"success", 1}, {"alreadySignIn", 0}}));
        QVERIFY(Ui::tapText(mall->view(), "签到"));
        QVERIFY(Ui::waitFor([&] { return alertMessage() == "签过成功"; }));
        QCOMPARE(f.server.lastRequest("POST", kSignIn).formValue("userId"), "10001");
        QCOMPARE(Ui::alerts().last()->title(), "提示");
        QCOMPARE(Ui::alerts().last()->buttonTitles(), QStringList{"确定"});
        QVERIFY(Ui::answerAlert("确定"));

        f.server.queueReply("POST", kSignIn, json(QJsonObject{{"success", 1}, {"alreadySignIn", 1}}));
        QVERIFY(Ui::tapText(mall->view(), "签到"));
        QVERIFY(Ui::waitFor([&] { return alertMessage() == "您今天已经签过到了"; }));
        QVERIFY(Ui::answerAlert("确定"));

        // A refused sign-in is told, with no alert of success; the total is not asked again.
        f.server.queueReply("POST", kSignIn, contenttest::raw("{\"success\":0}"));
        QVERIFY(Ui::tapText(mall->view(), "签到"));
        // Waits on the third POST rather than on an alert, because a refused sign-in raises none.
        QVERIFY(Ui::waitFor([&] { return f.server.requestCount("POST", kSignIn) == 3; }));
        QVERIFY(f.settle());
        QCOMPARE(Ui::toastText(), YMUIUtil::refusalText());
        QVERIFY(Ui::alerts().isEmpty());
        // Still only the one GET from opening: a refused sign-in does not ask for the total again,
        // and the header keeps 120.
        QCOMPARE(f.server.requestCount("GET", kTotal), 1);
        QCOMPARE(mall->numLbl()->text(), "120");
    }

    // The total reply is held, so the sign-in is answered while it is pending. The alert must come
    // from the sign-in. The header keeps 120 until the held reply is released and then shows 125.
    void eachAnswerMeetsItsOwnRequest() {
        open(QVariantList{}, total(120));
        // The total is still on its way when the sign-in is answered.
        f.server.queueReply("GET", kTotal, total(125, true));
        mall->getTotalData();
        f.server.queueReply("POST", kSignIn, json(QJsonObject{{"success", 1}, {"alreadySignIn", 0}}));
        // The progress view covers the button meanwhile; it is pressed underneath all the same.
        Ui::byName<QAbstractButton>(mall->view(), "signButton")->click();
        QVERIFY(Ui::waitFor([&] { return alertMessage() == "签过成功"; }));
        QCOMPARE(mall->numLbl()->text(), "120");
        QVERIFY(f.server.waitForHeld("GET", kTotal));
        QVERIFY(f.server.releaseHeld("GET", kTotal));
        QVERIFY(Ui::waitFor([&] { return mall->numLbl()->text() == "125"; }));
        // One alert in all: the late total answer raised none of its own.
        QCOMPARE(Ui::alerts().size(), 1);
    }

    // The profile and the total get default replies, so every ask is answered. The points-list
    // reply is queued, and its two entries must reach the mall in order with their signs.
    void personalCentreHandsTheHistoryOver() {
        f.server.setDefaultReply("GET", PersonalCenterVC::profilePath(), contenttest::raw("{\"success\":1}"));
        f.server.setDefaultReply("GET", kTotal, total(60));
        auto* centre = new PersonalCenterVC(Session::current().shownPatient());
        f.show(centre);
        QVERIFY(f.settle());
        // This is queued after the centre settles, so it answers the points request made on
        // tapping the entry, not a request made while showing.
        f.server.queueReply("GET", PersonalCenterVC::pointsPath(),
                            contenttest::raw("{\"success\":1,\"patientPointList\":["
                                             "{\"content\":\"按时服药\",\"status\":1,\"point\":5},"
                                             "{\"content\":\"兑换礼品\",\"status\":0,\"point\":-20}]}"));
        QVERIFY(Ui::tapText(centre->view(), "积分商城"));
        QVERIFY(f.waitForTop("IntegralMallViewController"));
        mall = qobject_cast<IntegralMallViewController*>(f.top());
        QVERIFY(mall);
        // The header takes the 60 from the total's default reply.
        QVERIFY(Ui::waitFor([&] { return mall->numLbl()->text() == "60"; }));
        QCOMPARE(rows(), (QList<std::pair<QString, QString>>{{"按时服药", "+5"}, {"兑换礼品", "-20"}}));
    }
};

QTEST_MAIN(PointsMallTest)
#include "tst_points_mall.moc"
