// The application's own alert as a person sees and taps it: the card's layout, its buttons' actions, the
// backdrop, and closing.
#include "core/SLAlertView.h"
#include "core/reminders/SLButton.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/platform/Ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using testsupport::Ui;

namespace {
// Counts calls to its confirm slot, so a test can check that a button bound by object and slot
// name runs that slot exactly once.
class Receiver : public QObject {
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void confirm() { ++calls; }
};
} // namespace

class SLAlertViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> host;

    // Lists the alerts placed directly under the host that are not fading out. An alert that is
    // hiding is still a child until it is deleted, so the isHiding check leaves it out.
    QList<SLAlertView*> shownAlerts() const {
        QList<SLAlertView*> list;
        for (SLAlertView* a : host->findChildren<SLAlertView*>(Qt::FindDirectChildrenOnly))
            if (!a->isHiding())
                list.append(a);
        return list;
    }
    // Passes only once the alert object has been destroyed, within 3000 ms. An alert that is
    // hidden but still alive fails the check.
    bool goneSoon(QPointer<SLAlertView> alert) {
        return Ui::waitFor([&] { return alert.isNull(); }, 3000);
    }

private slots:
    void initTestCase() { testsupport::TestEnvironment::initSuite(); }
    // Each case gets a fresh 320 by 568 host, so the geometry numbers below hold; cleanup deletes
    // the host again.
    void init() {
        testsupport::TestEnvironment::resetCase();
        host = std::make_unique<QWidget>();
        host->resize(320, 568);
        host->show();
    }
    void cleanup() { host.reset(); }

    // Each row gives the parts the alert is built from and whether the title label and the
    // subtitle view should be visible. A title made only of whitespace counts as no title.
    void layoutFollowsItsParts_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("titleShown");
        QTest::addColumn<bool>("subtitleShown");
        QTest::newRow("nothing but a button") << ""
                                              << "" << QStringList{"知道了"} << false << false;
        QTest::newRow("blank title") << " \n\t"
                                     << "" << QStringList{"知道了"} << false << false;
        QTest::newRow("title and subtitle") << "阿司匹林"
                                            << "1.5单位" << QStringList{"知道了"} << true << true;
        QTest::newRow("two buttons") << "标题"
                                     << "" << QStringList{"取消", "好"} << true << false;
    }
    void layoutFollowsItsParts() {
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QStringList, buttons);
        QFETCH(bool, titleShown);
        QFETCH(bool, subtitleShown);
        auto* alert = new SLAlertView;
        alert->addTitle(title);
        alert->addSubtitle(subtitle);
        for (const QString& b : buttons)
            alert->addButton(b, [] {});
        alert->showIn(host.get());

        // The card is three quarters of the view wide and centred; the thumbnail always shows.
        QCOMPARE(alert->alertViewWidth(), 240.0);
        QCOMPARE(alert->width(), 240);
        // The vertical centre is half of 568, which is 284; one point of slack allows for rounding
        // when the card's height is odd.
        QCOMPARE(alert->geometry().center().x(), host->rect().center().x());
        QVERIFY(qAbs(alert->geometry().center().y() - 284) <= 1);
        QCOMPARE(alert->shadowView()->geometry(), host->rect());
        // The 64-point thumbnail is centred in the 240-wide card at x = (240 - 64) / 2 = 88, 15
        // from the top, so its bottom is at 79.
        QCOMPARE(alert->thumbView()->geometry(), QRect(88, 15, 64, 64));
        QVERIFY(alert->thumbView()->isVisibleTo(alert));
        QVERIFY(!alert->thumbView()->image().isNull());
        QCOMPARE(alert->titleLabel()->isVisibleTo(alert), titleShown);
        QCOMPARE(alert->textView()->isVisibleTo(alert), subtitleShown);

        // y runs down the card from the thumbnail's bottom at 79. Each shown part starts 15 below
        // y, and y then moves to that part's bottom. For example, a title of height h has its top
        // at 94 and leaves y at 94 + h.
        qreal y = 79;
        if (titleShown) {
            QCOMPARE(alert->titleLabel()->geometry().top(), qRound(y + 15));
            // The label is the card width less a 15-point margin on each side: 240 - 30 = 210.
            QCOMPARE(alert->titleLabel()->width(), 210);
            y += alert->titleHeight() + 15;
        }
        if (subtitleShown) {
            QCOMPARE(alert->textView()->geometry().top(), qRound(y + 15));
            QCOMPARE(alert->textView()->toPlainText(), subtitle);
            y += alert->textHeight() + 15;
        }
        // Buttons share the row below, 45 high, 15 apart.
        const qreal w = (240 - 30 - (buttons.size() - 1) * 15.0) / buttons.size();
        // With two buttons, w = (240 - 30 - 15) / 2 = 97.5, so the lefts are 15 and 30 + 97.5 =
        // 127.5; the one point of slack covers the rounding. With one button, w = 210 and the left
        // is 15.
        for (int i = 0; i < buttons.size(); ++i) {
            SLButton* b = alert->buttons().at(i);
            QCOMPARE(b->currentTitle(), buttons.at(i));
            QCOMPARE(b->geometry().top(), qRound(y));
            QCOMPARE(b->height(), 45);
            QVERIFY(qAbs(b->geometry().left() - ((i + 1) * 15 + i * w)) <= 1);
            // The colours are compared by name, so small float differences in the grey do not
            // matter.
            QCOMPARE(b->titleColorForState(platform::Button::Normal).name(),
                     QColor::fromRgbF(0.5, 0.5, 0.5).name());
        }
        // The card ends at the bottom of the button row.
        QCOMPARE(alert->height(), qRound(y + 45));
    }

    // The subtitle is 1200 characters long. Its height is capped at 200 and the rest scrolls.
    // processEvents lets the layout run before the scroll range is read.
    void longSubtitleScrollsInsideTwoHundredPoints() {
        auto* alert = new SLAlertView;
        alert->addSubtitle(QString("很长的说明。").repeated(200));
        alert->addButton("知道了", [] {});
        alert->showIn(host.get());
        Ui::processEvents();
        QCOMPARE(alert->textHeight(), 200.0);
        QCOMPARE(alert->textView()->height(), 200);
        QVERIFY(alert->textView()->verticalScrollBar()->maximum() > 0);
        QVERIFY(alert->textView()->isReadOnly());
    }

    void buttonsRunTheirActions_data() {
        QTest::addColumn<bool>("dismissOnTap");
        QTest::newRow("closes after the action") << true;
        QTest::newRow("only the action") << false;
    }
    // One button is bound to a block and one to an object and slot. Tapping the second runs only
    // the slot. When dismissOnTap is set, the alert and its backdrop are then destroyed; otherwise
    // the first button still works and the alert stays up.
    void buttonsRunTheirActions() {
        QFETCH(bool, dismissOnTap);
        Receiver receiver;
        int blockRuns = 0;
        auto* alert = new SLAlertView;
        alert->setShouldDismissOnTapBtn(dismissOnTap);
        alert->addTitle("确认");
        alert->addButton("取消", [&] { ++blockRuns; });
        alert->addButton("好", &receiver, "confirm");
        alert->showIn(host.get());
        // After a dismissal only the QPointer can be trusted; the raw alert pointer is used again
        // only on the branch where the alert stays alive.
        QPointer<SLAlertView> watch(alert);

        QVERIFY(Ui::tap(alert->buttons().at(1)));
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(blockRuns, 0);
        if (dismissOnTap) {
            QVERIFY(goneSoon(watch));
            // The backdrop is found under the host by its object name, so this confirms that it
            // went away along with the card.
            QVERIFY(host->findChildren<QWidget*>("slAlertShadow").isEmpty());
            return;
        }
        QVERIFY(Ui::tap(alert->buttons().at(0)));
        QCOMPARE(blockRuns, 1);
        Ui::processEvents();
        QVERIFY(watch);
        QVERIFY(!watch->isHiding());
    }

    void backdropTapEndsEditingAndClosesOnlyWhenAsked_data() {
        QTest::addColumn<bool>("dismissOutside");
        QTest::newRow("stays") << false;
        QTest::newRow("closes") << true;
    }
    // The tap at (5, 5) lands on the backdrop, outside the card, which starts at x 40. Focus
    // leaves the field in both rows, but the alert closes only when closing on an outside tap was
    // turned on.
    void backdropTapEndsEditingAndClosesOnlyWhenAsked() {
        QFETCH(bool, dismissOutside);
        auto* field = new QLineEdit(host.get());
        field->setGeometry(10, 10, 200, 30);
        field->show();
        // The host window is activated before the focus is set, so that hasFocus means something
        // afterwards.
        host->activateWindow();
        field->setFocus();
        auto* alert = new SLAlertView;
        alert->addTitle("标题");
        alert->addButton("知道了", [] {});
        alert->setShouldDismissOnTapOutside(dismissOutside);
        alert->showIn(host.get());
        QPointer<SLAlertView> watch(alert);
        QTest::mouseClick(alert->shadowView(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!field->hasFocus());
        if (dismissOutside) {
            QVERIFY(goneSoon(watch));
        } else {
            // processEvents gives any pending close a chance to happen before the test checks that
            // the alert stayed.
            Ui::processEvents();
            QVERIFY(watch && !watch->isHiding());
        }
    }

    // The second argument to showIn sets a duration. An alert with no buttons and a 0.05 duration
    // must be destroyed within goneSoon's 3000 ms wait.
    void durationClosesItByItself() {
        auto* alert = new SLAlertView;
        alert->addTitle("稍后关闭");
        alert->showIn(host.get(), 0.05);
        QVERIFY(goneSoon(alert));
    }

    // After the host turns to 568 by 320 and the resize has been handled, the backdrop still fills
    // the host and the card is centred again horizontally.
    void alertFollowsItsViewWhenItResizes() {
        auto* alert = new SLAlertView;
        alert->addButton("知道了", [] {});
        alert->showIn(host.get());
        host->resize(568, 320);
        Ui::processEvents();
        QCOMPARE(alert->shadowView()->geometry(), host->rect());
        QCOMPARE(alert->geometry().center().x(), host->rect().center().x());
    }
};

QTEST_MAIN(SLAlertViewTest)
#include "tst_slalertview.moc"
