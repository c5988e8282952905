// The system alert: which index each button reports, several alerts at once, and the test seams.
#include "platform/AlertView.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QPointer>
#include <QtTest>

using platform::AlertView;
using testsupport::Ui;

// The fixture is shared by all cases: init opens it with a fresh root screen and cleanup closes
// it, so every case starts with an empty window.
class AlertViewTest : public QObject {
    Q_OBJECT

    testsupport::WindowFixture window;

private slots:
    // Runs once before the first case, not per case.
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    void init() {
        QVERIFY(window.open(new platform::ViewController));
    }

    void cleanup() { window.close(); }

    void eachButtonReportsItsIndex_data() {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<int>("index");

        // The cancel button answers 0 and the others follow from 1 in the order given.
        QTest::newRow("cancel is 0") << "取消" << QStringList{"确定", "稍后"} << "取消" << 0;
        QTest::newRow("first other is 1") << "取消" << QStringList{"确定", "稍后"} << "确定" << 1;
        QTest::newRow("second other is 2") << "取消" << QStringList{"确定", "稍后"} << "稍后" << 2;
        // With an empty cancel title there is no cancel button, and the first other button answers
        // 0.
        QTest::newRow("no cancel: first other is 0") << "" << QStringList{"知道了"} << "知道了" << 0;
    }

    void eachButtonReportsItsIndex() {
        QFETCH(QString, cancel);
        QFETCH(QStringList, others);
        QFETCH(QString, tapped);
        QFETCH(int, index);

        // The QPointer goes null once the alert is deleted, which is how the end of the case
        // checks that a tapped alert removes itself.
        QPointer<AlertView> alert = new AlertView("提示", "确定要退出吗？", cancel, others);
        QList<int> answers;
        // The callback writes to a local list by reference, so it must not be called after this
        // case returns.
        alert->onButton = [&](int i) { answers.append(i); };
        alert->show();
        QCOMPARE(AlertView::visibleAlerts(), QList<AlertView*>{alert});
        QVERIFY(alert->isVisible());
        // The alert is expected to cover the whole window, not just its own box.
        QCOMPARE(alert->geometry(), window->rect());
        QVERIFY(Ui::byText(alert, "确定要退出吗？"));

        QVERIFY(Ui::tapText(alert, tapped)); // as the person taps it
        QCOMPARE(answers, QList<int>{index});
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        // The alert is gone from visibleAlerts at once but deleted only after events are
        // processed, so the null check has to come after this.
        Ui::processEvents();
        QVERIFY(!alert);
    }

    void alertsStackAndAnswerOnce() {
        auto* first = new AlertView("一", "第一个", "取消", {"好"});
        auto* second = new AlertView("二", "第二个", "取消", {"好"});
        QStringList answers;
        first->onButton = [&](int i) { answers.append(QString("first %1").arg(i)); };
        second->onButton = [&](int i) { answers.append(QString("second %1").arg(i)); };
        first->show();
        second->show();
        second->show(); // shown twice, listed once
        // The list keeps the order of first showing.
        QCOMPARE(AlertView::visibleAlerts(), (QList<AlertView*>{first, second}));

        // A screen presented afterwards stays under both.
        auto* later = new platform::ViewController;
        window->rootViewController()->presentViewController(later, false);
        // Hit-testing at a point in the window: the frontmost widget must be the second alert or
        // inside it, even though the screen was presented later.
        QWidget* front = window->childAt(160, 284);
        QVERIFY(front == second || second->isAncestorOf(front));

        // An unknown label returns false and answers nothing.
        QVERIFY(!second->tapButton("不存在"));
        QVERIFY(second->tapButton("好"));
        QVERIFY(!second->tapButton("好")); // already answered: nothing more happens
        // The alert was already answered, so this dismissal adds nothing to answers: it still
        // holds only "second 1".
        second->dismissWithClickedButtonIndex(0);
        QCOMPARE(answers, QStringList{"second 1"});
        QCOMPARE(AlertView::visibleAlerts(), QList<AlertView*>{first});

        // answerAlert finds the one alert still visible and taps the button with this label.
        QVERIFY(Ui::answerAlert("取消"));
        QCOMPARE(answers, QStringList({"second 1", "first 0"}));
        QVERIFY(AlertView::visibleAlerts().isEmpty());
    }
};

QTEST_MAIN(AlertViewTest)
#include "tst_alertview.moc"
