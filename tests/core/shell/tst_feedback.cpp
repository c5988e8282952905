// Toasts, the progress view and the confirmation alert as the person sees them.
#include "core/YMUIUtil.h"
#include "platform/AlertView.h"
#include "platform/Toast.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

using testsupport::Ui;

class FeedbackTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::Window> window;
    // The shared helper that every case shows its feedback through; cleanup closes whatever it
    // left open.
    YMUIUtil& ui = YMUIUtil::getInstance();

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    void init() {
        testsupport::TestEnvironment::resetCase();
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }
    // The toast is shared, so its duration is put back to 5000 ms; the later cases read a toast
    // that must still be up.
    void cleanup() {
        ui.closeView();
        window.reset();
        platform::Toast::shared().setDurationMs(5000);
    }

    void toastShowsAndClosesByItself() {
        // Short only here: the other cases look at a toast that must still be up on a busy machine.
        platform::Toast::shared().setDurationMs(200);
        ui.showTipViewAutoDis("提醒信息拉取失败");
        QCOMPARE(Ui::toastText(), QStringLiteral("提醒信息拉取失败"));
        QWidget* box = Ui::byName(window.get(), "tipBox");
        // The box is centred: x = (320 - 233) / 2 = 43 with integer division, and y = (568 - 134)
        // / 2 = 217.
        QCOMPARE(box->geometry(), QRect((320 - 233) / 2, (568 - 134) / 2, 233, 134));
        // Closing by itself is the check, not how soon: a busy machine may run the timer late.
        QVERIFY(Ui::waitFor([] { return Ui::toastText().isEmpty(); }, 30000));
    }

    // A single tap both closes the toast and reaches the button under it, so the toast does not
    // swallow the tap.
    void aTapClosesTheToastAndReachesWhatLiesBeneath() {
        int tapped = 0;
        auto* below = new QPushButton("below", window.get());
        below->setGeometry(0, 100, 320, 50);
        below->show();
        connect(below, &QPushButton::clicked, [&] { ++tapped; });
        ui.showTipViewAutoDis("hello");
        QVERIFY(Ui::tap(below));
        QVERIFY(Ui::toastText().isEmpty());
        QCOMPARE(tapped, 1);
    }

    // After events have run, only one tip view is left in the window.
    void aSecondToastReplacesTheFirst() {
        ui.showTipViewAutoDis("one");
        ui.showTipViewAutoDis("two");
        QCOMPARE(Ui::toastText(), QStringLiteral("two"));
        Ui::processEvents();
        QCOMPARE(window->findChildren<QWidget*>("tipView").size(), 1);
    }

    // A null string leaves the current toast as it is.
    void aNullTextShowsNothing() {
        ui.showTipViewAutoDis("kept");
        ui.showTipViewAutoDis(QString());
        QCOMPARE(Ui::toastText(), QStringLiteral("kept"));
    }

    // The label wraps and keeps 20 points clear on each side, 233 - 40 = 193 wide, over the full
    // height of the box.
    void longTextWrapsInsideTheBox() {
        ui.showTipViewAutoDis(QString(400, QChar(0x6587)));
        auto* label = qobject_cast<QLabel*>(Ui::byName(window.get(), "tipLabel"));
        QVERIFY(label->wordWrap());
        QCOMPARE(label->geometry(), QRect(20, 0, 193, 134));
    }

    // Hiding the progress view when nothing is shown has no effect. While it is shown, it covers
    // the whole window.
    void progressViewCoversTheWindow() {
        ui.hideLoadingView(); // nothing shown: nothing happens
        ui.showLoadingWithTitle("加载中...");
        QVERIFY(Ui::progressShown());
        QCOMPARE(ui.progressHUD()->geometry(), window->rect());
        ui.hideLoadingView();
        QVERIFY(!Ui::progressShown());
    }

    // The alert's title is "提示" and its buttons appear in the order given. Tapping "确定" passes
    // index 1 to the callback and closes the alert.
    void confirmationAlert() {
        int answer = -1;
        ui.showAlertViewWithMessage("确定解绑？", "取消", "确定", [&](int i) { answer = i; });
        QCOMPARE(Ui::alerts().size(), 1);
        QCOMPARE(Ui::alerts().first()->title(), QStringLiteral("提示"));
        QCOMPARE(Ui::alerts().first()->buttonTitles(), (QStringList{"取消", "确定"}));
        QVERIFY(Ui::tapText(window.get(), "确定"));
        QCOMPARE(answer, 1);
        QVERIFY(Ui::alerts().isEmpty());
    }
};

QTEST_MAIN(FeedbackTest)
#include "tst_feedback.moc"
