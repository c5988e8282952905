// The short-message screen, opened by name as other screens would: its bar says "短消息", and the back
// button takes the person back.
#include "chat/Chat.h"
#include "core/ScreenRegistry.h"
#include "platform/NavigationItem.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/platform/Ui.h"

#include <QLabel>
#include <QtTest>

using testsupport::Ui;

// Each case starts and ends through the fixture. The suite registers the chat screens once, after
// the fixture has started, so that ScreenRegistry can build the message screen from its registered
// name.
class MessageScreenTest : public QObject {
    Q_OBJECT

private:
    // Shared by every case: it supplies the window, the loopback server whose request list is
    // checked, and the navigation stack the screen is pushed onto.
    testsupport::ScreenFixture m_fixture;

private slots:
    void initTestCase() {
        QVERIFY(m_fixture.startSuite());
        registerChatScreens();
    }
    void init() { m_fixture.startCase(); }
    void cleanup() { m_fixture.endCase(); }

    void opensByNameWithItsTitle() {
        // The name passed to create() must also be the screen's object name, because waitForTop
        // finds the top screen by that name.
        platform::ViewController* screen = ScreenRegistry::create(QStringLiteral("MDVMessageViewController"));
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), QStringLiteral("MDVMessageViewController"));
        m_fixture.push(screen);
        QVERIFY(m_fixture.waitForTop(QStringLiteral("MDVMessageViewController")));

        auto* title = qobject_cast<QLabel*>(screen->navigationItem()->titleView());
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("短消息"));
        QCOMPARE(title->size(), QSize(100, 40));
        QCOMPARE(title->alignment(), Qt::AlignCenter);
        QVERIFY(title->isVisible());
        // It shows nothing else: no request goes out.
        QVERIFY(m_fixture.settle());
        QVERIFY(m_fixture.server.requests().isEmpty());

        // The back button is looked up by object name in the whole window. The wait ends as soon
        // as anything other than this screen is on top.
        QVERIFY(Ui::tap(Ui::byName(m_fixture.window.get(), QStringLiteral("navBackButton"))));
        QVERIFY(Ui::waitFor([&] { return m_fixture.top() != screen; }));
    }
};

QTEST_MAIN(MessageScreenTest)
#include "tst_messagescreen.moc"
