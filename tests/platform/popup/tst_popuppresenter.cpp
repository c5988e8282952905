// The popup presenter: a screen shown centred over a dimmed host, kept centred when it resizes itself,
// closed by a tap on the dimmed area or by its owner, and released once closed.
#include "platform/Button.h"
#include "platform/PopupPresenter.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QSignalSpy>
#include <QTest>

using platform::PopupPresenter;
using testsupport::Ui;

namespace {
// A panel that sizes itself as it appears, as popups do, and counts what it is told.
class Panel : public platform::ViewController {
public:
    // Counters read by the tests: appearances, disappearances and taps on the panel's button.
    int appeared = 0;
    int disappeared = 0;
    int tapped = 0;

protected:
    // The button gets an object name so Ui::byName can find it inside the panel's view.
    void viewDidLoad() override {
        auto* button = new platform::Button(view());
        button->setObjectName("panelButton");
        button->setTitle("确定");
        button->setGeometry(10, 10, 100, 40);
        connect(button, &platform::Button::clicked, this, [this] { ++tapped; });
    }
    // The panel sizes itself only as it appears, so the presenter must centre it after
    // viewWillAppear, not when it is created.
    void viewWillAppear(bool) override {
        ++appeared;
        view()->resize(290, 300);
    }
    void viewDidDisappear(bool) override { ++disappeared; }
};
} // namespace

class PopupPresenterTest : public QObject {
    Q_OBJECT
    testsupport::WindowFixture window;

    QWidget* host() { return window->rootViewController()->view(); }

private slots:
    void init() { QVERIFY(window.open(new platform::ViewController)); }
    void cleanup() { window.close(); }

    // The cover takes the host's whole rect, and the panel is centred: with a 290x300 panel, x =
    // (host width - 290) / 2 and y = (host height - 300) / 2.
    void showsTheScreenCentredOverTheHost() {
        auto* panel = new Panel;
        PopupPresenter* popup = PopupPresenter::present(panel, host());
        QVERIFY(popup);
        QCOMPARE(popup->geometry(), host()->rect());
        QCOMPARE(panel->appeared, 1);
        QCOMPARE(panel->view()->geometry(),
                 QRect((host()->width() - 290) / 2, (host()->height() - 300) / 2, 290, 300));

        // Once events are processed, the panel's own resize to 500 high is re-centred. A host made
        // 100 shorter resizes the cover and re-centres the panel again.
        panel->view()->resize(290, 500);
        Ui::processEvents();
        QCOMPARE(panel->view()->y(), (host()->height() - 500) / 2);
        host()->resize(host()->width(), host()->height() - 100);
        Ui::processEvents();
        QCOMPARE(popup->size(), host()->size());
        QCOMPARE(panel->view()->y(), (host()->height() - 500) / 2);
    }

    // A button filling the host lies under the popup. A tap on the panel's button must reach the
    // panel only, must not close the popup, and must never reach the button below.
    void tapInsideReachesThePopupOnly() {
        auto* below = new platform::Button(host());
        below->setGeometry(0, 0, host()->width(), host()->height());
        below->show();
        QSignalSpy belowTaps(below, &platform::Button::clicked);
        auto* panel = new Panel;
        QPointer<PopupPresenter> popup = PopupPresenter::present(panel, host());
        QSignalSpy closed(popup.data(), &PopupPresenter::dismissed);
        QVERIFY(Ui::tap(Ui::byName(panel->view(), "panelButton")));
        QCOMPARE(panel->tapped, 1);
        QCOMPARE(closed.count(), 0);
        QVERIFY(popup->isVisible());
        QCOMPARE(belowTaps.count(), 0);
    }

    // The point (5, 5) lies on the dimmed cover outside the centred panel. dismissed(true) marks a
    // close by the cover, and both popup and panel are deleted afterwards.
    void tapOnTheCoverClosesAndReleases() {
        QPointer<Panel> panel = new Panel;
        QPointer<PopupPresenter> popup = PopupPresenter::present(panel, host());
        QSignalSpy closed(popup.data(), &PopupPresenter::dismissed);
        QTest::mouseClick(popup.data(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toBool(), true);
        QCOMPARE(panel->disappeared, 1);
        QVERIFY(!popup->isVisible());
        QVERIFY(Ui::waitFor([&] { return popup.isNull() && panel.isNull(); }));
    }

    // Two calls to dismiss() close the popup once, and the owner's close reports false.
    void ownerClosesOnce() {
        QPointer<Panel> panel = new Panel;
        QPointer<PopupPresenter> popup = PopupPresenter::present(panel, host());
        QSignalSpy closed(popup.data(), &PopupPresenter::dismissed);
        popup->dismiss();
        popup->dismiss();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toBool(), false);
        QCOMPARE(panel->disappeared, 1);
        QVERIFY(Ui::waitFor([&] { return popup.isNull() && panel.isNull(); }));
    }

    // A null screen or a null host gives no popup. The stack Panel is never handed over, so the
    // test still owns it.
    void nothingToPresentGivesNoPopup() {
        QVERIFY(!PopupPresenter::present(nullptr, host()));
        Panel panel;
        QVERIFY(!PopupPresenter::present(&panel, nullptr));
    }
};

QTEST_MAIN(PopupPresenterTest)
#include "tst_popuppresenter.moc"
