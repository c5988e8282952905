// A toast tells and lets every tap through to what lies beneath it.
#include "platform/Button.h"
#include "platform/Toast.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/platform/PlatformEnvironment.h"
#include "tests/support/platform/Ui.h"
#include "tests/support/platform/WindowFixture.h"

#include <QtTest>

using testsupport::Ui;

// Each case shows the shared toast over a button and checks that a tap reaches the button and what
// the toast shows after it.
class ToastTest : public QObject {
    Q_OBJECT

    testsupport::WindowFixture window;
    platform::ViewController* root = nullptr;
    platform::Button* button = nullptr;
    QStringList tapped;

private slots:
    void initTestCase() { testsupport::PlatformEnvironment::initSuite(); }

    void init() {
        tapped.clear();
        root = new platform::ViewController;
        QVERIFY(window.open(root));
    }

    void cleanup() { window.close(); }

    void aTapReachesWhatLiesBeneath_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("nextToast");
        QTest::addColumn<QString>("toastAfter");
        // In the middle of the window, under the toast's box, and at an edge, under its clear surround.
        QTest::newRow("under the box") << QPoint(160, 284) << "" << "";
        QTest::newRow("beside the box") << QPoint(40, 500) << "" << "";
        // The button's handler shows a second toast, whose text must be the one showing after the
        // tap.
        QTest::newRow("the tap shows the next toast") << QPoint(160, 284) << "已保存" << "已保存";
    }

    void aTapReachesWhatLiesBeneath() {
        QFETCH(QPoint, at);
        QFETCH(QString, nextToast);
        QFETCH(QString, toastAfter);
        button = new platform::Button(root->view());
        button->setTitle(QStringLiteral("保存"));
        // Centred on at: (160, 284) gives the rect (130, 269, 60, 30).
        button->setGeometry(QRect(at - QPoint(30, 15), QSize(60, 30)));
        button->show();
        // nextToast is captured by value, since the handler runs after this scope's local is read.
        connect(button, &platform::Button::clicked, this, [this, nextToast] {
            tapped.append(QStringLiteral("保存"));
            if (!nextToast.isEmpty())
                platform::Toast::shared().show(nextToast, window.get());
        });
        platform::Toast::shared().show(QStringLiteral("网络连接失败"), window.get());
        QCOMPARE(Ui::toastText(), QStringLiteral("网络连接失败"));

        QVERIFY(Ui::tap(button));
        QCOMPARE(tapped, QStringList{QStringLiteral("保存")});
        // An empty expected text means Ui::toastText() must read empty once the tap has passed
        // through.
        QCOMPARE(Ui::toastText(), toastAfter);
    }
};

QTEST_MAIN(ToastTest)
#include "tst_toast.moc"
