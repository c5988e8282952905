// The user grid as a person meets it inside a presented navigation stack: where each tile lies, what its
// name says, and whom a tap on it shows (the current-user record, the day's reminders, where the person
// lands), also after a later list or a scroll.
#include "account/usergrid/AddUserVC.h"
#include "account/usergrid/MyLabel.h"
#include "account/usergrid/MyView.h"
#include "core/YMUIUtil.h"
#include "core/reminders/TodaysReminders.h"
#include "platform/Toast.h"
#include "platform/widgets/ScrollView.h"
#include "tests/account/people/PeopleFixture.h"

#include <QJsonArray>
#include <QLabel>

using peopletest::json;
using testsupport::Ui;

namespace {

// Builds one relative entry as a list answer carries it. The nickname is a QJsonValue so a caller
// can pass an empty string or null; the "nameless relatives" row shows that both appear as 暂无. The
// head image address is built from the id, and aTapPicksWhomTheApplicationShows expects to find
// that address stored.
QJsonObject relative(const QJsonValue& nick, const QString& name, const QString& id) {
    return QJsonObject{{"nickName", nick},
                       {"patientName", name},
                       {"patientId", id},
                       {"headImgUrl", "http://127.0.0.1:9/head/" + id + ".png"}};
}

// Makes count relatives with nicknames and names numbered from 1 and ids counting up from 30001.
// For example, relatives(3) gives 亲友1 to 亲友3 with ids 30001, 30002 and 30003.
QJsonArray relatives(int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(relative(QStringLiteral("亲友%1").arg(i + 1), QStringLiteral("姓名%1").arg(i + 1),
                             QString::number(30001 + i)));
    return list;
}

// Wraps a list in a successful answer: success 1, with the list under friendList. The
// unusable-list cases write their bodies by hand instead.
testserver::CannedReply listReply(const QJsonArray& list) {
    return json({{"success", 1}, {"friendList", list}});
}

} // namespace

// Each case opens the grid fresh through open(). grid and gridNav point into screens shown for
// that case, and cleanup clears them.
class UserGridTest : public QObject {
    Q_OBJECT
    peopletest::PeopleFixture f;
    AddUserVC* grid = nullptr;
    platform::NavigationController* gridNav = nullptr;

    // The host presents a navigation stack whose first screen leads to the grid, as a picker is shown.
    void open(const testserver::CannedReply& reply) {
        // The reply is set before anything is shown, so the grid's first request finds its answer
        // already waiting.
        f.server.setDefaultReply("GET", Relatives::path(), reply);
        f.show(new platform::ViewController);
        grid = new AddUserVC;
        auto* first = new platform::ViewController;
        first->setObjectName("firstOfPicker");
        gridNav = new platform::NavigationController(first);
        // Pushing the grid above a named first screen gives it somewhere to go back to; the "user
        // two" row checks that it lands there.
        gridNav->pushViewController(grid, false);
        f.nav->presentViewController(gridNav, false);
        Ui::processEvents();
        // Waiting for the list request and then settling means every case starts from a grid drawn
        // from the answer, not from an empty list.
        QVERIFY(f.server.waitForRequest("GET", Relatives::path()));
        QVERIFY(f.settle());
    }

    // Finds a tile by the text under it and returns null when none matches. With repeated names,
    // such as two 暂无 tiles, the first in grid order wins.
    MyView* tileNamed(const QString& name) const {
        for (MyView* tile : grid->tiles())
            if (tile->label()->text() == name)
                return tile;
        return nullptr;
    }

    // The picker counts as closed once the host stack presents nothing.
    bool pickerClosed() const { return !f.nav->presentedViewController(); }

private slots:
    void initTestCase() {
        f.startSuite();
        registerAccountScreens();
    }
    void init() {
        f.startCase();
        // Forgets which day's reminders are loaded, so a tap that picks someone sends a fresh
        // reminder request that this case can wait for.
        TodaysReminders::shared().forgetLoadedDay();
        // An empty reminder list answers every reminder request, so picking a person never waits
        // on an unanswered call.
        f.server.setDefaultReply("GET", TodaysReminders::kPath, json({{"success", 1}, {"drugReminderList", QJsonArray()}}));
    }
    void cleanup() {
        f.endCase();
        // Cleared so that no case reaches a screen from the case before.
        grid = nullptr;
        gridNav = nullptr;
    }

    // Tiles run in two columns: the two account users, one per relative, then the add tile, each
    // 100 by 50. Tile i sits at (40 + 140 × (i % 2), 84 + 134 × (i / 2)). For example, tile 5 of
    // "three relatives" lands at (180, 352).
    void tilesLieInTwoColumns_data() {
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QPoint>>("origins");
        QTest::newRow("no relatives") << QJsonArray() << QStringList{"用户一", "用户二", "添加"}
                                      << QList<QPoint>{{40, 84}, {180, 84}, {40, 218}};
        QTest::newRow("one relative") << relatives(1) << QStringList{"用户一", "用户二", "亲友1", "添加"}
                                      << QList<QPoint>{{40, 84}, {180, 84}, {40, 218}, {180, 218}};
        QTest::newRow("three relatives")
            << relatives(3) << QStringList{"用户一", "用户二", "亲友1", "亲友2", "亲友3", "添加"}
            << QList<QPoint>{{40, 84}, {180, 84}, {40, 218}, {180, 218}, {40, 352}, {180, 352}};
        // An empty nickname and a null one both show 暂无; the person's own name is not put on the
        // tile.
        QTest::newRow("nameless relatives")
            << QJsonArray{relative("", "李秀英", "30001"), relative(QJsonValue::Null, "张三", "30002"),
                          relative("老妈", "王芳", "30003")}
            << QStringList{"用户一", "用户二", "暂无", "暂无", "老妈", "添加"}
            << QList<QPoint>{{40, 84}, {180, 84}, {40, 218}, {180, 218}, {40, 352}, {180, 352}};
    }
    void tilesLieInTwoColumns() {
        QFETCH(QJsonArray, list);
        QFETCH(QStringList, names);
        QFETCH(QList<QPoint>, origins);
        open(listReply(list));
        // The list is asked for with the account's user id.
        QCOMPARE(f.server.lastRequest("GET", Relatives::path()).queryValue("userId"), "10001");
        const QList<MyView*> tiles = grid->tiles();
        QCOMPARE(tiles.size(), names.size());
        for (int i = 0; i < tiles.size(); ++i) {
            MyView* tile = tiles.at(i);
            QCOMPARE(tile->label()->text(), names.at(i));
            QCOMPARE(tile->geometry(), QRect(origins.at(i), QSize(100, 50)));
            // The name and the button hang below the tile, where the person sees them.
            QCOMPARE(tile->label()->geometry().topLeft(), origins.at(i) + QPoint(0, 68));
            QVERIFY(tile->label()->isVisible());
            QCOMPARE(tile->button()->geometry(), QRect(origins.at(i) + QPoint(10, 80), QSize(80, 20)));
            QCOMPARE(tile->button()->currentTitle(), "下载");
        }
        // The scroll content is as tall as the lowest tile's bottom, at the full width of 320. For
        // three relatives that is 352 + 50 = 402.
        QCOMPARE(grid->scrollView()->contentSize(), QSize(320, origins.last().y() + 50));
        QVERIFY(Ui::byText(grid->view(), "请选择用户"));
        QVERIFY(gridNav->isNavigationBarHidden());
    }

    // Each row names a tile, what the current-user record must hold after tapping it, and whether
    // the picker closes. A relative with a nickname is stored under that nickname (老妈, not 王芳);
    // one without keeps the person's own name (张三). The two account users store no head image.
    void aTapPicksWhomTheApplicationShows_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("patientId");
        QTest::addColumn<QString>("patientName");
        QTest::addColumn<QString>("headImgUrl");
        QTest::addColumn<bool>("closed");
        QTest::newRow("user one") << "用户一" << "20001" << "王建国" << "" << true;
        QTest::newRow("user two") << "用户二" << "20002" << "用户二" << "" << false;
        QTest::newRow("second relative") << "老妈" << "30002" << "老妈" << "http://127.0.0.1:9/head/30002.png" << true;
        QTest::newRow("relative without a nickname") << "暂无" << "30003" << "张三"
                                                     << "http://127.0.0.1:9/head/30003.png" << true;
    }
    void aTapPicksWhomTheApplicationShows() {
        QFETCH(QString, tile);
        QFETCH(QString, patientId);
        QFETCH(QString, patientName);
        QFETCH(QString, headImgUrl);
        QFETCH(bool, closed);
        // Start from a relative, so going back to the account's own users is seen.
        UserModel::getInstance().updateUserDic(relative("爸爸", "王大海", "30009").toVariantMap());
        // The listed 爸爸 has id 30001, not the 30009 stored beforehand, so the record shows which
        // entry a tap read.
        open(listReply({relative("爸爸", "王大海", "30001"), relative("老妈", "王芳", "30002"),
                        relative(QJsonValue::Null, "张三", "30003")}));
        QVERIFY(Ui::tap(tileNamed(tile)));
        QCOMPARE(UserModel::getInstance().value("patientId1"), patientId);
        QCOMPARE(UserModel::getInstance().value("patientName"), patientName);
        QCOMPARE(UserModel::getInstance().value("headImgUrl"), headImgUrl);
        // The day's reminders follow the person now shown.
        QVERIFY(f.server.waitForRequest("GET", TodaysReminders::kPath));
        // The reminder request names the patient just picked.
        QCOMPARE(f.server.lastRequest("GET", TodaysReminders::kPath).queryValue("patientId"), patientId);
        QVERIFY(f.settle());
        QCOMPARE(pickerClosed(), closed);
        if (!closed)
            QCOMPARE(gridNav->topViewController()->objectName(), "firstOfPicker");
    }

    // The data rows come from the shared people helper; each is one entry that names nobody.
    void relativesThatNameNobodyAreToldNotShown_data() { peopletest::relativesThatNameNobody(); }
    void relativesThatNameNobodyAreToldNotShown() {
        QFETCH(QJsonValue, entry);
        // Each new toast closes the one before it, so counting closed signals counts toasts that
        // were replaced.
        QSignalSpy toastsReplaced(&platform::Toast::shared(), &platform::Toast::closed);
        open(listReply({relative("爸爸", "王大海", "30001"), entry, relative("老妈", "王芳", "30002")}));
        QStringList shown;
        for (MyView* tile : grid->tiles())
            shown << tile->label()->text();
        // The bad entry leaves no gap in the grid: 爸爸 and 老妈 sit next to each other.
        QCOMPARE(shown, (QStringList{"用户一", "用户二", "爸爸", "老妈", "添加"}));
        // Told once for each list answered (the grid asks as it loads and again as it appears).
        QCOMPARE(Ui::toastText(), YMUIUtil::refusalText());
        // The last toast is still showing and has not emitted closed, hence the +1. For example,
        // with two list answers, one toast has closed and one remains.
        QCOMPARE(toastsReplaced.count() + 1, f.server.requestCount("GET", Relatives::path()));
        // The tile after the left-out entry picks its own relative.
        QVERIFY(Ui::tap(tileNamed("老妈")));
        // 30002 is 老妈's id, even though 老妈 is the third entry of the answer.
        QCOMPARE(Session::current().shownPatient().id, "30002");
    }

    // The add tile opens the add screen on the picker's stack and picks nobody. The record still
    // holds 20001, and no reminder request goes out.
    void addingLeadsToTheAddScreen() {
        open(listReply(relatives(1)));
        QVERIFY(Ui::tap(tileNamed("添加")));
        QVERIFY(Ui::waitFor([&] { return gridNav->topViewController()->objectName() == "AddRelativesAndFriendsVC"; }));
        QVERIFY(!pickerClosed());
        QCOMPARE(UserModel::getInstance().value("patientId1"), "20001");
        QCOMPARE(f.server.requestCount("GET", TodaysReminders::kPath), 0);
    }

    // Nine relatives make twelve tiles. The add tile, index 11, is in row 5 at (180, 84 + 670) =
    // (180, 754), below the first screenful.
    void aTileBelowTheFoldIsReachedByScrolling() {
        open(listReply(relatives(9)));
        MyView* last = grid->tiles().last();
        QCOMPARE(last->label()->text(), "添加");
        QCOMPARE(last->geometry().topLeft(), QPoint(180, 84 + 134 * 5));
        QVERIFY(!Ui::tap(last)); // still under the bottom edge
        // Dragging up by 400 brings that row within reach of a tap.
        grid->scrollView()->dragBy(QPoint(0, -400));
        QVERIFY(Ui::tap(last));
        QVERIFY(Ui::waitFor([&] { return gridNav->topViewController()->objectName() == "AddRelativesAndFriendsVC"; }));
    }

    void aLaterListReplacesTheTiles() {
        open(listReply(relatives(3)));
        QCOMPARE(grid->tiles().size(), 6);
        // Away to the add screen and back: the grid asks again and the account now has one relative.
        f.server.setDefaultReply("GET", Relatives::path(), listReply({relative("老妈", "王芳", "30002")}));
        QVERIFY(Ui::tap(tileNamed("添加")));
        // Popping the add screen makes the grid appear again, and that sends the second list
        // request.
        gridNav->popViewControllerAnimated(false);
        QVERIFY(Ui::waitFor([&] { return grid->friendsList().size() == 1; }));
        QVERIFY(f.settle());
        QStringList shown;
        for (MyView* tile : grid->tiles())
            shown << tile->label()->text();
        QCOMPARE(shown, (QStringList{"用户一", "用户二", "老妈", "添加"}));
        QVERIFY(!Ui::byText(grid->view(), "亲友3"));
        // Where the third relative was, nothing picks anyone.
        QVERIFY(!qobject_cast<MyView*>(grid->scrollView()->contentView()->childAt(QPoint(90, 377))));
    }

    // success 0 and a friendList that is an object count as refusals. Status 500 and a non-JSON
    // body count as network failures.
    void unusableListsLeaveTheGrid_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << QByteArray(R"({"success":0,"friendList":[]})") << 200 << YMUIUtil::refusalText();
        QTest::newRow("list a dictionary") << QByteArray(R"({"success":1,"friendList":{"nickName":"x"}})") << 200
                                           << YMUIUtil::refusalText();
        QTest::newRow("server error") << QByteArray("oops") << 500 << YMUIUtil::networkFailureText();
        QTest::newRow("not JSON") << QByteArray("<html>") << 200 << YMUIUtil::networkFailureText();
    }
    void unusableListsLeaveTheGrid() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, toast);
        open(testserver::CannedReply::json(body, status));
        // Not even the two user tiles or the add tile are built.
        QVERIFY(grid->tiles().isEmpty());
        QCOMPARE(Ui::toastText(), toast);
        QVERIFY(Ui::byText(grid->view(), "请选择用户"));

        // A good list, then an unusable one on the next visit: the tiles shown stay.
        f.server.setDefaultReply("GET", Relatives::path(), listReply(relatives(1)));
        // Pushing a screen and popping it makes the grid appear again, which sends a new list
        // request.
        gridNav->pushViewController(new platform::ViewController, false);
        gridNav->popViewControllerAnimated(false);
        // One relative gives four tiles: the two users, 亲友1 and the add tile.
        QVERIFY(Ui::waitFor([&] { return grid->tiles().size() == 4; }));
        QVERIFY(f.settle());
        f.server.setDefaultReply("GET", Relatives::path(), testserver::CannedReply::json(body, status));
        // Cleared so that the wait below sees this visit's request, not one already recorded.
        f.server.clearRequests();
        gridNav->pushViewController(new platform::ViewController, false);
        gridNav->popViewControllerAnimated(false);
        QVERIFY(f.server.waitForRequest("GET", Relatives::path()));
        QVERIFY(f.settle());
        QCOMPARE(grid->tiles().size(), 4);
        QVERIFY(tileNamed("亲友1"));
        QCOMPARE(Ui::toastText(), toast);
    }

    // A tile's download button takes no taps; only tapButton() turns it.
    void theDownloadButtonTakesNoTouchesAndTurnsOnce() {
        open(listReply({}));
        MyView* tile = tileNamed("用户一");
        QVERIFY(!Ui::tap(tile->button()));
        QCOMPARE(tile->button()->currentTitle(), "下载");
        QVERIFY(!grid->myLabel());
        tile->tapButton();
        // The first turn changes the title and creates one hidden MyLabel on the grid.
        QCOMPARE(tile->button()->currentTitle(), "已安装");
        QPointer<MyLabel> made = grid->myLabel();
        QVERIFY(made);
        QVERIFY(!made->isVisible());
        tile->tapButton();
        // A second turn keeps that same label. The QPointer would be null had the label been
        // deleted.
        QCOMPARE(grid->myLabel(), made.data());
        QCOMPARE(UserModel::getInstance().value("patientId1"), "20001");
    }
};

QTEST_MAIN(UserGridTest)
#include "tst_user_grid.moc"
